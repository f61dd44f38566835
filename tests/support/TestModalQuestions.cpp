/*
 * Stands in for the program's modal dialogs: each call logs its text to Shown and takes the next
 * prepared answer from its own queue.
 */
#include "support/TestModalQuestions.h"

namespace tallomir::test {

bool TPreparedModalAnswers::AskYesNo(const QString& AText, bool ADefaultYes)
{
    Shown.append(AText);
    DefaultYes.push_back(ADefaultYes);
    if (FYesNo.empty()) {
        ++Unexpected;
        return false;
    }
    const bool LYes = FYesNo.front();
    FYesNo.pop_front();
    return LYes;
}

void TPreparedModalAnswers::ShowInformation(const QString& AText)
{
    Shown.append(AText);
}

bool TPreparedModalAnswers::InputText(const QString& ACaption, const QString& APrompt, QString& AValue)
{
    Shown.append(ACaption + QLatin1Char('\n') + APrompt);
    // Recorded before the queue is checked, so even an unanswered input shows its starting value.
    LastInputValue = AValue;
    if (FInputs.empty()) {
        ++Unexpected;
        return false;
    }
    const std::optional<QString> LValue = FInputs.front();
    FInputs.pop_front();
    // A prepared std::nullopt cancels and leaves AValue as it came in.
    if (!LValue)
        return false;
    AValue = *LValue;
    return true;
}

bool TPreparedModalAnswers::PickColor(const QString& ACaption, TAlphaColor& AColor)
{
    Shown.append(ACaption);
    LastPickStart = AColor;
    if (FColors.empty()) {
        ++Unexpected;
        return false;
    }
    const std::optional<TAlphaColor> LColor = FColors.front();
    FColors.pop_front();
    if (!LColor)
        return false;
    AColor = *LColor;
    return true;
}

TScopedModalAnswers::TScopedModalAnswers()
{
    // The handler shares ownership of FAnswers, and the destructor clears it again.
    ModalQuestions::SetHandler(FAnswers);
}

TScopedModalAnswers::~TScopedModalAnswers()
{
    ModalQuestions::SetHandler(nullptr);
}

}  // namespace tallomir::test

#pragma once

#include "model/DateTime.h"

#include <QString>

#include <functional>
#include <memory>

namespace tallomir {

// The modal dialogs the program asks for. The GUI installs an implementation with real dialogs; tests install
// one that answers in advance, so flows with questions run headless. Every method runs on the GUI thread and
// returns when the dialog is closed.
class TModalQuestionHandler {
public:
    virtual ~TModalQuestionHandler() = default;
    // Yes and No buttons; true for Yes. ADefaultYes picks the button that Enter presses.
    virtual bool AskYesNo(const QString& AText, bool ADefaultYes) = 0;
    // A message with an OK button.
    virtual void ShowInformation(const QString& AText) = 0;
    // One text field under APrompt, starting with AValue; true for OK, with the entered text in AValue.
    virtual bool InputText(const QString& ACaption, const QString& APrompt, QString& AValue) = 0;
    // A colour chooser starting at AColor; true for OK, with the chosen opaque colour in AColor.
    virtual bool PickColor(const QString& ACaption, TAlphaColor& AColor) = 0;
};

namespace ModalQuestions {

// Replaces the handler; nullptr removes it. Without a handler nothing is shown: questions answer No, inputs
// and colour choices are cancelled. GUI thread only.
void SetHandler(std::shared_ptr<TModalQuestionHandler> AHandler);

bool AskYesNo(const QString& AText, bool ADefaultYes);
void ShowInformation(const QString& AText);
bool InputText(const QString& ACaption, const QString& APrompt, QString& AValue);
bool PickColor(const QString& ACaption, TAlphaColor& AColor);

// Callable from any thread; returns at once. The question is asked later on the GUI thread (the thread of the
// application object), which then calls AOnAnswer with the answer. Dropped when there is no application object.
void QueueYesNo(const QString& AText, bool ADefaultYes, std::function<void(bool AYes)> AOnAnswer);

}  // namespace ModalQuestions

}  // namespace tallomir

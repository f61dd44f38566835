#pragma once

#include "platform/ModalQuestions.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>

namespace tallomir::test {

// Answers the program's modal questions from answers given in advance and records what was shown. A question
// with no answer left is answered No (an input is cancelled) and counted as unexpected.
class TPreparedModalAnswers : public TModalQuestionHandler {
public:
    void AnswerYesNo(bool AYes) { FYesNo.push_back(AYes); }
    // std::nullopt cancels the input.
    void AnswerInput(std::optional<QString> AValue) { FInputs.push_back(std::move(AValue)); }
    // std::nullopt cancels the colour choice.
    void AnswerColor(std::optional<TAlphaColor> AColor) { FColors.push_back(AColor); }

    // Texts in the order shown: questions, messages, input prompts and colour captions.
    QStringList Shown;
    // Default button of each Yes/No question, in order.
    std::deque<bool> DefaultYes;
    int Unexpected = 0;
    // The value the last input started with.
    QString LastInputValue;
    // The colour the last colour choice started with.
    TAlphaColor LastPickStart = 0;

    bool AskYesNo(const QString& AText, bool ADefaultYes) override;
    void ShowInformation(const QString& AText) override;
    bool InputText(const QString& ACaption, const QString& APrompt, QString& AValue) override;
    bool PickColor(const QString& ACaption, TAlphaColor& AColor) override;

private:
    std::deque<bool> FYesNo;
    std::deque<std::optional<QString>> FInputs;
    std::deque<std::optional<TAlphaColor>> FColors;
};

// Installs prepared answers for the life of the object, then removes them.
class TScopedModalAnswers {
public:
    TScopedModalAnswers();
    ~TScopedModalAnswers();
    TPreparedModalAnswers& operator*() { return *FAnswers; }
    TPreparedModalAnswers* operator->() { return FAnswers.get(); }

private:
    std::shared_ptr<TPreparedModalAnswers> FAnswers = std::make_shared<TPreparedModalAnswers>();
};

}  // namespace tallomir::test

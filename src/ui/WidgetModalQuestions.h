#pragma once

#include "platform/ModalQuestions.h"

namespace tallomir {

// The program's modal questions as real dialogs: message boxes titled "Tallomir", a one-line input dialog and
// the colour dialog. The program entry installs it with ModalQuestions::SetHandler; tests install prepared answers
// instead.
class TWidgetModalQuestions : public TModalQuestionHandler {
public:
    bool AskYesNo(const QString& AText, bool ADefaultYes) override;
    void ShowInformation(const QString& AText) override;
    bool InputText(const QString& ACaption, const QString& APrompt, QString& AValue) override;
    bool PickColor(const QString& ACaption, TAlphaColor& AColor) override;
};

}  // namespace tallomir

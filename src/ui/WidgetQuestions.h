#pragma once

#include "platform/ModalQuestions.h"

namespace tallomir {

// The modal questions answered by the user in real dialogs.
class TWidgetQuestionHandler final : public TModalQuestionHandler {
public:
    bool AskYesNo(const QString& AText, bool ADefaultYes) override;
    void ShowInformation(const QString& AText) override;
    bool InputText(const QString& ACaption, const QString& APrompt, QString& AValue) override;
};

}  // namespace tallomir

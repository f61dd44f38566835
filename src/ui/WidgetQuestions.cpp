/*
 * Answers the program's modal questions with Qt dialogs parented to the active window and titled
 * with the application title: a yes/no question, an information box and a one-line text input.
 */
#include "ui/WidgetQuestions.h"

#include "i18n/Localization.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace tallomir {

bool TWidgetQuestionHandler::AskYesNo(const QString& AText, bool ADefaultYes)
{
    QMessageBox LBox(QMessageBox::Question, AppTexts.AppTitle, AText, QMessageBox::Yes | QMessageBox::No,
                     QApplication::activeWindow());
    // ADefaultYes picks the button that Enter presses.
    LBox.setDefaultButton(ADefaultYes ? QMessageBox::Yes : QMessageBox::No);
    return LBox.exec() == QMessageBox::Yes;
}

void TWidgetQuestionHandler::ShowInformation(const QString& AText)
{
    QMessageBox LBox(QMessageBox::Information, AppTexts.AppTitle, AText, QMessageBox::Ok, QApplication::activeWindow());
    LBox.exec();
}

bool TWidgetQuestionHandler::InputText(const QString& ACaption, const QString& APrompt, QString& AValue)
{
    bool LOk = false;
    const QString LText =
        QInputDialog::getText(QApplication::activeWindow(), ACaption, APrompt, QLineEdit::Normal, AValue, &LOk);
    // On cancel LOk stays false and AValue keeps the caller's text.
    if (LOk)
        AValue = LText;
    return LOk;
}

}  // namespace tallomir

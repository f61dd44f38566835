#include "ui/WidgetModalQuestions.h"

#include "i18n/Localization.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace tallomir {

bool TWidgetModalQuestions::AskYesNo(const QString& AText, bool ADefaultYes)
{
    QMessageBox LBox(QMessageBox::Question, AppTexts.AppTitle, AText, QMessageBox::Yes | QMessageBox::No,
                     QApplication::activeWindow());
    LBox.setDefaultButton(ADefaultYes ? QMessageBox::Yes : QMessageBox::No);
    return LBox.exec() == QMessageBox::Yes;
}

void TWidgetModalQuestions::ShowInformation(const QString& AText)
{
    QMessageBox LBox(QMessageBox::NoIcon, AppTexts.AppTitle, AText, QMessageBox::Ok, QApplication::activeWindow());
    LBox.exec();
}

bool TWidgetModalQuestions::InputText(const QString& ACaption, const QString& APrompt, QString& AValue)
{
    bool LAccepted = false;
    const QString LValue =
        QInputDialog::getText(QApplication::activeWindow(), ACaption, APrompt, QLineEdit::Normal, AValue, &LAccepted);
    if (LAccepted)
        AValue = LValue;
    return LAccepted;
}

}  // namespace tallomir

#include "ui/WidgetModalQuestions.h"

#include "i18n/Localization.h"

#include <QApplication>
#include <QColorDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace tallomir {

namespace {

// Room for a feed address of some sixty characters.
constexpr int InputMinimumCharacters = 64;

}  // namespace

bool TWidgetModalQuestions::AskYesNo(const QString& AText, bool ADefaultYes)
{
    QMessageBox LBox(QMessageBox::Question, AppTexts.AppTitle, AText, QMessageBox::Yes | QMessageBox::No,
                     QApplication::activeWindow());
    // The texts carry what others wrote (the update site's version, a server's message): a box that guessed
    // rich text would load the images they name and show live links.
    LBox.setTextFormat(Qt::PlainText);
    LBox.setDefaultButton(ADefaultYes ? QMessageBox::Yes : QMessageBox::No);
    return LBox.exec() == QMessageBox::Yes;
}

void TWidgetModalQuestions::ShowInformation(const QString& AText)
{
    QMessageBox LBox(QMessageBox::NoIcon, AppTexts.AppTitle, AText, QMessageBox::Ok, QApplication::activeWindow());
    // Error messages quote addresses, file names and servers' words.
    LBox.setTextFormat(Qt::PlainText);
    LBox.exec();
}

bool TWidgetModalQuestions::InputText(const QString& ACaption, const QString& APrompt, QString& AValue)
{
    QInputDialog LDialog(QApplication::activeWindow());
    LDialog.setWindowTitle(ACaption);
    LDialog.setLabelText(APrompt);
    LDialog.setTextValue(AValue);
    // Sized to its prompt, the dialog showed a few characters of an address and a cut caption. Its layout sets
    // the dialog's own bounds, so the field asks for the room.
    if (auto* LEdit = LDialog.findChild<QLineEdit*>())
        LEdit->setMinimumWidth(LEdit->fontMetrics().averageCharWidth() * InputMinimumCharacters);
    if (LDialog.exec() != QDialog::Accepted)
        return false;
    AValue = LDialog.textValue();
    return true;
}

bool TWidgetModalQuestions::PickColor(const QString& ACaption, TAlphaColor& AColor)
{
    const QColor LColor = QColorDialog::getColor(QColor::fromRgb(AColor), QApplication::activeWindow(), ACaption);
    if (!LColor.isValid())
        return false;
    AColor = LColor.rgb();
    return true;
}

}  // namespace tallomir

/*
 * Routes every message either to a handler set for the whole process or, when none is set, to a
 * modal box under the program's title.
 */
#include "ui/Dialogs.h"

#include "i18n/Localization.h"

#include <QMessageBox>

namespace tallomir::Dialogs {

namespace {

TMessageHandler& MessageHandler()
{
    // Created on first use and empty until SetMessageHandler gives it a handler.
    static TMessageHandler LHandler;
    return LHandler;
}

}  // namespace

void ShowMessage(QWidget* AParent, const QString& AText)
{
    if (MessageHandler()) {
        MessageHandler()(AText);
        return;
    }
    QMessageBox LBox(QMessageBox::NoIcon, AppTexts.AppTitle, AText, QMessageBox::Ok, AParent);
    LBox.exec();
}

void SetMessageHandler(TMessageHandler AHandler)
{
    MessageHandler() = std::move(AHandler);
}

}  // namespace tallomir::Dialogs

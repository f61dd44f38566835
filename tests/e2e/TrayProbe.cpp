// A small program that owns a TTrayIconManager, for the end-to-end tests: every event is a line on standard
// output ("toggle X Y", "show X Y", "settings", "help", "tutorial", "exit", "wake"); standard input takes the commands
// "available" (answers "available 1" or "available 0"), "tooltip TEXT", "show-tutorial" and "tutorial-next"
// (a tutorial window without a controller, for screenshots; answers "page N") and "quit".
#include "LineInput.h"
#include "i18n/Localization.h"
#include "ui/Pictures.h"
#include "ui/TrayIconManager.h"
#include "ui/TutorialForm.h"

#include <QApplication>

#include <cstdio>

namespace {

void Say(const QString& ALine)
{
    std::fputs(qPrintable(ALine + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication LApp(argc, argv);
    tallomir::InitializeLocalization();
    const tallomir::TImageList LImages = tallomir::ProgramPictures();
    tallomir::TTrayIconManager LTray;
    LTray.SetMenuImages(&LImages);
    LTray.SetOnToggle(
        [](const QPoint& APoint) { Say(QStringLiteral("toggle %1 %2").arg(APoint.x()).arg(APoint.y())); });
    LTray.SetOnShowApp([](const QPoint& APoint) { Say(QStringLiteral("show %1 %2").arg(APoint.x()).arg(APoint.y())); });
    const auto LSay = [](const char* AName) {
        return [AName](tallomir::TTrayIconManager*) { Say(QLatin1String(AName)); };
    };
    LTray.SetOnSettings(LSay("settings"));
    LTray.SetOnHelp(LSay("help"));
    LTray.SetOnTutorial(LSay("tutorial"));
    LTray.SetOnExit(LSay("exit"));
    LTray.SetOnSystemWake(LSay("wake"));

    std::unique_ptr<tallomir::TfrmTutorial> LTutorial;
    TLineInput LInput([&](const QByteArray& ALine) {
        const QString LLine = QString::fromUtf8(ALine);
        if (LLine == QLatin1String("available"))
            Say(QStringLiteral("available %1").arg(LTray.IconIsAvailable() ? 1 : 0));
        else if (LLine.startsWith(QLatin1String("tooltip ")))
            LTray.SetTooltip(LLine.mid(8));
        else if (LLine == QLatin1String("show-tutorial")) {
            LTutorial = std::make_unique<tallomir::TfrmTutorial>(nullptr, nullptr);
            LTutorial->show();
        } else if (LLine == QLatin1String("tutorial-next") && LTutorial) {
            LTutorial->btnNext->click();
            Say(QStringLiteral("page %1").arg(LTutorial->PagePicture->ImageIndex()));
        } else if (LLine == QLatin1String("quit"))
            LApp.quit();
    });
    Say(QStringLiteral("ready %1").arg(LTray.IconAdded() ? 1 : 0));
    return LApp.exec();
}

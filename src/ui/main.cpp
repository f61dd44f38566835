#include "i18n/Localization.h"
#include "platform/ModalQuestions.h"
#include "platform/SingleInstance.h"
#include "ui/LaunchRequest.h"
#include "ui/MainForm.h"
#include "ui/WidgetModalQuestions.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

// A Wayland client cannot place its own top-level window, so the popup could not sit next to the tray; under
// XWayland it can. The user's own QT_QPA_PLATFORM always wins.
void PreferXWayland()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

struct TInstanceRelease {
    ~TInstanceRelease() { tallomir::ReleaseSingleInstance(); }
};

int RunApplication(const char* AProgram)
{
    // The program takes no arguments; Qt's own options are not read either.
    int LArgc = 1;
    char* LArgv[] = {const_cast<char*>(AProgram), nullptr};
    QApplication LApp(LArgc, LArgv);
    QApplication::setApplicationName(QStringLiteral("tallomir"));
    QApplication::setApplicationVersion(QStringLiteral(TALLOMIR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tallomir"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The popup hides instead of closing; only QuitApplication ends the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    tallomir::InitializeLocalization();
    tallomir::ModalQuestions::SetHandler(std::make_shared<tallomir::TWidgetModalQuestions>());

    auto LForm = std::make_unique<tallomir::TMainForm>();
    tallomir::TLaunchRequestServer LLauncher([&LForm] {
        if (LForm && !LForm->Terminating())
            LForm->ShowFromLauncher();
    });
    LLauncher.Listen();
    const int LResult = QApplication::exec();
    LForm.reset();
    tallomir::ModalQuestions::SetHandler(nullptr);
    return LResult;
}

}  // namespace

int main(int, char** argv)
{
    PreferXWayland();
    const tallomir::TSingleInstance LInstance = tallomir::AcquireSingleInstance();
    if (LInstance.State == tallomir::TSingleInstance::TState::Refused) {
        // Not silent: the user must learn that another account's file keeps the program from starting.
        tallomir::InitializeLocalization();
        std::fprintf(stderr, "%s\n",
                     QString(tallomir::AppTexts.SingleInstanceRefusedFmt)
                         .replace(QStringLiteral("%s"), LInstance.RefusedPath)
                         .toLocal8Bit()
                         .constData());
        return 1;
    }
    if (LInstance.State == tallomir::TSingleInstance::TState::AnotherRunning) {
        // Silently, exit code 0; the running copy is only asked to show its popup.
        int LArgc = 1;
        char* LArgv[] = {argv[0], nullptr};
        QCoreApplication LApp(LArgc, LArgv);
        tallomir::SendLaunchRequest();
        return 0;
    }
    const TInstanceRelease LRelease;
    return RunApplication(argv[0]);
}

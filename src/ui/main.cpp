#include "i18n/Localization.h"
#include "platform/ModalQuestions.h"
#include "platform/SingleInstance.h"
#include "storage/AppStorage.h"
#include "ui/CommandLine.h"
#include "ui/DisplayConnection.h"
#include "ui/LaunchRequest.h"
#include "ui/MainForm.h"
#include "ui/WidgetModalQuestions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// A Wayland client cannot place its own top-level window, so the popup could not sit next to the tray; under
// XWayland it can. The user's own QT_QPA_PLATFORM always wins.
void PreferXWayland()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// The language picked in the settings wins over the environment's; the windows take their texts when they are
// made, so a new choice shows from the next start.
void ApplyChosenLanguage()
{
    const auto LSettings = tallomir::TAppStorage(QStringLiteral("tallomir")).LoadSettings();
    if (const std::optional<tallomir::TLanguage> LChosen = tallomir::LanguageOfCode(LSettings->Language))
        tallomir::InitializeLocalization(LChosen);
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
    tallomir::ModalQuestions::SetHandler(std::make_shared<tallomir::TWidgetModalQuestions>());
    ApplyChosenLanguage();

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

void PrintText(std::FILE* AStream, const QString& AText)
{
    std::fputs(AText.toLocal8Bit().constData(), AStream);
}

}  // namespace

int main(int argc, char** argv)
{
    tallomir::InitializeLocalization();
    // Answered before the lock, the running copy or a display is touched.
    QStringList LArguments;
    for (int LIndex = 0; LIndex < argc; ++LIndex)
        LArguments.append(QString::fromLocal8Bit(argv[LIndex]));
    const tallomir::TCommandLineRequest LRequest = tallomir::ParseCommandLine(LArguments);
    if (LRequest.Action == tallomir::TCommandLineRequest::TAction::Print) {
        PrintText(stdout, LRequest.Text);
        return 0;
    }
    if (LRequest.Action == tallomir::TCommandLineRequest::TAction::UsageError) {
        PrintText(stderr, LRequest.Text);
        return 2;
    }
    PreferXWayland();
    const QString LNoDisplay = tallomir::DisplayUnavailableReason();
    if (!LNoDisplay.isEmpty()) {
        PrintText(stderr, LNoDisplay + u'\n');
        return 1;
    }
    const tallomir::TSingleInstance LInstance = tallomir::AcquireSingleInstance();
    if (LInstance.State == tallomir::TSingleInstance::TState::Refused) {
        // Not silent: the user must learn that another account's file keeps the program from starting.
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

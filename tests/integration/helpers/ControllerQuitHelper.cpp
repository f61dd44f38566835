// Starts the controller as the program does, begins a sign-in ("signin") or a synchronization ("sync"), prints
// "running", and quits its event loop as soon as the file named by the second argument exists. The controller is
// then destroyed while the task still waits; the test measures how long the process takes to end.
#include "controller/AppController.h"
#include "i18n/Localization.h"
#include "model/Clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication LApp(argc, argv);
    if (argc < 3)
        return 2;
    tallomir::InitializeLocalization();
    const QString LMode = QString::fromLocal8Bit(argv[1]);
    const QString LQuitFile = QString::fromLocal8Bit(argv[2]);
    {
        tallomir::TAppController LController;
        if (LMode == QStringLiteral("signin"))
            LController.LoginAsync({});
        else
            LController.SyncAsync(tallomir::Clock::Today(), tallomir::Clock::Today() + 30, {});
        QTimer LPoll;
        QObject::connect(&LPoll, &QTimer::timeout, [&] {
            if (QFile::exists(LQuitFile))
                QCoreApplication::quit();
        });
        LPoll.start(10);
        std::puts("running");
        std::fflush(stdout);
        QCoreApplication::exec();
    }
    return 0;
}

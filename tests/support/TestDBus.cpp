/*
 * Runs a private session dbus-daemon as a child process, reads the bus address it prints as its
 * first line, and opens named connections to it that are disconnected before the daemon is killed.
 * ProcessSessionBus creates one such bus on first use and deletes it when the application's post
 * routines run.
 */
#include "support/TestDBus.h"

#include <QCoreApplication>

namespace tallomir::test {

TPrivateBus::TPrivateBus()
{
    FDaemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                  QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!FDaemon.waitForStarted(5000))
        return;
    while (!FDaemon.canReadLine() && FDaemon.waitForReadyRead(5000)) {
    }
    // If the daemon did not start or printed nothing, FAddress stays empty.
    FAddress = QString::fromUtf8(FDaemon.readLine()).trimmed();
}

TPrivateBus::~TPrivateBus()
{
    for (const QString& LName : FConnections)
        QDBusConnection::disconnectFromBus(LName);
    FDaemon.kill();
    FDaemon.waitForFinished(5000);
}

QDBusConnection TPrivateBus::Connect(const QString& AName)
{
    FConnections.append(AName);
    return QDBusConnection::connectToBus(FAddress, AName);
}

TPrivateBus& ProcessSessionBus()
{
    static TPrivateBus* LBus = nullptr;
    if (!LBus) {
        LBus = new TPrivateBus;
        qAddPostRoutine([] {
            delete LBus;
            LBus = nullptr;
        });
    }
    return *LBus;
}

}  // namespace tallomir::test

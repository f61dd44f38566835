// Stands in for logind on a private bus given as the system bus (DBUS_SYSTEM_BUS_ADDRESS): owns its name, says
// "ready", then sends PrepareForSleep(true) for the input line "sleep" and PrepareForSleep(false) for "wake".
#include "LineInput.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication LApp(argc, argv);
    QDBusConnection LBus = QDBusConnection::systemBus();
    if (!LBus.isConnected() || !LBus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        std::fputs("no bus, or the name is taken\n", stderr);
        return 1;
    }
    TLineInput LInput([&](const QByteArray& ALine) {
        if (ALine != "sleep" && ALine != "wake")
            return;
        QDBusMessage LSignal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                          QStringLiteral("org.freedesktop.login1.Manager"),
                                                          QStringLiteral("PrepareForSleep"));
        LSignal << (ALine == "sleep");
        LBus.send(LSignal);
        std::printf("sent %s\n", ALine.constData());
        std::fflush(stdout);
    });
    std::puts("ready");
    std::fflush(stdout);
    return LApp.exec();
}

#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace tallomir::test {

// A dbus-daemon of our own with the session policy (anyone may own any name), for tests that need a bus,
// standing in for the system bus too. Stopped with the object.
class TPrivateBus {
public:
    TPrivateBus();
    ~TPrivateBus();
    TPrivateBus(const TPrivateBus&) = delete;
    TPrivateBus& operator=(const TPrivateBus&) = delete;

    // Empty when the daemon could not be started.
    const QString& Address() const { return FAddress; }
    // A new connection to the bus under a name of the test's choice, unique within the process.
    QDBusConnection Connect(const QString& AName);

private:
    QProcess FDaemon;
    QString FAddress;
    QStringList FConnections;
};

// The bus behind QDBusConnection::sessionBus() for the tests of code that uses it. Qt connects that bus once per
// process and keeps the connection, so a bus of each test's own would leave every later one a dead connection: this
// one starts on first use and stops with the application object. Point DBUS_SESSION_BUS_ADDRESS at it before the
// first use of the session bus.
TPrivateBus& ProcessSessionBus();

}  // namespace tallomir::test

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

}  // namespace tallomir::test

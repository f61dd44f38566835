/*
 * Tells whether a tray host is registered with the StatusNotifierWatcher on the session bus. It
 * asks once per process and keeps that answer.
 */
#include "platform/TrayHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>

namespace tallomir {

namespace {

bool AskWatcher()
{
    const QString LWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    const QDBusConnection LBus = QDBusConnection::sessionBus();
    if (!LBus.isConnected() || !LBus.interface() || !LBus.interface()->isServiceRegistered(LWatcher))
        return false;
    QDBusInterface LInterface(LWatcher, QStringLiteral("/StatusNotifierWatcher"), LWatcher, LBus);
    // A failed property read yields an invalid QVariant, whose toBool is false.
    return LInterface.property("IsStatusNotifierHostRegistered").toBool();
}

}  // namespace

bool StatusNotifierHostRegistered()
{
    // Only the first call asks the bus; a host that appears later is not seen.
    static const bool LRegistered = AskWatcher();
    return LRegistered;
}

}  // namespace tallomir

/*
 * Sends notifications to the freedesktop notification service over D-Bus and passes on what it
 * reports back. Notify asks GetCapabilities whenever support for body markup is not known, then
 * Send makes the Notify call; both answers arrive asynchronously through WhenAnswered. The ids the
 * service hands back are kept in FSent, so only signals about this object's own notifications are
 * re-emitted, and a close drops the id.
 */
#include "platform/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

namespace tallomir {

namespace {

const QString ServiceName = QStringLiteral("org.freedesktop.Notifications");
const QString ObjectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString InterfaceName = QStringLiteral("org.freedesktop.Notifications");
// The name of the installed icon and launcher entry, which the service finds the program's icon by.
const QString ProgramName = QStringLiteral("tallomir");

// Calls AAnswered when ACall finishes; the watcher is a child of AContext, so destroying AContext
// first drops the answer. The watcher is deleted later because it is still inside its own finished
// signal.
void WhenAnswered(const QDBusPendingCall& ACall, QObject* AContext,
                  const std::function<void(const QDBusPendingCall&)>& AAnswered)
{
    auto* LWatcher = new QDBusPendingCallWatcher(ACall, AContext);
    QObject::connect(LWatcher, &QDBusPendingCallWatcher::finished, AContext,
                     [AAnswered](QDBusPendingCallWatcher* AWatcher) {
                         AWatcher->deleteLater();
                         AAnswered(*AWatcher);
                     });
}

}  // namespace

TDesktopNotifications::TDesktopNotifications(const QDBusConnection& ABus, QObject* AParent)
    : QObject(AParent), FBus(ABus)
{
    // With the service's name as sender, the bus delivers only what the name's owner emits.
    FBus.connect(ServiceName, ObjectPath, InterfaceName, QStringLiteral("ActionInvoked"), this,
                 SLOT(OnActionInvoked(uint, QString)));
    FBus.connect(ServiceName, ObjectPath, InterfaceName, QStringLiteral("NotificationClosed"), this,
                 SLOT(OnNotificationClosed(uint, uint)));
}

void TDesktopNotifications::Notify(const TDesktopNotification& ANotification, TSentProc ASent)
{
    // Once the answer is known, true or false, the capabilities are not asked again.
    if (FBodyMarkup) {
        Send(ANotification, ASent);
        return;
    }
    const QDBusMessage LAsk =
        QDBusMessage::createMethodCall(ServiceName, ObjectPath, InterfaceName, QStringLiteral("GetCapabilities"));
    WhenAnswered(FBus.asyncCall(LAsk, CallTimeoutMs), this,
                 [this, ANotification, ASent](const QDBusPendingCall& ACall) {
                     const QDBusPendingReply<QStringList> LReply(ACall);
                     // Without an answer the body is escaped: shown literally is better than styled by a feed.
                     FBodyMarkup = LReply.isError() || LReply.value().contains(QStringLiteral("body-markup"));
                     Send(ANotification, ASent);
                 });
}

void TDesktopNotifications::Send(const TDesktopNotification& ANotification, const TSentProc& ASent)
{
    QDBusMessage LCall =
        QDBusMessage::createMethodCall(ServiceName, ObjectPath, InterfaceName, QStringLiteral("Notify"));
    const QVariantMap LHints{{QStringLiteral("desktop-entry"), ProgramName}};
    // Notify's arguments in order: application name, replaces id 0 for a new notification, icon
    // name, summary, body, actions, hints and an expiry of -1 for the service's default. The body
    // is escaped when markup is read or not known, so tags in it show as text.
    LCall << ProgramName << quint32(0) << ProgramName << ANotification.Summary
          << (FBodyMarkup.value_or(true) ? ANotification.Body.toHtmlEscaped() : ANotification.Body)
          << ANotification.Actions << LHints << qint32(-1);
    WhenAnswered(FBus.asyncCall(LCall, CallTimeoutMs), this, [this, ASent](const QDBusPendingCall& ACall) {
        const QDBusPendingReply<quint32> LReply(ACall);
        if (LReply.isError() || LReply.value() == 0) {
            // The next notification asks again: a service that starts later may read markup.
            FBodyMarkup.reset();
            ASent(0, LReply.isError() ? LReply.error().message() : QStringLiteral("no id"));
            return;
        }
        FSent.insert(LReply.value());
        ASent(LReply.value(), QString());
    });
}

void TDesktopNotifications::OnActionInvoked(uint AId, const QString& AActionKey)
{
    if (FSent.contains(AId))
        Q_EMIT ActionInvoked(AId, AActionKey);
}

void TDesktopNotifications::OnNotificationClosed(uint AId, uint)
{
    // remove tells whether the id was there, so a repeated close or another program's notification
    // emits nothing.
    if (FSent.remove(AId))
        Q_EMIT Closed(AId);
}

}  // namespace tallomir

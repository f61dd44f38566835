#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tallomir {

// One notification: the summary and the body in plain text, and its actions as pairs of key and label.
struct TDesktopNotification {
    QString Summary;
    QString Body;
    QStringList Actions;
};

// The desktop's notification service (org.freedesktop.Notifications on the session bus). Calls never block: the
// outcome of a Notify comes back on the GUI thread. Only signals from the service's owner of the name, about
// notifications sent from here, are passed on. GUI thread only.
class TDesktopNotifications : public QObject {
    Q_OBJECT

public:
    // A service that has not answered by then is taken to be missing.
    static constexpr int CallTimeoutMs = 5000;

    // The notification's id, or 0 and why it could not be shown.
    using TSentProc = std::function<void(quint32 AId, const QString& AError)>;

    explicit TDesktopNotifications(const QDBusConnection& ABus, QObject* AParent = nullptr);

    // The body is escaped when the service reads markup in it, so no text of an event can style or link it.
    void Notify(const TDesktopNotification& ANotification, TSentProc ASent);

Q_SIGNALS:
    void ActionInvoked(quint32 AId, const QString& AActionKey);
    void Closed(quint32 AId);

private Q_SLOTS:
    void OnActionInvoked(uint AId, const QString& AActionKey);
    void OnNotificationClosed(uint AId, uint AReason);

private:
    void Send(const TDesktopNotification& ANotification, const TSentProc& ASent);

    QDBusConnection FBus;
    // Whether the service reads markup in bodies; unknown until the first notification asks.
    std::optional<bool> FBodyMarkup;
    QSet<quint32> FSent;
};

}  // namespace tallomir

#pragma once

#include "controller/ReminderScheduler.h"
#include "platform/DesktopNotifications.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tallomir {

// Shows due reminders as desktop notifications with their actions, a few at once and the rest summed up in one;
// without a notification service, as messages of the tray icon. GUI thread only.
class TReminderNotifier : public QObject {
public:
    // More at once would bury the desktop: a feed may hold thousands of alarms at one instant.
    static constexpr int MaxAtOnce = 3;
    // The summary lists this many titles of the reminders it stands for.
    static constexpr int MaxTitlesInSummary = 5;

    struct TActions {
        std::function<void(const TGoogleEventInfo& AEvent)> Open;
        std::function<void(const TGoogleEventInfo& AEvent)> Join;
        std::function<void(const TReminderScheduler::TNotice& ANotice)> Snooze;
        std::function<void(const QString& ALine)> Log;
    };
    // The tray icon's message; empty while there is no tray icon.
    using TBalloonProc = std::function<void(const QString& ATitle, const QString& ABody)>;

    TReminderNotifier(const QDBusConnection& ABus, TActions AActions, QObject* AParent = nullptr);

    void SetBalloon(TBalloonProc ABalloon) { FBalloon = std::move(ABalloon); }
    void Show(std::vector<TReminderScheduler::TNotice> ANotices);

    // The notifications still up, by id.
    const std::map<quint32, TReminderScheduler::TNotice>& Open() const { return FOpen; }

private:
    void Send(const TDesktopNotification& ANotification, const TReminderScheduler::TNotice* ANotice);
    void ActionInvoked(quint32 AId, const QString& AActionKey);

    TDesktopNotifications FService;
    TActions FActions;
    TBalloonProc FBalloon;
    std::map<quint32, TReminderScheduler::TNotice> FOpen;
    bool FLoggedNoService = false;
};

}  // namespace tallomir

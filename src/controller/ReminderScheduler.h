#pragma once

#include "model/ReminderSchedule.h"
#include "model/ShownReminders.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tallomir {

// When reminders show: one single-shot timer to the next one due, set again whenever what decides it changes
// (events, options, clock, zone, a wake), never a poll. What shows is remembered through ASave, so a restart or a
// resync never repeats it. GUI thread only.
class TReminderScheduler : public QObject {
public:
    static constexpr qint64 SnoozeMSecs = 5 * 60 * 1000;
    // A QTimer counts in int milliseconds; a reminder further away is waited for in steps of a day.
    static constexpr qint64 MaxWaitMSecs = 24LL * 60 * 60 * 1000;
    // A feed may make every minute remind; beyond this many in a minute the others of that minute are dropped.
    static constexpr size_t MaxNoticesPerMinute = 10;

    // What shows: a copy of the event, since the cache may change while the notification is up.
    struct TNotice {
        TGoogleEventInfo Event;
        qint64 StartMSecs = 0;
        QString Key;
    };

    struct TActions {
        // The events that may remind, and the user's options.
        std::function<TEventRefs()> Events;
        std::function<TReminderOptions()> Options;
        // Stores what has shown and what is snoozed; may raise Error, which Failed hears.
        std::function<void(const TShownReminders&)> Save;
        std::function<void(const QString& AMessage)> Failed;
        // One line for the activity log; may be empty.
        std::function<void(const QString& AText)> Log;
        // The reminders that fall due now, in the order they fell due.
        std::function<void(std::vector<TNotice> ANotices)> Show;
    };

    TReminderScheduler(std::unique_ptr<TShownReminders> AShown, TActions AActions, QObject* AParent = nullptr);

    // Shows what is due now (what fell due in the catch-up window and has not shown yet) and waits for the next.
    void Recompute();
    // Recompute once the running step is over (or ADelayMs later): callers may be in the middle of a change.
    void RecomputeAfter(int ADelayMs) { FTimer.start(ADelayMs); }
    // The notice shows again SnoozeMSecs from now.
    void Snooze(const TNotice& ANotice);

    const QTimer& Timer() const { return FTimer; }
    const TShownReminders& Shown() const { return *FShown; }

private:
    void Save();
    // Drops what exceeds the minute's allowance, logged once while the flood lasts.
    void LimitRate(std::vector<TNotice>& ANotices, qint64 ANowMSecs);

    std::unique_ptr<TShownReminders> FShown;
    TActions FActions;
    QTimer FTimer;
    // When the notices of the last minute showed.
    std::deque<qint64> FRecentMSecs;
    bool FRateCutLogged = false;
};

}  // namespace tallomir

#pragma once

#include "model/EventReminder.h"
#include "model/Records.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tallomir {

// What the user chose: whether reminders show at all, and the minutes before the start of a timed event that has
// no reminder of its own (0: none).
struct TReminderOptions {
    bool Show = true;
    qint32 DefaultMinutes = 0;
};

// One reminder of one occurrence. Instants are milliseconds since the epoch, so that the comparisons are in UTC and
// a daylight-saving change neither skips nor doubles one.
struct TReminderDue {
    const TGoogleEventInfo* Event = nullptr;
    qint64 DueMSecs = 0;
    qint64 StartMSecs = 0;
    // The event, the occurrence and the reminder: what the profile remembers of a reminder once shown.
    QString Key;
};

// After a start or a wake, reminders that fell due this long ago still show, when their event has not ended.
inline constexpr qint64 ReminderCatchUpMSecs = 15 * 60 * 1000;

// What one look at the events finds: the reminders due in the catch-up window ending at ANowMSecs and not yet
// shown (AShown tells by key), each key once, in the order they fell due (one due before its event's end only
// while the event has not ended); and the first instant after ANowMSecs at which a reminder falls due. An event
// reminds with its own reminders, else with the default one when it is timed; tasks never, and nothing does while
// reminders are switched off.
struct TReminderScan {
    std::vector<TReminderDue> Due;
    std::optional<qint64> NextDueMSecs;
};
TReminderScan ScanReminders(const TEventRefs& AEvents, const TReminderOptions& AOptions, qint64 ANowMSecs,
                            const std::function<bool(const QString& AKey)>& AShown);

}  // namespace tallomir

#pragma once

#include "model/DateTime.h"
#include "model/Json.h"

#include <optional>
#include <vector>

namespace tallomir {

enum class TReminderAnchor { Start, End, At };

// When a reminder of an event falls due: an offset from the event's start or end (negative before it), or a fixed
// instant. Offsets, not instants, so that every occurrence of a recurring event carries the same reminders.
struct TEventReminder {
    TReminderAnchor Anchor = TReminderAnchor::Start;
    qint64 OffsetSeconds = 0;
    // Only for At.
    TDateTime AtUtc = 0;

    bool operator==(const TEventReminder&) const = default;

    static TEventReminder BeforeStart(qint64 ASeconds) { return {TReminderAnchor::Start, -ASeconds, 0}; }
    // The instant it falls due, in milliseconds since the epoch, for an occurrence with these UTC bounds.
    qint64 DueUnixMSecs(qint64 AStartUnixMSecs, qint64 AEndUnixMSecs) const;
    // What tells it apart from the event's other reminders: stable across syncs and restarts.
    QString Key() const;
};

// An event from outside keeps at most this many reminders: a feed may give one hundreds, each a notification.
inline constexpr size_t MaxEventReminders = 5;
// Keeps the MaxEventReminders reminders that fall due first for an occurrence with these UTC bounds; true when
// some were dropped.
bool KeepEarliestReminders(std::vector<TEventReminder>& AReminders, qint64 AStartUnixMSecs, qint64 AEndUnixMSecs);

// Nothing: the event says nothing about reminders, and the user's reminder for such events applies. An empty list:
// the event asks for none (reminders switched off, or an invitation the user declined).
using TEventReminders = std::optional<std::vector<TEventReminder>>;

TJson RemindersToJSON(const std::vector<TEventReminder>& AReminders);
// A missing member gives nothing; entries that are not readable reminders are left out.
TEventReminders RemindersFromJSON(const TJson* AArray);

}  // namespace tallomir

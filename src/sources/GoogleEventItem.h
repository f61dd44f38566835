#pragma once

#include "model/EventReminder.h"
#include "model/Json.h"

#include <QString>

#include <vector>

namespace tallomir {

// What items of Google's calendar and events lists say beyond their plain fields.

// The event's video meeting: its hangoutLink, else the first http(s) video entry point of its conference data,
// else a known meeting service's address in its location or description. Empty when there is none.
QString GoogleMeetingLink(const TJson& AItem);

// A calendar list entry's defaultReminders that pop up on the desktop.
std::vector<TEventReminder> GoogleDefaultReminders(const TJson& ACalendarItem);
// The event's reminders that pop up: its overrides, or its calendar's defaults when it uses them; none for an
// invitation the user declined. Nothing when the item says nothing about reminders or uses defaults its
// calendar does not have.
TEventReminders GoogleReminders(const TJson& AItem, const std::vector<TEventReminder>& ACalendarDefaults);

}  // namespace tallomir

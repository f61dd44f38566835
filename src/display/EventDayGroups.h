#pragma once

#include "model/Records.h"

#include <QString>

#include <memory>
#include <vector>

namespace tallomir {

class TAppSettings;

// One day of the event list. The events belong to the list the groups were built from, so a group must not
// outlive it; an event spanning several days stands in each of their groups.
class TEventDayGroup {
public:
    TDate DateValue = 0;
    QString Caption;
    TEventRefs Events;
};

using TEventDayGroups = std::vector<std::unique_ptr<TEventDayGroup>>;

// Exactly max(ADays, 1) groups, one per day from AStartDate, each in display order (empty days included).
TEventDayGroups BuildEventGroups(const TEventRefs& AEvents, TDate AStartDate, int ADays);

// "Today", "Tomorrow" or the written-out date, judged against the clock at the moment of the call.
QString DayCaption(TDate ADate);

// All-day events first, then by start (to the millisecond), then by title folding a-z only.
int CompareDayEvents(const TGoogleEventInfo& ALeft, const TGoogleEventInfo& ARight);

// The second line of an event row.
QString EventDetailLine(const TGoogleEventInfo& AEvent, const TAppSettings& ASettings);
// The hover text of an event, lines separated by CR LF.
QString EventDetailsText(const TGoogleEventInfo& AEvent);
// The details and, for an event with a meeting, the meeting's link.
QString EventHintText(const TGoogleEventInfo& AEvent);

// Cliens+ writes "Fascicolo:", "Autorità:" and "Numero di ruolo:" lines into the notes of its hearings.
// Case-file and authority joined by a bullet; empty when neither line is there.
QString CliensplusSummary(const QString& ANotes);
QString CliensplusRoleNumber(const QString& ANotes);
// Cliens+ can publish the same hearing more than once; keeps the first of each day, calendar, start and
// role number. Events without a role number are always kept. Order is preserved.
TEventRefs CliensplusDeduplicate(const TEventRefs& AEvents);
// What CliensplusDeduplicate keeps of the events that BuildEventGroups would show for these days, and possibly
// some that it would not show; reads the role numbers of those near the shown days only.
TEventRefs CliensplusDeduplicateForDays(const TEventRefs& AEvents, TDate AStartDate, int ADays);

}  // namespace tallomir

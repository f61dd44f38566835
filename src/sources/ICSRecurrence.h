#pragma once

#include "model/DateTime.h"
#include "model/Records.h"
#include "sources/ICSParser.h"

namespace tallomir {

// A rule is outside input: its walk from DTSTART stops after this many steps, and after this many occurrences
// in the range, each cut logged.
inline constexpr int MaxRecurrenceSteps = 200000;
inline constexpr int MaxRecurrenceOccurrences = 5000;
// Steps are libical's own (a second at a time for a rule of seconds, even between occurrences far apart); a feed
// gets this many for all its rules, after which its recurring blocks show their first occurrence, logged once.
inline constexpr int MaxFeedRecurrenceSteps = 25 * MaxRecurrenceSteps;
// The occurrences in the range that all of a feed's rules may add: far more than a busy calendar shows in the
// months of a range, few enough that the cache, its file and the list stay small. Later recurring blocks show
// their first occurrence, logged once.
inline constexpr int MaxFeedOccurrences = 20000;

// The feed's events with every recurring block (RRULE, RDATE) replaced by its occurrences that touch
// AFromDate..AToDate (whole days), in feed order; EXDATE and overriding blocks (same UID, RECURRENCE-ID) taken
// out. A rule libical refuses leaves the block's first occurrence, logged. The blocks are emptied.
TEventList ExpandICSEvents(TICSFeed& AFeed, TDate AFromDate, TDate AToDate, const TICSLogProc& ALog);

}  // namespace tallomir

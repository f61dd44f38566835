#pragma once

#include "model/Records.h"
#include "sources/ICSParser.h"

namespace tallomir {

// A feed's events in a range, single or recurring: far more than any calendar shows in the weeks of a range, few
// enough that the cache, its file and the list stay small.
inline constexpr size_t MaxFeedEvents = 20000;
// The reminders a feed's events in a range may carry in all; later events keep none of their own.
inline constexpr size_t MaxFeedReminders = 5000;

// Keeps a feed's events (as taken for one range) within the bounds above: the events that start first, and the
// reminders of the events that start first. Each cut is logged once.
void BoundFeedEvents(TEventList& AEvents, const QString& AFeedName, const TICSLogProc& ALog);

}  // namespace tallomir

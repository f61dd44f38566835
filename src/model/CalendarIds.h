#pragma once

#include "model/Records.h"
#include "model/StoredRecords.h"

#include <QString>
#include <QStringList>

namespace tallomir {

// The Orlani tasks' calendar; it never gets a calendar entry nor a visibility line.
inline const QString OrlaniCalendarId = QStringLiteral("orlani_tasks");

// "ics_" + UrlEncode of the subscription's address as stored.
QString ICSCalendarId(const QString& AUrl);
// An identifier that begins with "ics_" in any case: the calendar of a subscription.
bool IsICSCalendarId(const QString& ACalendarId);
// Calendar identifiers compare without regard to case everywhere.
bool SameCalendarId(const QString& ALeft, const QString& ARight);

// The visibility-map rule: a line whose value is "true" or "1" (any case) is visible, any other non-empty value
// hidden; no line (or an empty value) gives ADefault.
bool CalendarVisibleIn(const TNameValueList& AVisibility, const QString& ACalendarId, bool ADefault);
// Identifiers of AList, in order, that count as visible: by their line when they have one, otherwise when the
// calendar is not hidden and is selected or primary.
QStringList VisibleCalendarIdsIn(const TCalendarList& AList, const TNameValueList& ASnapshot);

}  // namespace tallomir

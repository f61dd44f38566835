/*
 * Builds and compares calendar identifiers and decides which calendars count as visible. A
 * subscription identifier is "ics_" followed by the URL-encoded address, and every comparison here
 * ignores case. In the name/value visibility list, "true" or "1" in any case means shown, any
 * other non-empty value means hidden, and a missing or empty value means there is no entry.
 */
#include "model/CalendarIds.h"

#include "model/UrlEncode.h"

namespace tallomir {

QString ICSCalendarId(const QString& AUrl)
{
    return QStringLiteral("ics_") + UrlEncode(AUrl);
}

bool IsICSCalendarId(const QString& ACalendarId)
{
    return ACalendarId.startsWith(QLatin1String("ics_"), Qt::CaseInsensitive);
}

bool SameCalendarId(const QString& ALeft, const QString& ARight)
{
    return ALeft.compare(ARight, Qt::CaseInsensitive) == 0;
}

namespace {
// -1: no entry, 0: hidden, 1: visible.
int VisibilityEntry(const TNameValueList& AVisibility, const QString& ACalendarId)
{
    const QString LValue = AVisibility.Value(ACalendarId);
    if (LValue.isEmpty())
        return -1;
    return LValue.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || LValue == QLatin1String("1") ? 1 : 0;
}
}  // namespace

bool CalendarVisibleIn(const TNameValueList& AVisibility, const QString& ACalendarId, bool ADefault)
{
    const int LEntry = VisibilityEntry(AVisibility, ACalendarId);
    return LEntry < 0 ? ADefault : LEntry == 1;
}

QStringList VisibleCalendarIdsIn(const TCalendarList& AList, const TNameValueList& ASnapshot)
{
    QStringList LResult;
    for (const auto& LCalendar : AList) {
        const int LEntry = VisibilityEntry(ASnapshot, LCalendar->Id);
        // With no entry, the calendar's own flags decide. For example, Hidden false, Selected
        // false and Primary true gives visible, while Hidden true always gives hidden.
        const bool LVisible =
            LEntry < 0 ? !LCalendar->Hidden && (LCalendar->Selected || LCalendar->Primary) : LEntry == 1;
        if (LVisible)
            LResult.append(LCalendar->Id);
    }
    return LResult;
}

}  // namespace tallomir

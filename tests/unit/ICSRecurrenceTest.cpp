/*
 * Checks how recurring calendar events read from iCalendar text are expanded. Each test builds a
 * feed as a string, reads it with ReadICSFeed or ParseICSEvents, and expands it over a date range
 * with ExpandICSEvents. It then compares the start times, formatted to the minute. The helpers in
 * the anonymous namespace build feeds around one VEVENT, collect the log lines from both the read
 * and the expansion into one TExpanded, and turn New York wall-clock times into the process's
 * local time, which the expectations take to be Europe/Rome. The cases cover the standard's
 * examples, zone spellings and VTIMEZONE blocks, EXDATE, RDATE, RECURRENCE-ID overrides, COUNT and
 * UNTIL, and the per-rule and per-feed limits on steps and occurrences together with their log
 * lines.
 */
#include "sources/ICSRecurrence.h"
#include "support/TestSupport.h"

#include <QHash>
#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace tallomir;

namespace {

// Holds what one expansion produced: the events, plus every line handed to the log procedure by
// the read and by the expansion, in the order given. Tests can then check a result and its log
// together.
struct TExpanded {
    TEventList Events;
    QStringList Log;
};

// Reads the text as a feed named Team, with a fixed id and colour, then expands it over AFrom to
// ATo. Team is the name the expected log lines quote. Both calls write to the same log, so its
// last line comes from the expansion.
TExpanded Expand(const QString& AText, TDate AFrom, TDate ATo)
{
    TExpanded LResult;
    const TICSLogProc LLog = [&LResult](const QString& ALine) { LResult.Log << ALine; };
    TICSFeed LFeed =
        ReadICSFeed(AText, QStringLiteral("ics_id"), QStringLiteral("Team"), QStringLiteral("#FF0000"), LLog);
    LResult.Events = ExpandICSEvents(LFeed, AFrom, ATo, LLog);
    return LResult;
}

// A feed of one VEVENT around the given lines, after an optional VTIMEZONE block.
QString Feed(const QString& AEventLines, const QString& ABefore = QString())
{
    // Wraps the lines in a calendar holding one VEVENT with UID u1 and SUMMARY Meeting, which is
    // why tests expect EventId u1 and the title Meeting. ABefore goes ahead of the event. Both
    // arguments must end their own lines with CRLF.
    return QStringLiteral("BEGIN:VCALENDAR\r\n") + ABefore +
           QStringLiteral("BEGIN:VEVENT\r\nUID:u1\r\nSUMMARY:Meeting\r\n") + AEventLines +
           QStringLiteral("END:VEVENT\r\nEND:VCALENDAR\r\n");
}

TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0)
{
    // Seconds are always zero. The result is also passed where a TDate range bound is expected.
    return EncodeDateTime(AYear, AMonth, ADay, AHour, AMinute, 0);
}

// A wall-clock time in New York as the local time of this process (Europe/Rome in the tests).
TDateTime NewYork(int AYear, int AMonth, int ADay, int AHour, int AMinute = 0)
{
    // Converts through the absolute instant. For 5 March 2026 at 09:00, New York is at UTC-5, so
    // the instant is 14:00 UTC, and UtcToLocal gives 15:00 in Rome at UTC+1.
    const QDateTime LAt(QDate(AYear, AMonth, ADay), QTime(AHour, AMinute), QTimeZone("America/New_York"));
    return UtcToLocal(FromUnixMSecs(LAt.toMSecsSinceEpoch()));
}

// Keeps the order of the event list, so comparing lists of starts also checks the order the events
// come in.
std::vector<TDateTime> Starts(const TEventList& AEvents)
{
    std::vector<TDateTime> LResult;
    for (const auto& LEvent : AEvents)
        LResult.push_back(LEvent->StartAt);
    return LResult;
}

// Formats each time to the minute, so comparisons do not rest on exact equality of the
// floating-point values, and a failed comparison prints readable dates.
QStringList Texts(const std::vector<TDateTime>& AValues)
{
    QStringList LResult;
    for (TDateTime LValue : AValues) {
        const TDateParts LParts = DecodeDateTime(LValue);
        LResult << QString::asprintf("%04d-%02d-%02d %02d:%02d", LParts.Year, LParts.Month, LParts.Day, LParts.Hour,
                                     LParts.Minute);
    }
    return LResult;
}

// A VTIMEZONE with offset -0500 from the first Sunday of November and -0400 from the second Sunday
// of March. Its TZID is no zone-database name, so tests using it check that the zone is built from
// this block.
const char* const VTimezoneNewYork =
    "BEGIN:VTIMEZONE\r\nTZID:Customized Time Zone\r\n"
    "BEGIN:STANDARD\r\nDTSTART:16011104T020000\r\nRRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\r\n"
    "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:16010311T020000\r\nRRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\r\n"
    "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";

// The same zone under another TZID line.
QString VTimezoneNewYorkAs(const char* ATzidLine)
{
    // Returns the block with only its TZID line changed. The argument is a whole line, including
    // the TZID: prefix and any backslash escapes.
    return QString::fromUtf8(VTimezoneNewYork)
        .replace(QStringLiteral("TZID:Customized Time Zone"), QString::fromUtf8(ATzidLine));
}

}  // namespace

// Examples of RFC 5545 with their listed dates, all at 09:00 (or the time given) in New York.
TEST(ICSRecurrence, RfcExamplesInNewYorkSeenFromRome)
{
    // A listed day given no hour is at 09:00 New York time, as every DTSTART in the cases is.
    struct TDay {
        int Year, Month, Day, Hour = 9, Minute = 0;
    };
    // Start is DTSTART as New York wall-clock time, Rule the RRULE value, and To the end of the
    // expanded range, which always begins on 1 January 1996.
    struct TCase {
        const char* Start;
        const char* Rule;
        TDate To;
        std::vector<TDay> Expected;
    };
    // One case per example of the standard. To lies past the last expected date, so COUNT or UNTIL
    // ends most lists; the BYWEEKNO and INTERVAL=4 cases have neither and end at To. In the
    // BYSETPOS=3 case, September 1997's Tuesdays, Wednesdays and Thursdays begin on the 2nd, 3rd
    // and 4th, so the third is 4 September.
    const TCase LCases[] = {
        {"19970902T090000",
         "FREQ=DAILY;COUNT=10",
         At(1997, 12, 31),
         {{1997, 9, 2},
          {1997, 9, 3},
          {1997, 9, 4},
          {1997, 9, 5},
          {1997, 9, 6},
          {1997, 9, 7},
          {1997, 9, 8},
          {1997, 9, 9},
          {1997, 9, 10},
          {1997, 9, 11}}},
        {"19970902T090000",
         "FREQ=DAILY;INTERVAL=10;COUNT=5",
         At(1997, 12, 31),
         {{1997, 9, 2}, {1997, 9, 12}, {1997, 9, 22}, {1997, 10, 2}, {1997, 10, 12}}},
        {"19970902T090000",
         "FREQ=WEEKLY;COUNT=10",
         At(1997, 12, 31),
         {{1997, 9, 2},
          {1997, 9, 9},
          {1997, 9, 16},
          {1997, 9, 23},
          {1997, 9, 30},
          {1997, 10, 7},
          {1997, 10, 14},
          {1997, 10, 21},
          {1997, 10, 28},
          {1997, 11, 4}}},
        {"19970902T090000",
         "FREQ=WEEKLY;UNTIL=19971007T000000Z;WKST=SU;BYDAY=TU,TH",
         At(1997, 12, 31),
         {{1997, 9, 2},
          {1997, 9, 4},
          {1997, 9, 9},
          {1997, 9, 11},
          {1997, 9, 16},
          {1997, 9, 18},
          {1997, 9, 23},
          {1997, 9, 25},
          {1997, 9, 30},
          {1997, 10, 2}}},
        {"19970902T090000",
         "FREQ=WEEKLY;INTERVAL=2;COUNT=8;WKST=SU;BYDAY=TU,TH",
         At(1997, 12, 31),
         {{1997, 9, 2},
          {1997, 9, 4},
          {1997, 9, 16},
          {1997, 9, 18},
          {1997, 9, 30},
          {1997, 10, 2},
          {1997, 10, 14},
          {1997, 10, 16}}},
        {"19970905T090000",
         "FREQ=MONTHLY;COUNT=10;BYDAY=1FR",
         At(1998, 12, 31),
         {{1997, 9, 5},
          {1997, 10, 3},
          {1997, 11, 7},
          {1997, 12, 5},
          {1998, 1, 2},
          {1998, 2, 6},
          {1998, 3, 6},
          {1998, 4, 3},
          {1998, 5, 1},
          {1998, 6, 5}}},
        {"19970907T090000",
         "FREQ=MONTHLY;INTERVAL=2;COUNT=10;BYDAY=1SU,-1SU",
         At(1998, 12, 31),
         {{1997, 9, 7},
          {1997, 9, 28},
          {1997, 11, 2},
          {1997, 11, 30},
          {1998, 1, 4},
          {1998, 1, 25},
          {1998, 3, 1},
          {1998, 3, 29},
          {1998, 5, 3},
          {1998, 5, 31}}},
        {"19970922T090000",
         "FREQ=MONTHLY;COUNT=6;BYDAY=-2MO",
         At(1998, 12, 31),
         {{1997, 9, 22}, {1997, 10, 20}, {1997, 11, 17}, {1997, 12, 22}, {1998, 1, 19}, {1998, 2, 16}}},
        {"19970930T090000",
         "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=1,-1",
         At(1998, 12, 31),
         {{1997, 9, 30},
          {1997, 10, 1},
          {1997, 10, 31},
          {1997, 11, 1},
          {1997, 11, 30},
          {1997, 12, 1},
          {1997, 12, 31},
          {1998, 1, 1},
          {1998, 1, 31},
          {1998, 2, 1}}},
        {"19970610T090000",
         "FREQ=YEARLY;COUNT=10;BYMONTH=6,7",
         At(2002, 12, 31),
         {{1997, 6, 10},
          {1997, 7, 10},
          {1998, 6, 10},
          {1998, 7, 10},
          {1999, 6, 10},
          {1999, 7, 10},
          {2000, 6, 10},
          {2000, 7, 10},
          {2001, 6, 10},
          {2001, 7, 10}}},
        {"19970101T090000",
         "FREQ=YEARLY;INTERVAL=3;COUNT=10;BYYEARDAY=1,100,200",
         At(2007, 12, 31),
         {{1997, 1, 1},
          {1997, 4, 10},
          {1997, 7, 19},
          {2000, 1, 1},
          {2000, 4, 9},
          {2000, 7, 18},
          {2003, 1, 1},
          {2003, 4, 10},
          {2003, 7, 19},
          {2006, 1, 1}}},
        {"19970512T090000",
         "FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO",
         At(1999, 12, 31),
         {{1997, 5, 12}, {1998, 5, 11}, {1999, 5, 17}}},
        {"19961105T090000",
         "FREQ=YEARLY;INTERVAL=4;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8",
         At(2004, 12, 31),
         {{1996, 11, 5}, {2000, 11, 7}, {2004, 11, 2}}},
        {"19970904T090000",
         "FREQ=MONTHLY;COUNT=3;BYDAY=TU,WE,TH;BYSETPOS=3",
         At(1997, 12, 31),
         {{1997, 9, 4}, {1997, 10, 7}, {1997, 11, 6}}},
        {"19970902T090000",
         "FREQ=MINUTELY;INTERVAL=15;COUNT=6",
         At(1997, 12, 31),
         {{1997, 9, 2, 9, 0},
          {1997, 9, 2, 9, 15},
          {1997, 9, 2, 9, 30},
          {1997, 9, 2, 9, 45},
          {1997, 9, 2, 10, 0},
          {1997, 9, 2, 10, 15}}},
        {"19970805T090000",
         "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO",
         At(1997, 12, 31),
         {{1997, 8, 5}, {1997, 8, 10}, {1997, 8, 19}, {1997, 8, 24}}},
        {"19970805T090000",
         "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU",
         At(1997, 12, 31),
         {{1997, 8, 5}, {1997, 8, 17}, {1997, 8, 19}, {1997, 8, 31}}},
        {"20070115T090000",
         "FREQ=MONTHLY;BYMONTHDAY=15,30;COUNT=5",
         At(2007, 12, 31),
         {{2007, 1, 15}, {2007, 1, 30}, {2007, 2, 15}, {2007, 3, 15}, {2007, 3, 30}}},
    };
    // The two WKST cases differ only in the week start. With weeks from Monday, the week of
    // Tuesday 5 August also holds Sunday the 10th. With weeks from Sunday it holds Sunday the 3rd,
    // which is before DTSTART, so the next period gives 17 and 19 August. In the BYMONTHDAY=15,30
    // case, February has no 30th and is skipped rather than moved.
    for (const TCase& LCase : LCases) {
        // Names the failing rule in the output, since all cases share one test.
        SCOPED_TRACE(LCase.Rule);
        // The zone is named by its database id, so no VTIMEZONE block is added.
        const QString LText = Feed(QStringLiteral("DTSTART;TZID=America/New_York:%1\r\nRRULE:%2\r\n")
                                       .arg(QLatin1String(LCase.Start), QLatin1String(LCase.Rule)));
        std::vector<TDateTime> LExpected;
        for (const TDay& LDay : LCase.Expected)
            LExpected.push_back(NewYork(LDay.Year, LDay.Month, LDay.Day, LDay.Hour, LDay.Minute));
        // The range begins before every case's DTSTART, the earliest being 5 November 1996, so
        // each list begins with the start itself.
        const TExpanded LExpanded = Expand(LText, At(1996, 1, 1), LCase.To);
        EXPECT_EQ(Texts(Starts(LExpanded.Events)), Texts(LExpected));
    }
}

// Friday the 13th, with DTSTART itself taken out by EXDATE.
TEST(ICSRecurrence, ExDateRemovesOneOccurrence)
{
    // DTSTART, Tuesday 2 September 1997, fits neither BYDAY=FR nor BYMONTHDAY=13, yet it is still
    // the first occurrence. The EXDATE in the same zone removes it, leaving the Friday the 13ths
    // from February 1998 on.
    const TExpanded LFridays = Expand(Feed("DTSTART;TZID=America/New_York:19970902T090000\r\n"
                                           "EXDATE;TZID=America/New_York:19970902T090000\r\n"
                                           "RRULE:FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13\r\n"),
                                      At(1997, 1, 1), At(2000, 12, 31));
    EXPECT_EQ(Texts(Starts(LFridays.Events)),
              Texts({NewYork(1998, 2, 13, 9), NewYork(1998, 3, 13, 9), NewYork(1998, 11, 13, 9),
                     NewYork(1999, 8, 13, 9), NewYork(2000, 10, 13, 9)}));

    // A list in one line, a date-only value, and a UTC value naming the same instant as a local one.
    const TExpanded LWeekly = Expand(Feed("DTSTART:20260302T100000\r\nDTEND:20260302T113000\r\n"
                                          "RRULE:FREQ=WEEKLY;COUNT=6\r\n"
                                          "EXDATE:20260309T100000,20260316T100000\r\n"
                                          "EXDATE;VALUE=DATE:20260323\r\nEXDATE:20260330T080000Z\r\n"),
                                     At(2026, 3, 1), At(2026, 4, 30));
    // COUNT=6 gives 2, 9, 16, 23 and 30 March and 6 April. The list drops the 9th and 16th, and
    // the date value drops the 23rd. 08:00 UTC on 30 March is 10:00 in Rome, which is at UTC+2 by
    // then, so that occurrence goes too.
    EXPECT_EQ(Texts(Starts(LWeekly.Events)), Texts({At(2026, 3, 2, 10), At(2026, 4, 6, 10)}));
    // The kept occurrence keeps the 90 minutes between DTSTART and DTEND.
    EXPECT_DOUBLE_EQ(LWeekly.Events[1]->EndAt, At(2026, 4, 6, 11, 30));
}

// A weekly 09:00 New York meeting: US clocks move on 8 March 2026, Rome's on 29 March.
TEST(ICSRecurrence, NewYorkMeetingSeenFromRomeInEverySpelling)
{
    // Tzid is the TZID parameter as written. Before is a VTIMEZONE block placed ahead of the
    // event, empty when the name must resolve without one.
    struct TCase {
        const char* Tzid;
        QString Before;
    };
    // US/Eastern is a link name. The two display names contain a colon and commas; the second has
    // its commas escaped with backslashes in the VTIMEZONE TZID line but written plainly in the
    // quoted parameter.
    const TCase LCases[] = {
        {"America/New_York", ""},
        {"Eastern Standard Time", ""},
        {"/mozilla.org/20050126_1/America/New_York", ""},
        {"Customized Time Zone", VTimezoneNewYork},
        // A link in the zone database, not listed among the available names.
        {"US/Eastern", ""},
        // Outlook's display names: a colon, commas and parentheses inside the quotes.
        {"(UTC-05:00) Eastern Time (US & Canada)", VTimezoneNewYorkAs("TZID:(UTC-05:00) Eastern Time (US & Canada)")},
        {"(UTC-05:00) New York, Toronto, Boston", VTimezoneNewYorkAs("TZID:(UTC-05:00) New York\\, Toronto\\, Boston")},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Tzid);
        // The TZID parameter is quoted, so a colon or comma may stand inside it. DTSTART is
        // Thursday 26 February, before the range, so only the weekly repeats from 5 March appear.
        const QString LText =
            Feed(QStringLiteral("DTSTART;TZID=\"%1\":20260226T090000\r\nDTEND;TZID=\"%1\":20260226T100000\r\n"
                                "RRULE:FREQ=WEEKLY\r\n")
                     .arg(QString::fromUtf8(LCase.Tzid)),
                 LCase.Before);
        const TExpanded LExpanded = Expand(LText, At(2026, 3, 1), At(2026, 4, 3));
        // 09:00 in New York at UTC-5 is 14:00 UTC, which is 15:00 in Rome. From 8 March New York
        // is at UTC-4, giving 14:00 in Rome. Rome moves to UTC+2 on 29 March, so 2 April shows
        // 15:00 again.
        EXPECT_EQ(Texts(Starts(LExpanded.Events)),
                  QStringList({"2026-03-05 15:00", "2026-03-12 14:00", "2026-03-19 14:00", "2026-03-26 14:00",
                               "2026-04-02 15:00"}));
        for (const auto& LEvent : LExpanded.Events) {
            // Times are in days, so one hour is 1/24. The hour from DTSTART to DTEND must survive
            // both clock changes.
            EXPECT_NEAR(LEvent->EndAt - LEvent->StartAt, 1.0 / 24, 1e-9);
            EXPECT_EQ(LEvent->EventId, "u1");
        }
        // The summary counts the one recurring VEVENT and its five occurrences in the range, and
        // it comes last in the log.
        EXPECT_EQ(LExpanded.Log.last(), "ICS: \"Team\" -> 1 recurring event expanded into 5 occurrences");
        // Every spelling must resolve. An unresolved zone is read as local time and logged, as the
        // next test shows.
        EXPECT_TRUE(LExpanded.Log.filter("unknown time zone").isEmpty());
    }
}

// A VTIMEZONE whose rules repeat more often than yearly, or pick hours, is no real zone, and libical would spend
// minutes expanding it for each conversion: its events read as local time, and the log calls the zone unknown.
TEST(ICSRecurrence, ZoneRulesThatNoRealZoneHasAreRefused)
{
    // Three variants of the DAYLIGHT rule: an hourly frequency, a list of hours, and a rule with
    // no FREQ at all.
    for (const char* LRule :
         {"RRULE:FREQ=HOURLY;BYDAY=2SU;BYMONTH=3", "RRULE:FREQ=YEARLY;BYHOUR=1,2,3;BYMONTH=3", "RRULE:BYMONTH=3"}) {
        SCOPED_TRACE(LRule);
        // Only the DAYLIGHT rule is replaced and STANDARD stays yearly, so one such rule is enough
        // to refuse the whole zone.
        const QString LZone =
            QString::fromUtf8(VTimezoneNewYork)
                .replace(QStringLiteral("RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3"), QString::fromUtf8(LRule));
        // The event has no RRULE, so its single start shows how the time was read.
        const TExpanded LExpanded = Expand(Feed(QStringLiteral("DTSTART;TZID=Customized Time Zone:20260305T090000\r\n"
                                                               "DTEND;TZID=Customized Time Zone:20260305T100000\r\n"),
                                                LZone),
                                           At(2026, 3, 1), At(2026, 4, 3));
        // 09:00 as written means the custom zone was not applied; read in New York, this start
        // would be 15:00 in Rome.
        EXPECT_EQ(Texts(Starts(LExpanded.Events)), QStringList({"2026-03-05 09:00"}));
        EXPECT_FALSE(LExpanded.Log.filter("unknown time zone").isEmpty());
    }
}

// Zones a VTIMEZONE defines may come after the events; the last DTSTART or DTEND line wins with its own zone.
TEST(ICSRecurrence, ZonesWhereverTheFeedDefinesThem)
{
    // Start and End are the expected times in Rome local time.
    struct TCase {
        const char* Name;
        const char* Lines;
        TDateTime Start;
        TDateTime End;
    };
    // In the third case, the last DTSTART and DTEND, at 08:00 and 08:30 in the custom zone, win
    // over the earlier lines in the New York and Rome zones. In the all-day cases a DTEND in a
    // zone stays as written, so 10:00 in New York stays 10:00 rather than becoming 16:00 in Rome.
    const TCase LCases[] = {
        {"a zone defined after the event", "DTSTART;TZID=Customized Time Zone:20260305T090000\r\n",
         NewYork(2026, 3, 5, 9), NewYork(2026, 3, 5, 10)},
        {"a defined zone, then a known one",
         "DTSTART;TZID=Customized Time Zone:20260305T090000\r\nDTSTART;TZID=America/New_York:20260305T110000\r\n"
         "DTEND;TZID=Customized Time Zone:20260305T120000\r\n",
         NewYork(2026, 3, 5, 11), NewYork(2026, 3, 5, 12)},
        {"a known zone, then a defined one",
         "DTSTART;TZID=America/New_York:20260305T110000\r\nDTSTART;TZID=Customized Time Zone:20260305T080000\r\n"
         "DTEND;TZID=Europe/Rome:20260305T170000\r\nDTEND;TZID=Customized Time Zone:20260305T083000\r\n",
         NewYork(2026, 3, 5, 8), NewYork(2026, 3, 5, 8, 30)},
        {"an end in a zone before an all-day start keeps its time as written",
         "DTEND;TZID=America/New_York:20260306T100000\r\nDTSTART;VALUE=DATE:20260305\r\n", At(2026, 3, 5),
         At(2026, 3, 6, 10)},
        {"a later all-day start leaves both times as written",
         "DTSTART;TZID=Customized Time Zone:20260305T090000\r\nDTEND;TZID=Customized Time Zone:20260306T090000\r\n"
         "DTSTART;VALUE=DATE:20260305\r\n",
         At(2026, 3, 5), At(2026, 3, 6, 9)},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        TExpanded LParsed;
        // The VTIMEZONE block is appended after END:VCALENDAR, so the zone is met only after the
        // event that uses it.
        LParsed.Events = ParseICSEvents(Feed(QString::fromUtf8(LCase.Lines)) + QString::fromUtf8(VTimezoneNewYork),
                                        QStringLiteral("ics_id"), QStringLiteral("Team"), QStringLiteral("#FF0000"),
                                        [&LParsed](const QString& ALine) { LParsed.Log << ALine; });
        // Exactly one event is expected, so repeated DTSTART and DTEND lines must neither split
        // nor duplicate it.
        ASSERT_EQ(LParsed.Events.size(), 1u);
        EXPECT_DOUBLE_EQ(LParsed.Events[0]->StartAt, LCase.Start);
        EXPECT_DOUBLE_EQ(LParsed.Events[0]->EndAt, LCase.End);
        EXPECT_TRUE(LParsed.Log.filter("unknown time zone").isEmpty());
    }
    // Many zones in turn, each met again after the others.
    const char* const LZones[] = {"America/New_York", "Asia/Tokyo",        "Europe/London",
                                  "Australia/Sydney", "America/Sao_Paulo", "Asia/Kolkata"};
    // Twelve events: six zones on 5 March, then the same six on 6 March, so each zone is needed
    // again after the other five have been used.
    QString LManyZones;
    std::vector<TDateTime> LExpected;
    for (int LRound = 0; LRound < 2; ++LRound)
        for (const char* LZone : LZones) {
            // The first arg fills both %1 with the zone and the second fills both %2 with the day
            // digit, giving for instance 20260305T090000.
            LManyZones += QStringLiteral(
                              "BEGIN:VEVENT\r\nSUMMARY:S\r\nDTSTART;TZID=%1:2026030%2T090000\r\n"
                              "DTEND;TZID=%1:2026030%2T093000\r\nEND:VEVENT\r\n")
                              .arg(QString::fromUtf8(LZone))
                              .arg(5 + LRound);
            // The expectation comes from the zone database through QTimeZone, apart from the
            // reader.
            const QDateTime LAt(QDate(2026, 3, 5 + LRound), QTime(9, 0), QTimeZone(LZone));
            LExpected.push_back(UtcToLocal(FromUnixMSecs(LAt.toMSecsSinceEpoch())));
        }
    // No log procedure is passed, and the blocks have no UID, so the events are told apart only by
    // their order.
    const TEventList LInZones =
        ParseICSEvents(LManyZones, QStringLiteral("ics_id"), QStringLiteral("Team"), QStringLiteral("#FF0000"), {});
    EXPECT_EQ(Texts(Starts(LInZones)), Texts(LExpected));
    // Each event lasts 30 minutes, 0.5/24 of a day.
    for (const auto& LEvent : LInZones)
        EXPECT_NEAR(LEvent->EndAt - LEvent->StartAt, 0.5 / 24, 1e-9);

    // A time that waits for its zone leaves with its block when the block is dropped.
    const QString LDropped = QStringLiteral(
        "BEGIN:VEVENT\r\nSUMMARY:Cancelled\r\nDTSTART:20260305T090000\r\n"
        "DTEND;TZID=Customized Time Zone:20260305T120000\r\nSTATUS:CANCELLED\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nSUMMARY:Kept\r\nDTSTART:20260305T090000\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nSUMMARY:Unended\r\nDTSTART;TZID=Customized Time Zone:20260305T090000\r\n"
        "BEGIN:VEVENT\r\nSUMMARY:Kept\r\nDTSTART:20260305T090000\r\nEND:VEVENT\r\n");
    // The first block is cancelled, and the third never reaches END:VEVENT before the next BEGIN.
    // Only the two Kept events are expected, both at 09:00 as written, so times tied to the custom
    // zone in the dropped blocks must not reach them. With no DTEND, each kept event ends an hour
    // after its start.
    const TEventList LKept = ParseICSEvents(LDropped + QString::fromUtf8(VTimezoneNewYork), QStringLiteral("ics_id"),
                                            QStringLiteral("Team"), QStringLiteral("#FF0000"), {});
    ASSERT_EQ(LKept.size(), 2u);
    for (const auto& LEvent : LKept) {
        EXPECT_DOUBLE_EQ(LEvent->StartAt, At(2026, 3, 5, 9));
        EXPECT_DOUBLE_EQ(LEvent->EndAt, At(2026, 3, 5, 10));
    }
}

TEST(ICSRecurrence, OverridesMoveCancelAndAdd)
{
    // Five weekly Mondays from 2 March at 10:00, plus three overrides sharing UID w, with no
    // VCALENDAR lines around them. The first override moves 9 March to Tuesday 10 March at 16:00.
    // The second cancels 16 March; its RECURRENCE-ID in Europe/Rome matches the series' local
    // time. The third names Tuesday 3 March, where the series has no occurrence.
    const QString LText = QStringLiteral(
        "BEGIN:VEVENT\r\nUID:w\r\nSUMMARY:Weekly\r\nDTSTART:20260302T100000\r\nRRULE:FREQ=WEEKLY;COUNT=5\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:w\r\nSUMMARY:Moved\r\nRECURRENCE-ID:20260309T100000\r\nDTSTART:20260310T160000\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:w\r\nRECURRENCE-ID;TZID=Europe/Rome:20260316T100000\r\nSTATUS:CANCELLED\r\n"
        "DTSTART:20260316T100000\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:w\r\nSUMMARY:Extra\r\nRECURRENCE-ID:20260303T100000\r\nDTSTART:20260303T100000\r\n"
        "END:VEVENT\r\n");
    const TExpanded LExpanded = Expand(LText, At(2026, 3, 1), At(2026, 3, 31));
    QStringList LSeen;
    for (const auto& LEvent : LExpanded.Events)
        LSeen << LEvent->Title + QLatin1Char(' ') + Texts({LEvent->StartAt}).first();
    // Series occurrences come first in date order, then the overrides in feed order. The cancelled
    // one yields nothing, and Extra is shown although it replaces nothing.
    EXPECT_EQ(LSeen, QStringList({"Weekly 2026-03-02 10:00", "Weekly 2026-03-23 10:00", "Weekly 2026-03-30 10:00",
                                  "Moved 2026-03-10 16:00", "Extra 2026-03-03 10:00"}));
}

TEST(ICSRecurrence, EndsDaysAndPositions)
{
    // Expected are the starts in Rome local time, since every DTSTART here is floating or a date.
    struct TCase {
        const char* Lines;
        TDate From;
        TDate To;
        QStringList Expected;
    };
    // COUNT=3 from 2 March still counts the 2nd, before the range, so only the 3rd and 4th remain.
    // UNTIL=20260304T090000Z is 10:00 in Rome at UTC+1, so 4 March at 10:00 is kept. HOURLY
    // INTERVAL=5 from 07:13 in 2019 lands on 00:13 of 2 March, keeping the phase. SECONDLY
    // INTERVAL=18000 is five hours; its 23:15 start on 1 March is expected although the range
    // begins on 2 March.
    const TCase LCases[] = {
        // COUNT and UNTIL (UTC, and date-only) ending inside the range.
        {"DTSTART:20260302T100000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n",
         At(2026, 3, 3),
         At(2026, 3, 31),
         {"2026-03-03 10:00", "2026-03-04 10:00"}},
        {"DTSTART:20260302T100000\r\nRRULE:FREQ=DAILY;UNTIL=20260304T090000Z\r\n",
         At(2026, 3, 1),
         At(2026, 3, 31),
         {"2026-03-02 10:00", "2026-03-03 10:00", "2026-03-04 10:00"}},
        {"DTSTART:20260302T100000\r\nRRULE:FREQ=DAILY;UNTIL=20260303\r\n",
         At(2026, 3, 1),
         At(2026, 3, 31),
         {"2026-03-02 10:00", "2026-03-03 10:00"}},
        // All-day birthday on 29 February: only leap years.
        {"DTSTART;VALUE=DATE:20000229\r\nRRULE:FREQ=YEARLY\r\n",
         At(2023, 1, 1),
         At(2029, 1, 1),
         {"2024-02-29 00:00", "2028-02-29 00:00"}},
        // The 31st: months without one are skipped.
        {"DTSTART:20260131T080000\r\nRRULE:FREQ=MONTHLY\r\n",
         At(2026, 1, 1),
         At(2026, 8, 31),
         {"2026-01-31 08:00", "2026-03-31 08:00", "2026-05-31 08:00", "2026-07-31 08:00", "2026-08-31 08:00"}},
        // Last weekday of the month.
        {"DTSTART:20260130T170000\r\nRRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1\r\n",
         At(2026, 1, 1),
         At(2026, 5, 31),
         {"2026-01-30 17:00", "2026-02-27 17:00", "2026-03-31 17:00", "2026-04-30 17:00", "2026-05-29 17:00"}},
        // Rules that started years before the range: the walk begins near the range and keeps the rule's phase.
        {"DTSTART:20240102T090000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH\r\n",
         At(2026, 3, 1),
         At(2026, 3, 31),
         {"2026-03-10 09:00", "2026-03-12 09:00", "2026-03-24 09:00", "2026-03-26 09:00"}},
        {"DTSTART:20200131T170000\r\nRRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1\r\n",
         At(2026, 3, 1),
         At(2026, 4, 30),
         {"2026-03-31 17:00", "2026-04-30 17:00"}},
        {"DTSTART:19970613T090000\r\nRRULE:FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13\r\n",
         At(2026, 1, 1),
         At(2026, 12, 31),
         {"2026-02-13 09:00", "2026-03-13 09:00", "2026-11-13 09:00"}},
        {"DTSTART:20100302T100000\r\nRRULE:FREQ=DAILY;UNTIL=20260303T090000Z\r\n",
         At(2026, 3, 1),
         At(2026, 3, 31),
         {"2026-03-01 10:00", "2026-03-02 10:00", "2026-03-03 10:00"}},
        {"DTSTART:20100302T100000\r\nRRULE:FREQ=DAILY;UNTIL=20200303T090000Z\r\n", At(2026, 3, 1), At(2026, 3, 31), {}},
        // Rules of hours, minutes and seconds begun years before: the walk starts near the range in the rule's
        // phase, so nothing is lost to the step limit on the way.
        {"DTSTART:20190301T071300\r\nRRULE:FREQ=HOURLY;INTERVAL=5\r\n",
         At(2026, 3, 2),
         At(2026, 3, 2),
         {"2026-03-02 00:13", "2026-03-02 05:13", "2026-03-02 10:13", "2026-03-02 15:13", "2026-03-02 20:13"}},
        {"DTSTART:20200105T000000\r\nRRULE:FREQ=MINUTELY;INTERVAL=301;BYDAY=MO\r\n",
         At(2026, 3, 2),
         At(2026, 3, 3),
         {"2026-03-02 02:15", "2026-03-02 07:16", "2026-03-02 12:17", "2026-03-02 17:18", "2026-03-02 22:19"}},
        {"DTSTART:20000229T010000\r\nRRULE:FREQ=HOURLY;INTERVAL=7;BYMONTH=2;BYMONTHDAY=29\r\n",
         At(2028, 2, 28),
         At(2028, 3, 1),
         {"2028-02-29 01:00", "2028-02-29 08:00", "2028-02-29 15:00", "2028-02-29 22:00"}},
        {"DTSTART:20100101T001500\r\nRRULE:FREQ=SECONDLY;INTERVAL=18000\r\n",
         At(2026, 3, 2),
         At(2026, 3, 2),
         {"2026-03-01 23:15", "2026-03-02 04:15", "2026-03-02 09:15", "2026-03-02 14:15", "2026-03-02 19:15"}},
        {"DTSTART;VALUE=DATE:20000229\r\nRRULE:FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=29\r\n",
         At(2028, 2, 1),
         At(2028, 3, 31),
         {"2028-02-29 00:00"}},
        // Days that none of the rule's months has: only the start, found without a search through centuries.
        {"DTSTART:20260110T090000\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30\r\n",
         At(2026, 1, 1),
         At(2026, 3, 31),
         {"2026-01-10 09:00"}},
        {"DTSTART:20100110T090000\r\nRRULE:FREQ=HOURLY;BYMONTH=4,6;BYMONTHDAY=-31\r\n",
         At(2026, 1, 1),
         At(2026, 6, 30),
         {}},
        {"DTSTART:20100110T090000\r\nRRULE:FREQ=YEARLY;BYMONTH=2,3;BYMONTHDAY=30\r\n",
         At(2026, 1, 1),
         At(2026, 12, 31),
         {"2026-03-30 09:00"}},
        {"DTSTART:20100110T090000\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31,30\r\n",
         At(2026, 2, 1),
         At(2026, 3, 31),
         {"2026-03-30 09:00", "2026-03-31 09:00"}},
        // An RDATE before 1899-12-30 is no start, however long the event lasts.
        {"DTSTART:20260302T100000\r\nDTEND:40480602T080000\r\nRDATE:00240313T090000\r\n",
         At(2026, 3, 1),
         At(2026, 3, 31),
         {"2026-03-02 10:00"}},
        // The start is the first occurrence whether or not it fits the rule and whatever UNTIL says; COUNT counts
        // it. 5 March 2026 is a Thursday, 9 March the second Monday of its month.
        {"DTSTART:20260309T090000\r\nRRULE:FREQ=MONTHLY;BYDAY=2MO;COUNT=3\r\n",
         At(2026, 3, 1),
         At(2026, 6, 30),
         {"2026-03-09 09:00", "2026-04-13 09:00", "2026-05-11 09:00"}},
        {"DTSTART:20260305T090000\r\nRRULE:FREQ=MONTHLY;BYDAY=2MO\r\n",
         At(2026, 3, 1),
         At(2026, 5, 31),
         {"2026-03-05 09:00", "2026-03-09 09:00", "2026-04-13 09:00", "2026-05-11 09:00"}},
        {"DTSTART:20260305T090000\r\nRRULE:FREQ=MONTHLY;BYDAY=2MO;COUNT=1\r\n",
         At(2026, 3, 1),
         At(2026, 6, 30),
         {"2026-03-05 09:00"}},
        {"DTSTART:20260305T090000\r\nRRULE:FREQ=MONTHLY;BYDAY=2MO;COUNT=2\r\n",
         At(2026, 3, 1),
         At(2026, 6, 30),
         {"2026-03-05 09:00", "2026-03-09 09:00"}},
        // Taken out by EXDATE, the start still counts.
        {"DTSTART:20260305T090000\r\nRRULE:FREQ=MONTHLY;BYDAY=2MO;COUNT=3\r\nEXDATE:20260305T090000\r\n",
         At(2026, 3, 1),
         At(2026, 6, 30),
         {"2026-03-09 09:00", "2026-04-13 09:00"}},
        {"DTSTART;VALUE=DATE:20231002\r\nRRULE:FREQ=WEEKLY;UNTIL=20231001;INTERVAL=2;BYDAY=MO\r\n",
         At(2023, 9, 1),
         At(2023, 10, 31),
         {"2023-10-02 00:00"}},
        {"DTSTART:20260305T090000\r\nRRULE:FREQ=DAILY;UNTIL=20260301T000000Z\r\n",
         At(2026, 3, 1),
         At(2026, 3, 31),
         {"2026-03-05 09:00"}},
        // A start before the range is not shown, and the rule is walked from near the range.
        {"DTSTART:20200305T090000\r\nRRULE:FREQ=MONTHLY;BYDAY=2MO\r\n",
         At(2026, 3, 1),
         At(2026, 3, 31),
         {"2026-03-09 09:00"}},
        // RDATE adds, a period gives its start, and an RDATE equal to a rule occurrence counts once.
        {"DTSTART:20260302T100000\r\nRRULE:FREQ=WEEKLY;COUNT=2\r\nRDATE:20260305T120000,20260309T100000\r\n"
         "RDATE;VALUE=PERIOD:20260320T080000Z/PT1H\r\n",
         At(2026, 3, 1),
         At(2026, 3, 31),
         {"2026-03-02 10:00", "2026-03-05 12:00", "2026-03-09 10:00", "2026-03-20 09:00"}},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Lines);
        // Each case is expanded over its own range, and failures are labelled with its lines.
        const TExpanded LExpanded = Expand(Feed(QString::fromUtf8(LCase.Lines)), LCase.From, LCase.To);
        EXPECT_EQ(Texts(Starts(LExpanded.Events)), LCase.Expected);
    }
    // A yearly all-day start on 29 February 2000. In 2024 its one occurrence is all-day and ends
    // at midnight on 1 March, a day after it starts.
    const TExpanded LBirthday =
        Expand(Feed("DTSTART;VALUE=DATE:20000229\r\nRRULE:FREQ=YEARLY\r\n"), At(2024, 1, 1), At(2024, 12, 31));
    ASSERT_EQ(LBirthday.Events.size(), 1u);
    EXPECT_TRUE(LBirthday.Events[0]->AllDay);
    EXPECT_DOUBLE_EQ(LBirthday.Events[0]->EndAt, At(2024, 3, 1));
}

TEST(ICSRecurrence, UnknownZoneIsLocalAndLoggedOnce)
{
    // Three properties name the same unknown zone, yet one log line is expected. The EXDATE on 5
    // March meets no occurrence, since COUNT=2 ends on the 3rd.
    const QString LText = Feed(
        "DTSTART;TZID=Mars/Olympus:20260302T100000\r\n"
        "DTEND;TZID=Mars/Olympus:20260302T110000\r\nRRULE:FREQ=DAILY;COUNT=2\r\n"
        "EXDATE;TZID=Mars/Olympus:20260305T100000\r\n");
    const TExpanded LExpanded = Expand(LText, At(2026, 3, 1), At(2026, 3, 31));
    // 10:00 as written: the unknown zone leaves the times as local time.
    EXPECT_EQ(Texts(Starts(LExpanded.Events)), QStringList({"2026-03-02 10:00", "2026-03-03 10:00"}));
    EXPECT_EQ(LExpanded.Log.filter("unknown time zone"),
              QStringList({"ICS: unknown time zone \"Mars/Olympus\" in \"Team\", times read as local time"}));
}

TEST(ICSRecurrence, RulesThatCannotBeFollowedAreBounded)
{
    // An unknown FREQ and BYDAY value make the rule unreadable. The event falls back to DTSTART
    // alone and is not counted as recurring in the summary.
    const TExpanded LMalformed =
        Expand(Feed("DTSTART:20260302T100000\r\nRRULE:FREQ=SOMETIMES;BYDAY=XX\r\n"), At(2026, 3, 1), At(2026, 3, 31));
    EXPECT_EQ(Texts(Starts(LMalformed.Events)), QStringList({"2026-03-02 10:00"}));
    EXPECT_TRUE(LMalformed.Log.contains(
        "ICS: unreadable recurrence rule in \"Team\" (UID=u1), only the first occurrence is shown"));
    EXPECT_EQ(LMalformed.Log.last(), "ICS: \"Team\" -> 0 recurring events expanded into 0 occurrences");

    // A rule of seconds walks from near the range, yet the days before it already take more steps than are followed.
    const TExpanded LSecondly =
        Expand(Feed("DTSTART:19700101T000000Z\r\nRRULE:FREQ=SECONDLY\r\n"), At(2026, 3, 1), At(2026, 3, 31));
    EXPECT_TRUE(LSecondly.Events.empty());
    EXPECT_TRUE(LSecondly.Log.contains("ICS: recurrence in \"Team\" (UID=u1) stopped after 200000 steps"));

    // libical steps through every second between two occurrences of a rule of seconds: its walk is kept to the
    // steps allowed, whether it begins near the range or, counted, in 1970. COUNT with UNTIL is no rule.
    const struct {
        const char* Lines;
        QStringList Expected;
        const char* Logged;
    } LLibicalSteps[] = {
        {"DTSTART:20150310T090000\r\nRRULE:FREQ=SECONDLY;BYMONTHDAY=31;INTERVAL=2\r\n",
         {},
         "ICS: recurrence in \"Team\" (UID=u1) stopped after 200000 steps"},
        {"DTSTART:19700101T000000\r\nRRULE:FREQ=SECONDLY;COUNT=10;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO\r\n",
         {},
         "ICS: recurrence in \"Team\" (UID=u1) stopped after 200000 steps"},
        {"DTSTART:20260302T100000\r\nRRULE:FREQ=DAILY;COUNT=3;UNTIL=20260310T000000\r\n",
         {"2026-03-02 10:00"},
         "ICS: unreadable recurrence rule in \"Team\" (UID=u1), only the first occurrence is shown"},
    };
    // The first case asks for seconds on the 31st of a month, the second for seconds on a 29
    // February that falls on a Monday, so long stretches of seconds pass between matches and the
    // steps run out. The third combines COUNT with UNTIL and shows only its start.
    for (const auto& LCase : LLibicalSteps) {
        SCOPED_TRACE(LCase.Lines);
        const TExpanded LExpanded = Expand(Feed(QString::fromUtf8(LCase.Lines)), At(2026, 3, 1), At(2026, 3, 31));
        EXPECT_EQ(Texts(Starts(LExpanded.Events)), LCase.Expected);
        // On failure the whole log is printed, to show which line was written instead.
        EXPECT_TRUE(LExpanded.Log.contains(LCase.Logged)) << LExpanded.Log.join(u'\n').toStdString();
    }

    // The occurrences shown are the first ones left after the whole first day, every even minute of the second
    // (listed one by one) and an overridden one are taken out; an RDATE on the removed day stays out too.
    QStringList LEvenMinutes;
    // The 720 even minutes of 2 March, 00:00 to 23:58, written as one comma-separated EXDATE list.
    for (int LMinute = 0; LMinute < 24 * 60; LMinute += 2)
        LEvenMinutes << QString::asprintf("20260302T%02d%02d00", LMinute / 60, LMinute % 60);
    // A date EXDATE removes all of 1 March, including the RDATE at 12:00 that day. The override at
    // 00:00 on 3 March moves that occurrence to 10 March.
    const QString LMinutelyText =
        Feed(QStringLiteral("DTSTART:20260301T000000\r\nRRULE:FREQ=MINUTELY\r\nEXDATE;VALUE=DATE:20260301\r\n"
                            "EXDATE:%1\r\nRDATE:20260301T120000\r\n")
                 .arg(LEvenMinutes.join(u','))) +
        QStringLiteral(
            "BEGIN:VEVENT\r\nUID:u1\r\nSUMMARY:Moved\r\nRECURRENCE-ID:20260303T000000\r\n"
            "DTSTART:20260310T120000\r\nEND:VEVENT\r\n");
    const TExpanded LMinutely = Expand(LMinutelyText, At(2026, 3, 1), At(2026, 3, 31));
    std::vector<TDateTime> LShown;
    // Only the series' own occurrences are kept here; the override carries the title Moved.
    for (const auto& LEvent : LMinutely.Events)
        if (LEvent->Title == "Meeting")
            LShown.push_back(LEvent->StartAt);
    // The series is cut at MaxRecurrenceOccurrences, which the log line gives as 5000.
    ASSERT_EQ(LShown.size(), static_cast<size_t>(MaxRecurrenceOccurrences));
    // The 720 odd minutes of 2 March fill indices 0 to 719, 00:01 to 23:59. Index 720 is 00:01 on
    // 3 March, since 00:00 was overridden. 3 and 4 March then add 1439 and 1440, leaving 5000 -
    // 720 - 2879 = 1401 for 5 March: minutes 0 to 1400, the last at 23:20.
    EXPECT_EQ(Texts({LShown[0], LShown[719], LShown[720], LShown.back()}),
              QStringList({"2026-03-02 00:01", "2026-03-02 23:59", "2026-03-03 00:01", "2026-03-05 23:20"}));
    // The one extra event is the Moved override, shown besides the capped series.
    EXPECT_EQ(LMinutely.Events.size(), LShown.size() + 1);
    EXPECT_TRUE(
        LMinutely.Log.contains("ICS: recurrence in \"Team\" (UID=u1) stopped after 5000 occurrences in the range"));

    // A date start with a rule of hours gives each day several times; only distinct days count towards the cut.
    const TExpanded LDays = Expand(Feed("DTSTART;VALUE=DATE:20000101\r\nDTEND;VALUE=DATE:20300101\r\n"
                                        "RRULE:FREQ=HOURLY;INTERVAL=5\r\n"),
                                   At(2026, 3, 1), At(2026, 3, 31));
    ASSERT_EQ(LDays.Events.size(), static_cast<size_t>(MaxRecurrenceOccurrences));
    // Times count in days, so the last start is 4999 days after 1 January 2000.
    EXPECT_DOUBLE_EQ(LDays.Events.back()->StartAt, At(2000, 1, 1) + MaxRecurrenceOccurrences - 1);
}

// A feed's rules share one allowance of libical's steps; once it is spent the later recurring blocks show their
// first occurrence, and the feed's cut is logged once.
TEST(ICSRecurrence, FeedStepsAreShared)
{
    // The number of full per-rule walks that the feed's step allowance pays for.
    const int LWalks = MaxFeedRecurrenceSteps / MaxRecurrenceSteps;
    QString LText = QStringLiteral("BEGIN:VCALENDAR\r\n");
    // Every block starts Monday 3 January 2000 at 09:00. AIndex gives a distinct UID, and ARule is
    // an RRULE line or empty.
    const auto LAddBlock = [&LText](int AIndex, const char* ARule) {
        LText += QStringLiteral(
                     "BEGIN:VEVENT\r\nUID:u%1\r\nSUMMARY:Office hour\r\nDTSTART:20000103T090000\r\n%2"
                     "END:VEVENT\r\n")
                     .arg(AIndex)
                     .arg(QString::fromUtf8(ARule));
    };
    // Every block walks 200,000 hours from 2000 and stops in 2022, well inside the range. Only January's Mondays
    // are shown, so the occurrences stay below the feed's allowance of them.
    for (int LIndex = 0; LIndex < LWalks + 2; ++LIndex)
        LAddBlock(LIndex, "RRULE:FREQ=HOURLY;BYMONTH=1;BYDAY=MO;BYHOUR=9\r\n");
    // The last block has no rule. After the LWalks full walks come two recurring blocks left
    // without steps and one single event.
    LAddBlock(LWalks + 2, "");
    LText += QStringLiteral("END:VCALENDAR\r\n");

    const TExpanded LExpanded = Expand(LText, At(2000, 1, 1), At(2030, 12, 31));
    QHash<QString, QStringList> LStarts;
    for (const auto& LEvent : LExpanded.Events)
        LStarts[LEvent->EventId] << Texts({LEvent->StartAt});
    // Each January has four or five Mondays, so the Januaries from 2000 to 2022 give over 90
    // starts. 200000 hours is nearly 23 years, so each walk ends in 2022.
    for (int LIndex = 0; LIndex < LWalks; ++LIndex) {
        const QStringList& LWalked = LStarts.value(QStringLiteral("u%1").arg(LIndex));
        ASSERT_GT(LWalked.size(), 90);
        EXPECT_EQ(LWalked.first(), "2000-01-03 09:00");
        EXPECT_TRUE(LWalked.last().startsWith("2022-01-")) << LWalked.last().toStdString();
    }
    // The two unwalked recurring blocks and the plain one show only 3 January 2000.
    for (int LIndex = LWalks; LIndex < LWalks + 3; ++LIndex)
        EXPECT_EQ(LStarts.value(QStringLiteral("u%1").arg(LIndex)), QStringList({"2000-01-03 09:00"}));
    // Each full walk logs its own stop, and the feed-wide stop is logged once.
    EXPECT_EQ(LExpanded.Log.filter("stopped after 200000 steps").size(), LWalks);
    EXPECT_EQ(LExpanded.Log.filter("in all").size(), 1);
    EXPECT_TRUE(LExpanded.Log.contains(
        "ICS: recurrences in \"Team\" stopped after 5000000 steps in all, later recurring events show only their "
        "first occurrence"));
    // Only the walked blocks count as expanded recurring events, and the occurrence count leaves
    // out the three single starts.
    EXPECT_EQ(LExpanded.Log.last(), QStringLiteral("ICS: \"Team\" -> %1 recurring events expanded into %2 occurrences")
                                        .arg(LWalks)
                                        .arg(LExpanded.Events.size() - 3));
}

// A few hundred rules of minutes would give millions of occurrences: the feed adds at most its allowance to the
// range, and the later recurring blocks show their first occurrence.
TEST(ICSRecurrence, FeedOccurrencesAreCapped)
{
    // Each minutely rule gives 61 times 1440, 87840, occurrences in March and April 2026, far
    // beyond the feed's allowance.
    const int LRules = 300;
    QString LText = QStringLiteral("BEGIN:VCALENDAR\r\n");
    for (int LIndex = 0; LIndex < LRules; ++LIndex)
        LText += QStringLiteral(
                     "BEGIN:VEVENT\r\nUID:m%1\r\nSUMMARY:Tick\r\nDTSTART:20200101T000000Z\r\n"
                     "DTEND:20200101T000030Z\r\nRRULE:FREQ=MINUTELY\r\nEND:VEVENT\r\n")
                     .arg(LIndex);
    LText += QStringLiteral("END:VCALENDAR\r\n");

    const TDate LFrom = At(2026, 3, 1);
    const TDate LTo = At(2026, 4, 30);
    const TExpanded LExpanded = Expand(LText, LFrom, LTo);
    qsizetype LInRange = 0;
    for (const auto& LEvent : LExpanded.Events)
        LInRange += DateOf(LEvent->StartAt) <= LTo && DateOf(LEvent->EndAt) >= LFrom;
    // The log gives a cut of 5000 per rule and 20000 per feed, so four rules reach their cut and
    // fill the feed.
    EXPECT_EQ(LInRange, MaxFeedOccurrences);
    // Each of the other 296 rules adds only its 2020 start.
    EXPECT_EQ(LExpanded.Events.size(), static_cast<size_t>(MaxFeedOccurrences + LRules - 4));
    EXPECT_EQ(LExpanded.Log.filter("stopped after 5000 occurrences").size(), 4);
    EXPECT_EQ(LExpanded.Log.filter("reached").size(), 1);
    EXPECT_TRUE(
        LExpanded.Log.contains("ICS: \"Team\" reached 20000 occurrences in the range, later recurring events "
                               "show only their first occurrence"));
    EXPECT_EQ(LExpanded.Log.last(), "ICS: \"Team\" -> 4 recurring events expanded into 20000 occurrences");
}

// An override replaces its occurrence by instant when both are date-times, by day when either is a date, days read
// in the series' zone. Seen from Rome: its clocks go back on 25 October 2020, New York's on 1 November.
TEST(ICSRecurrence, OverridesMatchInEveryValueType)
{
    // Mondays of dates; 20:00 in New York, which is the next day in Rome.
    const char* const DateSeries = "DTSTART;VALUE=DATE:20200914\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n";
    // Three all-day Mondays from 14 September 2020. The overrides below aim at 21 September, index
    // 1.
    const QStringList DateDays = {"2020-09-14 00:00", "2020-09-21 00:00", "2020-09-28 00:00"};
    const char* const EveningSeries = "DTSTART;TZID=America/New_York:20201018T200000\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n";
    // Sunday 20:00 in New York, seen in Rome. On 18 October this is 00:00 UTC, 02:00 the next day
    // at UTC+2. On 25 October New York is still at UTC-4 but Rome is at UTC+1, giving 01:00. From
    // 1 November New York is at UTC-5, so 01:00 UTC, 02:00 in Rome.
    const QStringList EveningDays = {"2020-10-19 02:00", "2020-10-26 01:00", "2020-11-02 02:00", "2020-11-09 02:00"};
    struct TCase {
        const char* Name;
        const char* Series;
        const char* RecurrenceId;
        int Replaced;  // index of the occurrence replaced, -1 for none
    };
    // In the evening series, 00:00 UTC on 26 October is 20:00 on 25 October in New York,
    // occurrence 1. 01:00 UTC on 2 November is 20:00 on 1 November there, occurrence 2, and 02:00
    // Rome time is the same instant. 00:00 UTC on 2 November is 19:00 in New York and matches
    // nothing. The date 2 November is occurrence 2's day in Rome but not in New York.
    const TCase LCases[] = {
        {"date against dates", DateSeries, "RECURRENCE-ID;VALUE=DATE:20200921", 1},
        {"local midnight against dates", DateSeries, "RECURRENCE-ID:20200921T000000", 1},
        {"UTC midnight against dates", DateSeries, "RECURRENCE-ID:20200921T000000Z", 1},
        {"UTC local midnight against dates", DateSeries, "RECURRENCE-ID:20200920T220000Z", 1},
        {"midnight in a zone where it is still the day before in Rome", DateSeries,
         "RECURRENCE-ID;TZID=Asia/Tokyo:20200921T000000", 1},
        {"a date no occurrence has", DateSeries, "RECURRENCE-ID;VALUE=DATE:20200922", -1},
        {"date of the series' zone", EveningSeries, "RECURRENCE-ID;VALUE=DATE:20201101", 2},
        {"date before Rome's clock change", EveningSeries, "RECURRENCE-ID;VALUE=DATE:20201025", 1},
        {"the day in Rome is not the series' day", EveningSeries, "RECURRENCE-ID;VALUE=DATE:20201102", -1},
        {"time in the series' zone", EveningSeries, "RECURRENCE-ID;TZID=America/New_York:20201025T200000", 1},
        {"UTC between the clock changes", EveningSeries, "RECURRENCE-ID:20201026T000000Z", 1},
        {"UTC after both clock changes", EveningSeries, "RECURRENCE-ID:20201102T010000Z", 2},
        {"UTC midnight is another instant", EveningSeries, "RECURRENCE-ID:20201102T000000Z", -1},
        {"local time of the same instant", EveningSeries, "RECURRENCE-ID:20201102T020000", 2},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        // Compares the pointers, which works because each date case stores DateSeries itself.
        const bool LDates = LCase.Series == DateSeries;
        // The override starts on 1 December as an all-day date, so it is always last in the list.
        const QString LText = Feed(QString::fromUtf8(LCase.Series)) +
                              QStringLiteral(
                                  "BEGIN:VEVENT\r\nUID:u1\r\nSUMMARY:Moved\r\n%1\r\nDTSTART;VALUE=DATE:20201201\r\n"
                                  "END:VEVENT\r\n")
                                  .arg(QString::fromUtf8(LCase.RecurrenceId));
        // Drops the replaced occurrence, if any, and adds the override. When nothing matches, the
        // override is shown in addition to every occurrence.
        QStringList LExpected = LDates ? DateDays : EveningDays;
        if (LCase.Replaced >= 0)
            LExpected.removeAt(LCase.Replaced);
        LExpected << "2020-12-01 00:00";
        const TExpanded LExpanded = Expand(LText, At(2020, 9, 1), At(2020, 12, 31));
        EXPECT_EQ(Texts(Starts(LExpanded.Events)), LExpected);
        ASSERT_FALSE(LExpanded.Events.empty());
        EXPECT_EQ(LExpanded.Events.back()->Title, "Moved");
    }

    // An EXDATE matches as an override does.
    const TExpanded LExcluded = Expand(Feed(QString::fromUtf8(EveningSeries) + "EXDATE;VALUE=DATE:20201101\r\n"),
                                       At(2020, 9, 1), At(2020, 12, 31));
    EXPECT_EQ(Texts(Starts(LExcluded.Events)), QStringList({EveningDays[0], EveningDays[1], EveningDays[3]}));
}

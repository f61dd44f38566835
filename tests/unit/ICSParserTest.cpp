#include "i18n/Localization.h"
#include "model/Error.h"
#include "sources/ICSDateTime.h"
#include "sources/ICSLog.h"
#include "sources/ICSService.h"
#include "support/TestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace tallomir;

namespace {

QString Fixture(const char* AName)
{
    return QString::fromUtf8(test::ReadAll(QStringLiteral(TALLOMIR_TEST_FIXTURES "/ics/") + AName));
}

QStringList ToList(const TICSLines& ALines)
{
    QStringList LResult;
    for (qsizetype LIndex = 0; LIndex < ALines.Count(); ++LIndex)
        LResult << ALines.Line(LIndex);
    return LResult;
}

// Lines joined with CR LF, the form feeds are written in.
QString Feed(std::initializer_list<const char*> ALines)
{
    QString LResult;
    for (const char* LLine : ALines)
        LResult += QString::fromUtf8(LLine) + QStringLiteral("\r\n");
    return LResult;
}

struct TParsed {
    TEventList Events;
    QStringList Log;
};

TParsed Parse(const QString& AText, const QString& AName = QStringLiteral("Team"))
{
    TParsed LResult;
    LResult.Events = TICSService::ParseEvents(AText, QStringLiteral("ics_id"), AName, QStringLiteral("#FF0000"),
                                              [&LResult](const QString& ALine) { LResult.Log << ALine; });
    return LResult;
}

// One event block around the given property lines.
TParsed ParseEvent(std::initializer_list<const char*> AProperties)
{
    QString LText = QStringLiteral("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n");
    for (const char* LLine : AProperties)
        LText += QString::fromUtf8(LLine) + QStringLiteral("\r\n");
    return Parse(LText + QStringLiteral("END:VEVENT\r\nEND:VCALENDAR\r\n"));
}

TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0)
{
    return EncodeDateTime(AYear, AMonth, ADay, AHour, AMinute, 0);
}

}  // namespace

// ---- unfolding and content lines ----

TEST(ICSUnfoldLines, SplitsAtEveryKindOfBreakAndJoinsContinuations)
{
    struct TCase {
        const char* Name;
        QString Text;
        QStringList Expected;
    };
    const TCase LCases[] = {
        {"CR LF", "A:1\r\nB:2\r\n", {"A:1", "B:2"}},
        {"LF only", "A:1\nB:2", {"A:1", "B:2"}},
        {"CR only", "A:1\rB:2\r", {"A:1", "B:2"}},
        {"LF CR is two breaks", "A:1\n\rB:2", {"A:1", "", "B:2"}},
        {"folded over three lines", "DESCRIPTION:one\r\n two\r\n\tthree\r\nX:y", {"DESCRIPTION:onetwothree", "X:y"}},
        {"only the first blank goes", "A:x\r\n  y", {"A:x y"}},
        {"an empty line is a line of its own, and may be continued", "A:x\r\n\r\n y", {"A:x", "y"}},
        {"a blank first line is a line", " A:x\r\nB:y", {" A:x", "B:y"}},
        {"empty text", "", {}},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        EXPECT_EQ(ToList(UnfoldLines(LCase.Text)), LCase.Expected);
        // The count reads eight characters a step: every break is tried at every place in a step, and next to
        // the step's end.
        for (int LShift = 0; LShift <= 16; ++LShift) {
            SCOPED_TRACE(LShift);
            const QString LText = QString(LShift, u'x') + LCase.Text + QStringLiteral("\r\nZ:") + QString(16, u'z');
            EXPECT_EQ(CountICSLines(LText), UnfoldLines(LText).Count());
        }
        EXPECT_EQ(CountICSLines(LCase.Text), LCase.Expected.size());
    }
}

TEST(ICSContentLines, NameIsCaseBlindAndParametersAreSplitAtSemicolons)
{
    TICSContentLine LLine;
    ASSERT_TRUE(SplitContentLine(u"dtStart;tzid=\"Europe/Rome\";Value=Date:20240315;x:y", LLine));
    EXPECT_EQ(LLine.Property, TICSProperty::DtStart);
    EXPECT_EQ(LLine.Value, u"20240315;x:y");
    EXPECT_TRUE(HasDateValueType(LLine.Parameters));
    EXPECT_EQ(ParameterValue(LLine.Parameters, "TZID"), u"Europe/Rome");
    EXPECT_FALSE(SplitContentLine(u"no colon here", LLine));

    EXPECT_FALSE(HasDateValueType(u"VALUE=DATE-TIME"));
    EXPECT_FALSE(HasDateValueType(u"X=VALUE=DATE"));
    EXPECT_TRUE(ParameterValue(u"VALUE=DATE", "TZID").isEmpty());
    // iCalendar names are ASCII: a dotless i does not make "UID".
    EXPECT_EQ(PropertyOfName(u"u\u0131d"), TICSProperty::Other);
    EXPECT_EQ(PropertyOfName(u"recurrence-id"), TICSProperty::RecurrenceId);
    EXPECT_EQ(ValueAfterColon(u"URL:http://a:80/x"), u"http://a:80/x");
}

TEST(ICSContentLines, QuotedParameterValuesHoldColonsSemicolonsAndCommas)
{
    struct TCase {
        const char* Line;
        TICSProperty Property;
        const char16_t* Value;
        const char16_t* Tzid;
        bool Date;
    };
    const TCase LCases[] = {
        {"DTSTART;TZID=\"(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna\":20260304T110000",
         TICSProperty::DtStart, u"20260304T110000", u"(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna",
         false},
        {"DTSTART;X-NOTE=\"a;b:c\";VALUE=DATE:20260304", TICSProperty::DtStart, u"20260304", u"", true},
        {"dtend;VALUE=DATE;TZID=\"W. Europe Standard Time\":20260304", TICSProperty::DtEnd, u"20260304",
         u"W. Europe Standard Time", true},
        {"ATTENDEE;CN=\"Doe, Jane: Sales\";ROLE=REQ-PARTICIPANT:mailto:jane@example.org", TICSProperty::Other,
         u"mailto:jane@example.org", u"", false},
        {"SUMMARY;LANGUAGE=en:Say \"hi: there\"", TICSProperty::Summary, u"Say \"hi: there\"", u"", false},
        // A quote left open: read as a line without quotes, at its first colon.
        {"DTSTART;TZID=\"Europe/Rome:20260304T110000", TICSProperty::DtStart, u"20260304T110000", u"\"Europe/Rome",
         false},
        {"DESCRIPTION;X=\"a:b;c", TICSProperty::Description, u"b;c", u"", false},
        // Quotes count only among the parameters.
        {"URL\"x:https://example.org/\"", TICSProperty::Other, u"https://example.org/\"", u"", false},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Line);
        const QString LText = QString::fromUtf8(LCase.Line);
        TICSContentLine LLine;
        ASSERT_TRUE(SplitContentLine(LText, LLine));
        EXPECT_EQ(LLine.Property, LCase.Property);
        EXPECT_EQ(LLine.Value, QStringView(LCase.Value));
        EXPECT_EQ(ValueAfterColon(LText), QStringView(LCase.Value));
        EXPECT_EQ(ParameterValue(LLine.Parameters, "TZID"), QStringView(LCase.Tzid));
        EXPECT_EQ(HasDateValueType(LLine.Parameters), LCase.Date);
    }
    TICSContentLine LNoValue;
    EXPECT_FALSE(SplitContentLine(u"X;Y=\"no colon at all", LNoValue));
}

TEST(ICSParseEvents, QuotedZoneNameOfOutlookReadsTheEvent)
{
    // Before, the date was read from the first colon, inside the quotes, and the event was skipped.
    const TParsed LParsed = ParseEvent(
        {"UID:o-1", "DTSTART;TZID=\"(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna\":20260304T110000",
         "DTEND;TZID=\"(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna\":20260304T113000"});
    ASSERT_EQ(LParsed.Events.size(), 1u);
    // Nothing knows the name and the feed defines no such zone: local time, said once.
    EXPECT_DOUBLE_EQ(LParsed.Events[0]->StartAt, At(2026, 3, 4, 11));
    EXPECT_DOUBLE_EQ(LParsed.Events[0]->EndAt, At(2026, 3, 4, 11, 30));
    EXPECT_EQ(LParsed.Log.filter("unknown time zone").size(), 1);
}

TEST(ICSUnescapeText, RunsFivePassesInOrder)
{
    const std::pair<QString, QString> LCases[] = {
        {"A\\, B\\; C\\nD", "A, B; C\r\nD"},
        {"up\\Nper", "up\r\nper"},
        {"two\\\\backslashes", "two\\backslashes"},
        // The \n pass runs before the \\ pass, so an escaped backslash before an n still breaks the line.
        {"C:\\\\new", "C:\\\r\new"},
        {"\\\\\\", "\\\\"},
        {"no escapes \\x", "no escapes \\x"},
    };
    for (const auto& [LInput, LExpected] : LCases) {
        SCOPED_TRACE(LInput.toStdString());
        EXPECT_EQ(UnescapeText(LInput), LExpected);
    }
}

TEST(ICSUnescapeText, OneScanGivesWhatTheFivePassesGive)
{
    // The passes as written, on every string of up to six characters over the interesting alphabet.
    const auto LFivePasses = [](QString AText) {
        return AText.replace("\\n", "\r\n")
            .replace("\\N", "\r\n")
            .replace("\\,", ",")
            .replace("\\;", ";")
            .replace("\\\\", "\\");
    };
    const QString LAlphabet = QStringLiteral("\\nN,;x");
    for (int LLength = 1; LLength <= 6; ++LLength) {
        int LCombinations = 1;
        for (int LIndex = 0; LIndex < LLength; ++LIndex)
            LCombinations *= static_cast<int>(LAlphabet.size());
        for (int LCode = 0; LCode < LCombinations; ++LCode) {
            QString LText;
            for (int LRest = LCode, LIndex = 0; LIndex < LLength; ++LIndex, LRest /= static_cast<int>(LAlphabet.size()))
                LText += LAlphabet[LRest % LAlphabet.size()];
            ASSERT_EQ(UnescapeText(LText), LFivePasses(LText)) << LText.toStdString();
        }
    }
}

// ---- dates and times ----

TEST(ICSDates, ReadDatesAndDateTimes)
{
    struct TCase {
        const char* Line;
        TDateTime Expected;
    };
    const TCase LCases[] = {
        {"DTSTART:20240315", At(2024, 3, 15)},
        {"DTSTART:20240315Z", At(2024, 3, 15)},
        {"DTSTART:20240315T100000Z", At(2024, 3, 15, 11)},  // winter: UTC+1
        {"DTSTART:20240715T100000Z", At(2024, 7, 15, 12)},  // summer: UTC+2
        {"DTSTART;TZID=America/New_York:20240315T093000", At(2024, 3, 15, 9, 30)},
        {"DTSTART:20240315X100000", 0},
        {"DTSTART:20240315T1000", 0},
        {"DTSTART:00000000", 0},
        {"DTSTART:2024AB15T100000", 0},
        {"DTSTART:20240315Tab0000", 0},
        {"DTSTART:20240315T100000.5", 0},
        {"DTSTART:-0010315", 0},
        {"DTSTART: 20240315", 0},
        {"20240315T101500", At(2024, 3, 15, 10, 15)},
        {"DTSTART:", 0},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Line);
        EXPECT_DOUBLE_EQ(ParseICSDateTime(QString::fromUtf8(LCase.Line)), LCase.Expected);
    }
    EXPECT_EQ(ParseICSDate(u"2024031"), 0);
    EXPECT_EQ(ParseICSDate(u"20240315T093000"), At(2024, 3, 15));
    EXPECT_EQ(ParseICSDate(u"20240015"), 0);
}

TEST(ICSDates, TheWallClockReaderTakesExactlyTheFeedShapes)
{
    struct TCase {
        const char16_t* Value;
        bool Read;
        bool IsDate;
        bool IsUtc;
        int Hour;
    };
    const TCase LCases[] = {
        {u"20240315", true, true, false, 0},          {u"20240315Z", true, false, true, 0},
        {u"20240315T093000", true, false, false, 9},  {u"20240315T093000Z", true, false, true, 9},
        {u"20240315T240000", false, false, false, 0}, {u"20240230", false, false, false, 0},
        {u"00000315", false, false, false, 0},        {u"2024-03-15", false, false, false, 0},
        {u"20240315T0930", false, false, false, 0},   {u"20240315X093000", false, false, false, 0},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(QString::fromUtf16(LCase.Value).toStdString());
        TICSWallClock LWall;
        ASSERT_EQ(ReadICSWallClock(LCase.Value, LWall), LCase.Read);
        if (!LCase.Read)
            continue;
        EXPECT_EQ(LWall.IsDate, LCase.IsDate);
        EXPECT_EQ(LWall.IsUtc, LCase.IsUtc);
        EXPECT_EQ(LWall.Hour, LCase.Hour);
        EXPECT_EQ(LWall.Day, 15);
    }
}

TEST(ICSDates, NumbersOutOfRangeRaise)
{
    for (const char16_t* LLine :
         {u"DTSTART:20241315", u"DTSTART:20240230", u"DTSTART:20240315T250000", u"DTSTART:20240315T106000Z"}) {
        SCOPED_TRACE(QString::fromUtf16(LLine).toStdString());
        EXPECT_THROW(ParseICSDateTime(LLine), ConversionError);
    }
}

// ---- parsing ----

TEST(ICSParseEvents, ReadsAFeedWithFoldsEscapesAllDayUtcAndCancelledEvents)
{
    const TParsed LParsed = Parse(Fixture("team.ics"));
    ASSERT_EQ(LParsed.Events.size(), 4u);

    const TGoogleEventInfo& LStandup = *LParsed.Events[0];
    EXPECT_EQ(LStandup.EventId, "standup-1@example.org");
    EXPECT_EQ(LStandup.CalendarId, "ics_id");
    EXPECT_EQ(LStandup.CalendarName, "Team");
    EXPECT_EQ(LStandup.CalendarColor, "#FF0000");
    EXPECT_EQ(LStandup.CalendarForegroundColor, "#FFFFFF");
    EXPECT_EQ(LStandup.Title, "Stand-up");
    EXPECT_EQ(LStandup.Notes, QString::fromUtf8("Daily stand-up of the team. Bring your notes, questions and answers; "
                                                "keep it short.\r\nSecond line of the agenda with accents: caffè "
                                                "e brioche."));
    EXPECT_EQ(LStandup.Location, "Room 4, second floor");
    EXPECT_EQ(LStandup.HtmlLink, "https://example.org/standup");
    EXPECT_EQ(LStandup.Visibility, "CONFIRMED");
    EXPECT_EQ(LStandup.StartAt, At(2024, 3, 15, 9, 30));
    EXPECT_EQ(LStandup.EndAt, At(2024, 3, 15, 10));
    EXPECT_FALSE(LStandup.AllDay);
    EXPECT_FALSE(LStandup.IsOrlani);

    const TGoogleEventInfo& LHoliday = *LParsed.Events[1];
    EXPECT_TRUE(LHoliday.AllDay);
    EXPECT_EQ(LHoliday.StartAt, At(2024, 4, 1));
    EXPECT_EQ(LHoliday.EndAt, At(2024, 4, 2));

    EXPECT_EQ(LParsed.Events[2]->EventId, "call-1@example.org");
    EXPECT_EQ(LParsed.Events[3]->EventId, "moved-1@example.org");

    EXPECT_EQ(LParsed.Log, QStringList({"ICS: parsing \"Team\" (55 unfolded lines)",
                                        "ICS: parsing completed \"Team\": 5 VEVENT, 4 valid, 1 skipped"}));
}

TEST(ICSParseEvents, StartAndEndRules)
{
    struct TCase {
        const char* Name;
        std::initializer_list<const char*> Lines;
        TDateTime Start;
        TDateTime End;
        bool AllDay;
    };
    const TCase LCases[] = {
        {"date-only start without end", {"DTSTART;VALUE=DATE:20240315"}, At(2024, 3, 15), At(2024, 3, 16), true},
        {"lower-case parameter", {"DTSTART;value=date:20240315"}, At(2024, 3, 15), At(2024, 3, 16), true},
        {"UTC start, one hour", {"DTSTART:20240315T100000Z"}, At(2024, 3, 15, 11), At(2024, 3, 15, 12), false},
        {"8 digits without value type", {"DTSTART:20240315"}, At(2024, 3, 15), At(2024, 3, 15, 1), false},
        {"TZID is that zone's wall-clock time (New York on summer time, Rome not yet)",
         {"DTSTART;TZID=America/New_York:20240315T093000", "DTEND;TZID=America/New_York:20240315T103000"},
         At(2024, 3, 15, 14, 30),
         At(2024, 3, 15, 15, 30),
         false},
        {"an unknown TZID is local wall-clock time",
         {"DTSTART;TZID=Nowhere:20240315T093000", "DTEND;TZID=Nowhere:20240315T103000"},
         At(2024, 3, 15, 9, 30),
         At(2024, 3, 15, 10, 30),
         false},
        {"a derived end follows the zoned start",
         {"DTSTART;TZID=Asia/Tokyo:20240315T093000"},
         At(2024, 3, 15, 1, 30),
         At(2024, 3, 15, 2, 30),
         false},
        {"date-only end keeps a timed start timed",
         {"DTSTART:20240315T090000", "DTEND;VALUE=DATE:20240317"},
         At(2024, 3, 15, 9),
         At(2024, 3, 17),
         false},
        {"the last DTSTART wins",
         {"DTSTART:20240315T090000", "dtstart:20240316T090000"},
         At(2024, 3, 16, 9),
         At(2024, 3, 16, 10),
         false},
        {"unreadable end is derived",
         {"DTSTART:20240315T090000", "DTEND:2024"},
         At(2024, 3, 15, 9),
         At(2024, 3, 15, 10),
         false},
        // DURATION without DTEND: days on the wall clock of the start's zone, hours to seconds exact.
        {"DURATION in a zone",
         {"DTSTART;TZID=America/New_York:20240315T093000", "DURATION:PT2H30M"},
         At(2024, 3, 15, 14, 30),
         At(2024, 3, 15, 17),
         false},
        {"DURATION in UTC",
         {"DTSTART:20240315T100000Z", "DURATION:pt45m10s"},
         At(2024, 3, 15, 11),
         EncodeDateTime(2024, 3, 15, 11, 45, 10),
         false},
        {"DURATION of an all-day event in days",
         {"DTSTART;VALUE=DATE:20240315", "DURATION:P3D"},
         At(2024, 3, 15),
         At(2024, 3, 18),
         true},
        {"DURATION of an all-day event in weeks",
         {"DTSTART;VALUE=DATE:20240315", "DURATION:P2W"},
         At(2024, 3, 15),
         At(2024, 3, 29),
         true},
        {"a day is nominal across Rome's clock change",
         {"DTSTART:20240330T100000", "DURATION:P1D"},
         At(2024, 3, 30, 10),
         At(2024, 3, 31, 10),
         false},
        {"hours are exact across Rome's clock change",
         {"DTSTART:20240330T100000", "DURATION:PT24H"},
         At(2024, 3, 30, 10),
         At(2024, 3, 31, 11),
         false},
        {"a day is nominal in the start's zone (New York's clocks change first)",
         {"DTSTART;TZID=America/New_York:20240309T090000", "DURATION:P1DT1H"},
         At(2024, 3, 9, 15),
         At(2024, 3, 10, 15),
         false},
        {"a negative DURATION is ignored",
         {"DTSTART:20240315T090000", "DURATION:-PT30M"},
         At(2024, 3, 15, 9),
         At(2024, 3, 15, 10),
         false},
        {"an unreadable DURATION is ignored",
         {"DTSTART;VALUE=DATE:20240315", "DURATION:P3X"},
         At(2024, 3, 15),
         At(2024, 3, 16),
         true},
        {"DTEND wins over DURATION",
         {"DTSTART:20240315T090000", "DURATION:PT3H", "DTEND:20240315T093000"},
         At(2024, 3, 15, 9),
         At(2024, 3, 15, 9, 30),
         false},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        const TParsed LParsed = ParseEvent(LCase.Lines);
        ASSERT_EQ(LParsed.Events.size(), 1u);
        EXPECT_DOUBLE_EQ(LParsed.Events[0]->StartAt, LCase.Start);
        EXPECT_DOUBLE_EQ(LParsed.Events[0]->EndAt, LCase.End);
        EXPECT_EQ(LParsed.Events[0]->AllDay, LCase.AllDay);
    }
}

TEST(ICSParseEvents, CancelledInAnyCaseIsDroppedSilently)
{
    for (const char* LStatus : {"STATUS:CANCELLED", "STATUS:cancelled", "status: Cancelled "}) {
        SCOPED_TRACE(LStatus);
        const TParsed LParsed = ParseEvent({"DTSTART:20240315T100000", LStatus});
        EXPECT_TRUE(LParsed.Events.empty());
        EXPECT_EQ(LParsed.Log.size(), 2);
        EXPECT_EQ(LParsed.Log.last(), "ICS: parsing completed \"Team\": 1 VEVENT, 0 valid, 1 skipped");
    }
    EXPECT_EQ(ParseEvent({"DTSTART:20240315T100000", "STATUS:CANCELLED-NOT"}).Events.size(), 1u);
}

TEST(ICSParseEvents, UnreadableAndMissingStartsAreLoggedAndSkipped)
{
    const TParsed LParsed = ParseEvent({"UID:u-1", "DTSTART;TZID=X:2024", "DTEND:garbage-value"});
    EXPECT_TRUE(LParsed.Events.empty());
    EXPECT_EQ(LParsed.Log, QStringList({
                               "ICS: parsing \"Team\" (7 unfolded lines)",
                               "ICS: unreadable DTSTART in \"Team\": DTSTART;TZID=X:2024",
                               "ICS: unreadable DTEND in \"Team\": DTEND:garbage-value",
                               "ICS: event skipped in \"Team\" because DTSTART is invalid (UID=u-1, title=(untitled))",
                               "ICS: parsing completed \"Team\": 1 VEVENT, 0 valid, 1 skipped",
                           }));
    // An empty value is not worth a line of its own; the missing start still is.
    const TParsed LEmpty = ParseEvent({"SUMMARY:S", "DTSTART:"});
    EXPECT_EQ(LEmpty.Log.size(), 3);
    EXPECT_EQ(LEmpty.Log[1], "ICS: event skipped in \"Team\" because DTSTART is invalid (UID=, title=S)");
}

TEST(ICSParseEvents, BlockStructureAndCounters)
{
    struct TCase {
        const char* Name;
        QString Text;
        int Events;
        const char* Completed;
    };
    const TCase LCases[] = {
        {"no VEVENT", Feed({"BEGIN:VCALENDAR", "VERSION:2.0", "END:VCALENDAR"}), 0, "0 VEVENT, 0 valid, 0 skipped"},
        {"two BEGIN without END",
         Feed({"BEGIN:VEVENT", "DTSTART:20240315", "begin:vevent", "DTSTART:20240316", "End:VEvent"}), 1,
         "2 VEVENT, 1 valid, 1 skipped"},
        {"missing END", Feed({"BEGIN:VEVENT", "DTSTART:20240315"}), 0, "1 VEVENT, 0 valid, 1 skipped"},
        {"END without BEGIN", Feed({"END:VEVENT", "DTSTART:20240315", "END:VEVENT"}), 0,
         "0 VEVENT, 0 valid, 0 skipped"},
        {"trimmed lines",
         Feed({"\x01"
               "BEGIN:VEVENT\t",
               "DTSTART:20240315 ", "END:VEVENT  "}),
         1, "1 VEVENT, 1 valid, 0 skipped"},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        const TParsed LParsed = Parse(LCase.Text);
        EXPECT_EQ(static_cast<int>(LParsed.Events.size()), LCase.Events);
        EXPECT_EQ(LParsed.Log.last(), QStringLiteral("ICS: parsing completed \"Team\": ") + LCase.Completed);
    }
    EXPECT_EQ(Parse(LCases[1].Text).Events[0]->StartAt, At(2024, 3, 16));
}

// Google's reminders carry a DESCRIPTION, e-mail alarms a SUMMARY, Apple's a UID: none of them is the event's.
TEST(ICSParseEvents, NestedComponentLinesAreNotTheEventsOwn)
{
    const TParsed LParsed =
        ParseEvent({"UID:google-1", "SUMMARY:Meeting", "DESCRIPTION:Agenda", "DTSTART:20240315T100000", "BEGIN:VALARM",
                    "ACTION:EMAIL", "DESCRIPTION:This is an event reminder", "SUMMARY:Alarm notification",
                    "UID:alarm-uid", "BEGIN:X-NESTED", "SUMMARY:Deeper", "END:X-NESTED", "DTSTART:20300101T000000",
                    "END:VALARM", "LOCATION:Room 4"});
    ASSERT_EQ(LParsed.Events.size(), 1u);
    EXPECT_EQ(LParsed.Events[0]->EventId, "google-1");
    EXPECT_EQ(LParsed.Events[0]->Title, "Meeting");
    EXPECT_EQ(LParsed.Events[0]->Notes, "Agenda");
    EXPECT_EQ(LParsed.Events[0]->Location, "Room 4");
    EXPECT_EQ(LParsed.Events[0]->StartAt, At(2024, 3, 15, 10));

    // An alarm left open still ends with its event.
    const TParsed LOpen = Parse(Feed({"BEGIN:VEVENT", "DTSTART:20240315", "BEGIN:VALARM", "SUMMARY:Alarm", "END:VEVENT",
                                      "BEGIN:VEVENT", "DTSTART:20240316", "SUMMARY:Next", "END:VEVENT"}));
    ASSERT_EQ(LOpen.Events.size(), 2u);
    EXPECT_EQ(LOpen.Events[0]->Title, "(untitled)");
    EXPECT_EQ(LOpen.Events[1]->Title, "Next");
}

TEST(ICSParseEvents, EmptyFeedAndBlankNameFallBack)
{
    const TParsed LBlank = Parse(QStringLiteral(" \r\n\t "), QStringLiteral(" "));
    EXPECT_TRUE(LBlank.Events.empty());
    EXPECT_EQ(LBlank.Log, QStringList({"ICS: empty feed for \"ics_id\""}));
    const TParsed LNamed = Parse(Feed({"BEGIN:VEVENT", "DTSTART:20240315", "END:VEVENT"}), QString());
    EXPECT_EQ(LNamed.Events[0]->CalendarName, "ics_id");
    EXPECT_EQ(LNamed.Log.first(), "ICS: parsing \"ics_id\" (3 unfolded lines)");
}

TEST(ICSParseEvents, OutOfRangeDatePartEndsTheParse)
{
    EXPECT_THROW(Parse(Fixture("feb30.ics")), ConversionError);
    EXPECT_THROW(ParseEvent({"DTSTART:20241315T100000Z"}), ConversionError);
    // The parse was logged as begun, with the feed's whole line count, before it ended.
    QStringList LLog;
    EXPECT_THROW(TICSService::ParseEvents(QStringLiteral("BEGIN:VEVENT\r\nDTSTART:20241315T100000Z\r\n"
                                                         "END:VEVENT\r\nBEGIN:VEVENT\r\n"),
                                          QStringLiteral("ics_id"), QStringLiteral("Team"), QStringLiteral("#FF0000"),
                                          [&LLog](const QString& ALine) { LLog << ALine; }),
                 ConversionError);
    EXPECT_EQ(LLog, QStringList({"ICS: parsing \"Team\" (4 unfolded lines)"}));
}

TEST(ICSParseEvents, ItalianLogLines)
{
    const test::TScopedLanguage LItalian(TLanguage::Italian);
    const TParsed LParsed = ParseEvent({"DTSTART:20240315"});
    ASSERT_EQ(LParsed.Events.size(), 1u);
    EXPECT_EQ(LParsed.Events[0]->Title, "(senza titolo)");
    EXPECT_EQ(LParsed.Log.first(), "ICS: analisi \"Team\" (5 righe ricomposte)");
}

// ---- bad input: neither crash nor hang ----

TEST(ICSBadInput, LineBreaksBomNulAndInvalidUtf8)
{
    const TParsed LLf = Parse(Fixture("lf-only.ics"));
    ASSERT_EQ(LLf.Events.size(), 1u);
    EXPECT_EQ(LLf.Events[0]->Title, "LF only, with escapes\r\nand a break");
    EXPECT_TRUE(LLf.Events[0]->AllDay);

    const TParsed LCr = Parse(Fixture("cr-only.ics"));
    ASSERT_EQ(LCr.Events.size(), 1u);
    EXPECT_EQ(LCr.Events[0]->Title, "CR onlyfolded");

    const TParsed LOdd = Parse(Fixture("bom-invalid-utf8.ics"));
    ASSERT_EQ(LOdd.Events.size(), 1u);
    EXPECT_EQ(LOdd.Events[0]->EventId, "bom-1");
    EXPECT_TRUE(LOdd.Events[0]->Title.contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(LOdd.Events[0]->Notes.contains(QChar(u'\0')));

    const TParsed LUnbalanced = Parse(Fixture("unbalanced.ics"));
    ASSERT_EQ(LUnbalanced.Events.size(), 0u);
    EXPECT_EQ(LUnbalanced.Log.last(), "ICS: parsing completed \"Team\": 3 VEVENT, 0 valid, 3 skipped");
}

TEST(ICSBadInput, HugeLinesFoldsAndNesting)
{
    // A 10 MB value on one line.
    const QString LLongLine = QStringLiteral("DESCRIPTION:") + QString(10 * 1024 * 1024, u'x');
    const TParsed LLongParsed =
        Parse(Feed({"BEGIN:VEVENT", "DTSTART:20240315"}) + LLongLine + QStringLiteral("\r\nEND:VEVENT\r\n"));
    ASSERT_EQ(LLongParsed.Events.size(), 1u);
    EXPECT_EQ(LLongParsed.Events[0]->Notes.size(), 10 * 1024 * 1024);

    // A value folded over 100,000 lines, each escaped, is joined once.
    QString LFolded = Feed({"BEGIN:VEVENT", "DTSTART:20240315"}) + QStringLiteral("DESCRIPTION:start");
    for (int LIndex = 0; LIndex < 100000; ++LIndex)
        LFolded += QStringLiteral("\r\n \\n\\,");
    LFolded += QStringLiteral("\r\nEND:VEVENT\r\n");
    const TParsed LFoldedParsed = Parse(LFolded);
    ASSERT_EQ(LFoldedParsed.Events.size(), 1u);
    EXPECT_EQ(LFoldedParsed.Events[0]->Notes.size(), 5 + 100000 * 3);
    EXPECT_EQ(LFoldedParsed.Log.first(), "ICS: parsing \"Team\" (4 unfolded lines)");

    // 100,000 nested BEGIN lines: each one a block left open.
    QString LNested;
    for (int LIndex = 0; LIndex < 100000; ++LIndex)
        LNested += QStringLiteral("BEGIN:VEVENT\r\nDTSTART:20240315\r\n");
    const TParsed LNestedParsed = Parse(LNested);
    EXPECT_TRUE(LNestedParsed.Events.empty());
    EXPECT_EQ(LNestedParsed.Log.last(), "ICS: parsing completed \"Team\": 100000 VEVENT, 0 valid, 100000 skipped");
}

// A feed decides how many lines it could make us log: the first few of each feed are kept, the rest counted in
// one line, and what the feed wrote is quoted short.
TEST(ICSBadInput, LinesAboutBadContentAreBounded)
{
    QString LText;
    for (int LIndex = 0; LIndex < 10000; ++LIndex)
        LText += QStringLiteral("BEGIN:VEVENT\r\nUID:bad-%1\r\nDTSTART:garbage\r\nEND:VEVENT\r\n").arg(LIndex);
    const TParsed LParsed = Parse(LText);
    EXPECT_TRUE(LParsed.Events.empty());
    // Each block makes two lines: its start cannot be read, and it is skipped for that.
    EXPECT_EQ(LParsed.Log.size(), 1 + MaxICSContentLogLines + 1 + 1);
    EXPECT_EQ(LParsed.Log[1], "ICS: unreadable DTSTART in \"Team\": DTSTART:garbage");
    EXPECT_EQ(LParsed.Log[2],
              "ICS: event skipped in \"Team\" because DTSTART is invalid (UID=bad-0, title=(untitled))");
    EXPECT_EQ(LParsed.Log[LParsed.Log.size() - 2],
              "ICS: parsing completed \"Team\": 10000 VEVENT, 0 valid, 10000 skipped");
    EXPECT_EQ(LParsed.Log.last(),
              QStringLiteral("ICS: %1 more lines about skipped or unreadable content in \"Team\" left "
                             "out")
                  .arg(2 * 10000 - MaxICSContentLogLines));

    // A megabyte of start on one line, and a title as long.
    const QString LHuge(1024 * 1024, u'x');
    const TParsed LLongLine = Parse(Feed({"BEGIN:VEVENT"}) + QStringLiteral("SUMMARY:") + LHuge +
                                    QStringLiteral("\r\nDTSTART:") + LHuge + QStringLiteral("\r\nEND:VEVENT\r\n"));
    ASSERT_EQ(LLongLine.Log.size(), 4);
    const QString LEllipsis(QChar(0x2026));
    EXPECT_EQ(LLongLine.Log[1],
              "ICS: unreadable DTSTART in \"Team\": DTSTART:" + LHuge.left(MaxQuotedFeedChars - 8) + LEllipsis);
    EXPECT_EQ(LLongLine.Log[2], "ICS: event skipped in \"Team\" because DTSTART is invalid (UID=, title=" +
                                    LHuge.left(MaxQuotedFeedChars) + LEllipsis + ")");
}

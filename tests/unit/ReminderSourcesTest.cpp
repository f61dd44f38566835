/*
 * Checks where event reminders come from and how they are cached. Google event items go through
 * GoogleReminders with the calendar's default list. ICS text goes through ReadICSFeed and then
 * ExpandICSEvents over January 2026, with the log lines captured. In the results an empty list
 * means the event has no reminders, while nullopt means the source said nothing, so the user's
 * default applies.
 */
#include "model/StoredRecords.h"
#include "sources/GoogleEventItem.h"
#include "sources/ICSRecurrence.h"
#include "support/TestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

TEventReminder Before(qint64 AMinutes)
{
    // Reminders hold seconds relative to the start, so Before(15) is written as offset -900.
    return TEventReminder::BeforeStart(AMinutes * 60);
}

using TReminderList = std::vector<TEventReminder>;

TEST(ReminderSources, GoogleItems)
{
    const TReminderList LDefaults{Before(10), Before(30)};
    struct TCase {
        const char* Name;
        const char* Item;
        TEventReminders Expected;
    };
    // Only popup overrides count and email ones are dropped. useDefault takes the calendar's list.
    // The user's own declined response empties the list, while someone else's does not. Minutes
    // must be numbers no larger than 40320: -5, the string "10" and 40321 are dropped. An item
    // with no reminders key gives nullopt.
    const TCase LCases[] = {
        {"overrides, popups only",
         R"({"reminders":{"useDefault":false,"overrides":[{"method":"email","minutes":60},)"
         R"({"method":"popup","minutes":15},{"method":"popup","minutes":0}]}})",
         TReminderList{Before(15), Before(0)}},
        {"the calendar's defaults", R"({"reminders":{"useDefault":true}})", LDefaults},
        {"overrides without a popup: none on the desktop",
         R"({"reminders":{"useDefault":false,"overrides":[{"method":"email","minutes":10}]}})", TReminderList{}},
        {"declined by the user",
         R"({"reminders":{"useDefault":true},"attendees":[{"email":"a@x.org","responseStatus":"accepted"},)"
         R"({"email":"me@x.org","self":true,"responseStatus":"declined"}]})",
         TReminderList{}},
        {"declined by someone else", R"({"reminders":{"useDefault":true},"attendees":[{"responseStatus":"declined"}]})",
         LDefaults},
        {"minutes out of Google's range or not numbers",
         R"({"reminders":{"overrides":[{"method":"popup","minutes":-5},{"method":"popup","minutes":"10"},)"
         R"({"method":"popup","minutes":40321},{"method":"popup","minutes":40320}]}})",
         TReminderList{Before(40320)}},
        {"says nothing", R"({"summary":"x"})", std::nullopt},
    };
    for (const TCase& LCase : LCases) {
        const auto LItem = ParseJsonText(LCase.Item);
        // Stops a case whose own JSON text does not parse, before its reminders are compared.
        ASSERT_TRUE(LItem) << LCase.Name;
        EXPECT_EQ(GoogleReminders(*LItem, LDefaults), LCase.Expected) << LCase.Name;
    }
    // A calendar without defaults leaves its events to the user's reminder for events without one.
    EXPECT_EQ(GoogleReminders(*ParseJsonText(R"({"reminders":{"useDefault":true}})"), {}), std::nullopt);
    // Only the popup entries of the calendar's defaultReminders are kept.
    EXPECT_EQ(GoogleDefaultReminders(*ParseJsonText(
                  R"({"defaultReminders":[{"method":"popup","minutes":10},{"method":"email","minutes":5}]})")),
              TReminderList{Before(10)});
}

// One VEVENT from 2026-01-05 09:00 to 10:00 UTC with the given lines inside it.
QString Feed(const QString& AInside, const QString& AExtra = QString())
{
    // The extra lines, such as an RRULE, come before the inside lines, and everything sits before
    // END:VEVENT with CRLF line ends.
    return QStringLiteral(
               "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:u1\r\nSUMMARY:Review\r\nDTSTART:20260105T090000Z\r\n"
               "DTEND:20260105T100000Z\r\n") +
           AExtra + AInside + QStringLiteral("END:VEVENT\r\nEND:VCALENDAR\r\n");
}

QString Alarm(const char* AAction, const char* ATrigger)
{
    // The second argument is the whole TRIGGER line, so a case can vary its parameters as well as
    // its value.
    return QStringLiteral("BEGIN:VALARM\r\nACTION:%1\r\n%2\r\nDESCRIPTION:x\r\nEND:VALARM\r\n")
        .arg(QString::fromUtf8(AAction), QString::fromUtf8(ATrigger));
}

struct TParsedFeed {
    TEventList Events;
    QStringList Log;
};

TParsedFeed ParseFeed(const QString& AText)
{
    TParsedFeed LResult;
    // The log procedure captures LResult by reference and is used only while this function runs.
    const TICSLogProc LLog = [&LResult](const QString& ALine) { LResult.Log << ALine; };
    TICSFeed LFeed =
        ReadICSFeed(AText, QStringLiteral("ics_x"), QStringLiteral("Team"), QStringLiteral("#FF0000"), LLog);
    // The window from 1 to 31 January covers the 5 January event and all of its weekly repeats
    // used below.
    LResult.Events = ExpandICSEvents(LFeed, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31), LLog);
    return LResult;
}

TEST(ReminderSources, IcsAlarms)
{
    const test::TScopedTimeZone LZone("Europe/Rome");
    // RELATED=END with -PT5M gives an end anchor of -300 seconds, negative meaning before.
    const TEventReminder LFromEnd{TReminderAnchor::End, -300, 0};
    // Fixed instants stay in UTC, unlike event times, which are converted to local time: 08:00Z is
    // kept as 08:00.
    const TEventReminder LAbsolute{TReminderAnchor::At, 0, EncodeDateTime(2026, 1, 5, 8, 0, 0)};
    struct TCase {
        const char* Name;
        QString Inside;
        TEventReminders Expected;
    };
    // -P1DT2H30M comes to 24*60 + 150 minutes. The action matches in any case, and AUDIO counts
    // like DISPLAY. A repeated trigger is kept once, in the order first seen. A feed with only
    // EMAIL alarms gives nullopt, just as one with no alarm does.
    const TCase LCases[] = {
        {"fifteen minutes before", Alarm("DISPLAY", "TRIGGER:-PT15M"), TReminderList{Before(15)}},
        {"a day before, related to the start", Alarm("AUDIO", "TRIGGER;RELATED=START:-P1D"),
         TReminderList{Before(24 * 60)}},
        {"weeks, days and times", Alarm("display", "TRIGGER:-P1DT2H30M"), TReminderList{Before(24 * 60 + 150)}},
        {"five minutes before the end", Alarm("DISPLAY", "TRIGGER;RELATED=END:-PT5M"), TReminderList{LFromEnd}},
        {"an instant", Alarm("DISPLAY", "TRIGGER;VALUE=DATE-TIME:20260105T080000Z"), TReminderList{LAbsolute}},
        {"two alarms, the same one twice",
         Alarm("DISPLAY", "TRIGGER:-PT15M") + Alarm("DISPLAY", "TRIGGER:-PT5M") + Alarm("AUDIO", "TRIGGER:-PT15M"),
         TReminderList{Before(15), Before(5)}},
        {"e-mail alarms are not the desktop's", Alarm("EMAIL", "TRIGGER:-PT15M"), std::nullopt},
        {"no alarm", QString(), std::nullopt},
    };
    for (const TCase& LCase : LCases) {
        const TParsedFeed LParsed = ParseFeed(Feed(LCase.Inside));
        ASSERT_EQ(LParsed.Events.size(), 1u) << LCase.Name;
        EXPECT_EQ(LParsed.Events[0]->Reminders, LCase.Expected) << LCase.Name;
        EXPECT_EQ(LParsed.Events[0]->Title, QStringLiteral("Review")) << LCase.Name;
    }
}

TEST(ReminderSources, IcsMalformedTriggersAreIgnoredWithOneLogLineEach)
{
    for (const char* LTrigger : {"TRIGGER:-15M", "TRIGGER:-PT", "TRIGGER:soon", "TRIGGER;RELATED=MIDDLE:-PT5M",
                                 "TRIGGER;VALUE=DATE-TIME:20261399T000000Z", "TRIGGER:-P99999999D"}) {
        // Each bad trigger sits next to a good one, so the good alarm must survive the bad one
        // being dropped.
        const TParsedFeed LParsed = ParseFeed(Feed(Alarm("DISPLAY", LTrigger) + Alarm("DISPLAY", "TRIGGER:-PT10M")));
        ASSERT_EQ(LParsed.Events.size(), 1u) << LTrigger;
        EXPECT_EQ(LParsed.Events[0]->Reminders, TEventReminders(TReminderList{Before(10)})) << LTrigger;
        // Filtering on TRIGGER ignores other log output and expects exactly one line, naming the
        // feed and the raw trigger.
        EXPECT_EQ(LParsed.Log.filter(QStringLiteral("TRIGGER")),
                  QStringList{QStringLiteral("ICS: unreadable alarm TRIGGER in \"Team\", ignored: ") +
                              QString::fromUtf8(LTrigger)})
            << LTrigger;
    }
}

TEST(ReminderSources, EveryOccurrenceOfARecurringEventCarriesItsAlarms)
{
    const test::TScopedTimeZone LZone("Europe/Rome");
    // COUNT=3 weekly from 5 January gives 5, 12 and 19 January, all inside the window.
    const TParsedFeed LParsed =
        ParseFeed(Feed(Alarm("DISPLAY", "TRIGGER:-PT15M"), QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=3\r\n")));
    ASSERT_EQ(LParsed.Events.size(), 3u);
    for (const auto& LEvent : LParsed.Events)
        EXPECT_EQ(LEvent->Reminders, TEventReminders(TReminderList{Before(15)}));
}

TEST(ReminderSources, CacheKeepsThemAndOlderCachesLoad)
{
    TGoogleEventInfo LEvent;
    LEvent.Reminders = TReminderList{
        Before(15), {TReminderAnchor::End, 0, 0}, {TReminderAnchor::At, 0, EncodeDateTime(2026, 1, 5, 8, 0, 0)}};
    const TJson LWith = LEvent.ToJSON();
    // Offsets are written as negative seconds; "related" appears only for end anchors, and fixed
    // instants are written as UTC text.
    EXPECT_EQ(JsonToCompactText(LWith["reminders"]),
              R"([{"offset":-900},{"offset":0,"related":"end"},{"at":"2026-01-05T08:00:00Z"}])");
    EXPECT_EQ(TGoogleEventInfo::FromJSON(&LWith)->Reminders, LEvent.Reminders);

    LEvent.Reminders = TReminderList{};
    const TJson LNone = LEvent.ToJSON();
    // An empty list is written and read back as empty, which stays distinct from nullopt.
    EXPECT_EQ(TGoogleEventInfo::FromJSON(&LNone)->Reminders, TEventReminders(TReminderList{}));

    LEvent.Reminders.reset();
    // Without reminders no key is written, and older cache entries that lack the key read back as
    // nullopt.
    EXPECT_FALSE(LEvent.ToJSON().contains("reminders"));
    const auto LOld = ParseJsonText(R"({"eventId":"e","title":"Call","startAt":"2026-01-05T09:00:00Z"})");
    EXPECT_EQ(TGoogleEventInfo::FromJSON(&*LOld)->Reminders, std::nullopt);
}

}  // namespace
}  // namespace tallomir

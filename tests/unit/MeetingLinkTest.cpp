#include "model/MeetingLink.h"
#include "model/StoredRecords.h"
#include "sources/GoogleEventItem.h"
#include "sources/ICSRecurrence.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tallomir {
namespace {

const QString TeamsLink = QStringLiteral(
    "https://teams.microsoft.com/l/meetup-join/19%3ameeting_NzQ3ZTk1YjAtYmE4Ny00NjU2LTk2ZjgtMGU2MWEyNDA3MGVi%40"
    "thread.v2/0?context=%7b%22Tid%22%3a%2272f988bf-86f1-41af-91ab-2d7cd011db47%22%2c%22Oid%22%3a%22e8b7cc73-"
    "43f4-4e04-9a3a-7f8c4e6a3b1d%22%7d");

TEST(MeetingLink, FromLocationThenDescription)
{
    struct TCase {
        const char* Name;
        QString Location;
        QString Description;
        QString Expected;
    };
    const TCase LCases[] = {
        {"meet in the location", QStringLiteral("https://meet.google.com/abc-defg-hij"), QString(),
         QStringLiteral("https://meet.google.com/abc-defg-hij")},
        {"zoom with a password, cut before the full stop", QString(),
         QStringLiteral("Join: https://us02web.zoom.us/j/85412345678?pwd=dGhpc0lzQVBhc3N3b3Jk. Meeting ID 854"),
         QStringLiteral("https://us02web.zoom.us/j/85412345678?pwd=dGhpc0lzQVBhc3N3b3Jk")},
        {"teams' long link in angle brackets", QString(),
         QStringLiteral("Microsoft Teams meeting\r\nClick here to join the meeting<") + TeamsLink +
             QStringLiteral(">\r\nLearn more"),
         TeamsLink},
        {"location wins over description", QStringLiteral("Room 4, https://acme.webex.com/meet/anna"),
         QStringLiteral("https://meet.jit.si/Standup"), QStringLiteral("https://acme.webex.com/meet/anna")},
        {"the first known host, not the first address", QString(),
         QStringLiteral("Agenda: https://docs.example.com/x (call: https://whereby.com/team)"),
         QStringLiteral("https://whereby.com/team")},
        {"an unknown location falls back to the description", QStringLiteral("https://maps.example.com/room"),
         QStringLiteral("HTTPS://Meet.Google.com/xyz-abcd-efg"),
         QStringLiteral("HTTPS://Meet.Google.com/xyz-abcd-efg")},
        {"lookalike host", QStringLiteral("https://zoom.us.example.org/j/123"), QString(), QString()},
        {"lookalike suffix", QStringLiteral("https://notzoom.us/j/123"), QString(), QString()},
        {"user info before a foreign host", QStringLiteral("https://zoom.us@evil.example/j/1"), QString(), QString()},
        {"javascript address", QStringLiteral("javascript:https://zoom.us/j/1"),
         QStringLiteral("javascript://zoom.us/%0Aalert(1)"), QString()},
        {"file address", QStringLiteral("file://zoom.us/etc/passwd"), QStringLiteral("file:///meet.google.com"),
         QString()},
        {"plain words", QStringLiteral("Room 4"), QStringLiteral("Bring the zoom.us slides"), QString()},
        {"none", QString(), QString(), QString()},
    };
    for (const TCase& LCase : LCases)
        EXPECT_EQ(MeetingLinkOfTexts(LCase.Location, LCase.Description), LCase.Expected) << LCase.Name;
}

TEST(MeetingLink, FromGoogleItems)
{
    struct TCase {
        const char* Name;
        const char* Item;
        const char* Expected;
    };
    const TCase LCases[] = {
        {"hangoutLink", R"({"hangoutLink":"https://meet.google.com/aaa-bbbb-ccc","location":"https://zoom.us/j/1"})",
         "https://meet.google.com/aaa-bbbb-ccc"},
        {"conference data, the video entry point and not the phone",
         R"({"conferenceData":{"entryPoints":[{"entryPointType":"phone","uri":"tel:+1-555-0100"},)"
         R"({"entryPointType":"video","uri":"https://acme.zoom.us/j/99?pwd=x"}]}})",
         "https://acme.zoom.us/j/99?pwd=x"},
        {"a video entry point that is no web address",
         R"j({"conferenceData":{"entryPoints":[{"entryPointType":"video","uri":"javascript:alert(1)"}]},)j"
         R"("description":"https://teams.live.com/meet/9"})",
         "https://teams.live.com/meet/9"},
        {"only a phone entry point", R"({"conferenceData":{"entryPoints":[{"entryPointType":"phone","uri":"tel:1"}]}})",
         ""},
        {"none", R"({"summary":"Lunch","location":"Canteen"})", ""},
    };
    for (const TCase& LCase : LCases) {
        const auto LItem = ParseJsonText(LCase.Item);
        ASSERT_TRUE(LItem) << LCase.Name;
        EXPECT_EQ(GoogleMeetingLink(*LItem), QString::fromUtf8(LCase.Expected)) << LCase.Name;
    }
}

TEST(MeetingLink, IcsEventsAndEveryOccurrenceCarryIt)
{
    const QString LFeed = QStringLiteral(
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nSUMMARY:Standup\r\nDTSTART:20260105T090000Z\r\n"
        "RRULE:FREQ=DAILY;COUNT=3\r\nLOCATION:Zoom https://zoom.us/j/42?pwd=abc\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:Lunch\r\nDTSTART:20260105T120000Z\r\nLOCATION:Canteen\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n");
    test::TScopedTimeZone LZone("UTC");
    TICSFeed LParsed =
        ReadICSFeed(LFeed, QStringLiteral("ics_x"), QStringLiteral("Team"), QStringLiteral("#FF0000"), nullptr);
    const TEventList LEvents = ExpandICSEvents(LParsed, ParseIsoDate(QStringLiteral("2026-01-01")),
                                               ParseIsoDate(QStringLiteral("2026-01-31")), nullptr);
    ASSERT_EQ(LEvents.size(), 4u);
    for (const auto& LEvent : LEvents)
        EXPECT_EQ(LEvent->MeetingLink,
                  LEvent->EventId == u"a" ? QStringLiteral("https://zoom.us/j/42?pwd=abc") : QString())
            << LEvent->EventId.toStdString();
}

TEST(MeetingLink, CacheKeepsItAndOlderCachesLoad)
{
    TGoogleEventInfo LEvent;
    LEvent.Title = QStringLiteral("Call");
    const TJson LWithout = LEvent.ToJSON();
    EXPECT_FALSE(LWithout.contains("meetingLink"));
    LEvent.MeetingLink = TeamsLink;
    const TJson LWith = LEvent.ToJSON();
    EXPECT_EQ(TGoogleEventInfo::FromJSON(&LWith)->MeetingLink, TeamsLink);

    const auto LOld = ParseJsonText(
        R"({"lastSyncUtc":"2026-01-05T08:00:00Z","calendars":[],"events":[{"eventId":"e","calendarId":"c",)"
        R"("title":"Call","location":"https://zoom.us/j/1","startAt":"2026-01-05T09:00:00Z",)"
        R"("endAt":"2026-01-05T10:00:00Z","allDay":false}]})");
    ASSERT_TRUE(LOld);
    const auto LCache = TSyncCache::FromJSON(&*LOld);
    ASSERT_EQ(LCache->Events.size(), 1u);
    EXPECT_EQ(LCache->Events[0]->Title, QStringLiteral("Call"));
    EXPECT_TRUE(LCache->Events[0]->MeetingLink.isEmpty());
}

}  // namespace
}  // namespace tallomir

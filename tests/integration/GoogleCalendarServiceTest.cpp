/*
 * Integration tests that run TGoogleCalendarService against a local fake server and check the
 * parsed calendars and events, the request targets sent and the error messages raised. The fake is
 * either a TFakeGoogle fed a JSON scenario or a TTestHttpServer with a handler lambda. Each test
 * points the service at it through a scoped endpoint or environment override that lasts for its
 * scope, so the fake is started first and every fetch is made while both are alive. The shared
 * CalendarData scenario returns calendars one a page and events two a page, so paging, filtering
 * and ordering all show up in the fake's request log.
 */
#include "model/Error.h"
#include "sources/GoogleCalendarService.h"
#include "support/FakeGoogle.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <atomic>
#include <gtest/gtest.h>

using namespace tallomir;
using namespace tallomir::test;

namespace {

// Only the access token varies; passing one the scenario does not list, as "revoked" below, makes
// the fake reject the request.
TGoogleToken Token(const QString& AAccessToken = QStringLiteral("at-1"))
{
    TGoogleToken LToken;
    LToken.AccessToken = AAccessToken;
    LToken.RefreshToken = QStringLiteral("rt-1");
    return LToken;
}

const QByteArray CalendarData = R"({
  "accessTokens": ["at-1"],
  "calendarPageSize": 1,
  "eventsPageSize": 2,
  "calendars": [
    {"id": "me@example.com", "summary": "Me", "summaryOverride": "Mine", "primary": true, "selected": true,
     "backgroundColor": "#9fe1e7", "foregroundColor": "#000000", "accessRole": "owner",
     "defaultReminders": [{"method": "popup", "minutes": 10}, {"method": "email", "minutes": 30}]},
    {"id": "team#x@group.calendar.google.com", "summary": "Team", "selected": false, "accessRole": "reader"},
    {"id": "gone@example.com", "summary": "Hidden one", "hidden": true, "selected": true},
    {"id": "birthdays@example.com", "summary": "Birthdays", "summaryOverride": null}
  ],
  "events": {
    "me@example.com": [
      {"id": "e3", "summary": "Three", "start": {"dateTime": "2024-03-16T09:00:00Z"}, "end": {"dateTime": "2024-03-16T10:00:00Z"}},
      {"id": "e1", "summary": "Holiday", "start": {"date": "2024-03-15"}, "end": {"date": "2024-03-16"}},
      {"id": "e2", "start": {"dateTime": "2024-03-15T10:00:00+01:00"}, "end": {"dateTime": "2024-03-15T11:30:00+01:00"},
       "location": "Room 1", "description": "Notes", "htmlLink": "https://calendar.example/e2", "visibility": "private",
       "hangoutLink": "https://meet.google.com/aaa-bbbb-ccc", "reminders": {"useDefault": true}},
      {"id": "mixed1", "summary": "Date then time", "start": {"date": "2024-03-17"}, "end": {"dateTime": "2024-03-17T12:00:00+01:00"}},
      {"id": "mixed2", "summary": "Time then date", "start": {"dateTime": "2024-03-18T08:00:00+01:00"}, "end": {"date": "2024-03-19"}},
      {"id": "nostart", "summary": "No start", "end": {"date": "2024-03-19"}},
      {"id": "empty", "summary": "Empty start", "start": {"dateTime": ""}, "end": {"date": "2024-03-19"}},
      {"id": "outside", "summary": "April", "start": {"date": "2024-04-15"}, "end": {"date": "2024-04-16"}}
    ],
    "team#x@group.calendar.google.com": [
      {"id": "t1", "summary": "Standup", "start": {"dateTime": "2024-03-15T09:00:00+01:00"}, "end": {"dateTime": "2024-03-15T09:15:00+01:00"}}
    ]
  }
})";

}  // namespace

// Three calendars come back in server order and the hidden one is dropped. A summaryOverride
// string replaces summary, while a null override leaves summary as it is.
TEST(GoogleCalendarServiceTest, CalendarListOverEveryPageWithGooglesDefaults)
{
    TFakeGoogle LFake(CalendarData);
    ASSERT_NE(LFake.Port(), 0) << LFake.ErrorOutput().toStdString();
    const TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    const TCalendarList LCalendars = TGoogleCalendarService().FetchCalendars(Token());

    ASSERT_EQ(LCalendars.size(), 3u);  // the hidden calendar is not listed
    EXPECT_EQ(LCalendars[0]->Id, "me@example.com");
    // "Mine" is the override; the plain summary of this calendar is "Me".
    EXPECT_EQ(LCalendars[0]->Summary, "Mine");
    EXPECT_TRUE(LCalendars[0]->Primary);
    EXPECT_TRUE(LCalendars[0]->Selected);
    EXPECT_EQ(LCalendars[0]->BackgroundColor, "#9fe1e7");
    EXPECT_EQ(LCalendars[0]->ForegroundColor, "#000000");
    EXPECT_EQ(LCalendars[0]->AccessRole, "owner");
    // Google leaves out "selected" when false: an unticked calendar stays unticked.
    EXPECT_EQ(LCalendars[1]->Summary, "Team");
    EXPECT_FALSE(LCalendars[1]->Selected);
    EXPECT_FALSE(LCalendars[1]->Primary);
    EXPECT_FALSE(LCalendars[1]->Hidden);
    EXPECT_EQ(LCalendars[2]->Summary, "Birthdays");
    // Birthdays has no "selected" field at all, so it reads as unselected, like Team.
    EXPECT_FALSE(LCalendars[2]->Selected);
    EXPECT_EQ(LCalendars[2]->CalendarType, TCalendarType::ctGoogle);

    const QByteArray LLog = LFake.RequestLog();
    EXPECT_EQ(LLog.count("/calendar/v3/users/me/calendarList?maxResults=250"), 3);
    // A follow-up page request appends pageToken after maxResults, which is why the prefix counted
    // above appears on every list request.
    EXPECT_TRUE(LLog.contains("maxResults=250&pageToken=p2"));
    EXPECT_TRUE(LLog.contains("Bearer at-1"));
}

// Events are asked for two calendar ids, but the calendar list passed in holds only the first
// calendar, with its id in capitals.
TEST(GoogleCalendarServiceTest, EventsOfEachCalendarOverThreePagesWithTimesAndNames)
{
    TFakeGoogle LFake(CalendarData);
    const TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    const TGoogleCalendarService LService;
    const TCalendarList LCalendars = LService.FetchCalendars(Token());
    TCalendarList LOnlyMe;
    LOnlyMe.push_back(std::make_unique<TGoogleCalendarInfo>(*LCalendars[0]));
    // Ids match the list without regard to letter case.
    LOnlyMe[0]->Id = QStringLiteral("ME@EXAMPLE.COM");
    // The window runs from 15 March to 31 March as whole local days, so the April event and the
    // two without a usable start are left out.
    const TEventList LEvents = LService.FetchEvents(Token(), {"me@example.com", "team#x@group.calendar.google.com"},
                                                    LOnlyMe, EncodeDate(2024, 3, 15), EncodeDate(2024, 3, 31));

    std::vector<QString> LIds;
    for (const auto& LEvent : LEvents)
        LIds.push_back(LEvent->EventId);
    // Results come calendar by calendar in the order of the ids, each in start order, so t1 at
    // 09:00 on the 15th still comes after mixed2.
    EXPECT_EQ(LIds, (std::vector<QString>{"e1", "e2", "e3", "mixed1", "mixed2", "t1"}));
    ASSERT_EQ(LEvents.size(), 6u);

    const TGoogleEventInfo& LHoliday = *LEvents[0];
    EXPECT_EQ(LHoliday.StartAt, EncodeDate(2024, 3, 15));
    EXPECT_EQ(LHoliday.EndAt, EncodeDate(2024, 3, 16));
    EXPECT_TRUE(LHoliday.AllDay);
    EXPECT_EQ(LHoliday.CalendarId, "me@example.com");
    EXPECT_EQ(LHoliday.CalendarName, "Mine");
    EXPECT_EQ(LHoliday.CalendarColor, "#9fe1e7");
    EXPECT_EQ(LHoliday.CalendarForegroundColor, "#000000");

    const TGoogleEventInfo& LTimed = *LEvents[1];
    // e2 has no summary, so its title falls back to "(untitled)".
    EXPECT_EQ(LTimed.Title, "(untitled)");
    // The +01:00 offset equals the local offset in mid-March, so 10:00 stays 10:00.
    EXPECT_EQ(LTimed.StartAt, EncodeDateTime(2024, 3, 15, 10, 0, 0));
    EXPECT_EQ(LTimed.EndAt, EncodeDateTime(2024, 3, 15, 11, 30, 0));
    EXPECT_FALSE(LTimed.AllDay);
    EXPECT_EQ(LTimed.Location, "Room 1");
    EXPECT_EQ(LTimed.Notes, "Notes");
    EXPECT_EQ(LTimed.HtmlLink, "https://calendar.example/e2");
    EXPECT_EQ(LTimed.Visibility, "private");
    EXPECT_EQ(LTimed.MeetingLink, "https://meet.google.com/aaa-bbbb-ccc");
    EXPECT_EQ(LHoliday.MeetingLink, "");
    // The calendar's default popup comes from the calendar list.
    EXPECT_EQ(LTimed.Reminders, TEventReminders(std::vector<TEventReminder>{TEventReminder::BeforeStart(600)}));
    // Holiday has no reminders object at all, so its reminders are empty rather than the defaults.
    EXPECT_EQ(LHoliday.Reminders, std::nullopt);
    EXPECT_FALSE(LTimed.IsOrlani);

    // e3 starts at 09:00Z, and one hour ahead in March gives 10:00 local.
    EXPECT_EQ(LEvents[2]->StartAt, EncodeDateTime(2024, 3, 16, 10, 0, 0));  // UTC to Rome
    EXPECT_TRUE(LEvents[3]->AllDay);                                        // start is a date
    EXPECT_EQ(LEvents[3]->EndAt, EncodeDateTime(2024, 3, 17, 12, 0, 0));
    EXPECT_FALSE(LEvents[4]->AllDay);  // start is a date-time
    EXPECT_EQ(LEvents[4]->EndAt, EncodeDate(2024, 3, 19));

    // A calendar missing from the list still gives its events, without name and colours.
    EXPECT_EQ(LEvents[5]->Title, "Standup");
    // t1's calendar is missing from LOnlyMe, so name and colours stay empty.
    EXPECT_EQ(LEvents[5]->CalendarName, "");
    EXPECT_EQ(LEvents[5]->CalendarColor, "");

    const QByteArray LLog = LFake.RequestLog();
    // Seven items of the window, two a page; the two without a usable start are skipped here.
    EXPECT_EQ(LLog.count("/calendar/v3/calendars/me@example.com/events?"), 4);
    // The '#' in the team id is percent-encoded as %23 and ':' as %3A. timeMin 14T23:00Z is local
    // midnight at the start of the 15th at UTC+1, and timeMax 31T22:00Z is local midnight at the
    // end of the 31st, after the switch to UTC+2.
    EXPECT_TRUE(
        LLog.contains("/calendar/v3/calendars/team%23x@group.calendar.google.com/events?singleEvents=true"
                      "&orderBy=startTime&maxResults=2500&showDeleted=false"
                      "&timeMin=2024-03-14T23%3A00%3A00Z&timeMax=2024-03-31T22%3A00%3A00Z"))
        << LLog.toStdString();
}

// The window runs from the local start of From's day to the local end of To's day, each turned
// into UTC. Case one has To earlier than From on the same day and still spans the whole 15th. Case
// two ends on 31 March, the spring change, so its end is 22:00Z. Case three covers 27 October, a
// 25-hour day, from 26T22:00Z (UTC+2) to 27T23:00Z (UTC+1).
TEST(GoogleCalendarServiceTest, TimeWindowCoversWholeLocalDaysAcrossDaylightSavingChanges)
{
    struct TCase {
        TDateTime From;
        TDateTime To;
        const char* TimeMin;
        const char* TimeMax;
    };
    const std::vector<TCase> LCases = {
        {EncodeDateTime(2024, 3, 15, 16, 0, 0), EncodeDateTime(2024, 3, 15, 9, 0, 0), "2024-03-14T23%3A00%3A00Z",
         "2024-03-15T23%3A00%3A00Z"},
        {EncodeDate(2024, 3, 30), EncodeDate(2024, 3, 31), "2024-03-29T23%3A00%3A00Z", "2024-03-31T22%3A00%3A00Z"},
        {EncodeDate(2024, 10, 27), EncodeDate(2024, 10, 27), "2024-10-26T22%3A00%3A00Z", "2024-10-27T23%3A00%3A00Z"},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.TimeMin);
        // "{}" has no items and no nextPageToken, so exactly one request is made.
        TTestHttpServer LServer([](const TTestHttpRequest&) { return TTestHttpAnswer::Status(200, "{}"); });
        // The environment variable replaces the API base URL for this loop iteration only.
        const TScopedEnv LBase("TALLOMIR_GOOGLE_CALENDAR_API_BASE", LServer.BaseUrl().toUtf8());
        TGoogleCalendarService().FetchEvents(Token(), {"c"}, {}, LCase.From, LCase.To);
        ASSERT_EQ(LServer.Requests().size(), 1u);
        const QByteArray LTarget = LServer.Requests()[0].Target;
        EXPECT_TRUE(LTarget.endsWith(QByteArray("&timeMin=") + LCase.TimeMin + "&timeMax=" + LCase.TimeMax))
            << LTarget.toStdString();
    }
    // Local midnight of 15 March is one hour earlier in UTC.
    EXPECT_EQ(TGoogleCalendarService::FormatUtcIso(EncodeDate(2024, 3, 15)), "2024-03-14T23:00:00Z");
}

TEST(GoogleCalendarServiceTest, FailuresCarryGooglesMessageOrTheStatus)
{
    struct TCase {
        int Status;
        QByteArray Body;
        QString Message;
    };
    // An error object with a string message gives "error <status>: message", even when the status
    // is 200. A non-string message gives "Unknown error". A body that is not JSON, or not a JSON
    // object, gives "HTTP <status>: invalid response". An "error" that is not an object gives just
    // "HTTP <status>". The two cases with impossible dates have an empty Message.
    const std::vector<TCase> LCases = {
        {403, R"({"error":{"message":"Calendar usage limits exceeded."}})",
         "Google API error 403: Calendar usage limits exceeded."},
        {401, R"({"error":{"code":401,"message":"Request had invalid authentication credentials."}})",
         "Google API error 401: Request had invalid authentication credentials."},
        {200, R"({"error":{"code":"x","message":null}})", "Google API error 200: Unknown error"},
        {500, "<html>Server Error</html>", "Google API HTTP 500: invalid response"},
        {200, "[1,2]", "Google API HTTP 200: invalid response"},
        {404, R"({"error":"notFound"})", "Google API HTTP 404"},
        {200, R"({"items":[{"start":{"dateTime":"2024-13-45T99:00:00Z"},"end":{"date":"2024-03-16"}}]})", ""},
        {200, R"({"items":[{"start":{"date":"2024-02-30"},"end":{"date":"2024-03-01"}}]})", ""},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Body.toStdString());
        TTestHttpServer LServer([&](const TTestHttpRequest&) {
            return TTestHttpAnswer::Status(LCase.Status, LCase.Body, "application/json");
        });
        const TScopedEnv LBase("TALLOMIR_GOOGLE_CALENDAR_API_BASE", LServer.BaseUrl().toUtf8());
        try {
            TGoogleCalendarService().FetchEvents(Token(), {"c"}, {}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 2));
            ADD_FAILURE() << "no failure";
        } catch (const ConversionError&) {
            EXPECT_TRUE(LCase.Message.isEmpty());
        } catch (const Error& E) {
            EXPECT_EQ(E.Message(), LCase.Message);
        }
    }
}

TEST(GoogleCalendarServiceTest, ListingsEndOnARepeatedPageTokenOrPastTheBoundButNotOnManyRealPages)
{
    TGoogleCalendarService LService;
    // The server's own paging, one event a page: every page is read.
    QByteArray LEvents;
    // Sixty one-day events served one a page make 60 pages, far below the page bound, and all of
    // them must be read.
    for (int I = 1; I <= 60; ++I)
        LEvents += (I > 1 ? "," : "") + QByteArray(R"({"id":"e)") + QByteArray::number(I) +
                   R"(","start":{"date":"2024-03-15"},"end":{"date":"2024-03-16"}})";
    // The three calendars at one a page take three list pages, and all three must be returned.
    TFakeGoogle LPaged(R"({"accessTokens":["at-1"],"eventsPageSize":1,"calendarPageSize":1,)"
                       R"("calendars":[{"id":"a"},{"id":"b"},{"id":"c"}],"events":{"c":[)" +
                       LEvents + "]}}");
    ASSERT_NE(LPaged.Port(), 0) << LPaged.ErrorOutput().toStdString();
    {
        const TScopedGoogleEndpoints LEndpoints(LPaged.BaseUrl());
        EXPECT_EQ(LService.FetchCalendars(Token()).size(), 3u);
        EXPECT_EQ(LService.FetchEvents(Token(), {"c"}, {}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)).size(),
                  60u);
    }

    // A server that gives the same token on every page: the listing ends at the second request for it.
    const QByteArray LRepeat =
        R"({"status":200,"body":{"items":[{"id":"x","start":{"date":"2024-03-15"},"end":{"date":"2024-03-16"}}],)"
        R"("nextPageToken":"again"}})";
    // mid(1) drops LRepeat's opening brace so that the method and path fields join it into one
    // failure object per endpoint.
    TFakeGoogle LRepeating(R"({"accessTokens":["at-1"],"calendars":[],"events":{"c":[]},"failures":[)"
                           R"({"method":"GET","path":"/calendar/v3/users/me/calendarList",)" +
                           LRepeat.mid(1) + R"(,{"method":"GET","path":"/calendar/v3/calendars/c/events",)" +
                           LRepeat.mid(1) + "]}");
    ASSERT_NE(LRepeating.Port(), 0) << LRepeating.ErrorOutput().toStdString();
    const TScopedGoogleEndpoints LEndpoints(LRepeating.BaseUrl());
    const QString LRepeated =
        QStringLiteral("Google API: a page token came back a second time; the listing was stopped.");
    try {
        LService.FetchCalendars(Token());
        ADD_FAILURE() << "no failure";
    } catch (const Error& E) {
        EXPECT_EQ(E.Message(), LRepeated);
    }
    try {
        LService.FetchEvents(Token(), {"c"}, {}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
        ADD_FAILURE() << "no failure";
    } catch (const Error& E) {
        EXPECT_EQ(E.Message(), LRepeated);
    }
    const QByteArray LLog = LRepeating.RequestLog();
    // Two requests each: the first receives "again", the second sends it and receives it back, and
    // the listing stops there.
    EXPECT_EQ(LLog.count("/calendar/v3/users/me/calendarList?"), 2);
    EXPECT_EQ(LLog.count("/calendar/v3/calendars/c/events?"), 2);

    // A server that never stops giving new tokens: the listing stops at the bound.
    std::atomic_int LPage{0};
    // Each answer hands out a fresh token p1, p2, …, and LPage counts the answers given.
    TTestHttpServer LEndless([&](const TTestHttpRequest&) {
        return TTestHttpAnswer::KeepAlive(R"({"items":[],"nextPageToken":"p)" + QByteArray::number(++LPage) + R"("})");
    });
    const TScopedEnv LBase("TALLOMIR_GOOGLE_CALENDAR_API_BASE", LEndless.BaseUrl().toUtf8());
    try {
        LService.FetchCalendars(Token());
        ADD_FAILURE() << "no failure";
    } catch (const Error& E) {
        EXPECT_EQ(E.Message(), "Google API: more than 1000 pages in one listing; it was stopped.");
    }
    // The number of pages served equals MaxPagesPerListing, the bound the error message states as
    // 1000.
    EXPECT_EQ(LPage.load(), TGoogleCalendarService::MaxPagesPerListing);
}

TEST(GoogleCalendarServiceTest, WrongTokenAndNetworkFailureRaise)
{
    TFakeGoogle LFake(CalendarData);
    const TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    TGoogleCalendarService LService;
    try {
        // "revoked" is not in the scenario's accessTokens, so the fake answers 401 with Google's
        // message.
        LService.FetchCalendars(Token(QStringLiteral("revoked")));
        ADD_FAILURE() << "no failure";
    } catch (const Error& E) {
        EXPECT_EQ(E.Message(), "Google API error 401: Request had invalid authentication credentials.");
    }
    // Nothing is expected to listen on port 9 of the loopback address, so the connection fails and
    // the fetch raises HttpError; the timeouts set just below bound how long it can wait.
    const TScopedEnv LNowhere("TALLOMIR_GOOGLE_CALENDAR_API_BASE", "http://127.0.0.1:9");
    LService.SetHttpTimeouts(2000, 2000);
    EXPECT_THROW(LService.FetchCalendars(Token()), HttpError);
}

TEST(GoogleCalendarServiceTest, ReadEventTimeReadsDateTimeFirstThenDate)
{
    struct TCase {
        const char* Event;
        bool Ok;
        TDateTime Value;
        bool AllDay;
    };
    // Missing, null or empty start objects return false and reset the outputs to 0 and not
    // all-day. An empty dateTime falls back to date. A non-empty dateTime wins over date: 10:00 at
    // -04:00 is 14:00Z, which is 16:00 local in July at UTC+2.
    const std::vector<TCase> LCases = {
        {R"({})", false, 0, false},
        {R"({"start":null})", false, 0, false},
        {R"({"start":{}})", false, 0, false},
        {R"({"start":{"dateTime":"","date":"2024-03-15"}})", true, EncodeDate(2024, 3, 15), true},
        {R"({"start":{"dateTime":"2024-07-01T10:00:00-04:00","date":"2024-03-15"}})", true,
         EncodeDateTime(2024, 7, 1, 16, 0, 0), false},
        {R"({"start":{"date":"2024-3-5"}})", true, 0, true},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Event);
        // The outputs are preset to values no case expects, so each case shows that they are
        // written.
        TDateTime LValue = -1;
        bool LAllDay = true;
        EXPECT_EQ(TGoogleCalendarService::ReadEventTime(TJson::parse(LCase.Event), "start", LValue, LAllDay), LCase.Ok);
        EXPECT_EQ(LValue, LCase.Value);
        EXPECT_EQ(LAllDay, LCase.AllDay);
    }
}

/*
 * Integration tests for TICSService. DownloadICS fetches a feed from a local TTestHttpServer, and
 * FetchICSEvents downloads a feed, parses it and keeps the events in a date range. ServeFeeds maps
 * a few request paths to fixed answers, and TLogLines collects every line passed to the log
 * callback, so tests compare the exact log text as well as results and errors. In logs and error
 * messages a feed address appears with its path hidden, as Hidden builds it. The tests also check
 * the size bound, cancellation, an overall deadline, and that a malformed address does not appear
 * whole in the error.
 */
#include "model/UrlEncode.h"
#include "sources/HttpClient.h"
#include "sources/ICSService.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QStringList>

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace tallomir;
using namespace tallomir::test;

namespace {

// Reads a file from the ics folder under the directory named by the TALLOMIR_TEST_FIXTURES macro,
// which is joined to the literal when the code is compiled.
QByteArray Fixture(const char* AName)
{
    return ReadAll(QStringLiteral(TALLOMIR_TEST_FIXTURES "/ics/") + AName);
}

struct TLogLines {
    QStringList Lines;
    // The callback captures this, so the TLogLines must outlive every call that may log through
    // it.
    TICSLogProc Proc()
    {
        return [this](const QString& ALine) { Lines << ALine; };
    }
};

// A feed server: /team.ics, /missing (404), /drop (closes without an answer), everything else a small feed.
TTestHttpAnswer ServeFeeds(const TTestHttpRequest& ARequest)
{
    if (ARequest.Target == "/team.ics")
        // The declared charset is wrong on purpose: feeds are read as UTF-8 whatever the server says.
        return TTestHttpAnswer::Status(200, Fixture("team.ics"), "text/calendar; charset=iso-8859-1");
    if (ARequest.Target == "/missing")
        return TTestHttpAnswer::Status(404, "not here");
    if (ARequest.Target == "/drop")
        return TTestHttpAnswer::Drop();
    // Trickle sends the body slowly, so each read finishes in time but the whole answer takes
    // long; only an overall deadline can end it.
    if (ARequest.Target == "/trickle")
        return TTestHttpAnswer::Trickle(200, "BEGIN:VCALENDAR\r\n" + QByteArray(1000, 'x'));
    // Any other path, /small.ics?a=b included, gets a one-event feed dated 15 March 2024.
    return TTestHttpAnswer::Status(200, "BEGIN:VEVENT\r\nDTSTART:20240315\r\nEND:VEVENT\r\n", "text/calendar");
}

// How log lines and errors write a feed address of the test server: its path hidden.
QString Hidden(const TTestHttpServer& AServer)
{
    // Only the base address survives, followed by a slash and an ellipsis; the path and any query,
    // such as /small.ics?a=b below, are hidden.
    return AServer.BaseUrl() + QStringLiteral("/\u2026");
}

}  // namespace

TEST(ICSDownload, ReadsTheBodyAsUtf8AndLogsStartAndCompletion)
{
    TTestHttpServer LServer(ServeFeeds);
    const QString LUrl = LServer.BaseUrl() + "/team.ics";
    TLogLines LLog;
    const QString LText = TICSService::DownloadICS(LUrl, LLog.Proc());
    EXPECT_EQ(LText, QString::fromUtf8(Fixture("team.ics")));
    // The fixture holds non-ASCII text, so decoding it with the charset the server declared would
    // change these characters.
    EXPECT_TRUE(LText.contains(QString::fromUtf8("caffè")));
    // Exactly two log lines are written. The count in the second line is the length of the
    // QString, not the number of bytes received.
    EXPECT_EQ(LLog.Lines, QStringList({"ICS: starting download " + Hidden(LServer),
                                       QStringLiteral("ICS: download completed %1 - HTTP 200, %2 characters")
                                           .arg(Hidden(LServer))
                                           .arg(LText.size())}));
    // One GET, and no retry.
    ASSERT_EQ(LServer.Requests().size(), 1u);
    EXPECT_EQ(LServer.Requests()[0].Method, "GET");
}

TEST(ICSDownload, HttpErrorIsLoggedAndRaised)
{
    TTestHttpServer LServer(ServeFeeds);
    const QString LUrl = LServer.BaseUrl() + "/missing";
    TLogLines LLog;
    try {
        TICSService::DownloadICS(LUrl, LLog.Proc());
        FAIL() << "no exception";
    } catch (const Error& AError) {
        // A 404 becomes an Error that carries the status and the hidden address, and a failure
        // line is logged before the error is raised.
        EXPECT_EQ(AError.Message(), "HTTP 404 downloading ICS from " + Hidden(LServer));
    }
    EXPECT_EQ(LLog.Lines, QStringList({"ICS: starting download " + Hidden(LServer),
                                       "ICS: download failed " + Hidden(LServer) + " - HTTP 404"}));
}

TEST(ICSDownload, NetworkFailureRaisesTheClientsErrorWithoutALogLineOfItsOwn)
{
    TTestHttpServer LServer(ServeFeeds);
    const QString LUrl = LServer.BaseUrl() + "/drop";
    TLogLines LLog;
    // A dropped connection surfaces as the client's own HttpError, and the start line is the only
    // line logged.
    EXPECT_THROW(TICSService::DownloadICS(LUrl, LLog.Proc()), HttpError);
    EXPECT_EQ(LLog.Lines, QStringList({"ICS: starting download " + Hidden(LServer)}));
}

TEST(ICSDownload, CancelTokenStopsAHangingDownload)
{
    TTestHttpServer LServer([](const TTestHttpRequest&) { return TTestHttpAnswer::Hang(); });
    auto LCancel = std::make_shared<THttpCancelToken>();
    std::thread LCanceller([LCancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        LCancel->Cancel();
    });
    TLogLines LLog;
    // The token goes in as the third argument; cancelling it after 300 ms ends the download with
    // HttpError.
    EXPECT_THROW(TICSService::DownloadICS(LServer.BaseUrl() + "/slow.ics", LLog.Proc(), LCancel), HttpError);
    LCanceller.join();
    // Only the start line is logged; a cancelled download adds no failure line.
    EXPECT_EQ(LLog.Lines.size(), 1);
}

TEST(ICSDownload, BodyOverTheBoundFailsWithItsOwnMessage)
{
    // One byte past 64 MiB: a URL that points at a disk image, not a calendar.
    const QByteArray LHuge(TICSService::MaxFeedBytes + 1, 'x');
    TTestHttpServer LServer([&LHuge](const TTestHttpRequest&) { return TTestHttpAnswer::Status(200, LHuge); });
    const QString LUrl = LServer.BaseUrl() + "/disk.img";
    TLogLines LLog;
    try {
        TICSService::DownloadICS(LUrl, LLog.Proc());
        FAIL() << "no exception";
    } catch (const HttpError&) {
        FAIL() << "the client's own message leaked";
    } catch (const Error& AError) {
        EXPECT_EQ(AError.Message(), "ICS feed larger than 64 MB: " + Hidden(LServer));
    }
    // No failure line is logged for an oversized body.
    EXPECT_EQ(LLog.Lines, QStringList({"ICS: starting download " + Hidden(LServer)}));
}

TEST(ICSFetch, KeepsEventsTouchingTheRangeInReverseOrder)
{
    TTestHttpServer LServer(ServeFeeds);
    TICSSubscription LSubscription;
    LSubscription.Url = LServer.BaseUrl() + "/team.ics";
    LSubscription.DisplayName = "Team";
    LSubscription.Color = "#336699";
    TLogLines LLog;
    // The feed holds: stand-up 15 Mar 09:30, Easter Monday 1-2 Apr (all day), call 15 Mar 11:00 local,
    // moved stand-up 29 Mar 11:00.
    const TEventList LEvents =
        TICSService::FetchICSEvents(LSubscription, EncodeDate(2024, 3, 16), EncodeDate(2024, 4, 1), LLog.Proc());
    // The weekly stand-up recurs: 22 March is excluded, and the moved one has a UID of its own, so 29 March stays.
    ASSERT_EQ(LEvents.size(), 3u);
    // The events come back in the reverse of the order in which the comment above lists them in
    // the feed, with the out-of-range call left out.
    EXPECT_EQ(LEvents[0]->EventId, "moved-1@example.org");
    EXPECT_EQ(LEvents[1]->EventId, "holiday-1@example.org");
    EXPECT_EQ(LEvents[2]->EventId, "standup-1@example.org");
    // The stand-up kept is its 29 March occurrence, which carries the 09:30 time of the original.
    EXPECT_EQ(LEvents[2]->StartAt, EncodeDateTime(2024, 3, 29, 9, 30, 0));
    // The calendar id is "ics_" followed by the URL-encoded feed address, so each distinct URL
    // gives a distinct id.
    EXPECT_EQ(LEvents[0]->CalendarId, "ics_" + UrlEncode(LSubscription.Url));
    EXPECT_EQ(LEvents[0]->CalendarName, "Team");
    EXPECT_EQ(LEvents[0]->CalendarColor, "#336699");
    EXPECT_EQ(LLog.Lines.first(),
              "ICS: synchronizing feed \"Team\" [" + Hidden(LServer) + "] for range 16/03/2024 - 01/04/2024");
    EXPECT_EQ(LLog.Lines.mid(LLog.Lines.size() - 2),
              QStringList({"ICS: \"Team\" -> 1 recurring event expanded into 1 occurrence",
                           "ICS: \"Team\" -> 3 events in the requested range (4 total in the feed)"}));
    // Seven lines in all; only the first line and the last two are pinned here.
    EXPECT_EQ(LLog.Lines.size(), 7);
}

TEST(ICSFetch, RangeEndsAreWholeDays)
{
    TTestHttpServer LServer(ServeFeeds);
    TICSSubscription LSubscription;
    LSubscription.Url = LServer.BaseUrl() + "/team.ics";
    struct TCase {
        TDate From;
        TDate To;
        QStringList Ids;
    };
    // Each case gives an inclusive From and To date and the ids expected, in the order they are
    // returned.
    const TCase LCases[] = {
        // Both events of 15 March are taken when the range starts or ends on that day.
        {EncodeDate(2024, 3, 15), EncodeDate(2024, 3, 15), {"call-1@example.org", "standup-1@example.org"}},
        {EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 14), {}},
        // An all-day event whose exclusive end falls on the first day is still taken.
        {EncodeDate(2024, 4, 2), EncodeDate(2024, 4, 3), {"holiday-1@example.org"}},
        {EncodeDate(2024, 4, 3), EncodeDate(2024, 4, 4), {}},
        // The weekly stand-up: every Friday of April.
        {EncodeDate(2024, 4, 3),
         EncodeDate(2024, 4, 30),
         {"standup-1@example.org", "standup-1@example.org", "standup-1@example.org", "standup-1@example.org"}},
    };
    for (const TCase& LCase : LCases) {
        // An empty log callback is passed, so FetchICSEvents must run with no logger.
        const TEventList LEvents = TICSService::FetchICSEvents(LSubscription, LCase.From, LCase.To, {});
        QStringList LIds;
        for (const auto& LEvent : LEvents)
            LIds << LEvent->EventId;
        EXPECT_EQ(LIds, LCase.Ids);
    }
}

TEST(ICSDownload, TricklingServerIsLetGoAtTheDeadline)
{
    TTestHttpServer LServer(ServeFeeds);
    TLogLines LLog;
    QElapsedTimer LTimer;
    LTimer.start();
    try {
        // The fourth argument is an overall deadline of 2000 ms; the message gives it in whole
        // seconds.
        TICSService::DownloadICS(LServer.BaseUrl() + "/trickle", LLog.Proc(), {}, 2000);
        FAIL() << "no exception";
    } catch (const HttpError& AError) {
        EXPECT_EQ(AError.Message(), "No complete answer from 127.0.0.1 within 2 seconds");
    }
    // Each byte came well inside the response time-out; only the deadline ends the wait.
    EXPECT_GE(LTimer.elapsed(), 1900);
    EXPECT_LT(LTimer.elapsed(), 6000);
    EXPECT_EQ(LLog.Lines, QStringList({"ICS: starting download " + Hidden(LServer)}));
}

TEST(ICSDownload, MalformedAddressIsNotLoggedWhole)
{
    TLogLines LLog;
    try {
        // The space in the host makes this address invalid before any request is made.
        TICSService::DownloadICS(QStringLiteral("https://exa mple.org/secret-token/cal.ics"), LLog.Proc());
        FAIL() << "no exception";
    } catch (const HttpError& AError) {
        EXPECT_FALSE(AError.Message().contains(QStringLiteral("secret-token"))) << AError.Message().toStdString();
    }
}

TEST(ICSFetch, BlankDisplayNameIsLoggedAndLabelledWithTheUrl)
{
    TTestHttpServer LServer(ServeFeeds);
    TICSSubscription LSubscription;
    LSubscription.Url = LServer.BaseUrl() + "/small.ics?a=b";
    // A name made only of whitespace counts as blank.
    LSubscription.DisplayName = " \t";
    TLogLines LLog;
    const TEventList LEvents =
        TICSService::FetchICSEvents(LSubscription, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), LLog.Proc());
    ASSERT_EQ(LEvents.size(), 1u);
    // A blank name falls back to the full URL as the event's label, while the log lines show the
    // address hidden.
    EXPECT_EQ(LEvents[0]->CalendarName, LSubscription.Url);
    EXPECT_EQ(LEvents[0]->CalendarId, "ics_" + UrlEncode(LSubscription.Url));
    // The name is the address, so it is written as the address is.
    EXPECT_TRUE(
        LLog.Lines.first().startsWith("ICS: synchronizing feed \"" + Hidden(LServer) + "\" [" + Hidden(LServer) + "]"));
    EXPECT_EQ(LLog.Lines.last(),
              "ICS: \"" + Hidden(LServer) + "\" -> 1 event in the requested range (1 total in the feed)");
    for (const QString& LLine : LLog.Lines)
        EXPECT_FALSE(LLine.contains(QStringLiteral("small.ics"))) << LLine.toStdString();
}

TEST(ICSFetch, DownloadFailureRaisesBeforeAnyParsing)
{
    TTestHttpServer LServer(ServeFeeds);
    TICSSubscription LSubscription;
    LSubscription.Url = LServer.BaseUrl() + "/missing";
    TLogLines LLog;
    EXPECT_THROW(
        TICSService::FetchICSEvents(LSubscription, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), LLog.Proc()),
        Error);
    // Three lines: the synchronizing line, the download start and the download failure; nothing
    // from parsing follows.
    ASSERT_EQ(LLog.Lines.size(), 3);
    EXPECT_TRUE(LLog.Lines[2].startsWith("ICS: download failed "));
}

#include "model/UrlEncode.h"
#include "sources/HttpClient.h"
#include "sources/ICSService.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QStringList>

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace tallomir;
using namespace tallomir::test;

namespace {

QByteArray Fixture(const char* AName)
{
    return ReadAll(QStringLiteral(TALLOMIR_TEST_FIXTURES "/ics/") + AName);
}

struct TLogLines {
    QStringList Lines;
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
    return TTestHttpAnswer::Status(200, "BEGIN:VEVENT\r\nDTSTART:20240315\r\nEND:VEVENT\r\n", "text/calendar");
}

}  // namespace

TEST(ICSDownload, ReadsTheBodyAsUtf8AndLogsStartAndCompletion)
{
    TTestHttpServer LServer(ServeFeeds);
    const QString LUrl = LServer.BaseUrl() + "/team.ics";
    TLogLines LLog;
    const QString LText = TICSService::DownloadICS(LUrl, LLog.Proc());
    EXPECT_EQ(LText, QString::fromUtf8(Fixture("team.ics")));
    EXPECT_TRUE(LText.contains(QString::fromUtf8("caffè")));
    EXPECT_EQ(
        LLog.Lines,
        QStringList(
            {"ICS: starting download " + LUrl,
             QStringLiteral("ICS: download completed %1 - HTTP 200, %2 characters").arg(LUrl).arg(LText.size())}));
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
        EXPECT_EQ(AError.Message(), "HTTP 404 downloading ICS from " + LUrl);
    }
    EXPECT_EQ(LLog.Lines,
              QStringList({"ICS: starting download " + LUrl, "ICS: download failed " + LUrl + " - HTTP 404"}));
}

TEST(ICSDownload, NetworkFailureRaisesTheClientsErrorWithoutALogLineOfItsOwn)
{
    TTestHttpServer LServer(ServeFeeds);
    const QString LUrl = LServer.BaseUrl() + "/drop";
    TLogLines LLog;
    EXPECT_THROW(TICSService::DownloadICS(LUrl, LLog.Proc()), HttpError);
    EXPECT_EQ(LLog.Lines, QStringList({"ICS: starting download " + LUrl}));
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
    EXPECT_THROW(TICSService::DownloadICS(LServer.BaseUrl() + "/slow.ics", LLog.Proc(), LCancel), HttpError);
    LCanceller.join();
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
        EXPECT_EQ(AError.Message(), "ICS feed larger than 64 MB: " + LUrl);
    }
    EXPECT_EQ(LLog.Lines, QStringList({"ICS: starting download " + LUrl}));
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
    ASSERT_EQ(LEvents.size(), 2u);
    EXPECT_EQ(LEvents[0]->EventId, "moved-1@example.org");
    EXPECT_EQ(LEvents[1]->EventId, "holiday-1@example.org");
    EXPECT_EQ(LEvents[0]->CalendarId, "ics_" + UrlEncode(LSubscription.Url));
    EXPECT_EQ(LEvents[0]->CalendarName, "Team");
    EXPECT_EQ(LEvents[0]->CalendarColor, "#336699");
    EXPECT_EQ(LLog.Lines.first(),
              "ICS: synchronizing feed \"Team\" [" + LSubscription.Url + "] for range 16/03/2024 - 01/04/2024");
    EXPECT_EQ(LLog.Lines.last(), "ICS: \"Team\" -> 2 events in the requested range (4 total in the feed)");
    EXPECT_EQ(LLog.Lines.size(), 6);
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
    const TCase LCases[] = {
        // Both events of 15 March are taken when the range starts or ends on that day.
        {EncodeDate(2024, 3, 15), EncodeDate(2024, 3, 15), {"call-1@example.org", "standup-1@example.org"}},
        {EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 14), {}},
        // An all-day event whose exclusive end falls on the first day is still taken.
        {EncodeDate(2024, 4, 2), EncodeDate(2024, 4, 30), {"holiday-1@example.org"}},
        {EncodeDate(2024, 4, 3), EncodeDate(2024, 4, 30), {}},
    };
    for (const TCase& LCase : LCases) {
        const TEventList LEvents = TICSService::FetchICSEvents(LSubscription, LCase.From, LCase.To, {});
        QStringList LIds;
        for (const auto& LEvent : LEvents)
            LIds << LEvent->EventId;
        EXPECT_EQ(LIds, LCase.Ids);
    }
}

TEST(ICSFetch, BlankDisplayNameIsLoggedAndLabelledWithTheUrl)
{
    TTestHttpServer LServer(ServeFeeds);
    TICSSubscription LSubscription;
    LSubscription.Url = LServer.BaseUrl() + "/small.ics?a=b";
    LSubscription.DisplayName = " \t";
    TLogLines LLog;
    const TEventList LEvents =
        TICSService::FetchICSEvents(LSubscription, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), LLog.Proc());
    ASSERT_EQ(LEvents.size(), 1u);
    EXPECT_EQ(LEvents[0]->CalendarName, LSubscription.Url);
    EXPECT_EQ(LEvents[0]->CalendarId, "ics_" + UrlEncode(LSubscription.Url));
    EXPECT_TRUE(LLog.Lines.first().startsWith("ICS: synchronizing feed \"" + LSubscription.Url + "\""));
    EXPECT_EQ(LLog.Lines.last(),
              "ICS: \"" + LSubscription.Url + "\" -> 1 events in the requested range (1 total in the feed)");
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
    ASSERT_EQ(LLog.Lines.size(), 3);
    EXPECT_TRUE(LLog.Lines[2].startsWith("ICS: download failed "));
}

/*
 * Integration tests for the controller's ICS feed subscriptions: adding, renaming and removing
 * feeds, synchronizing them against a local HTTP server, and keeping outside text and address
 * secrets out of the activity log. Each test gets a fresh home folder and controller from the
 * fixture. The fixture's helpers subscribe to feeds, seed the event cache through the test-access
 * class, run a sync and block until its callback arrives, and read log lines. Results are checked
 * in memory, in the settings and cache files reloaded through TAppStorage, and in the log. FHome
 * is declared before FController, so the home is built first and destroyed last.
 */
#include "controller/AppController.h"
#include "i18n/Localization.h"
#include "model/CalendarIds.h"
#include "model/CalendarPalette.h"
#include "model/Color.h"
#include "model/Error.h"
#include "support/AppControllerTestAccess.h"
#include "support/ControllerTestSupport.h"
#include "support/TestHttpServer.h"
#include "unit/StorageTestFaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <gtest/gtest.h>

namespace tallomir {

namespace {

using test::TCallbackResult;
using test::TTestHttpAnswer;
using test::TTestHttpRequest;
using test::TTestHttpServer;

// The sync range covers all of March 2026, so feed events (5 March) and seeded cache events (2
// March) both fall inside it.
const TDate RangeFrom = EncodeDate(2026, 3, 1);
const TDate RangeTo = EncodeDate(2026, 3, 31);

// A feed with one timed event per title, all on 5 March 2026.
TTestHttpAnswer Feed(std::initializer_list<const char*> ATitles)
{
    QByteArray LText = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    int LNumber = 0;
    for (const char* LTitle : ATitles)
        LText += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(++LNumber) + "@example.org\r\nSUMMARY:" + LTitle +
                 "\r\nDTSTART:20260305T090000Z\r\nDTEND:20260305T100000Z\r\nEND:VEVENT\r\n";
    // Every feed is served with status 200 and a text/calendar content type.
    return TTestHttpAnswer::Status(200, LText + "END:VCALENDAR\r\n", "text/calendar; charset=utf-8");
}

// Builds a cache entry for ACalendarId from 09:00 to 10:00 on 2 March 2026, which lies inside
// RangeFrom..RangeTo. The caller owns the result through the unique_ptr.
std::unique_ptr<TGoogleEventInfo> CachedEvent(const QString& ACalendarId, const QString& ATitle)
{
    auto LEvent = std::make_unique<TGoogleEventInfo>();
    LEvent->CalendarId = ACalendarId;
    LEvent->Title = ATitle;
    LEvent->StartAt = EncodeDateTime(2026, 3, 2, 9, 0, 0);
    LEvent->EndAt = EncodeDateTime(2026, 3, 2, 10, 0, 0);
    return LEvent;
}

// Fixture shared by all tests below; its helpers all act on FController, which a test may reset
// and rebuild.
class AppControllerICSTest : public ::testing::Test {
protected:
    // Passes an empty colour, so the controller chooses one. Any Error thrown by
    // AddICSSubscription reaches the test, which EXPECT_THROW relies on.
    void Subscribe(const QString& AUrl, const QString& AName)
    {
        FController->AddICSSubscription(AUrl, AName, QString());
    }
    // The cache's events as "title" in cache order.
    QStringList CachedTitles() const
    {
        QStringList LTitles;
        // Follows the order of FController->Events(), so comparing lists checks cache order as
        // well as content.
        for (const auto& LEvent : FController->Events())
            LTitles.append(LEvent->Title);
        return LTitles;
    }
    // Replaces the whole cache, so anything cached before is dropped. Each pair is (calendar id,
    // title).
    void SeedEvents(std::initializer_list<std::pair<QString, const char*>> AEvents)
    {
        TEventList LEvents;
        for (const auto& [LCalendarId, LTitle] : AEvents)
            LEvents.push_back(CachedEvent(LCalendarId, QString::fromUtf8(LTitle)));
        TAppControllerTestAccess(*FController).ReplaceCachedEvents(LEvents);
    }
    // Log entries are separated by CRLF. Empty parts are dropped so that a trailing separator adds
    // no line.
    QStringList LogLines() const { return FController->LogText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
    // Compares each line from character 10 on, past the per-line prefix that
    // OutsideTextCannotForgeLogLines imitates with "10:00:00  ". Because the match is exact, a
    // message that only appears inside a longer line does not count.
    bool Logged(const QString& AMessage) const
    {
        for (const QString& LLine : LogLines())
            if (LLine.mid(10) == AMessage)
                return true;
        return false;
    }
    // Starts an asynchronous sync and blocks in Wait. If the callback never comes, the failure is
    // recorded as an expectation, so the test continues with whatever the result holds.
    TCallbackResult Sync()
    {
        TCallbackResult LResult;
        FController->SyncICSAsync(RangeFrom, RangeTo, LResult.Proc());
        EXPECT_TRUE(LResult.Wait());
        return LResult;
    }

    test::TControllerHome FHome;
    std::unique_ptr<TAppController> FController = std::make_unique<TAppController>();
};

}  // namespace

TEST_F(AppControllerICSTest, AddChecksTheAddressAndRefusesWithoutChangingAnything)
{
    // The address has surrounding whitespace and mixed case, and the name is blank. The test
    // expects the address trimmed but otherwise kept as typed. The name is made from the
    // lower-cased host plus the path, "example.org/Cal.ics", and the colour is the first palette
    // entry.
    Subscribe(QStringLiteral("  HTTPS://Example.org/Cal.ics \t"), QStringLiteral("  "));
    const QString LUrl = QStringLiteral("HTTPS://Example.org/Cal.ics");
    const QString LId = ICSCalendarId(LUrl);
    ASSERT_EQ(FController->ICSSubscriptions().size(), 1u);
    const TICSSubscription& LAdded = *FController->ICSSubscriptions()[0];
    EXPECT_EQ(LAdded.Url, LUrl);
    EXPECT_EQ(LAdded.DisplayName, QStringLiteral("example.org/Cal.ics"));
    EXPECT_EQ(LAdded.Color, ColorToHex(CalendarPalette[0]));
    ASSERT_EQ(FController->Calendars().size(), 1u);
    EXPECT_EQ(FController->Calendars()[0]->Id, LId);
    EXPECT_EQ(FController->Calendars()[0]->CalendarType, TCalendarType::ctICS);
    // A newly added feed is recorded as visible with the string "True".
    EXPECT_EQ(FController->Settings().CalendarVisibility.Value(LId), QStringLiteral("True"));
    // A subscription named after its address is logged by its server only: the last segment may be a secret.
    EXPECT_TRUE(Logged(QStringLiteral("ICS: subscribed calendar https://example.org/\u2026")));
    // The add is saved at once: the reloaded settings hold the subscription and the reloaded cache
    // holds its calendar.
    const TAppStorage LStorage(QStringLiteral("tallomir"));
    EXPECT_EQ(LStorage.LoadSettings()->ICSSubscriptions.size(), 1u);
    EXPECT_EQ(LStorage.LoadCache()->Calendars.size(), 1u);

    struct TCase {
        QString Url;
        QString Expected;
    };
    // Blank input and unknown or missing schemes get their own messages. The last three addresses
    // differ from the stored one only in scheme (webcals stands for https), letter case or
    // whitespace, and each must still be refused as a duplicate.
    const TCase LCases[] = {
        {QString(), AppTexts.IcsEnterValidUrl},
        {QStringLiteral(" \t "), AppTexts.IcsEnterValidUrl},
        {QStringLiteral("ftp://example.org/cal.ics"), AppTexts.IcsUrlMustStart},
        {QStringLiteral("example.org/cal.ics"), AppTexts.IcsUrlMustStart},
        {QStringLiteral("gopher://example.org/cal.ics"), AppTexts.IcsUrlMustStart},
        {QStringLiteral("https://example.org/cal.ics"), AppTexts.IcsAlreadySubscribed},
        {QStringLiteral("webcals://example.org/cal.ics"), AppTexts.IcsAlreadySubscribed},
        {QStringLiteral("  https://EXAMPLE.org/CAL.ICS  "), AppTexts.IcsAlreadySubscribed},
    };
    // Byte snapshot of the settings file, used after the loop to prove that refusals write
    // nothing.
    const QByteArray LSettingsBefore = FHome.AppFile("settings.json");
    for (const auto& LCase : LCases) {
        try {
            // Each case must throw Error. Reaching ADD_FAILURE means the address was accepted.
            FController->AddICSSubscription(LCase.Url, QStringLiteral("Name"), QStringLiteral("#123456"));
            ADD_FAILURE() << "accepted " << LCase.Url.toStdString();
        } catch (const Error& E) {
            EXPECT_EQ(E.Message(), LCase.Expected) << LCase.Url.toStdString();
        }
    }
    EXPECT_EQ(FController->ICSSubscriptions().size(), 1u);
    EXPECT_EQ(FController->Calendars().size(), 1u);
    EXPECT_EQ(FHome.AppFile("settings.json"), LSettingsBefore);

    // Name and colour are trimmed before they are stored. The colour also becomes the calendar
    // entry's BackgroundColor.
    FController->AddICSSubscription(QStringLiteral("http://example.org/team.ics"), QStringLiteral(" Team "),
                                    QStringLiteral(" #112233 "));
    ASSERT_EQ(FController->ICSSubscriptions().size(), 2u);
    EXPECT_EQ(FController->ICSSubscriptions()[1]->DisplayName, QStringLiteral("Team"));
    EXPECT_EQ(FController->ICSSubscriptions()[1]->Color, QStringLiteral("#112233"));
    EXPECT_EQ(FController->Calendars()[1]->BackgroundColor, QStringLiteral("#112233"));

    // A webcal address is stored with http. The default name drops the trailing slash and the
    // query, giving "example.org/feeds".
    FController->AddICSSubscription(QStringLiteral(" WEBCAL://example.org/feeds/?token=1 "), QString(), QString());
    ASSERT_EQ(FController->ICSSubscriptions().size(), 3u);
    EXPECT_EQ(FController->ICSSubscriptions()[2]->Url, QStringLiteral("http://example.org/feeds/?token=1"));
    EXPECT_EQ(FController->ICSSubscriptions()[2]->DisplayName, QStringLiteral("example.org/feeds"));
}

TEST_F(AppControllerICSTest, NewFeedsTakeColoursNoFeedHasAndARenameReachesTheCache)
{
    // Three unnamed feeds take palette entries 0, 1 and 2 in order of adding.
    Subscribe(QStringLiteral("http://example.org/a.ics"), QString());
    Subscribe(QStringLiteral("http://example.org/b.ics"), QString());
    Subscribe(QStringLiteral("http://example.org/c.ics"), QString());
    QStringList LColors;
    for (const auto& LSubscription : FController->ICSSubscriptions())
        LColors.append(LSubscription->Color);
    EXPECT_EQ(LColors, QStringList({ColorToHex(CalendarPalette[0]), ColorToHex(CalendarPalette[1]),
                                    ColorToHex(CalendarPalette[2])}));
    // Removing b frees palette entry 1. The next feed, d, gets entry 1 rather than entry 3, so the
    // choice is the first palette colour that no remaining feed uses.
    FController->RemoveCalendar(ICSCalendarId(QStringLiteral("http://example.org/b.ics")));
    Subscribe(QStringLiteral("http://example.org/d.ics"), QString());
    EXPECT_EQ(FController->ICSSubscriptions().back()->Color, ColorToHex(CalendarPalette[1]));

    const QString LId = ICSCalendarId(QStringLiteral("http://example.org/a.ics"));
    // A cached event of feed a lets the test see whether the rename reaches the cache.
    SeedEvents({{LId, "A1"}});
    // The trimmed name must reach four places: the subscription, the calendar entry's Summary, the
    // cached event's CalendarName and the saved settings.
    FController->RenameICSSubscription(LId, QStringLiteral(" Harbour "));
    EXPECT_EQ(FController->ICSSubscriptions()[0]->DisplayName, QStringLiteral("Harbour"));
    EXPECT_EQ(FController->Calendars()[0]->Summary, QStringLiteral("Harbour"));
    EXPECT_EQ(FController->Events()[0]->CalendarName, QStringLiteral("Harbour"));
    EXPECT_EQ(TAppStorage(QStringLiteral("tallomir")).LoadSettings()->ICSSubscriptions[0]->DisplayName,
              QStringLiteral("Harbour"));
    // A blank name gives back the name after the address.
    FController->RenameICSSubscription(LId, QStringLiteral("  "));
    EXPECT_EQ(FController->ICSSubscriptions()[0]->DisplayName, QStringLiteral("example.org/a.ics"));
}

TEST_F(AppControllerICSTest, AddThatCannotBeSavedLeavesNothingBehind)
{
    // Visibility is set to "False" before the feed exists. Afterwards this proves that a failed
    // add does not leave its "True" behind.
    FController->SetCalendarVisible(ICSCalendarId(QStringLiteral("https://example.org/a.ics")), false);
    const QByteArray LSettingsBefore = FHome.AppFile("settings.json");
    {
        // The files grow past this size, so every save fails.
        test::TScopedFileSizeLimit LLimit(64);
        EXPECT_THROW(Subscribe(QStringLiteral("https://example.org/a.ics"), QStringLiteral("A")), Error);
    }
    // After the failed save nothing of the add remains: no subscription, no calendar entry, no
    // visibility change, no file change.
    EXPECT_TRUE(FController->ICSSubscriptions().empty());
    EXPECT_TRUE(FController->Calendars().empty());
    EXPECT_EQ(
        FController->Settings().CalendarVisibility.Value(ICSCalendarId(QStringLiteral("https://example.org/a.ics"))),
        QStringLiteral("False"));
    EXPECT_EQ(FHome.AppFile("settings.json"), LSettingsBefore);
    // The success line would carry the name "A". Its absence shows the add is not logged when
    // saving fails.
    EXPECT_FALSE(Logged(QStringLiteral("ICS: subscribed calendar A")));
}

TEST_F(AppControllerICSTest, RemoveCalendarOfEitherKind)
{
    const QString LFeedUrl = QStringLiteral("https://example.org/a.ics");
    const QString LFeedId = ICSCalendarId(LFeedUrl);
    Subscribe(LFeedUrl, QStringLiteral("Feed A"));
    // Colours are stored for a feed and for an id that has no subscription. Both must survive
    // removal, as checked below.
    FController->UpdateCalendarColor(LFeedId, QStringLiteral("#AA0000"));
    FController->UpdateCalendarColor(QStringLiteral("work@x.org"), QStringLiteral("#00AA00"));
    FController->SetCalendarVisible(QStringLiteral("work@x.org"), true);
    // The cache holds events of three calendars, so the test can tell that removal drops only the
    // matching calendar's events.
    SeedEvents({{QStringLiteral("work@x.org"), "Standup"}, {LFeedId, "Feed event"}, {OrlaniCalendarId, "Task"}});

    // Identifiers compare without regard to case.
    FController->RemoveCalendar(LFeedId.toUpper());
    // Removing the feed drops its subscription, its calendar entry, its events and its visibility
    // entry. Its colour is kept.
    EXPECT_TRUE(FController->ICSSubscriptions().empty());
    EXPECT_TRUE(FController->Calendars().empty());
    EXPECT_EQ(CachedTitles(), QStringList({QStringLiteral("Standup"), QStringLiteral("Task")}));
    EXPECT_TRUE(FController->Settings().CalendarVisibility.Value(LFeedId).isEmpty());
    EXPECT_EQ(FController->Settings().CalendarColors.Value(LFeedId), QStringLiteral("#AA0000"));
    EXPECT_TRUE(Logged(QStringLiteral("ICS: removed calendar Feed A")));

    // An id with no subscription is still removed: its events and its visibility entry go, and its
    // colour stays.
    FController->RemoveCalendar(QStringLiteral("work@x.org"));
    EXPECT_EQ(CachedTitles(), QStringList({QStringLiteral("Task")}));
    EXPECT_TRUE(FController->Settings().CalendarVisibility.Value(QStringLiteral("work@x.org")).isEmpty());
    EXPECT_EQ(FController->Settings().CalendarColors.Value(QStringLiteral("work@x.org")), QStringLiteral("#00AA00"));
    const TAppStorage LStorage(QStringLiteral("tallomir"));
    EXPECT_TRUE(LStorage.LoadSettings()->ICSSubscriptions.empty());
    // The saved cache holds only the one remaining event, "Task".
    EXPECT_EQ(LStorage.LoadCache()->Events.size(), 1u);

    // Nothing matches: both files are still written.
    QFile::remove(FHome.AppFolder() + QStringLiteral("/settings.json"));
    QFile::remove(FHome.AppFolder() + QStringLiteral("/cache.json"));
    FController->RemoveCalendar(QStringLiteral("nobody"));
    EXPECT_FALSE(FHome.AppFile("settings.json").isEmpty());
    EXPECT_FALSE(FHome.AppFile("cache.json").isEmpty());
}

TEST_F(AppControllerICSTest, RefusedOrEmptySynchronizationAnswersAtOnce)
{
    // With no subscriptions the callback has already run once when SyncICSAsync returns, since
    // Calls is read with no wait. The result is a success, and SyncInProgress stays false.
    TCallbackResult LEmpty;
    FController->SyncICSAsync(RangeFrom, RangeTo, LEmpty.Proc());
    EXPECT_EQ(LEmpty.Calls, 1);
    EXPECT_TRUE(LEmpty.Success);
    EXPECT_EQ(LEmpty.Message, QStringLiteral("No ICS calendars subscribed."));
    EXPECT_TRUE(Logged(QStringLiteral("ICS Sync: no ICS calendars subscribed.")));
    EXPECT_FALSE(FController->SyncInProgress());

    Subscribe(QStringLiteral("https://example.org/a.ics"), QStringLiteral("A"));
    // Sets the in-progress flag through test access to reach the refusal path, then clears it
    // straight after the call.
    TAppControllerTestAccess(*FController).SetICSInProgress(true);
    TCallbackResult LRefused;
    FController->SyncICSAsync(RangeFrom, RangeTo, LRefused.Proc());
    TAppControllerTestAccess(*FController).SetICSInProgress(false);
    // The refusal also answers synchronously, exactly once, with a failure.
    EXPECT_EQ(LRefused.Calls, 1);
    EXPECT_FALSE(LRefused.Success);
    EXPECT_EQ(LRefused.Message, QStringLiteral("Synchronization already in progress."));
}

TEST_F(AppControllerICSTest, SecondOfThreeFailingKeepsItsEventsAndTheOthersMergeFeedByFeed)
{
    // Atomic because the server's handler polls it while the test thread sets it.
    std::atomic_bool LFirstMerged{false};
    TTestHttpServer LServer([&](const TTestHttpRequest& ARequest) {
        if (ARequest.Target == "/a.ics")
            return Feed({"A1", "A2"});
        if (ARequest.Target == "/b.ics") {
            // Answers only once the first feed has reached the cache, or gives up after a while.
            for (int I = 0; I < 500 && !LFirstMerged.load(); ++I)
                QThread::msleep(20);
            return TTestHttpAnswer::Status(404, "gone");
        }
        return Feed({"C1"});
    });
    const QString LBase = LServer.BaseUrl();
    Subscribe(LBase + "/a.ics", QStringLiteral("A"));
    Subscribe(LBase + "/b.ics", QStringLiteral("B"));
    Subscribe(LBase + "/c.ics", QStringLiteral("C"));
    // The seed holds an event of a calendar that is not a feed and an old event of B. Both are
    // expected to survive, since B's download fails.
    SeedEvents({{QStringLiteral("google@x.org"), "G"}, {ICSCalendarId(LBase + "/b.ics"), "B old"}});

    TCallbackResult LResult;
    FController->SyncICSAsync(RangeFrom, RangeTo, LResult.Proc());
    // The flag is already true when the call returns, because the downloads run in the background.
    EXPECT_TRUE(FController->SyncInProgress());
    // The first feed is in the cache while the task still waits for the second.
    EXPECT_TRUE(test::WaitUntil([&] { return CachedTitles().contains(QStringLiteral("A1")); }));
    EXPECT_EQ(LResult.Calls, 0);
    // Releases B's handler so the sync can finish.
    LFirstMerged.store(true);
    ASSERT_TRUE(LResult.Wait());

    // The error names the server followed by "/…", with the feed's path left out.
    const QString LError = QStringLiteral("HTTP 404 downloading ICS from ") + LBase + QStringLiteral("/\u2026");
    EXPECT_FALSE(LResult.Success);
    // The overall message puts the failing feed's name in front of its error.
    EXPECT_EQ(LResult.Message, QStringLiteral("B: ") + LError);
    EXPECT_EQ(LResult.Calls, 1);
    EXPECT_FALSE(FController->SyncInProgress());
    // Events of a feed come in the reverse of feed order.
    EXPECT_EQ(CachedTitles(), QStringList({"G", "B old", "A2", "A1", "C1"}));
    // The failure is logged twice: once as an error tagged with the feed name, once in the closing
    // summary line.
    EXPECT_TRUE(Logged(QStringLiteral("ICS Sync ERROR (B): ") + LError));
    EXPECT_TRUE(Logged(QStringLiteral("ICS Sync: B: ") + LError));
    EXPECT_TRUE(Logged(QStringLiteral("ICS Sync: 2 valid events from \"A\"")));
    EXPECT_EQ(FController->SyncStatusText(), QStringLiteral("B: ") + LError);
    // Five events: G and B old kept, A2 and A1 from A, and C1 from C.
    EXPECT_EQ(TAppStorage(QStringLiteral("tallomir")).LoadCache()->Events.size(), 5u);
    // The synchronization adds no calendar entries.
    EXPECT_EQ(FController->Calendars().size(), 3u);
    // Each feed keeps how it fared, and the failed one is named in a word or two.
    const auto LStored = TAppStorage(QStringLiteral("tallomir")).LoadSettings();
    ASSERT_EQ(LStored->ICSSubscriptions.size(), 3u);
    // A gets a success time and no failure. B gets no success time and keeps the word "notFound"
    // with status 404.
    EXPECT_GT(LStored->ICSSubscriptions[0]->LastSuccessUtc, 0);
    EXPECT_TRUE(LStored->ICSSubscriptions[0]->LastFailure.isEmpty());
    EXPECT_EQ(LStored->ICSSubscriptions[1]->LastSuccessUtc, 0);
    EXPECT_EQ(LStored->ICSSubscriptions[1]->LastFailure, QStringLiteral("notFound"));
    EXPECT_EQ(LStored->ICSSubscriptions[1]->LastFailureStatus, 404);
    // FailedSourcesText turns B's stored failure into words with its status in parentheses.
    EXPECT_EQ(FController->FailedSourcesText(), QStringLiteral("Not updated: B (not found (404))"));
}

TEST_F(AppControllerICSTest, AFeedThatIsNoCalendarKeepsItsEventsAndSaysSo)
{
    // Switches the server between serving a feed and an HTML sign-in page, both with status 200.
    std::atomic_bool LPage{false};
    TTestHttpServer LServer([&](const TTestHttpRequest&) {
        return LPage.load() ? TTestHttpAnswer::Status(200, "<html><body>Sign in</body></html>", "text/html")
                            : Feed({"A1"});
    });
    Subscribe(LServer.BaseUrl() + "/a.ics", QStringLiteral("A"));
    EXPECT_TRUE(Sync().Success);
    // The first successful sync sets the feed's LastSuccessUtc.
    const TDateTime LUpdated = FController->ICSSubscriptions()[0]->LastSuccessUtc;
    EXPECT_GT(LUpdated, 0);
    LPage = true;
    // A page that is not a calendar counts as a failure even with status 200. A1 stays cached, the
    // failure is stored as "notACalendar", and the earlier success time is kept.
    EXPECT_FALSE(Sync().Success);
    EXPECT_EQ(CachedTitles(), QStringList({"A1"}));
    EXPECT_EQ(FController->ICSSubscriptions()[0]->LastFailure, QStringLiteral("notACalendar"));
    EXPECT_EQ(FController->ICSSubscriptions()[0]->LastSuccessUtc, LUpdated);
    LPage = false;
    // A later successful sync clears the stored failure and the failed-sources text.
    EXPECT_TRUE(Sync().Success);
    EXPECT_TRUE(FController->ICSSubscriptions()[0]->LastFailure.isEmpty());
    EXPECT_TRUE(FController->FailedSourcesText().isEmpty());
}

TEST_F(AppControllerICSTest, TwoFailuresAreJoined)
{
    TTestHttpServer LServer([](const TTestHttpRequest& ARequest) {
        return ARequest.Target == "/b.ics" ? TTestHttpAnswer::Status(500, "oops") : Feed({"A1"});
    });
    // A free loopback port with nothing listening, so C fails at connection. Its error text is not
    // pinned; only its presence is checked.
    const QString LUnreachable = QStringLiteral("http://127.0.0.1:%1/c.ics").arg(test::FreeLoopbackPort());
    Subscribe(LServer.BaseUrl() + "/a.ics", QStringLiteral("A"));
    Subscribe(LServer.BaseUrl() + "/b.ics", QStringLiteral("B"));
    Subscribe(LUnreachable, QStringLiteral("C"));

    const TCallbackResult LResult = Sync();
    EXPECT_FALSE(LResult.Success);
    const QString LFirst =
        QStringLiteral("B: HTTP 500 downloading ICS from ") + LServer.BaseUrl() + QStringLiteral("/\u2026");
    // Failures are joined with "; " in subscription order, B before C.
    ASSERT_TRUE(LResult.Message.startsWith(LFirst + QStringLiteral("; C: "))) << LResult.Message.toStdString();
    // "; C: " is five characters, so this requires some error text after C's name.
    EXPECT_GT(LResult.Message.size(), LFirst.size() + 5);
    EXPECT_EQ(CachedTitles(), QStringList({"A1"}));
}

TEST_F(AppControllerICSTest, HiddenFeedIsEmptiedWithoutDownloadAndCounted)
{
    TTestHttpServer LServer([](const TTestHttpRequest&) { return Feed({"A1", "A2"}); });
    const QString LHiddenUrl = LServer.BaseUrl() + "/hidden.ics";
    Subscribe(LServer.BaseUrl() + "/a.ics", QStringLiteral("A"));
    Subscribe(LHiddenUrl, QStringLiteral("Hidden"));
    // The hidden feed is switched off through visibility, not removed.
    FController->SetCalendarVisible(ICSCalendarId(LHiddenUrl), false);
    SeedEvents({{ICSCalendarId(LHiddenUrl), "Hidden old"}, {QStringLiteral("google@x.org"), "G"}});

    const TCallbackResult LResult = Sync();
    EXPECT_TRUE(LResult.Success);
    EXPECT_EQ(LResult.Message,
              QStringLiteral("Synchronized 1 visible ICS calendar, 2 ICS events (1 hidden calendar skipped)."));
    // Hidden old is dropped while G stays. A's two events follow in reverse order.
    EXPECT_EQ(CachedTitles(), QStringList({"G", "A2", "A1"}));
    // Only /a.ics was requested, so the hidden feed was never downloaded.
    ASSERT_EQ(LServer.Requests().size(), 1u);
    EXPECT_EQ(LServer.Requests()[0].Target, "/a.ics");
    EXPECT_TRUE(Logged(QStringLiteral("ICS Sync: \"Hidden\" disabled, local events removed and download skipped.")));
    EXPECT_TRUE(Logged(QStringLiteral("ICS Sync: ") + LResult.Message));
    EXPECT_EQ(TAppStorage(QStringLiteral("tallomir")).LoadCache()->Events.size(), 3u);
}

TEST_F(AppControllerICSTest, QuittingDuringADownloadCancelsIt)
{
    // Hang never answers, which keeps the first download open.
    TTestHttpServer LServer([](const TTestHttpRequest&) { return TTestHttpAnswer::Hang(); });
    Subscribe(LServer.BaseUrl() + "/slow.ics", QStringLiteral("Slow"));
    Subscribe(LServer.BaseUrl() + "/next.ics", QStringLiteral("Next"));
    TCallbackResult LResult;
    FController->SyncICSAsync(RangeFrom, RangeTo, LResult.Proc());
    // Waits until the first request has reached the server, so the controller is in the middle of
    // a download.
    ASSERT_TRUE(test::WaitUntil([&] { return !LServer.Requests().empty(); }));

    // Without the cancellation the controller would wait for the feed's 30-second response time-out.
    QElapsedTimer LTimer;
    LTimer.start();
    // Destroying the controller must cancel the download. The limit is 10 seconds, well under the
    // feed time-out.
    FController.reset();
    EXPECT_LT(LTimer.elapsed(), 10000);
    // Delivers any callback still queued. Calls staying 0 shows none arrives after destruction.
    QCoreApplication::processEvents();
    EXPECT_EQ(LResult.Calls, 0);
    // A single request shows the second feed was never fetched.
    EXPECT_EQ(LServer.Requests().size(), 1u);
}

}  // namespace tallomir

namespace tallomir {

// Outlook, iCloud and Nextcloud keep a shared calendar's secret in its address: a sync of each, named or not,
// working or failing, writes none of them to the activity log, the daily log file or the status.
TEST_F(AppControllerICSTest, SecretsInFeedAddressesStayOutOfTheLogs)
{
    TTestHttpServer LServer([](const TTestHttpRequest& ARequest) {
        // Only paths containing "Fail" answer 404, so one of the four feeds fails.
        if (ARequest.Target.contains("Fail"))
            return TTestHttpAnswer::Status(404, "gone");
        return Feed({"Shared"});
    });
    const QString LBase = LServer.BaseUrl();
    struct TCase {
        const char* Path;
        const char* Secret;
        const char* Name;
    };
    // Three feeds have no name, so their default names come from addresses that hold secrets.
    // "Family" is named by the user. The last case fails, so its address reaches the error path as
    // well.
    const TCase LCases[] = {
        {"/owa/calendar/0a1b2c3d@example.org/Outl00kS3cret/calendar.ics", "Outl00kS3cret", ""},
        {"/published/2/ICl0udS3cret", "ICl0udS3cret", "Family"},
        {"/remote.php/dav/public-calendars/N3xtS3cret?export", "N3xtS3cret", ""},
        {"/owa/calendar/0a1b2c3d@example.org/Fail0utl00kS3cret/calendar.ics", "Fail0utl00kS3cret", ""},
    };
    for (const TCase& LCase : LCases)
        Subscribe(LBase + QString::fromUtf8(LCase.Path), QString::fromUtf8(LCase.Name));
    const TCallbackResult LResult = Sync();
    EXPECT_FALSE(LResult.Success);
    EXPECT_EQ(CachedTitles(), QStringList({"Shared", "Shared", "Shared"}));
    // The redacted form expected both as the default name and in the error: server address
    // followed by "/…".
    const QString LHidden = LBase + QStringLiteral("/\u2026");
    EXPECT_TRUE(Logged(QStringLiteral("ICS Sync: 1 valid event from \"%1\"").arg(LHidden)));
    EXPECT_TRUE(Logged(QStringLiteral("ICS Sync: 1 valid event from \"Family\"")));
    EXPECT_TRUE(Logged(QStringLiteral("ICS Sync ERROR (%1): HTTP 404 downloading ICS from %1").arg(LHidden)));
    // Writes the log to the daily file. The ASSERT below makes sure sync lines reached the file,
    // so the secret checks cannot pass on an empty file.
    FController->FlushLogs();
    const QByteArray LLogFile = FHome.LogFiles();
    ASSERT_TRUE(LLogFile.contains("ICS: download completed"));
    // Each secret is looked for in four outputs: the memory log, the log file, the result message
    // and the status text.
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Secret);
        EXPECT_FALSE(FController->LogText().contains(QString::fromUtf8(LCase.Secret)));
        EXPECT_FALSE(LLogFile.contains(LCase.Secret));
        EXPECT_FALSE(LResult.Message.contains(QString::fromUtf8(LCase.Secret)));
        EXPECT_FALSE(FController->SyncStatusText().contains(QString::fromUtf8(LCase.Secret)));
    }
    // The subscription itself is the user's own setting and keeps its address whole.
    EXPECT_EQ(FController->Settings().ICSSubscriptions[0]->Url, LBase + QString::fromUtf8(LCases[0].Path));
}

// A feed's name, an event's title and a link are outside text: in the log they stay inside their line, read in
// their order and send nothing to a terminal.
TEST_F(AppControllerICSTest, OutsideTextCannotForgeLogLines)
{
    // Bytes holding a control sequence and a format character; the checks at the end of the test
    // look for both.
    const QByteArray LHostile = "\x1B[2J\xE2\x80\xAE";
    TTestHttpServer LServer([&](const TTestHttpRequest&) {
        return TTestHttpAnswer::Status(200,
                                       "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Team\\n10:00:00  forged" +
                                           LHostile + "\r\nBEGIN:VEVENT\r\nUID:1\r\nSUMMARY:Bad\\n10:00:00  forged" +
                                           LHostile + "\r\nDTSTART:garbage\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
                                       "text/calendar");
    });
    const QString LUrl = LServer.BaseUrl() + QStringLiteral("/team.ics");
    QString LCheckedName;
    bool LChecked = false;
    // The name the check reports has its line break and the control and format characters removed.
    // The visible remainder "[2J" stays.
    FController->CheckICSFeedAsync(LUrl, [&](const TICSFeedFailure&, const QString& AName) {
        LCheckedName = AName;
        LChecked = true;
    });
    ASSERT_TRUE(test::WaitUntil([&] { return LChecked; }));
    EXPECT_EQ(LCheckedName, QStringLiteral("Team10:00:00  forged[2J"));
    // A name typed by the user, with CR LF and the same characters, is stored cleaned in the same
    // way.
    Subscribe(LUrl, QStringLiteral("Team\r\n10:00:00  forged\x1B[2J\u202E"));
    EXPECT_EQ(FController->Settings().ICSSubscriptions[0]->DisplayName, QStringLiteral("Team10:00:00  forged[2J"));
    Sync();
    TGoogleEventInfo LEvent;
    // A link with a line break and a format character; opening it writes it to the log.
    LEvent.HtmlLink = QStringLiteral("javascript:x\n10:00:00  forged\u202E");
    FController->OpenEventInGoogleCalendar(&LEvent);

    FController->FlushLogs();
    const QString LText = FController->LogText();
    EXPECT_TRUE(LText.contains(QStringLiteral("Bad\\x0D\\x0A10:00:00  forged\\x1B[2J\\u202E"))) << LText.toStdString();
    EXPECT_TRUE(LText.contains(QStringLiteral("javascript:x\\x0A10:00:00  forged\\u202E"))) << LText.toStdString();
    // After its prefix, no memory line begins with the forged time, and no line holds a raw escape
    // character, format character or newline.
    for (const QString& LLine : LogLines()) {
        EXPECT_FALSE(LLine.mid(10).startsWith(QStringLiteral("10:00:00"))) << LLine.toStdString();
        EXPECT_FALSE(LLine.contains(QChar(0x1B)) || LLine.contains(QChar(0x202E)) || LLine.contains(u'\n'));
    }
    const QByteArray LFile = FHome.LogFiles();
    // The daily file must likewise have no line starting with the forged time and neither raw
    // character.
    EXPECT_FALSE(LFile.contains("\n10:00:00") || LFile.contains("\x1B") || LFile.contains("\xE2\x80\xAE"));
}

// Earlier versions named a feed without a name by the end of its address, which may be the secret that opens it;
// such a name is replaced at the start, a name the user chose is kept, and the status names no secret.
TEST_F(AppControllerICSTest, DefaultNamesOfEarlierVersionsLoseTheSecretAtStart)
{
    // Every request fails, so the sync after the restart fails and the failed-sources text can be
    // checked.
    TTestHttpServer LServer([](const TTestHttpRequest&) { return TTestHttpAnswer::Status(404, "gone"); });
    const QString LSecretUrl = LServer.BaseUrl() + QStringLiteral("/remote.php/dav/public-calendars/N3xtS3cret");
    const QString LNamedUrl = LServer.BaseUrl() + QStringLiteral("/published/2/ICl0udS3cret");
    Subscribe(LSecretUrl, QString());
    Subscribe(LNamedUrl, QStringLiteral("Family"));
    // Gives the unnamed feed a name in the form host/last address segment, which the restart must
    // reduce to the host.
    FController->RenameICSSubscription(ICSCalendarId(LSecretUrl), QStringLiteral("127.0.0.1/N3xtS3cret"));
    // A new controller loads the saved settings, where the name replacement at start-up takes
    // place.
    FController.reset();
    FController = std::make_unique<TAppController>();

    const auto& LSubscriptions = FController->Settings().ICSSubscriptions;
    ASSERT_EQ(LSubscriptions.size(), 2u);
    // The host-only name replaces the secret, and the user's own name "Family" is untouched.
    EXPECT_EQ(LSubscriptions[0]->DisplayName, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(LSubscriptions[1]->DisplayName, QStringLiteral("Family"));
    EXPECT_EQ(FController->Calendars()[0]->Summary, QStringLiteral("127.0.0.1"));
    // Both feeds fail, so FailedSourcesText names both; neither may show any part of a secret.
    EXPECT_FALSE(Sync().Success);
    EXPECT_FALSE(FController->FailedSourcesText().contains(QStringLiteral("S3cret")))
        << FController->FailedSourcesText().toStdString();
}

// The log in memory keeps its newest lines; the daily file keeps them all.
TEST_F(AppControllerICSTest, ActivityLogKeepsItsNewestLines)
{
    // Writes N + 250 lines, where N is MaxLogLines, so the 250 oldest must drop out of memory.
    for (int LIndex = 0; LIndex < TAppController::MaxLogLines + 250; ++LIndex)
        TAppControllerTestAccess(*FController).DoLog(QStringLiteral("line %1").arg(LIndex));
    const QStringList LLines = LogLines();
    ASSERT_EQ(LLines.size(), TAppController::MaxLogLines);
    EXPECT_EQ(LLines.first().mid(10), QStringLiteral("line 250"));
    EXPECT_EQ(LLines.last().mid(10), QStringLiteral("line %1").arg(TAppController::MaxLogLines + 249));
    FController->FlushLogs();
    EXPECT_TRUE(FHome.LogFiles().contains(" line 0\r\n")) << FHome.LogFiles().left(300).toStdString();
}

}  // namespace tallomir

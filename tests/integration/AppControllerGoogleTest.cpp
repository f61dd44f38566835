// The controller's sign-in and Google synchronization end to end: real HTTP against the fake Google service, the
// loopback redirect, the background pool and the event loop.
#include "controller/AppController.h"
#include "model/CalendarIds.h"
#include "sources/HttpClient.h"
#include "storage/AppStorage.h"
#include "support/AppControllerTestAccess.h"
#include "support/ControllerTestSupport.h"
#include "support/FakeGoogle.h"
#include "support/SignInBrowser.h"
#include "support/TestHttpServer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace tallomir {
namespace {

using test::TCallbackResult;
using TData = nlohmann::ordered_json;

constexpr const char* AdaCalendar = "ada@x.org";
constexpr const char* TeamCalendar = "team#1@group.calendar.google.com";
const QString FeedUrl = QStringLiteral("https://feeds.example/a.ics");

TData Event(const char* AId, const char* ASummary, const char* AStart, const char* AEnd)
{
    const auto LTime = [](const char* AText) {
        return std::string(AText).size() == 10 ? TData{{"date", AText}} : TData{{"dateTime", AText}};
    };
    return {{"id", AId}, {"summary", ASummary}, {"start", LTime(AStart)}, {"end", LTime(AEnd)}};
}

// Three calendars, of which the user unticked one in Google; three events in December 2025 on the two others.
TData GoogleData()
{
    return {
        {"clientId", "123-test.apps.googleusercontent.com"},
        {"clientSecret", "GOCSPX-test-secret"},
        {"user", {{"email", "ada@x.org"}, {"name", "Ada"}}},
        {"accessTokens", {"at-canary-A"}},
        {"refreshTokens", {"rt-canary-R"}},
        {"calendars",
         {{{"id", AdaCalendar},
           {"summary", "Ada"},
           {"backgroundColor", "#9fe1e7"},
           {"foregroundColor", "#000000"},
           {"primary", true},
           {"selected", true},
           {"accessRole", "owner"}},
          {{"id", TeamCalendar}, {"summary", "Team"}, {"backgroundColor", "#f83a22"}, {"selected", true}},
          {{"id", "unticked@x.org"}, {"summary", "Unticked"}, {"selected", false}}}},
        {"events",
         {{AdaCalendar,
           {Event("e1", "Standup", "2025-12-03T09:00:00+01:00", "2025-12-03T09:15:00+01:00"),
            Event("e2", "Holiday", "2025-12-08", "2025-12-09"),
            Event("e-out", "Next year", "2026-06-01T09:00:00+02:00", "2026-06-01T10:00:00+02:00")}},
          {TeamCalendar, {Event("e3", "Review", "2025-12-04T15:00:00+01:00", "2025-12-04T16:00:00+01:00")}},
          {"unticked@x.org", {Event("e4", "Unticked", "2025-12-05T15:00:00+01:00", "2025-12-05T16:00:00+01:00")}}}}};
}

QByteArray Text(const TData& AData)
{
    return QByteArray::fromStdString(AData.dump());
}

class AppControllerGoogle : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(FFake.Port(), 0) << FFake.ErrorOutput().toStdString(); }

    TAppStorage Storage() const { return TAppStorage(QStringLiteral("tallomir")); }

    // A signed-in user with a valid access token, a cache from an earlier run and one ICS subscription.
    void StoreSignedInUser(TDateTime AExpiryUtc = 0)
    {
        TGoogleToken LToken;
        LToken.AccessToken = QStringLiteral("at-canary-A");
        LToken.RefreshToken = QStringLiteral("rt-canary-R");
        LToken.UserEmail = QStringLiteral("ada@x.org");
        LToken.ExpiryUtc = AExpiryUtc;
        Storage().SaveToken(LToken);

        auto LSettings = TAppSettings::Defaults();
        auto LSubscription = std::make_unique<TICSSubscription>();
        LSubscription->Url = FeedUrl;
        LSubscription->DisplayName = QStringLiteral("Feed");
        LSubscription->Color = QStringLiteral("#112233");
        LSettings->ICSSubscriptions.push_back(std::move(LSubscription));
        LSettings->CalendarColors.SetValue(QString::fromUtf8(TeamCalendar), QStringLiteral("#00FF00"));
        Storage().SaveSettings(*LSettings);

        auto LCache = std::make_unique<TSyncCache>();
        auto LOldCalendar = std::make_unique<TGoogleCalendarInfo>();
        LOldCalendar->Id = QStringLiteral("gone@x.org");
        LCache->Calendars.push_back(std::move(LOldCalendar));
        for (const QString& LCalendarId : {QStringLiteral("gone@x.org"), ICSCalendarId(FeedUrl)}) {
            auto LEvent = std::make_unique<TGoogleEventInfo>();
            LEvent->CalendarId = LCalendarId;
            LEvent->Title = QStringLiteral("Old");
            LEvent->StartAt = EncodeDateTime(2025, 12, 2, 10, 0, 0);
            LEvent->EndAt = EncodeDateTime(2025, 12, 2, 11, 0, 0);
            LCache->Events.push_back(std::move(LEvent));
        }
        Storage().SaveCache(*LCache);
    }

    TAppController& Start()
    {
        FController = std::make_unique<TAppController>();
        FController->UpdateOAuthConfig(FController->OAuthConfig().ClientId, FController->OAuthConfig().ClientSecret,
                                       test::FreeLoopbackPort());
        return *FController;
    }

    TCallbackResult Sync()
    {
        TCallbackResult LResult;
        FController->SyncAsync(EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17), LResult.Proc());
        EXPECT_TRUE(LResult.Wait());
        return LResult;
    }

    // Destroys the controller while its task waits: at once, and the completion step never runs.
    void DestroyWhileBusy(const TCallbackResult& AResult)
    {
        QElapsedTimer LTimer;
        LTimer.start();
        FController.reset();
        EXPECT_LT(LTimer.elapsed(), 2000);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(AResult.Calls, 0);
    }

    QStringList LogMessages() const
    {
        QStringList LMessages;
        for (const QString& LLine : FController->LogText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            LMessages.append(LLine.mid(10));
        return LMessages;
    }

    QStringList EventTitles() const
    {
        QStringList LTitles;
        for (const auto& LEvent : FController->Events())
            LTitles.append(LEvent->Title);
        return LTitles;
    }

    test::TControllerHome FHome;
    test::TScopedClock FClock{QDateTime(QDate(2025, 12, 3), QTime(14, 3, 7))};
    test::TFakeGoogle FFake{Text(GoogleData())};
    test::TScopedGoogleEndpoints FEndpoints{FFake.BaseUrl()};
    std::unique_ptr<TAppController> FController;
};

TEST_F(AppControllerGoogle, SuccessfulSync)
{
    StoreSignedInUser();
    TAppController& LController = Start();
    EXPECT_EQ(LController.AuthStatusText(), QStringLiteral("Connected as ada@x.org"));

    TCallbackResult LResult;
    LController.SyncAsync(EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17), LResult.Proc());
    EXPECT_TRUE(LController.SyncInProgress());
    EXPECT_EQ(LController.SyncStatusText(), QStringLiteral("Synchronization in progress..."));
    TCallbackResult LRefused;
    LController.SyncAsync(EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17), LRefused.Proc());
    EXPECT_EQ(LRefused.Calls, 1);
    EXPECT_FALSE(LRefused.Success);
    EXPECT_EQ(LRefused.Message, QStringLiteral("Synchronization already in progress."));
    EXPECT_EQ(LResult.Calls, 0);

    ASSERT_TRUE(LResult.Wait());
    EXPECT_EQ(LResult.Calls, 1);
    EXPECT_TRUE(LResult.Success);
    EXPECT_EQ(LResult.Message, QStringLiteral("Synchronized 3 calendars and 3 events."));
    EXPECT_FALSE(LController.SyncInProgress());

    // The cache's calendars are exactly what Google gave, then the subscription's calendar entry.
    QStringList LCalendarIds;
    for (const auto& LCalendar : LController.Calendars())
        LCalendarIds.append(LCalendar->Id);
    EXPECT_EQ(LCalendarIds, (QStringList{QString::fromUtf8(AdaCalendar), QString::fromUtf8(TeamCalendar),
                                         QStringLiteral("unticked@x.org"), ICSCalendarId(FeedUrl)}));
    const TGoogleCalendarInfo& LEntry = *LController.Calendars().back();
    EXPECT_EQ(LEntry.Summary, QStringLiteral("Feed"));
    EXPECT_EQ(LEntry.BackgroundColor, QStringLiteral("#112233"));
    EXPECT_EQ(LEntry.ForegroundColor, QStringLiteral("#FFFFFF"));
    EXPECT_EQ(LEntry.CalendarType, TCalendarType::ctICS);
    EXPECT_EQ(LEntry.SourceUrl, FeedUrl);
    EXPECT_TRUE(LEntry.Selected);
    // The event of a calendar gone from the account goes; the feed's event stays for the feed's own step.
    EXPECT_EQ(EventTitles(), (QStringList{QStringLiteral("Old"), QStringLiteral("Standup"), QStringLiteral("Holiday"),
                                          QStringLiteral("Review")}));
    // The user's colour wins over Google's.
    EXPECT_EQ(LController.Calendars()[1]->BackgroundColor, QStringLiteral("#00FF00"));
    EXPECT_EQ(LController.Events()[3]->CalendarColor, QStringLiteral("#00FF00"));
    EXPECT_EQ(LController.Events()[1]->CalendarColor, QStringLiteral("#9fe1e7"));

    const auto LStoredCache = Storage().LoadCache();
    EXPECT_DOUBLE_EQ(LStoredCache->LastSyncUtc, EncodeDateTime(2025, 12, 3, 13, 3, 7));
    EXPECT_EQ(LStoredCache->LastSyncMessage, LResult.Message);
    EXPECT_EQ(LStoredCache->Events.size(), 4U);
    EXPECT_TRUE(LStoredCache->LoadedDays.Covers(EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17)));
    EXPECT_EQ(LStoredCache->Calendars.size(), 4U);
    const auto LStoredSettings = Storage().LoadSettings();
    EXPECT_EQ(LStoredSettings->CalendarVisibility.Value(QString::fromUtf8(AdaCalendar)), QStringLiteral("True"));
    EXPECT_EQ(LStoredSettings->CalendarVisibility.Value(QStringLiteral("unticked@x.org")), QStringLiteral("True"));
    EXPECT_EQ(LController.SyncStatusText(), QStringLiteral("Last sync: 03/12/2025 14:03 - Synchronized 3 "
                                                           "calendars and 3 events."));

    const QStringList LExpectedLog = {
        QStringLiteral("Sync: checking token..."),     QStringLiteral("Sync: valid token"),
        QStringLiteral("Sync: fetching calendars..."), QStringLiteral("Sync: found 3 calendars"),
        QStringLiteral("Sync: 2 visible calendars"),   QStringLiteral("Sync: fetching events..."),
        QStringLiteral("Sync: found 3 events")};
    EXPECT_EQ(LogMessages().mid(1), LExpectedLog);
}

// A month far from the first is added to what the cache holds: the days synchronized before keep their events,
// and synchronizing them again replaces them rather than adding them twice.
TEST_F(AppControllerGoogle, ASyncOfOtherDaysKeepsTheDaysSynchronizedBefore)
{
    StoreSignedInUser();
    TAppController& LController = Start();
    ASSERT_TRUE(Sync().Success);
    EXPECT_FALSE(LController.DaysLoaded(EncodeDate(2026, 5, 31), EncodeDate(2026, 7, 11)));
    TCallbackResult LJune;
    LController.SyncAsync(EncodeDate(2026, 5, 31), EncodeDate(2026, 7, 11), LJune.Proc());
    ASSERT_TRUE(LJune.Wait());
    ASSERT_TRUE(LJune.Success);
    EXPECT_TRUE(LController.DaysLoaded(EncodeDate(2026, 5, 31), EncodeDate(2026, 7, 11)));
    EXPECT_TRUE(LController.DaysLoaded(EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17)));
    const auto LSorted = [this] {
        QStringList LTitles = EventTitles();
        LTitles.sort();
        return LTitles;
    };
    EXPECT_EQ(LSorted(), (QStringList{QStringLiteral("Holiday"), QStringLiteral("Next year"), QStringLiteral("Old"),
                                      QStringLiteral("Review"), QStringLiteral("Standup")}));
    // The first synchronization made the calendar unticked in Google visible, so its event comes now.
    ASSERT_TRUE(Sync().Success);
    EXPECT_EQ(LSorted(),
              (QStringList{QStringLiteral("Holiday"), QStringLiteral("Next year"), QStringLiteral("Old"),
                           QStringLiteral("Review"), QStringLiteral("Standup"), QStringLiteral("Unticked")}));
}

TEST_F(AppControllerGoogle, FailedSyncAfterSuccessKeepsTheOldTimeAndShowsTheError)
{
    StoreSignedInUser();
    Start();
    ASSERT_TRUE(Sync().Success);

    TData LData = GoogleData();
    LData["failures"] = {{{"method", "GET"},
                          {"path", "/calendar/v3/calendars/team#1@group.calendar.google.com/events"},
                          {"status", 500},
                          {"body", {{"error", {{"code", 500}, {"message", "Backend Error"}}}}}}};
    test::TFakeGoogle LFailing(Text(LData));
    test::TScopedGoogleEndpoints LEndpoints(LFailing.BaseUrl());
    FClock.Clock().Set(FClock.Clock().CurrentUtc().addSecs(3600));

    const TCallbackResult LResult = Sync();
    EXPECT_FALSE(LResult.Success);
    EXPECT_EQ(LResult.Message, QStringLiteral("Google API error 500: Backend Error"));
    EXPECT_EQ(FController->SyncStatusText(),
              QStringLiteral("Last sync: 03/12/2025 14:03 - Google API error 500: Backend Error"));
    EXPECT_EQ(LogMessages().last(), QStringLiteral("Sync ERROR: Google API error 500: Backend Error"));
    // The events fetched before the failure are thrown away; the cache stays as it was, with the new message.
    EXPECT_EQ(EventTitles(), (QStringList{QStringLiteral("Old"), QStringLiteral("Standup"), QStringLiteral("Holiday"),
                                          QStringLiteral("Review")}));
    const auto LStored = Storage().LoadCache();
    EXPECT_DOUBLE_EQ(LStored->LastSyncUtc, EncodeDateTime(2025, 12, 3, 13, 3, 7));
    EXPECT_EQ(LStored->LastSyncMessage, LResult.Message);
}

// What the popup's foot line is told: the time of the copy and how the latest attempt ended.
TEST_F(AppControllerGoogle, TheFreshnessFactsFollowEachOutcome)
{
    // Expired from the start, so each later sync that finds it expired again asks for a new one.
    StoreSignedInUser(EncodeDateTime(2025, 12, 3, 12, 0, 0));
    TAppController& LController = Start();
    EXPECT_EQ(LController.Freshness().Outcome, TSyncOutcome::None);
    TCallbackResult LRunning;
    LController.SyncAsync(EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17), LRunning.Proc());
    EXPECT_TRUE(LController.Freshness().Updating);
    ASSERT_TRUE(LRunning.Wait());
    ASSERT_TRUE(LRunning.Success);
    TSyncFreshness LFacts = LController.Freshness();
    EXPECT_FALSE(LFacts.Updating);
    EXPECT_EQ(LFacts.Outcome, TSyncOutcome::Succeeded);
    EXPECT_DOUBLE_EQ(LFacts.LastSuccessUtc, EncodeDateTime(2025, 12, 3, 13, 3, 7));

    {
        const test::TScopedGoogleEndpoints LStopped(
            QStringLiteral("http://127.0.0.1:%1").arg(test::FreeLoopbackPort()));
        EXPECT_FALSE(Sync().Success);
        LFacts = LController.Freshness();
        EXPECT_EQ(LFacts.Outcome, TSyncOutcome::Offline);
        EXPECT_DOUBLE_EQ(LFacts.LastSuccessUtc, EncodeDateTime(2025, 12, 3, 13, 3, 7)) << "the copy stays";
    }

    // Google no longer honours the refresh token.
    TData LData = GoogleData();
    LData["failures"] = {
        {{"method", "POST"}, {"path", "/token"}, {"status", 400}, {"body", {{"error", "invalid_grant"}}}}};
    test::TFakeGoogle LRevoked(Text(LData));
    test::TScopedGoogleEndpoints LEndpoints(LRevoked.BaseUrl());
    FClock.Clock().Set(FClock.Clock().CurrentUtc().addDays(2));
    EXPECT_FALSE(Sync().Success);
    EXPECT_EQ(LController.Freshness().Outcome, TSyncOutcome::SignInExpired);

    test::SignOut(LController);
    EXPECT_EQ(LController.Freshness().Outcome, TSyncOutcome::None);
}

TEST_F(AppControllerGoogle, SyncAfterLogoutKeepsTheCachedEvents)
{
    StoreSignedInUser();
    TAppController& LController = Start();
    ASSERT_TRUE(Sync().Success);
    test::SignOut(LController);
    EXPECT_FALSE(LController.IsAuthenticated());
    EXPECT_EQ(LController.AuthStatusText(), QStringLiteral("Google Calendar not connected"));
    // The refresh token revokes the whole grant.
    EXPECT_TRUE(FFake.RequestLog().contains(R"("target":"/revoke","authorization":"","body":"token=rt-canary-R")"));
    EXPECT_TRUE(Storage().LoadToken()->RefreshToken.isEmpty());

    const TCallbackResult LResult = Sync();
    EXPECT_FALSE(LResult.Success);
    EXPECT_EQ(LResult.Message, QStringLiteral("Connect Google Calendar before synchronizing."));
    EXPECT_EQ(LogMessages().last(), QStringLiteral("Sync ERROR: Connect Google Calendar before synchronizing."));
    EXPECT_EQ(EventTitles().size(), 4);
    EXPECT_EQ(Storage().LoadCache()->LastSyncMessage, LResult.Message);
    EXPECT_EQ(LController.AuthStatusText(), QStringLiteral("Google Calendar not connected"));
}

TEST_F(AppControllerGoogle, OfflineSignOutForgetsTheTokenAndLogsThatGoogleWasNotTold)
{
    StoreSignedInUser();
    TAppController& LController = Start();
    const test::TScopedGoogleEndpoints LStopped(QStringLiteral("http://127.0.0.1:%1").arg(test::FreeLoopbackPort()));
    test::SignOut(LController);
    EXPECT_FALSE(LController.IsAuthenticated());
    EXPECT_FALSE(QFileInfo::exists(FHome.AppFolder() + QStringLiteral("/token.dat")));
    EXPECT_TRUE(LogMessages().last().startsWith(
        QStringLiteral("OAuth2: the revocation could not be sent to Google; the local token was deleted anyway: ")))
        << LogMessages().last().toStdString();
}

// The revocation runs in the background: a revoke endpoint that trickles its answer holds neither the window nor
// the user, who is signed out at once and cannot start a second sign-out or a sign-in meanwhile.
TEST_F(AppControllerGoogle, SignOutAgainstATricklingRevokeEndpointLeavesTheWindowFree)
{
    StoreSignedInUser();
    TAppController& LController = Start();
    test::TTestHttpServer LSlow(
        [](const test::TTestHttpRequest&) { return test::TTestHttpAnswer::Trickle(200, QByteArray(20, ' ')); });
    const test::TScopedGoogleEndpoints LEndpoints(LSlow.BaseUrl());
    TCallbackResult LSignedOut;
    LController.LogoutAsync(LSignedOut.Proc());
    EXPECT_FALSE(LController.IsAuthenticated());
    EXPECT_TRUE(LController.LogoutInProgress());
    EXPECT_EQ(LController.AuthStatusText(), QStringLiteral("Signing out\u2026"));
    bool LTurned = false;
    QTimer::singleShot(0, [&] { LTurned = true; });
    ASSERT_TRUE(test::WaitUntil([&] { return LTurned; }));
    EXPECT_EQ(LSignedOut.Calls, 0);

    TCallbackResult LAgain;
    LController.LogoutAsync(LAgain.Proc());
    TCallbackResult LSignIn;
    LController.LoginAsync(LSignIn.Proc());
    EXPECT_EQ(LAgain.Calls, 1);
    EXPECT_FALSE(LAgain.Success);
    EXPECT_EQ(LSignIn.Calls, 1);
    EXPECT_FALSE(LSignIn.Success);

    ASSERT_TRUE(LSignedOut.Wait(30000));
    EXPECT_TRUE(LSignedOut.Success);
    EXPECT_FALSE(LController.LogoutInProgress());
    EXPECT_EQ(LController.AuthStatusText(), QStringLiteral("Google Calendar not connected"));
    EXPECT_FALSE(QFileInfo::exists(FHome.AppFolder() + QStringLiteral("/token.dat")));
    EXPECT_EQ(LSlow.Requests().size(), 1u);
}

TEST_F(AppControllerGoogle, ARepeatedPageTokenFailsTheSyncAndKeepsTheCache)
{
    StoreSignedInUser();
    Start();
    ASSERT_TRUE(Sync().Success);

    // The team calendar's events come after Ada's, which are read whole before the loop shows.
    TData LData = GoogleData();
    LData["failures"] = {
        {{"method", "GET"},
         {"path", "/calendar/v3/calendars/team#1@group.calendar.google.com/events"},
         {"status", 200},
         {"body", {{"items", {Event("e9", "Loop", "2025-12-05", "2025-12-06")}}, {"nextPageToken", "again"}}}}};
    test::TFakeGoogle LLooping(Text(LData));
    test::TScopedGoogleEndpoints LEndpoints(LLooping.BaseUrl());

    const TCallbackResult LResult = Sync();
    EXPECT_FALSE(LResult.Success);
    const QString LMessage =
        QStringLiteral("Google API: a page token came back a second time; the listing was stopped.");
    EXPECT_EQ(LResult.Message, LMessage);
    EXPECT_EQ(LogMessages().last(), QStringLiteral("Sync ERROR: ") + LMessage);
    EXPECT_EQ(LLooping.RequestLog().count("/calendar/v3/calendars/team%231@group.calendar.google.com/events?"), 2);
    // Neither Ada's fresh events nor the loop's page are merged as if the listing were whole.
    EXPECT_EQ(EventTitles(), (QStringList{QStringLiteral("Old"), QStringLiteral("Standup"), QStringLiteral("Holiday"),
                                          QStringLiteral("Review")}));
}

TEST_F(AppControllerGoogle, SyncRefusedWhileAnICSSyncRuns)
{
    StoreSignedInUser();
    TAppController& LController = Start();
    TAppControllerTestAccess(LController).SetICSInProgress(true);
    TCallbackResult LResult;
    LController.SyncAsync(EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17), LResult.Proc());
    EXPECT_EQ(LResult.Calls, 1);
    EXPECT_EQ(LResult.Message, QStringLiteral("Synchronization already in progress."));
    EXPECT_TRUE(FFake.RequestLog().count("calendarList") == 0);
    TAppControllerTestAccess(LController).SetICSInProgress(false);
}

TEST_F(AppControllerGoogle, ExpiredTokenIsRefreshedAndSharedWithTheGui)
{
    StoreSignedInUser(EncodeDateTime(2025, 12, 3, 12, 0, 0));
    TAppController& LController = Start();
    EXPECT_EQ(LController.AuthStatusText(), QStringLiteral("Google session present but needs refresh"));
    ASSERT_TRUE(Sync().Success);
    EXPECT_EQ(LController.AuthStatusText(), QStringLiteral("Connected as ada@x.org"));
    const auto LStored = Storage().LoadToken();
    EXPECT_TRUE(LStored->AccessToken.startsWith(QStringLiteral("ya29.")));
    EXPECT_EQ(LStored->RefreshToken, QStringLiteral("rt-canary-R"));
}

TEST(AppControllerGoogleCalendars, NoCalendarsLeavesOnlyTheICSEntriesAndHiddenOnesStartHidden)
{
    test::TControllerHome LHome;
    test::TScopedClock LClock(QDateTime(QDate(2025, 12, 3), QTime(14, 3, 7)));
    struct TCase {
        TData CalendarList;
        const char* Message;
        QStringList Ids;
    };
    const TCase LCases[] = {
        {TData{{"items", TData::array()}}, "Synchronized 0 calendars and 0 events.", {ICSCalendarId(FeedUrl)}},
        {TData{{"items", {{{"id", "shy@x.org"}, {"hidden", true}, {"selected", true}}, {{"id", "open@x.org"}}}}},
         "Synchronized 2 calendars and 0 events.",
         {QStringLiteral("shy@x.org"), QStringLiteral("open@x.org"), ICSCalendarId(FeedUrl)}},
    };
    for (const TCase& LCase : LCases) {
        TData LData = GoogleData();
        LData["failures"] = {{{"method", "GET"},
                              {"path", "/calendar/v3/users/me/calendarList"},
                              {"status", 200},
                              {"body", LCase.CalendarList}}};
        test::TFakeGoogle LFake(Text(LData));
        test::TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
        TAppStorage LStorage(QStringLiteral("tallomir"));
        TGoogleToken LToken;
        LToken.AccessToken = QStringLiteral("at-canary-A");
        LToken.RefreshToken = QStringLiteral("rt-canary-R");
        LStorage.SaveToken(LToken);
        auto LSettings = TAppSettings::Defaults();
        auto LSubscription = std::make_unique<TICSSubscription>();
        LSubscription->Url = FeedUrl;
        LSettings->ICSSubscriptions.push_back(std::move(LSubscription));
        LStorage.SaveSettings(*LSettings);

        TAppController LController;
        TCallbackResult LResult;
        LController.SyncAsync(EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17), LResult.Proc());
        ASSERT_TRUE(LResult.Wait());
        EXPECT_TRUE(LResult.Success);
        EXPECT_EQ(LResult.Message, QString::fromUtf8(LCase.Message));
        QStringList LIds;
        for (const auto& LCalendar : LController.Calendars())
            LIds.append(LCalendar->Id);
        EXPECT_EQ(LIds, LCase.Ids);
        EXPECT_TRUE(LController.Events().empty());
        const auto LStored = LStorage.LoadSettings();
        if (LIds.size() > 1) {
            EXPECT_EQ(LStored->CalendarVisibility.Value(QStringLiteral("shy@x.org")), QStringLiteral("False"));
            EXPECT_EQ(LStored->CalendarVisibility.Value(QStringLiteral("open@x.org")), QStringLiteral("True"));
        }
    }
}

// One GET over a plain socket, as a browser sends it; the whole answer.
QByteArray RawGet(const QUrl& AUrl)
{
    QTcpSocket LSocket;
    LSocket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(AUrl.port()));
    if (!LSocket.waitForConnected(5000))
        return {};
    const QByteArray LTarget = AUrl.path(QUrl::FullyEncoded).toUtf8() +
                               (AUrl.hasQuery() ? "?" + AUrl.query(QUrl::FullyEncoded).toUtf8() : QByteArray());
    LSocket.write("GET " + LTarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray LAnswer;
    while (LSocket.waitForReadyRead(5000))
        LAnswer += LSocket.readAll();
    return LAnswer + LSocket.readAll();
}

// Plays the browser on a thread of its own: the consent page, then its redirect to the loopback server.
std::thread PlayBrowser(const test::TSignInBrowser& ABrowser)
{
    const QString LUrl = ABrowser.WaitForOpenedUrl();
    return std::thread([LUrl] {
        const QByteArray LConsent = RawGet(QUrl(LUrl));
        const qsizetype LStart = LConsent.indexOf("\r\nLocation: ");
        ASSERT_GE(LStart, 0) << LConsent.toStdString();
        const qsizetype LEnd = LConsent.indexOf("\r\n", LStart + 2);
        EXPECT_FALSE(RawGet(QUrl(QString::fromUtf8(LConsent.mid(LStart + 12, LEnd - LStart - 12)))).isEmpty());
    });
}

TEST_F(AppControllerGoogle, SignInThroughTheLoopbackRedirect)
{
    test::TSignInBrowser LBrowser;
    auto LCache = std::make_unique<TSyncCache>();
    auto LCalendar = std::make_unique<TGoogleCalendarInfo>();
    LCalendar->Id = QStringLiteral("cached@x.org");
    LCache->Calendars.push_back(std::move(LCalendar));
    Storage().SaveCache(*LCache);
    TAppController& LController = Start();

    TCallbackResult LResult;
    LController.LoginAsync(LResult.Proc());
    EXPECT_EQ(LController.AuthStatusText(), QStringLiteral("Google connection in progress..."));
    EXPECT_TRUE(LController.AuthInProgress());
    TCallbackResult LRefused;
    LController.LoginAsync(LRefused.Proc());
    EXPECT_EQ(LRefused.Calls, 1);
    EXPECT_EQ(LRefused.Message, QStringLiteral("Authentication already in progress."));

    std::thread LBrowserThread = PlayBrowser(LBrowser);
    ASSERT_TRUE(LResult.Wait());
    LBrowserThread.join();
    EXPECT_TRUE(LResult.Success) << LResult.Message.toStdString();
    EXPECT_EQ(LResult.Message, QStringLiteral("Authentication completed."));
    EXPECT_FALSE(LController.AuthInProgress());
    EXPECT_EQ(LController.AuthStatusText(), QStringLiteral("Connected as ada@x.org"));
    EXPECT_EQ(LogMessages().mid(1), (QStringList{QStringLiteral("OAuth2: opening browser for authorization..."),
                                                 QStringLiteral("OAuth2: authentication succeeded")}));
    EXPECT_EQ(Storage().LoadSettings()->CalendarVisibility.Value(QStringLiteral("cached@x.org")),
              QStringLiteral("True"));
    EXPECT_TRUE(Storage().LoadToken()->IsAuthenticated());

    // The new token synchronizes.
    EXPECT_TRUE(Sync().Success);
}

TEST(AppControllerGoogleSignIn, RefusedConsentLeavesTheTokenAlone)
{
    test::TControllerHome LHome;
    TData LData = GoogleData();
    LData["consent"] = "deny";
    test::TFakeGoogle LFake(Text(LData));
    test::TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    test::TSignInBrowser LBrowser;
    TAppController LController;
    LController.UpdateOAuthConfig(LController.OAuthConfig().ClientId, LController.OAuthConfig().ClientSecret,
                                  test::FreeLoopbackPort());
    TCallbackResult LResult;
    LController.LoginAsync(LResult.Proc());
    std::thread LBrowserThread = PlayBrowser(LBrowser);
    ASSERT_TRUE(LResult.Wait());
    LBrowserThread.join();
    EXPECT_FALSE(LResult.Success);
    EXPECT_EQ(LResult.Message, QStringLiteral("access_denied"));
    EXPECT_TRUE(LController.LogText().contains(QStringLiteral("  OAuth2 ERROR: access_denied\r\n")));
    EXPECT_FALSE(LController.IsAuthenticated());
    EXPECT_EQ(LController.SyncStatusText(), QStringLiteral("access_denied"));
}

TEST(AppControllerGoogleSignIn, ASignInWaitingForTheBrowserCanBeCancelled)
{
    test::TControllerHome LHome;
    test::TFakeGoogle LFake(Text(GoogleData()));
    test::TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    test::TSignInBrowser LBrowser;
    TAppController LController;
    LController.UpdateOAuthConfig(LController.OAuthConfig().ClientId, LController.OAuthConfig().ClientSecret,
                                  test::FreeLoopbackPort());
    LController.CancelLogin();
    TCallbackResult LResult;
    LController.LoginAsync(LResult.Proc());
    ASSERT_FALSE(LBrowser.WaitForOpenedUrl().isEmpty());
    LController.CancelLogin();
    ASSERT_TRUE(LResult.Wait());
    EXPECT_FALSE(LResult.Success);
    EXPECT_EQ(LResult.Message, QStringLiteral("Sign-in cancelled."));
    EXPECT_FALSE(LController.AuthInProgress());
    EXPECT_FALSE(LController.IsAuthenticated());
    EXPECT_EQ(LController.SyncStatusText(), QStringLiteral("Sign-in cancelled."));
}

TEST_F(AppControllerGoogle, SignInAndSyncSideBySide)
{
    StoreSignedInUser(EncodeDateTime(2025, 12, 3, 12, 0, 0));
    test::TSignInBrowser LBrowser;
    TAppController& LController = Start();
    TCallbackResult LLogin;
    TCallbackResult LSync;
    LController.LoginAsync(LLogin.Proc());
    LController.SyncAsync(EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17), LSync.Proc());
    std::thread LBrowserThread = PlayBrowser(LBrowser);
    ASSERT_TRUE(LLogin.Wait());
    ASSERT_TRUE(LSync.Wait());
    LBrowserThread.join();
    EXPECT_TRUE(LLogin.Success) << LLogin.Message.toStdString();
    EXPECT_TRUE(LSync.Success) << LSync.Message.toStdString();
    EXPECT_EQ(LLogin.Calls, 1);
    EXPECT_EQ(LSync.Calls, 1);
    EXPECT_TRUE(LController.IsAuthenticated());
}

TEST_F(AppControllerGoogle, LogoutWhileASyncRuns)
{
    StoreSignedInUser(EncodeDateTime(2025, 12, 3, 12, 0, 0));
    Start();
    for (int LRound = 0; LRound < 3; ++LRound) {
        TCallbackResult LResult;
        FController->SyncAsync(EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17), LResult.Proc());
        // Reads while the task refreshes the token.
        for (int I = 0; I < 50; ++I)
            FController->AuthStatusText();
        test::SignOut(*FController);
        EXPECT_EQ(FController->AuthStatusText(), QStringLiteral("Google Calendar not connected"));
        ASSERT_TRUE(LResult.Wait());
        EXPECT_EQ(LResult.Calls, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(LResult.Calls, 1);
        EXPECT_FALSE(FController->SyncInProgress());
        // A refresh that finished after the sign-out saved nothing that outlives it.
        EXPECT_TRUE(Storage().LoadToken()->RefreshToken.isEmpty());
        // Signed in again for the next round.
        StoreSignedInUser(EncodeDateTime(2025, 12, 3, 12, 0, 0));
        FController.reset();
        Start();
    }
}

// Canary secrets must never reach the log file, the log in memory, the settings or the cache in the clear.
TEST_F(AppControllerGoogle, SecretsNeverReachTheLogOrTheFiles)
{
    StoreSignedInUser(EncodeDateTime(2025, 12, 3, 12, 0, 0));
    const QString LSecretFeed = QStringLiteral(
        "https://user-canary1:pass-canary2@feeds.example/cal/"
        "private-canary3/basic.ics?key=canary4&x=1#canary5");
    {
        auto LSettings = Storage().LoadSettings();
        auto LSubscription = std::make_unique<TICSSubscription>();
        LSubscription->Url = LSecretFeed;
        LSubscription->DisplayName = QStringLiteral("Secret feed");
        LSettings->ICSSubscriptions.push_back(std::move(LSubscription));
        Storage().SaveSettings(*LSettings);
    }
    TAppController& LController = Start();
    TAppControllerTestAccess LAccess(LController);
    // What the feed download writes through DoLog, success and failure.
    LAccess.DoLog(QStringLiteral("ICS: starting download ") + LSecretFeed);
    LAccess.DoLog(QStringLiteral("ICS Sync ERROR (Secret feed): Error transferring ") + LSecretFeed +
                  QStringLiteral(" - server replied: Forbidden"));
    ASSERT_TRUE(Sync().Success);

    // A failure whose message embeds an address with a secret.
    TData LData = GoogleData();
    LData["accessTokens"].push_back(Storage().LoadToken()->AccessToken.toStdString());
    LData["failures"] = {
        {{"path", "/calendar/v3/users/me/calendarList"},
         {"status", 403},
         {"body", {{"error", {{"code", 403}, {"message", "See https://x.example/help?token=canary6#canary7"}}}}}}};
    test::TFakeGoogle LFailing(Text(LData));
    test::TScopedGoogleEndpoints LEndpoints(LFailing.BaseUrl());
    const TCallbackResult LFailed = Sync();
    EXPECT_FALSE(LFailed.Success);
    EXPECT_EQ(LFailed.Message, QStringLiteral("Google API error 403: See "
                                              "https://x.example/help?token=canary6#canary7"));
    EXPECT_TRUE(
        LController.LogText().contains(QStringLiteral("Sync ERROR: Google API error 403: See "
                                                      "https://x.example/help?token=***#***")));
    test::SignOut(LController);
    LController.FlushLogs();

    const auto LToken = Storage().LoadToken();
    QStringList LTokens = {QStringLiteral("at-canary-A"), QStringLiteral("rt-canary-R"),
                           QStringLiteral("GOCSPX-test-secret")};
    const QByteArray LRequests = FFake.RequestLog();
    const auto LRefreshed = LRequests.indexOf("ya29.");
    ASSERT_GE(LRefreshed, 0);
    LTokens.append(QString::fromUtf8(LRequests.mid(LRefreshed, 5 + 32)));
    const QByteArray LLogFile = FHome.LogFiles();
    const QString LLogText = LController.LogText();
    ASSERT_FALSE(LLogFile.isEmpty());
    for (int I = 1; I <= 7; ++I) {
        const QString LCanary = QStringLiteral("canary%1").arg(I);
        EXPECT_FALSE(LLogFile.contains(LCanary.toUtf8())) << I;
        EXPECT_FALSE(LLogText.contains(LCanary)) << I;
    }
    for (const QString& LSecret : LTokens)
        for (const char* LFile : {"settings.json", "cache.json"}) {
            EXPECT_FALSE(LLogFile.contains(LSecret.toUtf8())) << LSecret.toStdString();
            EXPECT_FALSE(LLogText.contains(LSecret)) << LSecret.toStdString();
            EXPECT_FALSE(FHome.AppFile(LFile).contains(LSecret.toUtf8())) << LFile << " " << LSecret.toStdString();
        }
    EXPECT_FALSE(FHome.AppFile("google_oauth.json").contains("GOCSPX-test-secret"));
}

TEST_F(AppControllerGoogle, DestructionDuringASyncCancelsAndDropsTheCompletion)
{
    StoreSignedInUser();
    // Accepts the request and never answers: a download that would last until its time-out.
    test::TTestHttpServer LServer([](const test::TTestHttpRequest&) { return test::TTestHttpAnswer::Hang(); });
    test::TScopedEnv LApi("TALLOMIR_GOOGLE_CALENDAR_API_BASE", LServer.BaseUrl().toUtf8());
    Start();
    TCallbackResult LResult;
    FController->SyncAsync(EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17), LResult.Proc());
    ASSERT_TRUE(test::WaitUntil([&] { return !LServer.Requests().empty(); }));
    DestroyWhileBusy(LResult);
}

TEST_F(AppControllerGoogle, DestructionDuringASignInDoesNotWaitForTheBrowser)
{
    test::TSignInBrowser LBrowser;
    Start();
    TCallbackResult LResult;
    FController->LoginAsync(LResult.Proc());
    ASSERT_FALSE(LBrowser.WaitForOpenedUrl().isEmpty());
    DestroyWhileBusy(LResult);
    EXPECT_TRUE(Storage().LoadToken()->RefreshToken.isEmpty());
}

}  // namespace
}  // namespace tallomir

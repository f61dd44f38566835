#include "controller/AppController.h"
#include "storage/AppStorage.h"
#include "support/AppControllerTestAccess.h"
#include "support/ControllerTestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace tallomir {
namespace {

using test::TControllerHome;

const QString StartLine = QStringLiteral("Tallomir started. Authentication status: ");

class AppControllerLifecycle : public ::testing::Test {
protected:
    // The stored files the next controller starts from.
    TAppStorage Storage() const { return TAppStorage(QStringLiteral("tallomir")); }
    TAppController& Start()
    {
        FController = std::make_unique<TAppController>();
        return *FController;
    }
    QStringList LogLines() const { return FController->LogText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }

    TControllerHome FHome;
    test::TScopedClock FClock{QDateTime(QDate(2025, 12, 3), QTime(14, 3, 7))};
    std::unique_ptr<TAppController> FController;
};

TEST_F(AppControllerLifecycle, FreshInstallationWithBuildClient)
{
    TAppController& LController = Start();
    const QString LLine = QStringLiteral("14:03:07  ") + StartLine + QStringLiteral("Google Calendar not connected");
    EXPECT_EQ(LController.LogText(), LLine + QStringLiteral("\r\n"));
    EXPECT_TRUE(FHome.LogFiles().contains((StartLine + QStringLiteral("Google Calendar not connected\r\n")).toUtf8()));
    EXPECT_TRUE(QFileInfo::exists(FHome.LogFolder() + QStringLiteral("/tallomir_2025_12_03.log")));

    // The build's client is written back at once; the settings only with their next change.
    const auto LStored = Storage().LoadOAuthConfig();
    EXPECT_EQ(LStored->ClientId, QStringLiteral("123-test.apps.googleusercontent.com"));
    EXPECT_EQ(LStored->ClientSecret, QStringLiteral("GOCSPX-test-secret"));
    EXPECT_EQ(LStored->RedirectPort, TGoogleOAuthConfig::DefaultRedirectPort);
    EXPECT_DOUBLE_EQ(LController.Settings().LastSelectedDate, EncodeDate(2025, 12, 3));
    EXPECT_TRUE(FHome.AppFile("settings.json").isEmpty());
    EXPECT_EQ(LController.SyncStatusText(), QStringLiteral("No synchronization has been run"));
}

TEST_F(AppControllerLifecycle, BuildClientReplacesStoredClientButKeepsPort)
{
    TGoogleOAuthConfig LConfig;
    LConfig.ClientId = QStringLiteral("mine.apps.googleusercontent.com");
    LConfig.ClientSecret = QStringLiteral("my-secret");
    LConfig.RedirectPort = 50000;
    Storage().SaveOAuthConfig(LConfig);

    TAppController& LController = Start();
    EXPECT_EQ(LController.OAuthConfig().ClientId, QStringLiteral("123-test.apps.googleusercontent.com"));
    EXPECT_EQ(LController.OAuthConfig().ClientSecret, QStringLiteral("GOCSPX-test-secret"));
    EXPECT_EQ(LController.OAuthConfig().RedirectPort, 50000);

    // Set through the settings window, then replaced again by the next start; the port stays.
    LController.UpdateOAuthConfig(QStringLiteral("  other-id \t"), QStringLiteral(" other-secret "), 51000);
    EXPECT_EQ(Storage().LoadOAuthConfig()->ClientId, QStringLiteral("other-id"));
    FController.reset();
    Start();
    EXPECT_EQ(FController->OAuthConfig().ClientId, QStringLiteral("123-test.apps.googleusercontent.com"));
    EXPECT_EQ(Storage().LoadOAuthConfig()->RedirectPort, 51000);
}

TEST(AppControllerLifecycleNoBuildClient, KeepsTheUsersOwnClient)
{
    TControllerHome LHome("", "");
    {
        TGoogleOAuthConfig LConfig;
        LConfig.ClientId = QStringLiteral("mine.apps.googleusercontent.com");
        LConfig.ClientSecret = QStringLiteral("my-secret");
        TAppStorage(QStringLiteral("tallomir")).SaveOAuthConfig(LConfig);
    }
    TAppController LController;
    EXPECT_EQ(LController.OAuthConfig().ClientId, QStringLiteral("mine.apps.googleusercontent.com"));
    EXPECT_EQ(LController.OAuthConfig().ClientSecret, QStringLiteral("my-secret"));
    EXPECT_TRUE(LController.LogText().contains(StartLine + QStringLiteral("Google Calendar not connected")));
}

TEST(AppControllerLifecycleNoBuildClient, WithoutAnyClientAsksForOne)
{
    TControllerHome LHome("", "");
    TAppController LController;
    EXPECT_TRUE(LController.LogText().contains(
        StartLine + QStringLiteral("Configure the desktop OAuth Client ID to connect Google Calendar")));
    test::TCallbackResult LResult;
    LController.SyncAsync(EncodeDate(2025, 12, 1), EncodeDate(2025, 12, 31), LResult.Proc());
    EXPECT_EQ(LResult.Calls, 1);
    EXPECT_FALSE(LResult.Success);
    EXPECT_EQ(LResult.Message, QStringLiteral("Configure the OAuth Client ID in settings."));
    EXPECT_FALSE(LController.SyncInProgress());
}

TEST_F(AppControllerLifecycle, UpdateOAuthConfigClampsThePort)
{
    TAppController& LController = Start();
    const std::pair<int, int> LCases[] = {{80, 1024},     {1023, 1024},   {1024, 1024},   {53682, 53682},
                                          {65535, 65535}, {65536, 65535}, {70000, 65535}, {-5, 1024}};
    for (const auto& [LPort, LExpected] : LCases) {
        LController.UpdateOAuthConfig(QStringLiteral(" id "), QStringLiteral("\tsecret\n"), LPort);
        const auto LStored = Storage().LoadOAuthConfig();
        EXPECT_EQ(LStored->RedirectPort, LExpected) << LPort;
        EXPECT_EQ(LStored->ClientId, QStringLiteral("id"));
        EXPECT_EQ(LStored->ClientSecret, QStringLiteral("secret"));
    }
}

TEST_F(AppControllerLifecycle, PersistWindowStateAndStartupEntry)
{
    TAppController& LController = Start();
    const QString LEntry = FHome.Path() + QStringLiteral("/.config/autostart/tallomir.desktop");
    EXPECT_FALSE(QFileInfo::exists(LEntry));
    LController.Settings().StartWithWindows = true;
    LController.PersistWindowState(10.5F, 20, 300, 400.25F);
    const auto LSettings = Storage().LoadSettings();
    EXPECT_FLOAT_EQ(LSettings->WindowLeft, 10.5F);
    EXPECT_FLOAT_EQ(LSettings->WindowTop, 20);
    EXPECT_FLOAT_EQ(LSettings->WindowWidth, 300);
    EXPECT_FLOAT_EQ(LSettings->WindowHeight, 400.25F);
    EXPECT_TRUE(LSettings->HasSavedWindowBounds);
    EXPECT_TRUE(QFileInfo::exists(LEntry));

    LController.Settings().StartWithWindows = false;
    LController.SaveSettings();
    EXPECT_FALSE(QFileInfo::exists(LEntry));
}

TEST_F(AppControllerLifecycle, StartupEntryFollowsTheStoredSetting)
{
    auto LSettings = TAppSettings::Defaults();
    LSettings->StartWithWindows = true;
    Storage().SaveSettings(*LSettings);
    Start();
    EXPECT_TRUE(QFileInfo::exists(FHome.Path() + QStringLiteral("/.config/autostart/tallomir.desktop")));
}

TEST_F(AppControllerLifecycle, AuthStatusText)
{
    struct TCase {
        const char* Refresh;
        const char* Access;
        QDateTime ExpiryUtc;
        const char* Expected;
    };
    const QDateTime LNow = FClock.Clock().CurrentUtc();
    const TCase LCases[] = {
        {"", "", {}, "Google Calendar not connected"},
        {"r", "a", LNow.addSecs(3600), "Connected as ada@x.org"},
        {"r", "a", LNow.addSecs(61), "Connected as ada@x.org"},
        {"r", "a", LNow.addSecs(60), "Google session present but needs refresh"},
        {"r", "", LNow.addSecs(3600), "Google session present but needs refresh"},
        {"r", "a", {}, "Connected as ada@x.org"},
    };
    for (const TCase& LCase : LCases) {
        TGoogleToken LToken;
        LToken.RefreshToken = QString::fromUtf8(LCase.Refresh);
        LToken.AccessToken = QString::fromUtf8(LCase.Access);
        LToken.UserName = QStringLiteral("Ada Lovelace");
        LToken.UserEmail = QStringLiteral("ada@x.org");
        LToken.ExpiryUtc = LCase.ExpiryUtc.isValid() ? FromQDateTimeWallClock(LCase.ExpiryUtc.toUTC()) : 0;
        Storage().SaveToken(LToken);
        FController.reset();
        EXPECT_EQ(Start().AuthStatusText(), QString::fromUtf8(LCase.Expected)) << LCase.Refresh << LCase.Access;
    }
}

TEST_F(AppControllerLifecycle, SyncStatusText)
{
    TAppController& LController = Start();
    TAppControllerTestAccess LAccess(LController);
    test::SignOut(LController);
    EXPECT_EQ(LController.SyncStatusText(), QStringLiteral("Google account disconnected."));
    LAccess.SetICSInProgress(true);
    EXPECT_EQ(LController.SyncStatusText(), QStringLiteral("Synchronization in progress..."));
    LAccess.SetICSInProgress(false);

    // 13:45 UTC is 14:45 in Rome in winter.
    auto LCache = std::make_unique<TSyncCache>();
    LCache->LastSyncUtc = EncodeDateTime(2025, 12, 2, 13, 45, 30);
    Storage().SaveCache(*LCache);
    FController.reset();
    EXPECT_EQ(Start().SyncStatusText(), QStringLiteral("Last sync: 02/12/2025 14:45"));
    LCache->LastSyncMessage = QStringLiteral("Google API error 500: boom");
    Storage().SaveCache(*LCache);
    FController.reset();
    EXPECT_EQ(Start().SyncStatusText(), QStringLiteral("Last sync: 02/12/2025 14:45 - Google API error 500: boom"));
}

TEST_F(AppControllerLifecycle, ComputeSyncRangeForMonth)
{
    struct TCase {
        int FirstDayOfWeek;
        int EventListDays;
        TDate Month;
        TDate From;
        TDate To;
    };
    const TCase LCases[] = {
        {1, 5, EncodeDate(2025, 12, 17), EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17)},
        {2, 14, EncodeDateTime(2025, 12, 31, 23, 0, 0), EncodeDate(2025, 12, 1), EncodeDate(2026, 1, 25)},
        {1, 1, EncodeDate(2025, 12, 1), EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17)},
        {1, 7, EncodeDate(2025, 12, 1), EncodeDate(2025, 11, 30), EncodeDate(2026, 1, 17)},
        // March 2026 begins on a Sunday.
        {1, 7, EncodeDate(2026, 3, 9), EncodeDate(2026, 3, 1), EncodeDate(2026, 4, 18)},
        {2, 7, EncodeDate(2026, 3, 9), EncodeDate(2026, 2, 23), EncodeDate(2026, 4, 12)},
    };
    TAppController& LController = Start();
    for (const TCase& LCase : LCases) {
        LController.Settings().FirstDayOfWeek = LCase.FirstDayOfWeek;
        LController.Settings().EventListDays = LCase.EventListDays;
        TDate LFrom = 0;
        TDate LTo = 0;
        LController.ComputeSyncRangeForMonth(LCase.Month, LFrom, LTo);
        EXPECT_DOUBLE_EQ(LFrom, LCase.From) << LCase.FirstDayOfWeek << " " << LCase.EventListDays;
        EXPECT_DOUBLE_EQ(LTo, LCase.To) << LCase.FirstDayOfWeek << " " << LCase.EventListDays;
    }
}

TEST_F(AppControllerLifecycle, LogEntriesAreRedactedEverywhere)
{
    TAppController& LController = Start();
    QStringList LShown;
    LController.SetOnLog([&](const QString& ALine) { LShown.append(ALine); });
    TAppControllerTestAccess(LController)
        .DoLog(
            QStringLiteral("ICS: starting download https://bob:pw-canary@x.org/private-cal-canary/a.ics?k=q-canary"));
    const QString LRedacted = QStringLiteral("ICS: starting download https://***:***@x.org/private-***/a.ics?k=***");
    // On the GUI thread the window hears of the entry before DoLog returns.
    EXPECT_EQ(LShown, QStringList{QStringLiteral("14:03:07  ") + LRedacted});
    EXPECT_TRUE(LController.LogText().endsWith(QStringLiteral("14:03:07  ") + LRedacted + QStringLiteral("\r\n")));
    LController.FlushLogs();
    const QByteArray LFile = FHome.LogFiles();
    EXPECT_TRUE(LFile.contains(LRedacted.toUtf8()));
    EXPECT_FALSE(LFile.contains("canary"));
}

TEST_F(AppControllerLifecycle, OnLogFromAnotherThreadRunsOnTheGuiThread)
{
    TAppController& LController = Start();
    QStringList LShown;
    bool LOnGuiThread = true;
    QThread* const LGui = QThread::currentThread();
    LController.SetOnLog([&](const QString& ALine) {
        LOnGuiThread = LOnGuiThread && QThread::currentThread() == LGui;
        LShown.append(ALine);
    });
    std::thread([&] { TAppControllerTestAccess(LController).DoLog(QStringLiteral("from a task")); }).join();
    EXPECT_TRUE(LShown.isEmpty());
    EXPECT_TRUE(test::WaitUntil([&] { return !LShown.isEmpty(); }));
    EXPECT_EQ(LShown, QStringList{QStringLiteral("14:03:07  from a task")});
    EXPECT_TRUE(LOnGuiThread);

    // Cleared before the step runs: the step finds no procedure and does nothing.
    std::thread([&] { TAppControllerTestAccess(LController).DoLog(QStringLiteral("late")); }).join();
    LController.SetOnLog(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(LShown.size(), 1);
    EXPECT_TRUE(LController.LogText().contains(QStringLiteral("late")));
}

TEST_F(AppControllerLifecycle, EightThreadsLoseOrCutNoLine)
{
    constexpr int Threads = 8;
    constexpr int LinesPerThread = 500;
    TAppController& LController = Start();
    std::vector<std::thread> LWorkers;
    for (int LThread = 0; LThread < Threads; ++LThread)
        LWorkers.emplace_back([&, LThread] {
            for (int LLine = 0; LLine < LinesPerThread; ++LLine)
                TAppControllerTestAccess(LController)
                    .DoLog(QStringLiteral("worker %1 line %2 %3").arg(LThread).arg(LLine).arg(QString(40, u'x')));
        });
    for (auto& LWorker : LWorkers)
        LWorker.join();
    LController.FlushLogs();

    const QRegularExpression LShape(QStringLiteral("^14:03:07  worker (\\d) line (\\d+) x{40}$"));
    const QRegularExpression LFileShape(QStringLiteral("^.* worker (\\d) line (\\d+) x{40}$"));
    const auto LCheck = [&](const QStringList& ALines, const QRegularExpression& AShape) {
        std::vector<int> LNext(Threads, 0);
        int LMatched = 0;
        for (const QString& LLine : ALines) {
            const auto LMatch = AShape.match(LLine);
            if (!LMatch.hasMatch())
                continue;
            // Each thread's lines keep their order.
            const int LThread = LMatch.captured(1).toInt();
            EXPECT_EQ(LMatch.captured(2).toInt(), LNext[LThread]++) << LLine.toStdString();
            ++LMatched;
        }
        EXPECT_EQ(LMatched, Threads * LinesPerThread);
    };
    const QStringList LLines = LogLines();
    EXPECT_EQ(LLines.size(), Threads * LinesPerThread + 1);
    LCheck(LLines, LShape);
    const QStringList LFileLines =
        QString::fromUtf8(FHome.LogFiles()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(LFileLines.size(), Threads * LinesPerThread + 1);
    LCheck(LFileLines, LFileShape);
}

}  // namespace
}  // namespace tallomir

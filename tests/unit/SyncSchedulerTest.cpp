#include "controller/SyncScheduler.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// A scheduler whose steps are written down, on a clock the test moves; the test fires the timers itself.
class SyncSchedulerTest : public ::testing::Test {
protected:
    SyncSchedulerTest()
    {
        TSyncScheduler::TActions LActions;
        LActions.Sync = [this] { FSteps << QStringLiteral("sync"); };
        LActions.SyncInProgress = [this] { return FSyncRunning; };
        LActions.Recover = [this] { FSteps << QStringLiteral("recover"); };
        LActions.TrayIconAvailable = [this] { return FIconThere; };
        LActions.AddTrayIconAgain = [this] { FSteps << QStringLiteral("icon"); };
        FScheduler = std::make_unique<TSyncScheduler>([this] { return FTick; }, std::move(LActions));
        FScheduler->Start(15);
    }

    quint64 FTick = 1000000;
    bool FSyncRunning = false;
    bool FIconThere = true;
    QStringList FSteps;
    std::unique_ptr<TSyncScheduler> FScheduler;
};

TEST_F(SyncSchedulerTest, AWakeWaitsFortyFiveSecondsAndASecondWakeRestartsTheWait)
{
    FScheduler->SystemWake();
    EXPECT_FALSE(FScheduler->SyncTimer().isActive());
    FTick += 30000;
    FScheduler->SystemWake();
    const QTimer& LWake = FScheduler->WakeTimer();
    EXPECT_TRUE(LWake.isActive());
    EXPECT_TRUE(LWake.isSingleShot());
    // A coarse timer may fire up to 5 % early, before the 45 s are over.
    EXPECT_EQ(LWake.timerType(), Qt::PreciseTimer);
    // Restarted at 30 s for 45 s: the one synchronization comes at 75 s.
    EXPECT_GT(LWake.remainingTime(), 44000);
    EXPECT_EQ(FSteps, QStringList({"recover", "recover"}));

    // The regular period stays quiet for 60 s after the last wake.
    FTick += 20000;
    FScheduler->SyncTimerFired();
    EXPECT_EQ(FSteps.count(QStringLiteral("sync")), 0);

    FTick += 25000;
    FScheduler->WakeTimerFired();
    EXPECT_EQ(FSteps, QStringList({"recover", "recover", "recover", "sync"}));
    EXPECT_FALSE(LWake.isActive());
    EXPECT_TRUE(FScheduler->SyncTimer().isActive());
    FTick += 60000;
    FScheduler->SyncTimerFired();
    EXPECT_EQ(FSteps.count(QStringLiteral("sync")), 2);
}

TEST_F(SyncSchedulerTest, NothingStartsWhileASynchronizationRuns)
{
    FSyncRunning = true;
    FScheduler->SyncTimerFired();
    FScheduler->SystemWake();
    FTick += TSyncScheduler::WakeSyncMs;
    FScheduler->WakeTimerFired();
    EXPECT_EQ(FSteps, QStringList({"recover", "recover"}));
}

TEST_F(SyncSchedulerTest, ThePeriodIsTheSettingWithAFiveMinuteFloor)
{
    const std::pair<int, int> LCases[] = {{0, 5}, {4, 5}, {5, 5}, {60, 60}, {1440, 1440}};
    for (const auto& [LSetting, LMinutes] : LCases) {
        SCOPED_TRACE(LSetting);
        FScheduler->SetAutoSyncMinutes(LSetting);
        EXPECT_EQ(FScheduler->SyncTimer().interval(), LMinutes * 60000);
    }
}

// The tray host may lose the icon (it restarted, or the panel was rebuilt); three checks in a row without it ask
// for it again, and a check that finds it starts the count afresh, as a wake does.
TEST_F(SyncSchedulerTest, TheWatchdogAsksForTheIconAfterThreeMissesInARow)
{
    FIconThere = false;
    FScheduler->WatchdogFired();
    FScheduler->WatchdogFired();
    FIconThere = true;
    FScheduler->WatchdogFired();
    FIconThere = false;
    FScheduler->WatchdogFired();
    FScheduler->WatchdogFired();
    FScheduler->SystemWake();
    FScheduler->WatchdogFired();
    FScheduler->WatchdogFired();
    EXPECT_EQ(FSteps, QStringList({"recover"}));
    FScheduler->WatchdogFired();
    EXPECT_EQ(FSteps, QStringList({"recover", "icon"}));
    FScheduler->WatchdogFired();
    FScheduler->WatchdogFired();
    EXPECT_EQ(FSteps.count(QStringLiteral("icon")), 1);
}

TEST_F(SyncSchedulerTest, AfterStopNothingStarts)
{
    FScheduler->Stop();
    EXPECT_FALSE(FScheduler->SyncTimer().isActive());
    FIconThere = false;
    for (int LRound = 0; LRound < 3; ++LRound) {
        FScheduler->SyncTimerFired();
        FScheduler->SystemWake();
        FScheduler->WakeTimerFired();
        FScheduler->WatchdogFired();
    }
    EXPECT_TRUE(FSteps.isEmpty());
    EXPECT_FALSE(FScheduler->WakeTimer().isActive());
}

}  // namespace
}  // namespace tallomir

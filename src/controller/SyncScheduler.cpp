/*
 * Starts synchronizations through three timers. FSyncTimer repeats at the user's period;
 * SystemWake stops it, recovers at once and starts FWakeTimer, whose expiry restarts the period,
 * recovers again and syncs. FLastWakeTick, read against the tick source, keeps the period quiet
 * for WakeQuietMs after a wake. FWatchdogTimer counts checks that found no tray icon. Once Stop
 * sets FStopped, every handler returns without acting.
 */
#include "controller/SyncScheduler.h"

#include <algorithm>

namespace tallomir {

TSyncScheduler::TSyncScheduler(TTickSource ATickSource, TActions AActions, QObject* AParent)
    : QObject(AParent), FTickSource(std::move(ATickSource)), FActions(std::move(AActions))
{
    connect(&FSyncTimer, &QTimer::timeout, this, &TSyncScheduler::SyncTimerFired);
    FWakeTimer.setSingleShot(true);
    // Not a coarse timer, which may fire up to 5 % before the 45 s are over.
    FWakeTimer.setTimerType(Qt::PreciseTimer);
    FWakeTimer.setInterval(WakeSyncMs);
    connect(&FWakeTimer, &QTimer::timeout, this, &TSyncScheduler::WakeTimerFired);
    FWatchdogTimer.setInterval(TrayWatchdogMs);
    connect(&FWatchdogTimer, &QTimer::timeout, this, &TSyncScheduler::WatchdogFired);
}

int TSyncScheduler::SyncIntervalMs(int AAutoSyncMinutes)
{
    // Example: 2 minutes are raised to 5 and give 300000 ms; zero or negative values give the
    // same.
    return std::max(AAutoSyncMinutes, MinimumSyncMinutes) * 60000;
}

void TSyncScheduler::Start(int AAutoSyncMinutes)
{
    FSyncTimer.setInterval(SyncIntervalMs(AAutoSyncMinutes));
    FSyncTimer.start();
    FWatchdogTimer.start();
}

void TSyncScheduler::SetAutoSyncMinutes(int AAutoSyncMinutes)
{
    // Only changes the interval; a timer not yet started still needs Start.
    FSyncTimer.setInterval(SyncIntervalMs(AAutoSyncMinutes));
}

void TSyncScheduler::Stop()
{
    FStopped = true;
    FSyncTimer.stop();
    FWakeTimer.stop();
    FWatchdogTimer.stop();
}

bool TSyncScheduler::RecentlyWoken() const
{
    // A tick of 0 means no wake yet. Example: a wake at tick 1000 and a period firing at 50000
    // give 49000 < 60000, so that sync is skipped.
    return FLastWakeTick != 0 && FTickSource() - FLastWakeTick < WakeQuietMs;
}

void TSyncScheduler::SyncTimerFired()
{
    if (FStopped || RecentlyWoken() || FActions.SyncInProgress())
        return;
    FActions.Sync();
}

void TSyncScheduler::SystemWake()
{
    if (FStopped)
        return;
    FLastWakeTick = FTickSource();
    FWatchdogMisses = 0;
    FSyncTimer.stop();
    FActions.Recover();
    // Restarts a wait already running, so each new wake pushes the sync 45 s past itself.
    FWakeTimer.start(WakeSyncMs);
}

void TSyncScheduler::WakeTimerFired()
{
    FWakeTimer.stop();
    if (FStopped)
        return;
    FSyncTimer.start();
    FActions.Recover();
    if (!FActions.SyncInProgress())
        FActions.Sync();
}

void TSyncScheduler::WatchdogFired()
{
    if (FStopped)
        return;
    if (FActions.TrayIconAvailable()) {
        FWatchdogMisses = 0;
        return;
    }
    // Three 10 s checks in a row without an icon ask for it again; the count then starts over.
    if (++FWatchdogMisses >= TrayWatchdogMissLimit) {
        FWatchdogMisses = 0;
        FActions.AddTrayIconAgain();
    }
}

}  // namespace tallomir

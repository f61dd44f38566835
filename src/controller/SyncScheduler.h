#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace tallomir {

// Milliseconds since the system started; the wake rules measure with it. Tests replace it.
using TTickSource = std::function<quint64()>;

// When synchronizations start by themselves: every AutoSyncMinutes (at least MinimumSyncMinutes); 45 s after a
// wake, a wait each new wake starts again, with the regular period quiet for 60 s after the last wake; and the
// tray watchdog, which asks for the icon again after three checks in a row found none. Widget-free: the window
// says what each step does. GUI thread only.
class TSyncScheduler : public QObject {
public:
    static constexpr int MinimumSyncMinutes = 5;
    static constexpr int WakeSyncMs = 45000;
    static constexpr quint64 WakeQuietMs = 60000;
    static constexpr int TrayWatchdogMs = 10000;
    static constexpr int TrayWatchdogMissLimit = 3;

    struct TActions {
        // Starts a synchronization of what the window shows.
        std::function<void()> Sync;
        std::function<bool()> SyncInProgress;
        // What a wake asks for at once and again when its wait is over: network clients renewed, the token
        // reloaded, the list drawn again.
        std::function<void()> Recover;
        std::function<bool()> TrayIconAvailable;
        std::function<void()> AddTrayIconAgain;
    };

    TSyncScheduler(TTickSource ATickSource, TActions AActions, QObject* AParent = nullptr);

    // Starts the regular period and the watchdog.
    void Start(int AAutoSyncMinutes);
    void SetAutoSyncMinutes(int AAutoSyncMinutes);
    // For good: at the end of the program nothing starts any more.
    void Stop();

    // What each timer does when it fires; a test may fire them itself.
    void SyncTimerFired();
    void WakeTimerFired();
    void WatchdogFired();
    // The system has resumed.
    void SystemWake();

    const QTimer& SyncTimer() const { return FSyncTimer; }
    const QTimer& WakeTimer() const { return FWakeTimer; }
    static int SyncIntervalMs(int AAutoSyncMinutes);

private:
    bool RecentlyWoken() const;

    TTickSource FTickSource;
    TActions FActions;
    QTimer FSyncTimer;
    QTimer FWakeTimer;
    QTimer FWatchdogTimer;
    quint64 FLastWakeTick = 0;
    int FWatchdogMisses = 0;
    bool FStopped = false;
};

}  // namespace tallomir

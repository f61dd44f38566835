#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QTimer>

#include <memory>

namespace tallomir {

// The two clocks whose difference grows only while the machine sleeps: the boot-time clock runs on through
// suspend and hibernation, the monotonic clock stops. Tests replace them.
class TSleepClocks {
public:
    virtual ~TSleepClocks() = default;
    virtual qint64 BootTimeMs() const;
    virtual qint64 MonotonicMs() const;
};

// Raises Resumed once for every resume of the machine from sleep or hibernation. Two sources, because either
// may be missing: logind's PrepareForSleep(false) on the system bus (only from the bus name's real owner), and
// a poll that sees the boot-time clock jump ahead of the monotonic one. The poll wakes the program every
// PollIntervalMs, so it runs only while logind's name has no owner on the bus (or there is no bus); it starts
// and stops as logind comes and goes. A resume that both report counts once. Lives on the GUI thread.
class TResumeDetector : public QObject {
    Q_OBJECT

public:
    static constexpr int PollIntervalMs = 2000;
    // Smaller sleeps go unnoticed by the clock poll; the clocks never drift apart while awake.
    static constexpr qint64 JumpThresholdMs = 2000;
    // A second report within this much awake time is the same resume seen by the other source.
    static constexpr qint64 SameResumeWindowMs = 15000;

    // The system bus (DBUS_SYSTEM_BUS_ADDRESS when set), connected in the next turn of the event loop, and the
    // system clocks.
    explicit TResumeDetector(QObject* AParent = nullptr);
    TResumeDetector(std::shared_ptr<const TSleepClocks> AClocks, const QDBusConnection& ABus,
                    QObject* AParent = nullptr);

    // Whether the logind signal is subscribed (there is a system bus).
    bool ListensToLogind() const { return FListensToLogind; }
    // Whether the clock poll runs now.
    bool Polls() const { return FPoll.isActive(); }
    // Compares the clocks now, as the poll does.
    void CheckClocks();

Q_SIGNALS:
    void Resumed();

private Q_SLOTS:
    void PrepareForSleep(bool AStarting);

private:
    qint64 SleptMs() const;
    void StartPoll();
    void Listen(const QDBusConnection& ABus);
    void ReportResume();
    void LogindPresent(bool APresent);

    std::shared_ptr<const TSleepClocks> FClocks;
    QTimer FPoll;
    QDBusServiceWatcher FLogindWatcher;
    qint64 FSleptMs = 0;
    qint64 FLastReportMonotonicMs = 0;
    bool FReported = false;
    bool FListensToLogind = false;
};

}  // namespace tallomir

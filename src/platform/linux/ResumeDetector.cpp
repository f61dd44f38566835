#include "platform/ResumeDetector.h"

#include <ctime>

namespace tallomir {

namespace {

qint64 ReadClockMs(clockid_t AClock)
{
    timespec LTime{};
    clock_gettime(AClock, &LTime);
    return static_cast<qint64>(LTime.tv_sec) * 1000 + LTime.tv_nsec / 1000000;
}

const QString LogindService = QStringLiteral("org.freedesktop.login1");

}  // namespace

qint64 TSleepClocks::BootTimeMs() const
{
    return ReadClockMs(CLOCK_BOOTTIME);
}

qint64 TSleepClocks::MonotonicMs() const
{
    return ReadClockMs(CLOCK_MONOTONIC);
}

TResumeDetector::TResumeDetector(QObject* AParent)
    : TResumeDetector(std::make_shared<TSleepClocks>(), QDBusConnection::systemBus(), AParent)
{
}

TResumeDetector::TResumeDetector(std::shared_ptr<const TSleepClocks> AClocks, const QDBusConnection& ABus,
                                 QObject* AParent)
    : QObject(AParent), FClocks(std::move(AClocks))
{
    FSleptMs = SleptMs();
    // Naming the service makes Qt accept the signal only from the current owner of logind's name, so another
    // client of the bus cannot fake a resume.
    if (ABus.isConnected())
        FListensToLogind = QDBusConnection(ABus).connect(
            LogindService, QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
            QStringLiteral("PrepareForSleep"), this, SLOT(PrepareForSleep(bool)));
    FPoll.setInterval(PollIntervalMs);
    connect(&FPoll, &QTimer::timeout, this, &TResumeDetector::CheckClocks);
    FPoll.start();
}

qint64 TResumeDetector::SleptMs() const
{
    return FClocks->BootTimeMs() - FClocks->MonotonicMs();
}

void TResumeDetector::CheckClocks()
{
    if (SleptMs() - FSleptMs >= JumpThresholdMs)
        ReportResume();
}

void TResumeDetector::PrepareForSleep(bool AStarting)
{
    if (!AStarting)
        ReportResume();
}

void TResumeDetector::ReportResume()
{
    // The sleep just ended is in the clocks already: later polls measure from here.
    FSleptMs = SleptMs();
    const qint64 LNow = FClocks->MonotonicMs();
    const bool LSameResume = FReported && LNow - FLastReportMonotonicMs < SameResumeWindowMs;
    FReported = true;
    FLastReportMonotonicMs = LNow;
    if (!LSameResume)
        Q_EMIT Resumed();
}

}  // namespace tallomir

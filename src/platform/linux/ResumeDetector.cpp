#include "platform/ResumeDetector.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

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

TResumeDetector::TResumeDetector(QObject* AParent) : QObject(AParent), FClocks(std::make_shared<TSleepClocks>())
{
    StartPoll();
    // Connecting to the system bus takes a round trip or two; the program's start does not wait for it.
    QTimer::singleShot(0, this, [this] { Listen(QDBusConnection::systemBus()); });
}

TResumeDetector::TResumeDetector(std::shared_ptr<const TSleepClocks> AClocks, const QDBusConnection& ABus,
                                 QObject* AParent)
    : QObject(AParent), FClocks(std::move(AClocks))
{
    StartPoll();
    Listen(ABus);
}

void TResumeDetector::StartPoll()
{
    FSleptMs = SleptMs();
    FPoll.setInterval(PollIntervalMs);
    connect(&FPoll, &QTimer::timeout, this, &TResumeDetector::CheckClocks);
    // Until the bus has said whether logind is there, the poll stands in for it.
    FPoll.start();
}

void TResumeDetector::Listen(const QDBusConnection& ABus)
{
    // Naming the service makes Qt accept the signal only from the current owner of logind's name, so another
    // client of the bus cannot fake a resume.
    if (ABus.isConnected())
        FListensToLogind = QDBusConnection(ABus).connect(
            LogindService, QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
            QStringLiteral("PrepareForSleep"), this, SLOT(PrepareForSleep(bool)));
    if (!FListensToLogind)
        return;
    FLogindWatcher.setConnection(ABus);
    FLogindWatcher.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    FLogindWatcher.addWatchedService(LogindService);
    connect(&FLogindWatcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { LogindPresent(true); });
    connect(&FLogindWatcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { LogindPresent(false); });
    // Asked without waiting: the answer comes in a later turn of the event loop, and the start does not wait.
    QDBusMessage LQuestion =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    LQuestion << LogindService;
    auto* LAnswer = new QDBusPendingCallWatcher(QDBusConnection(ABus).asyncCall(LQuestion), this);
    connect(LAnswer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* AWatcher) {
        const QDBusPendingReply<bool> LReply = *AWatcher;
        // No answer leaves the poll on: it cannot miss a resume, at the price of its wakeups.
        if (LReply.isValid())
            LogindPresent(LReply.value());
        AWatcher->deleteLater();
    });
}

void TResumeDetector::LogindPresent(bool APresent)
{
    if (APresent) {
        FPoll.stop();
        return;
    }
    if (FPoll.isActive())
        return;
    // Sleeps that logind reported are in the clocks already; the poll measures from now on.
    FSleptMs = SleptMs();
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

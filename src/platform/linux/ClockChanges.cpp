#include "platform/ClockChanges.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>

#include <cerrno>
#include <ctime>
#include <limits>
#include <sys/timerfd.h>
#include <unistd.h>

namespace tallomir {

TClockChanges::TClockChanges(QObject* AParent)
    : TClockChanges(QStringLiteral("/etc"), QStringLiteral("localtime"), AParent)
{
}

TClockChanges::TClockChanges(const QString& AZoneFolder, const QString& AZoneLinkName, QObject* AParent)
    : QObject(AParent), FZoneLink(QDir(AZoneFolder).filePath(AZoneLinkName))
{
    // A timer set far ahead that the kernel cancels whenever the real-time clock is set.
    FClockFd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (FClockFd >= 0) {
        ArmClockWatch();
        auto* LNotifier = new QSocketNotifier(FClockFd, QSocketNotifier::Read, this);
        connect(LNotifier, &QSocketNotifier::activated, this, &TClockChanges::ClockFired);
    }
    // The zone changes by pointing the link elsewhere, which is a change of its folder, not of the file it names.
    FZoneTarget = QFileInfo(FZoneLink).symLinkTarget();
    auto* LWatcher = new QFileSystemWatcher(QStringList{AZoneFolder}, this);
    connect(LWatcher, &QFileSystemWatcher::directoryChanged, this, &TClockChanges::ZoneFolderChanged);
}

TClockChanges::~TClockChanges()
{
    if (FClockFd >= 0)
        ::close(FClockFd);
}

void TClockChanges::ArmClockWatch()
{
    itimerspec LSpec{};
    LSpec.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;
    ::timerfd_settime(FClockFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &LSpec, nullptr);
}

void TClockChanges::ClockFired()
{
    quint64 LExpirations = 0;
    if (::read(FClockFd, &LExpirations, sizeof LExpirations) < 0 && errno == ECANCELED) {
        ArmClockWatch();
        Q_EMIT Changed();
    }
}

void TClockChanges::ZoneFolderChanged()
{
    // The folder holds other files too; only a new target of the link is a new zone.
    const QString LTarget = QFileInfo(FZoneLink).symLinkTarget();
    if (LTarget == FZoneTarget)
        return;
    FZoneTarget = LTarget;
    Q_EMIT Changed();
}

}  // namespace tallomir

// Runs in a private user and mount namespace (started through "unshare -Urm"): puts a tmpfs over /etc, points
// /etc/localtime at one zone, converts, re-points it at another zone as a change of the system zone does, and
// converts again. Prints the two local readings of one UTC instant, one per line.
#include "model/DateTime.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

using namespace tallomir;

namespace {

bool PointLocalTime(const char* AZone)
{
    const QByteArray LTarget = QByteArray("/usr/share/zoneinfo/") + AZone;
    ::unlink("/etc/localtime");
    return ::symlink(LTarget.constData(), "/etc/localtime") == 0;
}

}  // namespace

int main(int AArgc, char** AArgv)
{
    if (AArgc != 3)
        return 2;
    ::unsetenv("TZ");
    if (::mount("none", "/etc", "tmpfs", 0, nullptr) != 0 || !PointLocalTime(AArgv[1]))
        return 3;
    const TDateTime LUtc = EncodeDateTime(2024, 7, 1, 12, 0, 0);
    std::printf("%s\n", qPrintable(QDateTime(ToQDateTimeAsUtc(UtcToLocal(LUtc))).toString(Qt::ISODate)));
    if (!PointLocalTime(AArgv[2]))
        return 3;
    // The system zone is looked at again at most once a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    std::printf("%s\n", qPrintable(QDateTime(ToQDateTimeAsUtc(UtcToLocal(LUtc))).toString(Qt::ISODate)));
    return 0;
}

// Saves the settings and a large cache over and over until it is killed; StorageCrashTest kills it at random
// moments and checks what it left. Arguments: the local application-data folder and the number of events.
// Prints "ready" once both files have been saved completely.

#include "storage/AppStorage.h"

#include <cstdio>
#include <cstdlib>

using namespace tallomir;

namespace {

std::unique_ptr<TSyncCache> MakeCache(const char* AName, int AEvents)
{
    auto LCache = std::make_unique<TSyncCache>();
    LCache->LastSyncMessage = QString::fromLatin1(AName);
    for (int i = 0; i < AEvents; ++i) {
        auto LEvent = std::make_unique<TGoogleEventInfo>();
        LEvent->EventId = QStringLiteral("%1-%2").arg(QLatin1String(AName)).arg(i);
        LEvent->CalendarId = QStringLiteral("primary");
        LEvent->Title = QStringLiteral("Event %1 of version %2, caf\u00E9").arg(i).arg(QLatin1String(AName));
        LEvent->Notes = QString(2000, QLatin1Char(AName[0]));
        LEvent->StartAt = 45000 + i / 24.0;
        LEvent->EndAt = LEvent->StartAt + 1 / 24.0;
        LCache->Events.push_back(std::move(LEvent));
    }
    return LCache;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    qputenv("LOCALAPPDATA", argv[1]);
    const int LEvents = std::atoi(argv[2]);
    const TAppStorage LStorage(QStringLiteral("tallomir"));
    const auto LCacheA = MakeCache("A", LEvents);
    const auto LCacheB = MakeCache("B", LEvents);
    TAppSettings LSettingsA;
    LSettingsA.EventListDays = 3;
    TAppSettings LSettingsB;
    LSettingsB.EventListDays = 11;
    for (int LRound = 0;; ++LRound) {
        const bool LA = LRound % 2 == 0;
        LStorage.SaveCache(LA ? *LCacheA : *LCacheB);
        LStorage.SaveSettings(LA ? LSettingsA : LSettingsB);
        if (LRound == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}

/*
 * Provides the helpers every benchmark executable shares: a generated sync cache, memory figures
 * read from the Linux process status file, and the runner that isolates the environment before
 * handing control to Google Benchmark. RunBenchmarks sets HOME, the XDG folders, the zone and the
 * standard-paths test mode before it builds the application and loads the localization, so
 * anything those read at start sees the private folders. ResetPeakMemory, ResidentMemoryMiB and
 * PeakMemoryMiB go together: reset before a step, read the resident size, and read the peak after
 * it.
 */
#include "BenchSupport.h"

#include "i18n/Localization.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace tallomir::bench {

std::unique_ptr<TSyncCache> MakeCache(int AEventCount)
{
    auto LCache = std::make_unique<TSyncCache>();
    // Fixed values, so every run writes the same text and sizes stay comparable.
    LCache->LastSyncUtc = EncodeDateTime(2024, 3, 10, 8, 0, 0);
    LCache->LastSyncMessage = QStringLiteral("Synchronized 12 calendars and %1 events.").arg(AEventCount);
    for (int i = 0; i < 12; ++i) {
        auto LCalendar = std::make_unique<TGoogleCalendarInfo>();
        LCalendar->Id = QStringLiteral("calendar%1@group.calendar.google.com").arg(i);
        LCalendar->Summary = QStringLiteral("Calendario n\u00B0 %1").arg(i);
        LCalendar->BackgroundColor = QStringLiteral("#2F8CFF");
        LCalendar->ForegroundColor = QStringLiteral("#FFFFFF");
        LCalendar->AccessRole = QStringLiteral("owner");
        LCache->Calendars.push_back(std::move(LCalendar));
    }
    const TDateTime LFirstDay = EncodeDate(2024, 3, 1);
    LCache->Events.reserve(AEventCount);
    for (int i = 0; i < AEventCount; ++i) {
        auto LEvent = std::make_unique<TGoogleEventInfo>();
        // Events go round-robin over the 12 calendars: event 13 lands on calendar 1.
        const auto& LCalendar = *LCache->Calendars[i % LCache->Calendars.size()];
        LEvent->EventId = QStringLiteral("evt%1_20240310T080000Z").arg(i);
        LEvent->CalendarId = LCalendar.Id;
        LEvent->CalendarName = LCalendar.Summary;
        LEvent->CalendarColor = LCalendar.BackgroundColor;
        LEvent->CalendarForegroundColor = LCalendar.ForegroundColor;
        LEvent->Title = QStringLiteral("Riunione di progetto \u2014 fase %1").arg(i % 97);
        LEvent->Location = QStringLiteral("Sala %1, Via Roma 1, Citt\u00E0").arg(i % 7);
        LEvent->Notes = QStringLiteral("Fascicolo: %1/2024\nAutorit\u00E0: Tribunale").arg(i);
        LEvent->HtmlLink = QStringLiteral("https://www.google.com/calendar/event?eid=ZXZ0%1").arg(i);
        LEvent->Visibility = QStringLiteral("default");
        // Every ninth event (i = 0, 9, 18, ...) is all-day and spans one whole day.
        LEvent->AllDay = i % 9 == 0;
        const TDateTime LDay = LFirstDay + (i % 60);
        // Days cycle over 60 days from 1 March, and timed events start between 8:00 and 17:00 for
        // one hour: i = 23 is not all-day and falls on 24 March, 8 + 3 = 11:00 to 12:00.
        LEvent->StartAt = LEvent->AllDay ? LDay : LDay + (8 + i % 10) / 24.0;
        LEvent->EndAt = LEvent->AllDay ? LDay + 1 : LEvent->StartAt + 1 / 24.0;
        LCache->Events.push_back(std::move(LEvent));
    }
    return LCache;
}

void ResetPeakMemory()
{
    // On Linux, writing 5 here resets the peak resident size (VmHWM) to the current resident size,
    // so a later peak still includes what was already resident.
    std::ofstream("/proc/self/clear_refs") << "5";
}

namespace {
// Finds the line that starts with AField and parses the kB count after it, which std::stod reads
// past the leading spaces and stops before " kB". For example, "VmHWM:   204800 kB" gives 200.
// Returns 0 when the file or the field is missing.
double StatusMiB(const std::string& AField)
{
    std::ifstream LStatus("/proc/self/status");
    std::string LLine;
    while (std::getline(LStatus, LLine))
        if (LLine.rfind(AField, 0) == 0)
            return std::stod(LLine.substr(AField.size())) / 1024.0;
    return 0;
}
}  // namespace

double PeakMemoryMiB()
{
    return StatusMiB("VmHWM:");
}

double ResidentMemoryMiB()
{
    return StatusMiB("VmRSS:");
}

int RunBenchmarks(int& AArgc, char** AArgv,
                  const std::function<std::unique_ptr<QCoreApplication>(int&, char**)>& AMakeApplication)
{
    // The folder lives until the benchmarks return, and it is removed with everything written
    // below it.
    QTemporaryDir LHome;
    if (!LHome.isValid())
        return 2;
    // Storage, settings and caches resolve below the temporary folder, never the user's real ones.
    qputenv("HOME", LHome.path().toUtf8());
    qputenv("XDG_DATA_HOME", LHome.path().toUtf8() + "/.local/share");
    qputenv("XDG_CONFIG_HOME", LHome.path().toUtf8() + "/.config");
    qunsetenv("LOCALAPPDATA");
    // No session bus: a benchmark must never store a key in the real user's keyring.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray LRuntime = LHome.path().toUtf8() + "/.runtime";
    // Runtime folders are meant to be private to their user, hence mode 0700.
    mkdir(LRuntime.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", LRuntime);
    // A fixed zone keeps local/UTC conversions identical on every machine; tzset makes the C
    // library reread TZ.
    qputenv("TZ", "Europe/Rome");
    tzset();
    QStandardPaths::setTestModeEnabled(true);
    // Built only after the environment is final, and kept alive until the benchmarks have run.
    const std::unique_ptr<QCoreApplication> LApplication = AMakeApplication(AArgc, AArgv);
    InitializeLocalization();

    // Initialize removes the flags it knows from AArgc/AArgv; anything left is reported and gives
    // exit code 1, while a missing temporary folder gives 2.
    benchmark::Initialize(&AArgc, AArgv);
    if (benchmark::ReportUnrecognizedArguments(AArgc, AArgv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tallomir::bench

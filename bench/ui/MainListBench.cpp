// The main window's list rebuild: the visible events, the Cliens+ duplicate removal, the day grouping and the rows
// with their pictures; and a click on a day, which also keeps the day in the settings and marks the month.
#include "BenchSupport.h"
#include "i18n/Localization.h"
#include "storage/AppStorage.h"
#include "ui/MainForm.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace tallomir {

// Reaches the window's private list rebuild.
class TMainFormTestAccess {
public:
    // The model's rows and the view's layout of them, which the next paint would otherwise do.
    static void RebuildList(TMainForm& AForm)
    {
        AForm.FillEventList();
        AForm.AgendaList->doItemsLayout();
    }
};

namespace {

class TQuietServices final : public TMainFormServices {
public:
    void SyncAsync(TDate, TDate, TAsyncStatusProc) override {}
    void SyncICSAsync(TDate, TDate, TAsyncStatusProc) override {}
    void RefreshOrlaniEvents(TDate, TDate) override {}
    void OnSystemWake() override {}
    void CheckForUpdatesAsync(bool) override {}
    void OpenDayInGoogleCalendar(TDate) override {}
    void OpenNewEventInGoogleCalendar(TDate) override {}
    void OpenEventInGoogleCalendar(const TGoogleEventInfo&) override {}
    void OpenEventEditInGoogleCalendar(const TGoogleEventInfo&) override {}
    void OpenMeeting(const TGoogleEventInfo&) override {}
    bool SettingsFormExists() const override { return false; }
    void EnsureSettingsForm(std::function<void()>) override {}
    void StyleSettingsForm(bool) override {}
    void ShowSettingsForm() override {}
    void StartSubscribing() override {}
    void BeginShutdownSettings() override {}
};

enum class TStep { Rebuild, DayClick };

void RunMainList(benchmark::State& AState, TStep AStep)
{
    auto LCache = bench::MakeCache(static_cast<int>(AState.range(0)));
    for (size_t LIndex = 0; LIndex < LCache->Events.size(); ++LIndex)
        LCache->Events[LIndex]->Notes += QStringLiteral("\nNumero di ruolo: %1/2024").arg(LIndex % 5 == 4 ? 0 : LIndex);
    TAppSettings LSettings;
    LSettings.DontShowTutorial = true;
    LSettings.UseLocalCache = true;
    LSettings.Cliensplus = AState.range(1) != 0;
    LSettings.EventListDays = 14;
    TAppStorage LStorage(QStringLiteral("tallomir"));
    LStorage.SaveSettings(LSettings);
    LStorage.SaveCache(*LCache);
    TMainForm LForm([](TAppController&) { return std::make_unique<TQuietServices>(); }, false, [] { return 1u; });
    LForm.Calendar->setSelectedDate(QDate(2024, 3, 10));
    int LDay = 0;
    for (auto _ : AState) {
        if (AStep == TStep::Rebuild) {
            TMainFormTestAccess::RebuildList(LForm);
        } else {
            LForm.Calendar->setSelectedDate(QDate(2024, 3, 11 + LDay));
            LDay = (LDay + 1) % 10;
        }
    }
    AState.counters["rows"] = LForm.Agenda->rowCount();
}

void BM_MainListRebuild(benchmark::State& AState)
{
    RunMainList(AState, TStep::Rebuild);
}
BENCHMARK(BM_MainListRebuild)->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond);

void BM_DayClick(benchmark::State& AState)
{
    RunMainList(AState, TStep::DayClick);
}
BENCHMARK(BM_DayClick)->Args({10000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallomir

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return tallomir::bench::RunBenchmarks(
        argc, argv, [](int& AArgc, char** AArgv) { return std::make_unique<QApplication>(AArgc, AArgv); });
}

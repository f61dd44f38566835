// The reminders are recomputed after every sync, settings save and wake: one iteration is one recompute (the due
// reminders of now and the next due instant) over a cache where every timed event has a reminder.
#include "BenchSupport.h"
#include "model/ReminderSchedule.h"

#include <benchmark/benchmark.h>

namespace tallomir::bench {
namespace {

void BM_ReminderRecompute(benchmark::State& AState)
{
    const auto LCache = MakeCache(static_cast<int>(AState.range(0)));
    TEventRefs LRefs;
    for (const auto& LEvent : LCache->Events)
        LRefs.push_back(LEvent.get());
    const TReminderOptions LOptions{true, 15};
    // Inside the cache's days, so that some reminders are due and many lie ahead.
    const qint64 LNow = ToUnixMSecs(LocalToUtc(EncodeDateTime(2024, 3, 20, 9, 0, 0)));
    size_t LDue = 0;
    for (auto _ : AState) {
        const TReminderScan LScan = ScanReminders(LRefs, LOptions, LNow, [](const QString&) { return false; });
        LDue = LScan.Due.size();
        benchmark::DoNotOptimize(LScan.NextDueMSecs);
    }
    AState.counters["due"] = static_cast<double>(LDue);
}
BENCHMARK(BM_ReminderRecompute)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallomir::bench

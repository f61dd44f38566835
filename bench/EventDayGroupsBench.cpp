// The event list is rebuilt on every calendar click: one iteration is one rebuild, which has to stay far below a
// 16 ms frame.
#include "BenchSupport.h"
#include "display/EventDayGroups.h"

#include <benchmark/benchmark.h>

namespace tallomir::bench {
namespace {

// The cache's events run from 1 March 2024 over 60 days; the shown days lie inside them.
constexpr int ShownDays = 14;

TDate FirstShownDay()
{
    return EncodeDate(2024, 3, 20);
}

TEventRefs RefsOf(const TEventList& AEvents)
{
    TEventRefs LRefs;
    LRefs.reserve(AEvents.size());
    for (const auto& LEvent : AEvents)
        LRefs.push_back(LEvent.get());
    return LRefs;
}

void BM_BuildEventGroups(benchmark::State& AState)
{
    const auto LCache = MakeCache(static_cast<int>(AState.range(0)));
    const TEventRefs LRefs = RefsOf(LCache->Events);
    size_t LPlaced = 0;
    for (auto _ : AState) {
        TEventDayGroups LGroups = BuildEventGroups(LRefs, FirstShownDay(), ShownDays);
        LPlaced = 0;
        for (const auto& LGroup : LGroups)
            LPlaced += LGroup->Events.size();
        benchmark::DoNotOptimize(LGroups.data());
    }
    AState.counters["placed"] = static_cast<double>(LPlaced);
}
BENCHMARK(BM_BuildEventGroups)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// With Cliens+ on, every rebuild first removes duplicate hearings from all visible events; here every event
// carries a role number and one in five repeats an earlier hearing.
void BM_CliensplusDeduplicate(benchmark::State& AState)
{
    const auto LCache = MakeCache(static_cast<int>(AState.range(0)));
    for (size_t LIndex = 0; LIndex < LCache->Events.size(); ++LIndex)
        LCache->Events[LIndex]->Notes += QStringLiteral("\nNumero di ruolo: %1/2024").arg(LIndex % 5 == 4 ? 0 : LIndex);
    const TEventRefs LRefs = RefsOf(LCache->Events);
    size_t LKept = 0;
    for (auto _ : AState) {
        const TEventRefs LResult = CliensplusDeduplicate(LRefs);
        LKept = LResult.size();
        benchmark::DoNotOptimize(LResult.data());
    }
    AState.counters["kept"] = static_cast<double>(LKept);
}
BENCHMARK(BM_CliensplusDeduplicate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallomir::bench

// Local/UTC conversion runs twice per event whenever the cache is written or read.
#include "model/DateTime.h"
#include "model/Json.h"

#include <benchmark/benchmark.h>

namespace tallomir::bench {
namespace {

// Moving the value by 0.37 of a day each iteration gives every call a different hour and date, so
// no single cached answer is timed.
void BM_LocalToUtc(benchmark::State& AState)
{
    TDateTime LValue = EncodeDateTime(2024, 3, 1, 8, 0, 0);
    for (auto _ : AState) {
        benchmark::DoNotOptimize(LocalToUtc(LValue));
        LValue += 0.37;
    }
}

void BM_UtcToLocal(benchmark::State& AState)
{
    TDateTime LValue = EncodeDateTime(2024, 3, 1, 8, 0, 0);
    for (auto _ : AState) {
        benchmark::DoNotOptimize(UtcToLocal(LValue));
        LValue += 0.37;
    }
}

void BM_UtcToIsoText(benchmark::State& AState)
{
    // A fixed value, so only the formatting is timed.
    const TDateTime LValue = EncodeDateTime(2024, 3, 1, 8, 0, 0);
    for (auto _ : AState)
        benchmark::DoNotOptimize(UtcToIsoText(LValue));
}

// These run with the default iteration count and time unit.
BENCHMARK(BM_LocalToUtc);
BENCHMARK(BM_UtcToLocal);
BENCHMARK(BM_UtcToIsoText);

}  // namespace
}  // namespace tallomir::bench

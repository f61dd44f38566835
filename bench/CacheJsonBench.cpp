// Writing and reading the offline cache's JSON text: ToJSON + compact text, and parse + FromJSON.
#include "BenchSupport.h"
#include "model/Json.h"

#include <benchmark/benchmark.h>

namespace tallomir::bench {
namespace {

void BM_CacheWriteJson(benchmark::State& AState)
{
    const auto LCache = MakeCache(static_cast<int>(AState.range(0)));
    ResetPeakMemory();
    size_t LBytes = 0;
    for (auto _ : AState) {
        const std::string LText = JsonToCompactText(LCache->ToJSON());
        LBytes = LText.size();
        benchmark::DoNotOptimize(LText.data());
    }
    AState.counters["events/s"] =
        benchmark::Counter(static_cast<double>(AState.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    AState.counters["MiB_text"] = static_cast<double>(LBytes) / (1024.0 * 1024.0);
    AState.counters["peak_MiB"] = PeakMemoryMiB();
}

void BM_CacheReadJson(benchmark::State& AState)
{
    const std::string LText = JsonToCompactText(MakeCache(static_cast<int>(AState.range(0)))->ToJSON());
    ResetPeakMemory();
    for (auto _ : AState) {
        const auto LParsed = ParseJsonText(LText);
        auto LCache = TSyncCache::FromJSON(LParsed ? &*LParsed : nullptr);
        benchmark::DoNotOptimize(LCache.get());
    }
    AState.counters["events/s"] =
        benchmark::Counter(static_cast<double>(AState.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    AState.counters["peak_MiB"] = PeakMemoryMiB();
}

BENCHMARK(BM_CacheWriteJson)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheReadJson)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallomir::bench

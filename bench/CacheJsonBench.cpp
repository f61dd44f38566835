// Writing and reading the offline cache's JSON text in memory: the one-pass writer and the fast reader.
#include "BenchSupport.h"
#include "model/Json.h"

#include <benchmark/benchmark.h>

namespace tallomir::bench {
namespace {

// The cache is built once outside the timed loop, so only ToText is measured; the text of the last
// iteration gives the size counter.
void BM_CacheWriteJson(benchmark::State& AState)
{
    const auto LCache = MakeCache(static_cast<int>(AState.range(0)));
    ResetPeakMemory();
    size_t LBytes = 0;
    for (auto _ : AState) {
        const std::string LText = LCache->ToText();
        LBytes = LText.size();
        // Keeps the compiler from discarding the string as unused.
        benchmark::DoNotOptimize(LText.data());
    }
    // kIsIterationInvariantRate multiplies the value by the iterations and divides by the time,
    // giving events per second.
    AState.counters["events/s"] =
        benchmark::Counter(static_cast<double>(AState.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    AState.counters["MiB_text"] = static_cast<double>(LBytes) / (1024.0 * 1024.0);
    // The peak includes the cache, which was already resident when the reset ran.
    AState.counters["peak_MiB"] = PeakMemoryMiB();
}

void BM_CacheReadJson(benchmark::State& AState)
{
    // The text gets TextPadding spaces past its end, but the view stops at LSize, so the reader
    // gets padded storage while parsing only the JSON.
    std::string LText = MakeCache(static_cast<int>(AState.range(0)))->ToText();
    const size_t LSize = LText.size();
    LText.append(TSyncCache::TextPadding, ' ');
    ResetPeakMemory();
    for (auto _ : AState) {
        auto LCache = TSyncCache::FromPaddedText(std::string_view(LText.data(), LSize));
        benchmark::DoNotOptimize(LCache.get());
        // As in the load from the file: the freeing is not timed.
        AState.PauseTiming();
        LCache.reset();
        AState.ResumeTiming();
    }
    AState.counters["events/s"] =
        benchmark::Counter(static_cast<double>(AState.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    AState.counters["peak_MiB"] = PeakMemoryMiB();
}

BENCHMARK(BM_CacheWriteJson)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheReadJson)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallomir::bench

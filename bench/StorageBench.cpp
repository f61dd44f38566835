// Saving and loading a 100,000-event offline cache through TAppStorage: the compact text, the atomic
// replacement with its flush to disk, and reading back through parse and FromJSON.
#include "BenchSupport.h"
#include "storage/AppStorage.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace tallomir::bench {
namespace {

constexpr int CacheEvents = 100000;

const TSyncCache& LargeCache()
{
    static const std::unique_ptr<TSyncCache> LCache = MakeCache(CacheEvents);
    return *LCache;
}

// The application folder goes below a temporary folder of its own, on the disk that holds the temporary
// folder, so the flush costs what it costs there.
class TBenchStorage {
public:
    TBenchStorage()
    {
        qputenv("LOCALAPPDATA", FDir.path().toUtf8());
        FStorage = std::make_unique<TAppStorage>(QStringLiteral("tallomir"));
    }
    const TAppStorage& Storage() const { return *FStorage; }
    qint64 CacheFileSize() const { return QFileInfo(FStorage->BasePath() + QStringLiteral("/cache.json")).size(); }

private:
    QTemporaryDir FDir;
    std::unique_ptr<TAppStorage> FStorage;
};

void SetCounters(benchmark::State& AState, qint64 AFileSize)
{
    AState.SetBytesProcessed(AState.iterations() * AFileSize);
    AState.counters["events/s"] =
        benchmark::Counter(static_cast<double>(CacheEvents), benchmark::Counter::kIsIterationInvariantRate);
    AState.counters["MiB_file"] = static_cast<double>(AFileSize) / (1024.0 * 1024.0);
    AState.counters["peak_MiB"] = PeakMemoryMiB();
}

void BM_SaveCache100k(benchmark::State& AState)
{
    const TSyncCache& LCache = LargeCache();
    const TBenchStorage LBench;
    ResetPeakMemory();
    for (auto _ : AState)
        LBench.Storage().SaveCache(LCache);
    SetCounters(AState, LBench.CacheFileSize());
}
BENCHMARK(BM_SaveCache100k)->Unit(benchmark::kMillisecond);

void BM_LoadCache100k(benchmark::State& AState)
{
    const TBenchStorage LBench;
    LBench.Storage().SaveCache(LargeCache());
    ResetPeakMemory();
    for (auto _ : AState) {
        const std::unique_ptr<TSyncCache> LLoaded = LBench.Storage().LoadCache();
        if (LLoaded->Events.size() != static_cast<size_t>(CacheEvents))
            AState.SkipWithError("the cache did not load");
        benchmark::DoNotOptimize(LLoaded.get());
    }
    SetCounters(AState, LBench.CacheFileSize());
}
BENCHMARK(BM_LoadCache100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallomir::bench

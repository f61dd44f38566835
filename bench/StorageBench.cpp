// Saving and loading a 10,000- and a 100,000-event offline cache through TAppStorage: the compact text, the atomic
// replacement with its flush to disk, and reading back through parse and FromJSON.
#include "BenchSupport.h"
#include "storage/AppStorage.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <map>

namespace tallomir::bench {
namespace {

const TSyncCache& CacheOf(int AEvents)
{
    static std::map<int, std::unique_ptr<TSyncCache>> LCaches;
    auto& LCache = LCaches[AEvents];
    if (!LCache)
        LCache = MakeCache(AEvents);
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

void SetCounters(benchmark::State& AState, qint64 AFileSize, double AResidentBeforeMiB)
{
    AState.SetBytesProcessed(AState.iterations() * AFileSize);
    AState.counters["events/s"] =
        benchmark::Counter(static_cast<double>(AState.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    AState.counters["MiB_file"] = static_cast<double>(AFileSize) / (1024.0 * 1024.0);
    AState.counters["peak_MiB"] = PeakMemoryMiB();
    // What saving or loading adds at its worst, to set against the file's size.
    AState.counters["peak_added_MiB"] = PeakMemoryMiB() - AResidentBeforeMiB;
}

void BM_SaveCache(benchmark::State& AState)
{
    const TSyncCache& LCache = CacheOf(static_cast<int>(AState.range(0)));
    const TBenchStorage LBench;
    ResetPeakMemory();
    const double LResident = ResidentMemoryMiB();
    for (auto _ : AState)
        LBench.Storage().SaveCache(LCache);
    SetCounters(AState, LBench.CacheFileSize(), LResident);
}
BENCHMARK(BM_SaveCache)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadCache(benchmark::State& AState)
{
    const int LEvents = static_cast<int>(AState.range(0));
    const TBenchStorage LBench;
    LBench.Storage().SaveCache(CacheOf(LEvents));
    ResetPeakMemory();
    const double LResident = ResidentMemoryMiB();
    for (auto _ : AState) {
        std::unique_ptr<TSyncCache> LLoaded = LBench.Storage().LoadCache();
        if (LLoaded->Events.size() != static_cast<size_t>(LEvents))
            AState.SkipWithError("the cache did not load");
        benchmark::DoNotOptimize(LLoaded.get());
        // Freeing is no part of a load: the program loads the cache once and keeps it.
        AState.PauseTiming();
        LLoaded.reset();
        AState.ResumeTiming();
    }
    SetCounters(AState, LBench.CacheFileSize(), LResident);
}
BENCHMARK(BM_LoadCache)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallomir::bench

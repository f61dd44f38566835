#pragma once

#include "model/StoredRecords.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

namespace tallomir::bench {

// A cache like a busy user's: a dozen calendars, events spread over two months, notes and places with accents.
std::unique_ptr<TSyncCache> MakeCache(int AEventCount);

// Resets the process's peak resident size, so the next reading covers only what ran since.
void ResetPeakMemory();
// Peak resident size in MiB since the last reset (VmHWM).
double PeakMemoryMiB();
// The resident memory now (VmRSS): the peak less this, taken at the reset, is what a step added at its worst.
double ResidentMemoryMiB();

// Runs the executable's benchmarks in a private HOME and runtime folder, a fixed zone and English, like the tests,
// with the application AMakeApplication makes.
int RunBenchmarks(int& AArgc, char** AArgv,
                  const std::function<std::unique_ptr<QCoreApplication>(int&, char**)>& AMakeApplication);

}  // namespace tallomir::bench

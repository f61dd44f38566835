#pragma once

#include "model/StoredRecords.h"

#include <memory>

namespace tallomir::bench {

// A cache like a busy user's: a dozen calendars, events spread over two months, notes and places with accents.
std::unique_ptr<TSyncCache> MakeCache(int AEventCount);

// Resets the process's peak resident size, so the next reading covers only what ran since.
void ResetPeakMemory();
// Peak resident size in MiB since the last reset (VmHWM).
double PeakMemoryMiB();

}  // namespace tallomir::bench

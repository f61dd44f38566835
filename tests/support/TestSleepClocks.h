#pragma once

#include "platform/ResumeDetector.h"

namespace tallomir::test {

// Sleep clocks that move only when told: awake time moves both, a sleep moves only the boot-time clock.
class TManualSleepClocks : public TSleepClocks {
public:
    qint64 BootTimeMs() const override { return FBoot; }
    qint64 MonotonicMs() const override { return FMonotonic; }
    void Awake(qint64 AMs)
    {
        FBoot += AMs;
        FMonotonic += AMs;
    }
    void Sleep(qint64 AMs) { FBoot += AMs; }

private:
    qint64 FBoot = 50000;
    qint64 FMonotonic = 40000;
};

}  // namespace tallomir::test

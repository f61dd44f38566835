#pragma once

#include "model/DateTime.h"

#include <memory>

namespace tallomir {

// The one source of "now". Tests install their own clock; product code never reads the real date elsewhere.
class TClock {
public:
    virtual ~TClock() = default;
    virtual QDateTime CurrentUtc() const;
};

namespace Clock {
// Replaces the process clock; nullptr restores the system clock. Not for use while other threads read it.
void Set(std::shared_ptr<const TClock> AClock);
QDateTime CurrentUtc();
// Local wall-clock now, as TDateTime.
TDateTime Now();
TDateTime NowUtc();
TDate Today();
}  // namespace Clock

}  // namespace tallomir

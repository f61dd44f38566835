#pragma once

#include "model/DateTime.h"

namespace tallomir {

// How the latest synchronization of the sources ended; the worse one when they ended differently.
enum class TSyncOutcome { None, Succeeded, Failed, Offline, SignInExpired };

// What the popup's foot line tells about the data on show.
struct TSyncFreshness {
    bool Updating = false;
    // The latest time any source was synchronized (UTC); 0 when none ever was.
    TDateTime LastSuccessUtc = 0;
    TSyncOutcome Outcome = TSyncOutcome::None;
};

// The worse of two outcomes: a sign-in to renew outweighs being offline, which outweighs a failing server.
TSyncOutcome WorseOutcome(TSyncOutcome ALeft, TSyncOutcome ARight);

}  // namespace tallomir

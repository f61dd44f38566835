#pragma once

#include "model/SyncFreshness.h"

#include <QString>

namespace tallomir {

// The message of the exception being handled, for the log and the callbacks. Only inside a catch block.
QString CurrentFailureMessage();
// How the failure being handled leaves a synchronization: offline when the network gave no answer at all.
// Only inside a catch block.
TSyncOutcome CurrentFailureOutcome();

}  // namespace tallomir

#pragma once

#include "model/SyncFreshness.h"

#include <QString>

namespace tallomir {

// The popup's foot line at ANowUtc: "Updating…", the sign-in to renew, the copy shown while offline or after a
// failure, or how long ago the data was synchronized.
QString FreshnessText(const TSyncFreshness& AFreshness, TDateTime ANowUtc);

}  // namespace tallomir

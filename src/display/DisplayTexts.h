#pragma once

#include "model/Records.h"
#include "model/StoredRecords.h"

#include <QString>

namespace tallomir {

// How the windows show a record, in the user's language: the records themselves know no texts.

// "All day", "hh:nn - hh:nn", or "dd mmm hh:nn - dd mmm hh:nn" when the event ends on another day.
QString DisplayTime(const TGoogleEventInfo& AEvent);
// The account's e-mail address, else its name, else "Google account".
QString DisplayName(const TGoogleToken& AToken);

}  // namespace tallomir

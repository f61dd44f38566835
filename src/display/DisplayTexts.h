#pragma once

#include "model/Records.h"
#include "model/StoredRecords.h"

#include <QString>

namespace tallomir {

// How the windows show a record, in the user's language: the records themselves know no texts.

// "All day", start and end times, or each with its day and month when the event ends on another day; in the
// user's formats.
QString DisplayTime(const TGoogleEventInfo& AEvent);
// The account's e-mail address, else its name, else "Google account".
QString DisplayName(const TGoogleToken& AToken);

}  // namespace tallomir

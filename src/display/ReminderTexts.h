#pragma once

#include "model/DateTime.h"
#include "model/Records.h"

#include <QString>

namespace tallomir {

// A reminder's body as plain text: the event's time (with its day when that is not ATodayLocal), its calendar and,
// on a line of its own, its location.
QString ReminderBody(const TGoogleEventInfo& AEvent, TDate ATodayLocal);
// How the settings window names a choice of the reminder for events without one: "None", "5 minutes", ...
QString DefaultReminderChoiceText(qint32 AMinutes);

}  // namespace tallomir

#pragma once

#include "model/EventReminder.h"

#include <QStringView>

namespace tallomir {

// A VALARM's TRIGGER as a reminder: a duration relative to the start (RELATED=START or none) or to the end
// (RELATED=END), such as -PT15M, -P1D or -P1DT2H30M, or an instant (VALUE=DATE-TIME). False for anything else,
// a duration with a part out of range among them.
bool ParseICSTrigger(QStringView AParameters, QStringView AValue, TEventReminder& AReminder);

// Whether an alarm with this ACTION is one the desktop shows: DISPLAY or AUDIO, in any letter case.
bool IsShownAlarmAction(QStringView AAction);

}  // namespace tallomir

#pragma once

#include "model/Records.h"

#include <QString>

namespace tallomir {

// What the tray says is next, and the local time from which it may say something else.
struct TNextEventLine {
    QString Text;
    // Local; always set (the next midnight at the latest).
    TDateTime NextChange = 0;
};

// At the local time ANow: the timed event in progress ("Now: ..., until ..."), else the next one that starts
// later today ("Next: ...", with a minute countdown in its last hour), else "No more events today". All-day events
// are left aside. The next change is the nearest start or end of a timed event, a minute of a countdown, or
// midnight.
TNextEventLine NextEventLine(const TEventRefs& AEvents, TDateTime ANow);

}  // namespace tallomir

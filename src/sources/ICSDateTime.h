#pragma once

#include <QStringView>

namespace tallomir {

// A date or date-time as written in a feed, before any zone is applied.
struct TICSWallClock {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    bool IsDate = false;
    bool IsUtc = false;
};

enum class TICSValueShape { None, Date, DateTime };

// The one reader of feed dates: exactly yyyymmdd or yyyymmddThhmmss, each with an optional Z. Only the shape is
// checked here, so a caller can tell a value that is no date from one whose numbers name no real day.
TICSValueShape ScanICSDateTime(QStringView AValue, TICSWallClock& AResult);
// One value of that shape that names a real date and time; false for anything else.
bool ReadICSWallClock(QStringView AValue, TICSWallClock& AResult);

}  // namespace tallomir

#pragma once

#include <QStringView>
#include <QtGlobal>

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

// A DURATION value (an alarm's offset, an event's length). Its days are nominal: a day later is the same
// wall-clock time on the next day, whatever the clocks do between; its seconds are exact.
struct TICSDuration {
    bool Negative = false;
    qint64 Days = 0;  // weeks counted as seven days
    qint64 Seconds = 0;
};

// Such as P1W, P2D, PT1H30M, -P1DT2H30M, in any letter case; false for anything else, "P" and "PT" alone among
// them.
bool ReadICSDuration(QStringView AValue, TICSDuration& AResult);

}  // namespace tallomir

#pragma once

// The one door to libical: its objects owned by RAII, nothing else of it leaks into our headers' users.

#include "sources/ICSTimeZones.h"

#include <libical/ical.h>
#include <memory>

namespace tallomir {

struct TICalComponentFree {
    void operator()(icalcomponent* AComponent) const { icalcomponent_free(AComponent); }
};
struct TICalTimeZoneFree {
    void operator()(icaltimezone* AZone) const { icaltimezone_free(AZone, 1); }
};
struct TICalIteratorFree {
    void operator()(icalrecur_iterator* AIterator) const { icalrecur_iterator_free(AIterator); }
};

using TICalComponent = std::unique_ptr<icalcomponent, TICalComponentFree>;
using TICalTimeZone = std::unique_ptr<icaltimezone, TICalTimeZoneFree>;
using TICalIterator = std::unique_ptr<icalrecur_iterator, TICalIteratorFree>;

// A zone built from one VTIMEZONE block's text; null when libical cannot read it as one.
inline TICalTimeZone NewICalTimeZone(const char* AVTimezoneText)
{
    TICalComponent LComponent(icalparser_parse_string(AVTimezoneText));
    if (!LComponent || icalcomponent_isa(LComponent.get()) != ICAL_VTIMEZONE_COMPONENT)
        return nullptr;
    TICalTimeZone LZone(icaltimezone_new());
    // On success the zone owns the component.
    if (!LZone || !icaltimezone_set_component(LZone.get(), LComponent.get()))
        return nullptr;
    LComponent.release();
    return LZone;
}

// A wall-clock reading as libical's time, without a zone.
inline icaltimetype ICalTime(const TICSWallClock& AWall)
{
    icaltimetype LTime = icaltime_null_time();
    LTime.year = AWall.Year;
    LTime.month = AWall.Month;
    LTime.day = AWall.Day;
    LTime.hour = AWall.Hour;
    LTime.minute = AWall.Minute;
    LTime.second = AWall.Second;
    LTime.is_date = AWall.IsDate ? 1 : 0;
    return LTime;
}

// libical's time as a wall-clock reading; a date has no time of day.
inline TICSWallClock ICalWallClock(const icaltimetype& ATime, bool AIsDate)
{
    TICSWallClock LWall;
    LWall.Year = ATime.year;
    LWall.Month = ATime.month;
    LWall.Day = ATime.day;
    LWall.Hour = AIsDate ? 0 : ATime.hour;
    LWall.Minute = AIsDate ? 0 : ATime.minute;
    LWall.Second = AIsDate ? 0 : ATime.second;
    LWall.IsDate = AIsDate;
    return LWall;
}

}  // namespace tallomir

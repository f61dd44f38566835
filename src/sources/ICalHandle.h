#pragma once

// The one door to libical: its objects owned by RAII, nothing else of it leaks into our headers' users.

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

}  // namespace tallomir

#pragma once

#include "model/Json.h"

#include <QString>

namespace tallomir {

// What an item of Google's events list says beyond its plain fields.

// The event's video meeting: its hangoutLink, else the first http(s) video entry point of its conference data,
// else a known meeting service's address in its location or description. Empty when there is none.
QString GoogleMeetingLink(const TJson& AItem);

}  // namespace tallomir

#pragma once

#include "model/DateTime.h"

#include <QString>

namespace tallomir {

inline constexpr TAlphaColor DefaultCalendarColor = 0xFF2F8CFF;
inline constexpr TAlphaColor DefaultForegroundColor = 0xFFFFFFFF;

// #RRGGBB (opaque) or #AARRGGBB; the "#" may be missing; other lengths are read as the number they spell.
bool TryParseColor(const QString& AText, TAlphaColor& AColor);
TAlphaColor ParseColorDef(const QString& AText, TAlphaColor AFallback);
// "#RRGGBB", upper-case, alpha dropped.
QString ColorToHex(TAlphaColor AColor);

}  // namespace tallomir

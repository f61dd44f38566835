#pragma once

#include "model/DateTime.h"

#include <QString>
#include <QStringList>

#include <array>

namespace tallomir {

// The calendar colours offered to the user and given to new feeds: each carries white text and reads on the
// light and on the dark look alike. In the order new feeds take them.
inline constexpr std::array<TAlphaColor, 12> CalendarPalette{
    0xFF1E88E5,  // blue
    0xFF00897B,  // teal
    0xFFEF6C00,  // orange
    0xFF8E24AA,  // purple
    0xFFE53935,  // red
    0xFF43A047,  // green
    0xFFD81B60,  // pink
    0xFF3949AB,  // indigo
    0xFF6D4C41,  // brown
    0xFF0097A7,  // cyan
    0xFF689F38,  // olive
    0xFF607D8B,  // slate
};

// The first palette colour that none of AUsed (colour texts) is; when all are taken, they are handed out again in
// turn, by the number of colours used.
QString NextPaletteColor(const QStringList& AUsed);

}  // namespace tallomir

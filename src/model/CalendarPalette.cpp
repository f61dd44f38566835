/*
 * Picks a colour for a new calendar: the first palette entry not among AUsed's parseable colours,
 * compared as fully opaque. If every entry is taken, it cycles through the palette by AUsed's
 * size, counting unparseable texts too.
 */
#include "model/CalendarPalette.h"

#include "model/Color.h"

namespace tallomir {

QString NextPaletteColor(const QStringList& AUsed)
{
    QList<TAlphaColor> LUsed;
    for (const QString& LText : AUsed) {
        TAlphaColor LColor = 0;
        if (TryParseColor(LText, LColor))
            LUsed.append(LColor | 0xFF000000u);
    }
    for (const TAlphaColor LColor : CalendarPalette)
        if (!LUsed.contains(LColor))
            return ColorToHex(LColor);
    return ColorToHex(CalendarPalette[static_cast<size_t>(AUsed.size()) % CalendarPalette.size()]);
}

}  // namespace tallomir

/*
 * Reads and writes colour text as 32-bit ARGB: the parser takes hex digits with or without a
 * leading "#", and the writer drops alpha.
 */
#include "model/Color.h"

#include "model/Text.h"

namespace tallomir {

bool TryParseColor(const QString& AText, TAlphaColor& AColor)
{
    QString LText = TrimControl(AText);
    if (LText.startsWith(QLatin1Char('#')))
        LText.remove(0, 1);
    // Six digits get an opaque alpha, so "#1E88E5" reads as 0xFF1E88E5; eight digits keep their
    // own alpha.
    if (LText.size() == 6)
        LText.prepend(QLatin1String("FF"));
    if (LText.isEmpty() || LText.size() > 16)
        return false;
    quint64 LValue = 0;
    for (const QChar LChar : LText) {
        const char16_t LCode = LChar.unicode();
        int LHex = -1;
        if (LCode >= u'0' && LCode <= u'9')
            LHex = LCode - u'0';
        else if (LCode >= u'a' && LCode <= u'f')
            LHex = LCode - u'a' + 10;
        else if (LCode >= u'A' && LCode <= u'F')
            LHex = LCode - u'A' + 10;
        if (LHex < 0)
            return false;
        LValue = (LValue << 4) | static_cast<quint64>(LHex);
    }
    // Beyond eight digits only the last eight count: the shifts push earlier digits above bit 31
    // and this mask drops them.
    AColor = static_cast<TAlphaColor>(LValue & 0xFFFFFFFFu);
    return true;
}

TAlphaColor ParseColorDef(const QString& AText, TAlphaColor AFallback)
{
    TAlphaColor LColor = 0;
    return TryParseColor(AText, LColor) ? LColor : AFallback;
}

QString ColorToHex(TAlphaColor AColor)
{
    // Masks to the low 24 bits and pads to six hex digits, so 0x80000A0B writes as "#000A0B".
    return QStringLiteral("#%1").arg(AColor & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace tallomir

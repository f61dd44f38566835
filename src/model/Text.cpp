/*
 * Trims blanks and control characters from text or UTF-8 bytes, strips a leading UTF-8 byte order
 * mark, and finds, escapes or drops characters that change how a line reads. Escaping and removal
 * both test characters with IsLayoutControl, so they always agree on which ones count.
 */
#include "model/Text.h"

#include <algorithm>
#include <type_traits>

namespace tallomir {

namespace {

template <class TView>
TView TrimmedControl(TView AText)
{
    qsizetype LStart = 0;
    qsizetype LEnd = AText.size();
    // A QStringView is tested by its UTF-16 code unit, bytes are tested read as unsigned, so a
    // byte of 0x80 or above never counts as a control.
    const auto LIsControl = [&AText](qsizetype AIndex) {
        if constexpr (std::is_same_v<TView, QStringView>)
            return AText[AIndex].unicode() <= 0x20;
        else
            return static_cast<unsigned char>(AText[AIndex]) <= 0x20;
    };
    while (LStart < LEnd && LIsControl(LStart))
        ++LStart;
    // Stops at LStart, so text made only of controls gives an empty slice.
    while (LEnd > LStart && LIsControl(LEnd - 1))
        --LEnd;
    return AText.sliced(LStart, LEnd - LStart);
}

}  // namespace

QStringView TrimControl(QStringView AText)
{
    return TrimmedControl(AText);
}

QByteArrayView TrimControl(QByteArrayView AText)
{
    return TrimmedControl(AText);
}

QByteArrayView WithoutUtf8Bom(QByteArrayView AText)
{
    return AText.startsWith("\xEF\xBB\xBF") ? AText.sliced(3) : AText;
}

bool IsLayoutControl(char16_t AChar)
{
    if (AChar < 0x20)
        return AChar != u'\t';
    if (AChar < 0x7F)
        return false;
    return AChar <= 0x9F || AChar == 0x061C || AChar == 0x200E || AChar == 0x200F ||
           (AChar >= 0x2028 && AChar <= 0x202E) || (AChar >= 0x2066 && AChar <= 0x2069);
}

QString EscapeLayoutControls(const QString& AText)
{
    // Returns the text itself when nothing needs escaping, so no copy is made.
    if (std::none_of(AText.cbegin(), AText.cend(), [](QChar AChar) { return IsLayoutControl(AChar.unicode()); }))
        return AText;
    QString LResult;
    LResult.reserve(AText.size() + 16);
    for (const QChar LChar : AText) {
        const char16_t LCode = LChar.unicode();
        if (!IsLayoutControl(LCode))
            LResult += LChar;
        else
            LResult += (LCode <= 0xFF ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
                       QString::number(LCode, 16).toUpper().rightJustified(LCode <= 0xFF ? 2 : 4, u'0');
    }
    return LResult;
}

QString WithoutLayoutControls(const QString& AText)
{
    QString LResult = AText;
    LResult.removeIf([](QChar AChar) { return IsLayoutControl(AChar.unicode()); });
    return LResult;
}

}  // namespace tallomir

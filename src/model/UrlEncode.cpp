/*
 * Percent-encodes text byte by byte over its UTF-8 form, keeping a fixed set of ASCII characters
 * and turning a space into a plus.
 */
#include "model/UrlEncode.h"

namespace tallomir {

namespace {
// A plus sign is not kept as is, so it is always escaped as %2B and cannot be confused with an
// encoded space.
bool IsKeptAsIs(char AChar)
{
    if ((AChar >= 'A' && AChar <= 'Z') || (AChar >= 'a' && AChar <= 'z') || (AChar >= '0' && AChar <= '9'))
        return true;
    switch (AChar) {
        case '@':
        case '!':
        case '$':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '-':
        case '.':
        case '_':
            return true;
        default:
            return false;
    }
}
}  // namespace

QString UrlEncode(const QString& AText)
{
    static constexpr char LHex[] = "0123456789ABCDEF";
    const QByteArray LBytes = AText.toUtf8();
    QString LResult;
    // Each byte yields at most three characters, so the result never outgrows this reserve.
    LResult.reserve(LBytes.size() * 3);
    for (const char LChar : LBytes) {
        if (IsKeptAsIs(LChar)) {
            LResult += QLatin1Char(LChar);
        } else if (LChar == ' ') {
            LResult += QLatin1Char('+');
        } else {
            // Read as unsigned so both halves index LHex within 0 to 15: the byte 0xC3 gives %C3.
            const auto LByte = static_cast<unsigned char>(LChar);
            LResult += QLatin1Char('%');
            LResult += QLatin1Char(LHex[LByte >> 4]);
            LResult += QLatin1Char(LHex[LByte & 0xF]);
        }
    }
    return LResult;
}

}  // namespace tallomir

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tallomir {

// Removes every character up to U+0020 (blanks and control characters) at both ends.
QStringView TrimControl(QStringView AText);
inline QString TrimControl(const QString& AText)
{
    return TrimControl(QStringView(AText)).toString();
}
// The same on UTF-8 bytes, where each of those characters is one byte and no byte of a longer one is below 0x80.
QByteArrayView TrimControl(QByteArrayView AText);

// UTF-8 bytes without the byte order mark at their start, which decoding them drops.
QByteArrayView WithoutUtf8Bom(QByteArrayView AText);

}  // namespace tallomir

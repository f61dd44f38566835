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

// Characters that change how a line reads rather than what it says: C0 controls but the tab, DEL, C1 controls,
// the line and paragraph separators and the bidirectional controls (U+202E turns the rest of a line around).
// Text from outside with them can start a line of its own in a log or make a name read backwards.
bool IsLayoutControl(char16_t AChar);
// Each layout control written as a visible escape: \x0A, \u202E.
QString EscapeLayoutControls(const QString& AText);
// The text without its layout controls.
QString WithoutLayoutControls(const QString& AText);

}  // namespace tallomir

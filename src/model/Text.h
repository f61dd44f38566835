#pragma once

#include <QString>
#include <QStringView>

namespace tallomir {

// Removes every character up to U+0020 (blanks and control characters) at both ends.
QStringView TrimControl(QStringView AText);
inline QString TrimControl(const QString& AText)
{
    return TrimControl(QStringView(AText)).toString();
}

}  // namespace tallomir

/*
 * Reads the light or dark style sheet from Qt resources as UTF-8, or returns an empty string when
 * it cannot open the sheet.
 */
#include "ui/Theme.h"

#include <QFile>

namespace tallomir {

QString ThemeStyleSheet(bool ALight)
{
    QFile LFile(ALight ? QStringLiteral(":/styles/light.qss") : QStringLiteral(":/styles/dark.qss"));
    if (!LFile.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(LFile.readAll());
}

}  // namespace tallomir

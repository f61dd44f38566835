#include "ui/PlainHint.h"

#include <QTextDocument>

namespace tallomir {

QString PlainHint(const QString& AText)
{
    // Our hints join their lines with CR LF; one break each.
    return Qt::convertFromPlainText(QString(AText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                                    Qt::WhiteSpaceNormal);
}

}  // namespace tallomir

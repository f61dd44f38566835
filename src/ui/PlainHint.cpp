#include "ui/PlainHint.h"

#include <QTextDocument>

namespace tallomir {

QString PlainHint(const QString& AText)
{
    // Our hints join their lines with CR LF; one break each.
    return Qt::convertFromPlainText(QString(AText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                                    Qt::WhiteSpaceNormal);
}

QString PlainTrayText(const QString& AText, TTrayReader AReader)
{
    // Without these characters no reader sees a tag or an entity, and the text reads the same everywhere.
    if (!AText.contains(u'<') && !AText.contains(u'>') && !AText.contains(u'&'))
        return AText;
    return AReader == TTrayReader::QtWidgets ? PlainHint(AText) : AText.toHtmlEscaped();
}

}  // namespace tallomir

#include "platform/Locale.h"

#include <QFile>
#include <QtGlobal>

namespace tallomir {

namespace {

QString EnvValue(const char* AName)
{
    return qEnvironmentVariable(AName).trimmed();
}

QString Unquote(const QString& AValue)
{
    if (AValue.size() >= 2 && (AValue.front() == u'"' || AValue.front() == u'\'') && AValue.back() == AValue.front())
        return AValue.mid(1, AValue.size() - 2).trimmed();
    return AValue;
}

// These files are shell assignments; a later LANG= overrides an earlier one, as when the file is sourced.
QString LangFromFile(const QString& APath)
{
    QFile LFile(APath);
    if (!LFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString LResult;
    while (!LFile.atEnd()) {
        QString LLine = QString::fromUtf8(LFile.readLine()).trimmed();
        if (LLine.startsWith(QLatin1String("export ")))
            LLine = LLine.mid(7).trimmed();
        if (!LLine.startsWith(QLatin1String("LANG=")))
            continue;
        LResult = Unquote(LLine.mid(5).trimmed());
    }
    return LResult;
}

}  // namespace

QString UserLocaleName()
{
    for (const char* LName : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QString LValue = EnvValue(LName);
        if (!LValue.isEmpty())
            return LValue;
    }
    return {};
}

QString UserUILanguage()
{
    // LANGUAGE is a priority list such as "it:en"; empty entries are skipped like gettext does.
    const QStringList LEntries = EnvValue("LANGUAGE").split(u':', Qt::SkipEmptyParts);
    for (const QString& LEntry : LEntries) {
        const QString LTrimmed = LEntry.trimmed();
        if (!LTrimmed.isEmpty())
            return LTrimmed;
    }
    // Then the locale of messages as gettext finds it.
    for (const char* LName : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString LValue = EnvValue(LName);
        if (!LValue.isEmpty())
            return LValue;
    }
    return {};
}

QString SystemUILanguage(const QStringList& AFiles)
{
    for (const QString& LPath : AFiles) {
        const QString LValue = LangFromFile(LPath);
        if (!LValue.isEmpty())
            return LValue;
    }
    return {};
}

}  // namespace tallomir

/*
 * Manages a desktop autostart entry in the user's config folder: it checks whether the entry
 * exists, writes it with the executable as the quoted Exec command, and deletes it. Writing goes
 * through QSaveFile, so an old entry is replaced whole or left as it was. Writing and removing
 * raise Error on failure, but an entry that is already gone is not an error.
 */
#include "platform/StartupEntry.h"

#include "model/Error.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tallomir {

namespace {

QString AutostartFolder()
{
    return ConfigHomeFolder() + QStringLiteral("/autostart");
}

QString EntryPath(const QString& AName)
{
    return AutostartFolder() + QLatin1Char('/') + AName + QStringLiteral(".desktop");
}

// One Exec= argument: quoted as the Desktop Entry rules ask (backslash before " ` $ \ inside the quotes, %
// doubled), then with the string-value escapes that the key file format applies on top.
QString ExecArgument(const QString& APath)
{
    // For example, /opt/a b/t$x first becomes "/opt/a b/t\$x" here, and the second pass turns that
    // backslash into two.
    QString LQuoted = QStringLiteral("\"");
    for (const QChar LChar : APath) {
        if (LChar == u'"' || LChar == u'`' || LChar == u'$' || LChar == u'\\')
            LQuoted += QLatin1Char('\\');
        // A single % starts a field code in Exec, so a literal one is written as %%.
        if (LChar == u'%')
            LQuoted += QLatin1Char('%');
        LQuoted += LChar;
    }
    LQuoted += QLatin1Char('"');

    // Key-file escaping is applied after quoting, so each backslash added above is itself doubled
    // in the file.
    QString LValue;
    for (const QChar LChar : LQuoted) {
        if (LChar == u'\\')
            LValue += QStringLiteral("\\\\");
        else if (LChar == u'\n')
            LValue += QStringLiteral("\\n");
        else if (LChar == u'\r')
            LValue += QStringLiteral("\\r");
        else if (LChar == u'\t')
            LValue += QStringLiteral("\\t");
        else
            LValue += LChar;
    }
    return LValue;
}

}  // namespace

bool StartupEntryExists(const QString& AName)
{
    return QFileInfo(EntryPath(AName)).isFile();
}

bool WriteStartupEntry(const QString& AName, const QString& AExecutablePath)
{
    if (!QDir().mkpath(AutostartFolder()))
        return false;
    const QString LPath = EntryPath(AName);
    const QString LText = QStringLiteral(
                              "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=Tallomir\n"
                              "Exec=%1\n"
                              "Terminal=false\n"
                              "X-GNOME-Autostart-enabled=true\n")
                              .arg(ExecArgument(AExecutablePath));
    QSaveFile LFile(LPath);
    const QByteArray LBytes = LText.toUtf8();
    // Until commit succeeds, the previous entry, if any, stays untouched.
    if (!LFile.open(QIODevice::WriteOnly) || LFile.write(LBytes) != LBytes.size() || !LFile.commit())
        throw Error(QStringLiteral("%1: %2").arg(LPath, LFile.errorString()));
    return true;
}

void RemoveStartupEntry(const QString& AName)
{
    const QString LPath = EntryPath(AName);
    // ENOENT and ENOTDIR both mean there is no entry to remove.
    if (::unlink(QFile::encodeName(LPath).constData()) != 0 && errno != ENOENT && errno != ENOTDIR)
        throw Error(QStringLiteral("%1: %2").arg(LPath, QString::fromLocal8Bit(std::strerror(errno))));
}

}  // namespace tallomir

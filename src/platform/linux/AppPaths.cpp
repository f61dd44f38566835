#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tallomir {

namespace {

// XDG base folders must be absolute; a relative value is ignored as the XDG rules ask.
QString XdgFolder(const char* AVariable, const QString& AFallbackUnderHome)
{
    const QString LValue = qEnvironmentVariable(AVariable);
    if (!LValue.isEmpty() && QDir::isAbsolutePath(LValue))
        return QDir::cleanPath(LValue);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + AFallbackUnderHome);
}

}  // namespace

QString LocalAppDataFolder()
{
    const QString LLocal = qEnvironmentVariable("LOCALAPPDATA");
    if (!LLocal.isEmpty())
        return QDir::cleanPath(LLocal);
    return XdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString ConfigHomeFolder()
{
    return XdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString TempFolder()
{
    return QDir::tempPath();
}

QString RunningExecutablePath()
{
    QString LPath = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    // After an upgrade replaced the binary the link reads "<path> (deleted)"; the new file is at <path>.
    const QString LDeleted = QStringLiteral(" (deleted)");
    if (LPath.endsWith(LDeleted))
        LPath.chop(LDeleted.size());
    return LPath;
}

}  // namespace tallomir

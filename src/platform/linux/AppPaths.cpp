#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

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

// A real folder (not a link to one) of the running user that no one else may enter.
bool IsPrivateFolder(const QString& APath)
{
    struct stat LStat {};
    return lstat(QFile::encodeName(APath).constData(), &LStat) == 0 && S_ISDIR(LStat.st_mode) &&
           LStat.st_uid == getuid() && (LStat.st_mode & 077) == 0;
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

QString PrivateRuntimeFolder(QString* ARefused)
{
    const QString LRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!LRuntime.isEmpty() && IsPrivateFolder(LRuntime))
        return LRuntime;
    // The temporary folder is shared: another account may have made our folder's name first, as a folder or a
    // link. Only one that is really ours is used.
    const QString LFolder = QDir::tempPath() + QStringLiteral("/tallomir-%1").arg(getuid());
    mkdir(QFile::encodeName(LFolder).constData(), 0700);
    if (IsPrivateFolder(LFolder))
        return LFolder;
    if (ARefused)
        *ARefused = LFolder;
    return {};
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

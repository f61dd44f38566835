#include "storage/AtomicFile.h"

#include "i18n/Localization.h"
#include "model/Error.h"
#include "platform/FileSync.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallomir {

namespace {

// Our temporaries are hidden and carry a marker no user would put in a name, so the start-up clean-up can
// never take a file the user kept ("settings.json.backup", "token.dat.old001").
const QLatin1String TemporaryMarker(".tallomir-save-");
constexpr int TemporaryRandomLength = 12;

[[noreturn]] void RaiseFileError(const QString& APath, const QString& AMessage)
{
    throw Error(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(APath), AMessage));
}

[[noreturn]] void RaiseSystemError(const QString& APath, int AErrno)
{
    RaiseFileError(APath, QString::fromLocal8Bit(std::strerror(AErrno)));
}

QString TemporaryPrefix(const QString& AFileName)
{
    return QLatin1Char('.') + AFileName + TemporaryMarker;
}

QString RandomLetters()
{
    static const char LAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString LResult;
    for (int i = 0; i < TemporaryRandomLength; ++i)
        LResult += QLatin1Char(LAlphabet[QRandomGenerator::global()->bounded(int(sizeof(LAlphabet) - 1))]);
    return LResult;
}

// A new temporary beside APath; the umask applies as to any new file.
int CreateTemporary(const QString& APath, QByteArray& ATempName)
{
    const QFileInfo LInfo(APath);
    for (int LAttempt = 0; LAttempt < 100; ++LAttempt) {
        ATempName = QFile::encodeName(LInfo.absolutePath() + QLatin1Char('/') + TemporaryPrefix(LInfo.fileName()) +
                                      RandomLetters());
        const int LFd = ::open(ATempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (LFd >= 0 || errno != EEXIST)
            return LFd;
    }
    return -1;
}

bool WriteAll(int AFd, QByteArrayView AData, int& AErrno)
{
    for (qsizetype LDone = 0; LDone < AData.size();) {
        const ssize_t LWritten = ::write(AFd, AData.data() + LDone, static_cast<size_t>(AData.size() - LDone));
        if (LWritten < 0 && errno == EINTR)
            continue;
        if (LWritten <= 0) {
            // A short write sets no error; writing the rest then fails and tells why.
            AErrno = LWritten == 0 ? EIO : errno;
            return false;
        }
        LDone += LWritten;
    }
    return true;
}

// Where a save of APath goes. A file the user made a link to another file of the same folder stays a link and its
// target is replaced; a link elsewhere, or to a device or a pipe, and a path that is no regular file are refused:
// a rename over them would replace whatever they are (run as root, /dev/zero).
QString SaveTarget(const QString& APath)
{
    const QFileInfo LInfo(APath);
    if (!LInfo.isSymLink()) {
        if (LInfo.exists() && !LInfo.isFile())
            RaiseFileError(APath, AppTexts.StorageNotRegularFile);
        return APath;
    }
    const QString LTarget = LInfo.canonicalFilePath();
    if (LTarget.isEmpty() || !QFileInfo(LTarget).isFile())
        RaiseFileError(APath, AppTexts.StorageNotRegularFile);
    const QString LFolder = QFileInfo(LInfo.absolutePath()).canonicalFilePath();
    if (LFolder.isEmpty() || !LTarget.startsWith(LFolder + QLatin1Char('/')))
        RaiseFileError(APath, AppTexts.StorageLinkOutsideFolder);
    return LTarget;
}

}  // namespace

void WriteFileAtomically(const QString& APath, std::initializer_list<QByteArrayView> AParts, TFileAccess AAccess)
{
    const QString LFinal = SaveTarget(APath);
    QByteArray LTemp;
    const int LFd = CreateTemporary(LFinal, LTemp);
    if (LFd < 0)
        RaiseSystemError(APath, errno);
    int LErrno = 0;
    // Restrict the temporary before the first byte of a secret reaches it; the rename keeps the mode. Otherwise
    // the file keeps the mode it had.
    struct stat LOld {};
    if (AAccess == TFileAccess::OwnerOnly) {
        if (::fchmod(LFd, 0600) != 0)
            LErrno = errno;
    } else if (::stat(QFile::encodeName(LFinal).constData(), &LOld) == 0 && S_ISREG(LOld.st_mode)) {
        ::fchmod(LFd, LOld.st_mode & 07777);
    }
    for (const QByteArrayView LPart : AParts) {
        if (LErrno == 0)
            WriteAll(LFd, LPart, LErrno);
    }
    if (LErrno == 0 && ::fsync(LFd) != 0)
        LErrno = errno;
    if (::close(LFd) != 0 && LErrno == 0)
        LErrno = errno;
    if (LErrno == 0 && ::rename(LTemp.constData(), QFile::encodeName(LFinal).constData()) != 0)
        LErrno = errno;
    if (LErrno != 0) {
        ::unlink(LTemp.constData());
        RaiseSystemError(APath, LErrno);
    }
    SyncFolder(QFileInfo(LFinal).absolutePath());
}

void EnsureFolder(const QString& APath)
{
    const QString LClean = QDir::cleanPath(QDir(APath).absolutePath());
    // Each missing part is made 0700: the folders hold event titles, notes and e-mail addresses.
    qsizetype LFrom = 1;
    while (LFrom <= LClean.size()) {
        qsizetype LEnd = LClean.indexOf(QLatin1Char('/'), LFrom);
        if (LEnd < 0)
            LEnd = LClean.size();
        const QByteArray LPart = QFile::encodeName(LClean.left(LEnd));
        if (::mkdir(LPart.constData(), 0700) != 0 && errno != EEXIST)
            RaiseSystemError(LClean.left(LEnd), errno);
        LFrom = LEnd + 1;
    }
    struct stat LStat {};
    const QByteArray LNative = QFile::encodeName(LClean);
    if (::stat(LNative.constData(), &LStat) != 0)
        RaiseSystemError(LClean, errno);
    if (!S_ISDIR(LStat.st_mode))
        RaiseSystemError(LClean, ENOTDIR);
    // A folder of ours that an earlier version made wider is narrowed; someone else's is left alone.
    if (LStat.st_uid == ::geteuid() && (LStat.st_mode & 077) != 0)
        ::chmod(LNative.constData(), LStat.st_mode & 0700);
}

void RemoveStaleTemporaries(const QString& AFolder, const QStringList& AFileNames)
{
    const QDir LDir(AFolder);
    for (const QString& LName : LDir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        for (const QString& LFileName : AFileNames) {
            const QString LPrefix = TemporaryPrefix(LFileName);
            if (LName.size() == LPrefix.size() + TemporaryRandomLength && LName.startsWith(LPrefix)) {
                QFile::remove(LDir.filePath(LName));
                break;
            }
        }
    }
}

}  // namespace tallomir

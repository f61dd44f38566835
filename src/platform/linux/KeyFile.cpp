#include "platform/linux/KeyFile.h"

#include "model/Error.h"
#include "platform/AppPaths.h"
#include "platform/FileSync.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <openssl/crypto.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tallomir {

namespace {

const char* const KeyFileName = "protection.key";

QString KeyFolder()
{
    return ConfigHomeFolder() + QStringLiteral("/tallomir-keys");
}

QString KeyFilePath()
{
    return KeyFolder() + QLatin1Char('/') + QLatin1String(KeyFileName);
}

[[noreturn]] void RaiseKeyError(const QString& APath, const QString& AReason)
{
    throw Error(QStringLiteral("%1: %2").arg(APath, AReason));
}

[[noreturn]] void RaiseSystemError(const QString& APath, int AErrno)
{
    RaiseKeyError(APath, QString::fromLocal8Bit(std::strerror(AErrno)));
}

class TFd {
public:
    explicit TFd(int AFd) : FFd(AFd) {}
    ~TFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

// The key is the user's alone: a folder or file of someone else could hand us a key they know, and one that
// others may read gives the key away. A mode that is too wide is narrowed; what cannot be made private is
// refused.
void RequirePrivate(int AFd, const QString& APath, bool AFolder)
{
    struct stat LStat {};
    if (::fstat(AFd, &LStat) != 0)
        RaiseSystemError(APath, errno);
    if (AFolder ? !S_ISDIR(LStat.st_mode) : !S_ISREG(LStat.st_mode))
        RaiseKeyError(APath, AFolder ? QStringLiteral("not a folder") : QStringLiteral("not a regular file"));
    if (LStat.st_uid != ::geteuid())
        RaiseKeyError(APath, QStringLiteral("belongs to another user; the data protection key is not used"));
    const mode_t LPrivate = AFolder ? 0700 : 0600;
    if ((LStat.st_mode & 07777 & ~LPrivate) != 0 && ::fchmod(AFd, LStat.st_mode & LPrivate) != 0)
        RaiseKeyError(APath, QStringLiteral("others may read it and its mode cannot be narrowed: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno))));
}

// The folder, opened without following a link; -1 when it does not exist (nor can, below a file).
int OpenKeyFolder()
{
    const QString LFolder = KeyFolder();
    const QByteArray LNative = QFile::encodeName(LFolder);
    const int LFd = ::open(LNative.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (LFd < 0) {
        const int LErrno = errno;
        // Missing when opened, even if another thread's first use makes it a moment later.
        if (LErrno == ENOENT)
            return -1;
        struct stat LStat {};
        if (LErrno == ENOTDIR && ::lstat(LNative.constData(), &LStat) != 0)
            return -1;
        if (LErrno == ELOOP || S_ISLNK(LStat.st_mode))
            RaiseKeyError(LFolder, QStringLiteral("a link; the data protection key is not used"));
        RaiseSystemError(LFolder, LErrno);
    }
    TFd LGuard(LFd);
    RequirePrivate(LFd, LFolder, true);
    return ::dup(LGuard.Get());
}

void EnsureKeyFolder()
{
    std::error_code LError;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(ConfigHomeFolder()).toStdString()),
                                        LError);
    if (LError)
        RaiseKeyError(ConfigHomeFolder(), QString::fromLocal8Bit(LError.message()));
    const QString LFolder = KeyFolder();
    if (::mkdir(QFile::encodeName(LFolder).constData(), 0700) != 0 && errno != EEXIST)
        RaiseSystemError(LFolder, errno);
}

}  // namespace

TKeyFileState ReadKeyFile(TProtectionKey& AKey)
{
    const int LFolderFd = OpenKeyFolder();
    if (LFolderFd < 0)
        return TKeyFileState::Missing;
    const TFd LFolder(LFolderFd);
    const QString LPath = KeyFilePath();
    const int LFd = ::openat(LFolder.Get(), KeyFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (LFd < 0) {
        if (errno == ENOENT)
            return TKeyFileState::Missing;
        if (errno == ELOOP)
            RaiseKeyError(LPath, QStringLiteral("a link; the data protection key is not used"));
        RaiseSystemError(LPath, errno);
    }
    const TFd LFile(LFd);
    // A folder in the file's place opens read-only; reading it fails with the system's own message.
    struct stat LStat {};
    if (::fstat(LFd, &LStat) == 0 && S_ISDIR(LStat.st_mode))
        RaiseSystemError(LPath, EISDIR);
    RequirePrivate(LFd, LPath, false);
    char LBuffer[512];
    qsizetype LTotal = 0;
    while (LTotal < static_cast<qsizetype>(sizeof(LBuffer))) {
        const ssize_t LRead = ::read(LFd, LBuffer + LTotal, sizeof(LBuffer) - static_cast<size_t>(LTotal));
        if (LRead < 0 && errno == EINTR)
            continue;
        if (LRead < 0)
            RaiseSystemError(LPath, errno);
        if (LRead == 0)
            break;
        LTotal += LRead;
    }
    const bool LValid = AKey.FromText(QByteArray(LBuffer, LTotal));
    OPENSSL_cleanse(LBuffer, sizeof(LBuffer));
    return LValid ? TKeyFileState::Valid : TKeyFileState::Damaged;
}

TProtectionKey StoreKeyFile(const TProtectionKey& ANew, bool AReplaceDamaged)
{
    EnsureKeyFolder();
    // Checks the folder as a reader would before anything goes into it.
    const int LFolderFd = OpenKeyFolder();
    if (LFolderFd < 0)
        RaiseSystemError(KeyFolder(), ENOENT);
    ::close(LFolderFd);
    const QString LPath = KeyFilePath();
    QByteArray LTemp = QFile::encodeName(LPath + QStringLiteral(".XXXXXX"));
    // mkstemp creates the file 0600 whatever the umask.
    const int LFd = ::mkstemp(LTemp.data());
    if (LFd < 0)
        RaiseSystemError(LPath, errno);
    const QByteArray LText = ANew.ToText() + '\n';
    int LWriteErrno = 0;
    // After a short write, writing the rest fails and tells why.
    for (qsizetype LDone = 0; LDone < LText.size() && LWriteErrno == 0;) {
        const ssize_t LWrote = ::write(LFd, LText.constData() + LDone, static_cast<size_t>(LText.size() - LDone));
        if (LWrote > 0)
            LDone += LWrote;
        else if (LWrote == 0)
            LWriteErrno = EIO;
        else if (errno != EINTR)
            LWriteErrno = errno;
    }
    if (LWriteErrno == 0 && ::fsync(LFd) != 0)
        LWriteErrno = errno;
    ::close(LFd);
    if (LWriteErrno != 0) {
        ::unlink(LTemp.constData());
        RaiseSystemError(LPath, LWriteErrno);
    }

    const QByteArray LNative = QFile::encodeName(LPath);
    bool LPlaced = false;
    if (AReplaceDamaged) {
        LPlaced = ::rename(LTemp.constData(), LNative.constData()) == 0;
    } else if (::link(LTemp.constData(), LNative.constData()) == 0) {
        LPlaced = true;
    } else if (errno == EEXIST) {
        ::unlink(LTemp.constData());
        TProtectionKey LWinner;
        if (ReadKeyFile(LWinner) == TKeyFileState::Valid)
            return LWinner;
        RaiseKeyError(LPath, QStringLiteral("damaged key file"));
    } else if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK) {
        // File systems without hard links: a rename is still atomic, only the race with another process is lost.
        LPlaced = ::rename(LTemp.constData(), LNative.constData()) == 0;
    }
    const int LPlaceErrno = errno;
    ::unlink(LTemp.constData());
    if (!LPlaced)
        RaiseSystemError(LPath, LPlaceErrno);
    SyncFolder(KeyFolder());
    return ANew;
}

}  // namespace tallomir

#include "platform/SingleInstance.h"

#include "platform/AppPaths.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallomir {

namespace {
const char* const LockName = "TALLOMIR_SINGLE_INSTANCE_20260424";
int GLockHandle = -1;

TSingleInstance Refused(const QString& APath)
{
    return {TSingleInstance::TState::Refused, APath};
}

QString LockPathIn(const QString& AFolder)
{
    return AFolder + QLatin1Char('/') + QLatin1String(LockName) + QStringLiteral(".lock");
}
}  // namespace

QString SingleInstanceLockPath()
{
    const QString LFolder = PrivateRuntimeFolder();
    return LFolder.isEmpty() ? QString() : LockPathIn(LFolder);
}

TSingleInstance AcquireSingleInstance()
{
    QString LRefusedFolder;
    const QString LFolder = PrivateRuntimeFolder(&LRefusedFolder);
    if (LFolder.isEmpty())
        return Refused(LRefusedFolder);
    return AcquireSingleInstanceLock(LockPathIn(LFolder), getuid());
}

TSingleInstance AcquireSingleInstanceLock(const QString& ALockPath, uint AUserId)
{
    if (GLockHandle >= 0)
        return {};
    const QByteArray LPath = QFile::encodeName(ALockPath);
    // O_NOFOLLOW: a link in place of the lock must not make us open another file; O_NONBLOCK: nor may a FIFO
    // hold the start up.
    const int LHandle = open(LPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (LHandle < 0)
        return errno == ELOOP ? Refused(ALockPath) : TSingleInstance{};
    // A lock file of another user would let that user say "already running" for us.
    struct stat LStat {};
    if (fstat(LHandle, &LStat) != 0 || !S_ISREG(LStat.st_mode) || LStat.st_uid != AUserId) {
        close(LHandle);
        return Refused(ALockPath);
    }
    if (flock(LHandle, LOCK_EX | LOCK_NB) != 0) {
        const bool LHeld = errno == EWOULDBLOCK;
        close(LHandle);
        return LHeld ? TSingleInstance{TSingleInstance::TState::AnotherRunning, {}} : TSingleInstance{};
    }
    GLockHandle = LHandle;
    return {};
}

void ReleaseSingleInstance()
{
    if (GLockHandle < 0)
        return;
    flock(GLockHandle, LOCK_UN);
    close(GLockHandle);
    GLockHandle = -1;
}

}  // namespace tallomir

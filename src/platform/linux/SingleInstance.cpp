#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tallomir {

namespace {
const char* const LockName = "TALLOMIR_SINGLE_INSTANCE_20260424";
int GLockHandle = -1;
}  // namespace

QString SingleInstanceLockPath()
{
    const QString LRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!LRuntime.isEmpty() && QDir(LRuntime).exists())
        return LRuntime + QLatin1Char('/') + QLatin1String(LockName) + QStringLiteral(".lock");
    return QStringLiteral("/tmp/%1-%2.lock").arg(QLatin1String(LockName)).arg(getuid());
}

bool IsAnotherInstanceRunning()
{
    if (GLockHandle >= 0)
        return false;
    const QByteArray LPath = QFile::encodeName(SingleInstanceLockPath());
    // O_NOFOLLOW: a link planted in a shared temporary folder must not make us open another file.
    const int LHandle = open(LPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (LHandle < 0)
        return false;
    if (flock(LHandle, LOCK_EX | LOCK_NB) != 0) {
        const bool LHeld = errno == EWOULDBLOCK;
        close(LHandle);
        return LHeld;
    }
    GLockHandle = LHandle;
    return false;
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

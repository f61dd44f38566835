/*
 * Flushes a folder's entries to disk so a rename or new file in it persists; failures are ignored.
 */
#include "platform/FileSync.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace tallomir {

void SyncFolder(const QString& AFolder)
{
    const int LFd = ::open(QFile::encodeName(AFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (LFd < 0)
        return;
    ::fsync(LFd);
    ::close(LFd);
}

}  // namespace tallomir

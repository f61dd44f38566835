/*
 * Appends bytes to one file through a raw descriptor: Open closes any earlier handle, Write
 * retries only when interrupted, EndsWithout checks the file's last byte through a second
 * read-only descriptor, and Sync flushes written data to disk.
 */
#include "platform/AppendFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallomir {

TAppendFile::~TAppendFile()
{
    Close();
}

bool TAppendFile::Open(const QString& APath)
{
    Close();
    FPath = QFile::encodeName(APath);
    // O_APPEND puts every write at the current end of the file, even with another writer; the
    // umask narrows 0666.
    FHandle = ::open(FPath.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    return FHandle >= 0;
}

void TAppendFile::Close()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}

qsizetype TAppendFile::Write(QByteArrayView AData)
{
    if (FHandle < 0)
        return 0;
    ssize_t LWritten = -1;
    do {
        LWritten = ::write(FHandle, AData.data(), static_cast<size_t>(AData.size()));
    } while (LWritten < 0 && errno == EINTR);
    // A failure gives 0, and a short write gives only the count written, with no retry for the
    // rest.
    return LWritten > 0 ? static_cast<qsizetype>(LWritten) : 0;
}

bool TAppendFile::EndsWithout(char ALast) const
{
    struct stat LStat {};
    if (FHandle < 0 || ::fstat(FHandle, &LStat) != 0 || LStat.st_size == 0)
        return false;
    // The handle is write-only; the path may have been replaced, which only costs one blank line.
    const int LRead = ::open(FPath.constData(), O_RDONLY | O_CLOEXEC);
    if (LRead < 0)
        return false;
    char LByte = 0;
    const bool LEndsWithout = ::pread(LRead, &LByte, 1, LStat.st_size - 1) == 1 && LByte != ALast;
    ::close(LRead);
    return LEndsWithout;
}

void TAppendFile::Sync()
{
    if (FHandle >= 0)
        ::fsync(FHandle);
}

}  // namespace tallomir

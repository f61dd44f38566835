#include "platform/AppendFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tallomir {

TAppendFile::~TAppendFile()
{
    Close();
}

bool TAppendFile::Open(const QString& APath)
{
    Close();
    FHandle = ::open(QFile::encodeName(APath).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    return FHandle >= 0;
}

void TAppendFile::Close()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}

bool TAppendFile::Write(QByteArrayView AData)
{
    if (FHandle < 0)
        return false;
    ssize_t LWritten = -1;
    do {
        LWritten = ::write(FHandle, AData.data(), static_cast<size_t>(AData.size()));
    } while (LWritten < 0 && errno == EINTR);
    return LWritten == AData.size();
}

void TAppendFile::Sync()
{
    if (FHandle >= 0)
        ::fsync(FHandle);
}

}  // namespace tallomir

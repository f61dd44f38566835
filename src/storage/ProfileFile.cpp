#include "storage/ProfileFile.h"

#include "i18n/Localization.h"
#include "model/Error.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallomir {

namespace {

TFileText Unreadable(const QString& AProblem)
{
    return {TFileText::TState::Unreadable, {}, AProblem};
}

QString SystemMessage(int AErrno)
{
    return QString::fromLocal8Bit(std::strerror(AErrno));
}

}  // namespace

TFileText ReadWholeFile(const QString& APath, qsizetype APadding)
{
    // Non-blocking: opening a pipe for reading would otherwise wait for a writer that never comes.
    const int LFd = ::open(QFile::encodeName(APath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (LFd < 0)
        return errno == ENOENT ? TFileText{} : Unreadable(SystemMessage(errno));
    struct stat LStat {};
    if (::fstat(LFd, &LStat) != 0 || !S_ISREG(LStat.st_mode)) {
        ::close(LFd);
        return Unreadable(AppTexts.StorageNotRegularFile);
    }
    QFile LFile;
    if (!LFile.open(LFd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(LFd);
        return Unreadable(LFile.errorString());
    }
    // Read in place rather than through readAll, so the padding comes with the one allocation.
    QByteArray LData;
    LData.reserve(static_cast<qsizetype>(LStat.st_size) + APadding);
    LData.resize(static_cast<qsizetype>(LStat.st_size));
    const qint64 LRead = LFile.read(LData.data(), LData.size());
    if (LRead < 0)
        return Unreadable(LFile.errorString());
    LData.resize(LRead);
    // A file that grew since its size was taken.
    if (!LFile.atEnd())
        LData += LFile.readAll();
    if (LFile.error() != QFileDevice::NoError)
        return Unreadable(LFile.errorString());
    if (LData.capacity() - LData.size() < APadding)
        LData.reserve(LData.size() + APadding);
    return {TFileText::TState::Read, std::move(LData), {}};
}

QString SetFileAside(const QString& APath)
{
    const QString LAside = APath + QStringLiteral(".unreadable");
    if (::rename(QFile::encodeName(APath).constData(), QFile::encodeName(LAside).constData()) != 0)
        throw Error(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(APath), SystemMessage(errno)));
    return LAside;
}

}  // namespace tallomir

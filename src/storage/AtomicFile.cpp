#include "storage/AtomicFile.h"

#include "model/Error.h"
#include "platform/FileSync.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tallomir {

namespace {

[[noreturn]] void RaiseFileError(const QString& APath, const QString& AMessage)
{
    throw Error(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(APath), AMessage));
}

}  // namespace

void WriteFileAtomically(const QString& APath, std::initializer_list<QByteArrayView> AParts, TFileAccess AAccess)
{
    QSaveFile LFile(APath);
    if (!LFile.open(QIODevice::WriteOnly))
        RaiseFileError(APath, LFile.errorString());
    // Restrict the temporary before the first byte of a secret reaches it; the rename keeps the mode.
    if (AAccess == TFileAccess::OwnerOnly && !LFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        RaiseFileError(APath, LFile.errorString());
    // A short write sets no error; writing the rest then fails at once and reports the system's reason.
    for (const QByteArrayView LPart : AParts) {
        for (qsizetype LDone = 0; LDone < LPart.size();) {
            const qint64 LWritten = LFile.write(LPart.data() + LDone, LPart.size() - LDone);
            if (LWritten <= 0)
                RaiseFileError(APath, LFile.errorString());
            LDone += LWritten;
        }
    }
    // commit() flushes the data to disk before it renames.
    if (!LFile.commit())
        RaiseFileError(APath, LFile.errorString());
    SyncFolder(QFileInfo(APath).absolutePath());
}

void EnsureFolder(const QString& APath)
{
    std::error_code LError;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(APath).toStdString()), LError);
    if (LError)
        RaiseFileError(APath, QString::fromLocal8Bit(LError.message()));
}

void RemoveStaleTemporaries(const QString& AFolder, const QStringList& AFileNames)
{
    QStringList LEscaped;
    for (const QString& LName : AFileNames)
        LEscaped << QRegularExpression::escape(LName);
    // The temporary of a save is the file's name, a dot and six random letters or digits.
    const QRegularExpression LPattern(QStringLiteral("^(?:%1)\\.[A-Za-z0-9]{6}$").arg(LEscaped.join(QLatin1Char('|'))));
    const QDir LDir(AFolder);
    for (const QString& LName : LDir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (LPattern.match(LName).hasMatch())
            QFile::remove(LDir.filePath(LName));
    }
}

}  // namespace tallomir

#include "storage/FileLogger.h"

#include "model/Clock.h"
#include "model/Error.h"
#include "platform/ThreadId.h"
#include "storage/AtomicFile.h"

namespace tallomir {

namespace {

QByteArray TwoDigits(int AValue)
{
    return QByteArray::number(AValue).rightJustified(2, '0');
}

// The date and the time of a line come from one clock reading, rounded as DecodeDateTime rounds, so a line
// stamped 00:00:00.000 never lands in the previous day's file.
TDate DateOfParts(const TDateParts& AParts)
{
    return EncodeDate(AParts.Year, AParts.Month, AParts.Day);
}

}  // namespace

TFileLogger::TFileLogger(const QString& ALogPath) : FLogPath(ALogPath)
{
    if (FLogPath.isEmpty() || FLogPath.contains(QChar(u'\0')))
        throw Error(QStringLiteral("Invalid log folder: \"%1\"").arg(FLogPath));
    OpenLogFile(DateOfParts(DecodeDateTime(Clock::Now())));
}

TFileLogger::~TFileLogger()
{
    CloseLogFile();
}

QString TFileLogger::LogFileName(TDate ADate) const
{
    const TDateParts LParts = DecodeDateTime(ADate);
    return FLogPath + QStringLiteral("/tallomir_%1_%2_%3.log")
                          .arg(LParts.Year, 4, 10, QLatin1Char('0'))
                          .arg(LParts.Month, 2, 10, QLatin1Char('0'))
                          .arg(LParts.Day, 2, 10, QLatin1Char('0'));
}

void TFileLogger::EnsureLogFolder() const
{
    try {
        EnsureFolder(FLogPath);
    } catch (const Error&) {
        // Opening the file then fails, and the logger goes on without one.
    }
}

void TFileLogger::OpenLogFile(TDate AToday)
{
    FCurrentDate = AToday;
    // Making the folder again here lets a folder deleted while running come back with the next day's file.
    EnsureLogFolder();
    FStream.Open(LogFileName(AToday));
    FInsideLine = FStream.EndsWithout('\n');
}

void TFileLogger::CloseLogFile()
{
    FStream.Close();
}

void TFileLogger::RollOverIfNewDay(TDate AToday)
{
    // A clock set back keeps the newer day's file.
    if (AToday > FCurrentDate) {
        CloseLogFile();
        OpenLogFile(AToday);
    }
}

void TFileLogger::Log(const QString& AMsg)
{
    const std::lock_guard LLock(FLock);
    const TDateParts LNow = DecodeDateTime(Clock::Now());
    RollOverIfNewDay(DateOfParts(LNow));
    if (!FStream.IsOpen())
        return;
    QByteArray LLine;
    LLine.reserve(AMsg.size() + 42);
    if (FInsideLine)
        LLine += "\r\n";
    LLine += TwoDigits(LNow.Hour) + ':' + TwoDigits(LNow.Minute) + ':' + TwoDigits(LNow.Second) + '.' +
             QByteArray::number(LNow.MilliSecond).rightJustified(3, '0');
    LLine += " [" + QByteArray::number(CurrentOsThreadId()) + "] ";
    LLine += AMsg.toUtf8();
    LLine += "\r\n";
    // One write per line, so lines of other processes appending to the file never cut into it. A failure
    // loses the line and nothing else.
    const qsizetype LWritten = FStream.Write(LLine);
    if (LWritten > 0)
        FInsideLine = LWritten < LLine.size();
}

void TFileLogger::Flush()
{
    const std::lock_guard LLock(FLock);
    FStream.Sync();
}

}  // namespace tallomir

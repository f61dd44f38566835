#include "model/Clock.h"
#include "model/Error.h"
#include "platform/ThreadId.h"
#include "storage/FileLogger.h"
#include "support/TestSupport.h"
#include "unit/StorageTestFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace tallomir::test {
namespace {

QDateTime Local(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMSec = 0)
{
    return QDateTime(QDate(AYear, AMonth, ADay), QTime(AHour, AMinute, ASecond, AMSec));
}

QByteArray ThreadTag()
{
    return "[" + QByteArray::number(CurrentOsThreadId()) + "]";
}

class FileLoggerTest : public ::testing::Test {
protected:
    QTemporaryDir FDir;
    QString FLogPath = FDir.path() + QStringLiteral("/Tallomir/logs");
    TScopedClock FClock{Local(2024, 3, 9, 14, 5, 9, 42)};

    QString LogFile(const char* ADay) const { return FLogPath + QStringLiteral("/tallomir_%1.log").arg(ADay); }
    QByteArray Contents(const char* ADay) const
    {
        QFile LFile(LogFile(ADay));
        return LFile.open(QIODevice::ReadOnly) ? LFile.readAll() : QByteArray();
    }
};

TEST_F(FileLoggerTest, WritesOneStampedLinePerMessageIntoTheDaysFile)
{
    {
        TFileLogger LLogger(FLogPath);
        LLogger.Log(QStringLiteral("Sync: valid token"));
        FClock.Clock().Set(Local(2024, 3, 9, 14, 5, 10, 7));
        LLogger.Log(QStringLiteral("two\r\nlines and caf\u00E9 \U0001F600"));
        LLogger.Log(QString());
        LLogger.Flush();
    }
    EXPECT_EQ(Contents("2024_03_09"), "14:05:09.042 " + ThreadTag() + " Sync: valid token\r\n" + "14:05:10.007 " +
                                          ThreadTag() + " two\r\nlines and caf\xC3\xA9 \xF0\x9F\x98\x80\r\n" +
                                          "14:05:10.007 " + ThreadTag() + " \r\n");
    EXPECT_EQ(QDir(FLogPath).entryList(QDir::Files), QStringList{QStringLiteral("tallomir_2024_03_09.log")});
}

TEST_F(FileLoggerTest, TwoRunsOnOneDayShareTheFileInOrder)
{
    TFileLogger(FLogPath).Log(QStringLiteral("first run"));
    FClock.Clock().Set(Local(2024, 3, 9, 18, 0, 0));
    TFileLogger(FLogPath).Log(QStringLiteral("second run"));
    const QList<QByteArray> LLines = Contents("2024_03_09").split('\n');
    ASSERT_EQ(LLines.size(), 3);
    EXPECT_TRUE(LLines[0].endsWith("first run\r"));
    EXPECT_TRUE(LLines[1].startsWith("18:00:00.000 "));
    EXPECT_TRUE(LLines[1].endsWith("second run\r"));
}

TEST_F(FileLoggerTest, FirstMessageAfterMidnightStartsTheNewDaysFile)
{
    FClock.Clock().Set(Local(2024, 3, 9, 23, 59, 59, 999));
    TFileLogger LLogger(FLogPath);
    LLogger.Log(QStringLiteral("late"));
    FClock.Clock().Set(Local(2024, 3, 10, 0, 0, 0, 0));
    LLogger.Log(QStringLiteral("early"));
    // A clock set back keeps writing to the newer file.
    FClock.Clock().Set(Local(2024, 3, 9, 23, 0, 0));
    LLogger.Log(QStringLiteral("clock set back"));
    FClock.Clock().Set(Local(2024, 3, 12, 8, 0, 0));
    LLogger.Log(QStringLiteral("two days later"));

    EXPECT_EQ(Contents("2024_03_09"), "23:59:59.999 " + ThreadTag() + " late\r\n");
    EXPECT_EQ(Contents("2024_03_10"),
              "00:00:00.000 " + ThreadTag() + " early\r\n" + "23:00:00.000 " + ThreadTag() + " clock set back\r\n");
    EXPECT_EQ(Contents("2024_03_12"), "08:00:00.000 " + ThreadTag() + " two days later\r\n");
}

// Every reading moves the clock on by one millisecond, so each line has its own time stamp.
class TTickingClock : public TClock {
public:
    explicit TTickingClock(const QDateTime& AStart) : FStartMs(AStart.toMSecsSinceEpoch()) {}
    QDateTime CurrentUtc() const override
    {
        return QDateTime::fromMSecsSinceEpoch(FStartMs + FTicks.fetch_add(1), QTimeZone::utc());
    }

private:
    qint64 FStartMs;
    mutable std::atomic<qint64> FTicks{0};
};

// Append mode alone keeps lines whole; the logger's lock is what keeps the time stamp, the day's file and
// the write of a line together, so lines appear in the order of their time stamps.
TEST_F(FileLoggerTest, LinesOfTwoThreadsNeverInterleaveAndKeepTheOrderOfTheirTimes)
{
    constexpr int Lines = 2000;
    TFileLogger LLogger(FLogPath);
    Clock::Set(std::make_shared<TTickingClock>(Local(2024, 3, 9, 14, 5, 9, 42)));
    std::map<QByteArray, quint64> LThreadIds;
    const auto LWriter = [&LLogger](const char* AName) {
        for (int i = 0; i < Lines; ++i)
            LLogger.Log(QStringLiteral("%1 %2 %3").arg(QLatin1String(AName)).arg(i).arg(QString(40, QLatin1Char('x'))));
    };
    quint64 LIdA = 0;
    quint64 LIdB = 0;
    std::thread LA([&] {
        LIdA = CurrentOsThreadId();
        LWriter("A");
    });
    std::thread LB([&] {
        LIdB = CurrentOsThreadId();
        LWriter("B");
    });
    LA.join();
    LB.join();
    ASSERT_NE(LIdA, LIdB);

    const QRegularExpression LPattern(
        QStringLiteral("^14:05:(\\d\\d)\\.(\\d{3}) \\[(\\d+)\\] ([AB]) (\\d+) x{40}\\r$"));
    std::map<QString, int> LNext{{QStringLiteral("A"), 0}, {QStringLiteral("B"), 0}};
    QList<QByteArray> LLines = Contents("2024_03_09").split('\n');
    ASSERT_EQ(LLines.takeLast(), QByteArray());
    ASSERT_EQ(LLines.size(), 2 * Lines);
    int LPreviousMs = -1;
    int LOutOfOrder = 0;
    for (const QByteArray& LLine : LLines) {
        const QRegularExpressionMatch LMatch = LPattern.match(QString::fromLatin1(LLine));
        ASSERT_TRUE(LMatch.hasMatch()) << LLine.constData();
        const QString LWho = LMatch.captured(4);
        EXPECT_EQ(LMatch.captured(3).toULongLong(), LWho == QStringLiteral("A") ? LIdA : LIdB);
        // Each thread's lines keep their order.
        EXPECT_EQ(LMatch.captured(5).toInt(), LNext[LWho]++);
        const int LMs = LMatch.captured(1).toInt() * 1000 + LMatch.captured(2).toInt();
        LOutOfOrder += LMs <= LPreviousMs ? 1 : 0;
        LPreviousMs = LMs;
    }
    EXPECT_EQ(LOutOfOrder, 0);
}

TEST_F(FileLoggerTest, UnopenableFolderDropsMessagesUntilALaterDay)
{
    // A regular file where a parent folder belongs: not even root can make the log folder.
    const QString LBlocker = FDir.path() + QStringLiteral("/Tallomir");
    WriteAll(LBlocker, "file");
    TFileLogger LLogger(FLogPath);
    EXPECT_NO_THROW(LLogger.Log(QStringLiteral("lost")));
    EXPECT_NO_THROW(LLogger.Flush());

    // Repaired during the day: the day's file is not tried again before the next day.
    ASSERT_TRUE(QFile::remove(LBlocker));
    LLogger.Log(QStringLiteral("lost too"));
    EXPECT_FALSE(QDir(FLogPath).exists());

    FClock.Clock().Set(Local(2024, 3, 10, 7, 0, 0));
    LLogger.Log(QStringLiteral("back"));
    EXPECT_EQ(QDir(FLogPath).entryList(QDir::Files), QStringList{QStringLiteral("tallomir_2024_03_10.log")});
    EXPECT_EQ(Contents("2024_03_10"), "07:00:00.000 " + ThreadTag() + " back\r\n");
}

TEST_F(FileLoggerTest, FailedWriteLosesOnlyThatLine)
{
    TFileLogger LLogger(FLogPath);
    LLogger.Log(QStringLiteral("before"));
    const qint64 LSize = QFileInfo(LogFile("2024_03_09")).size();
    {
        // At the limit the whole write fails; a limit inside the line would write part of it.
        const TScopedFileSizeLimit LLimit(static_cast<rlim_t>(LSize));
        EXPECT_NO_THROW(LLogger.Log(QString(100, QLatin1Char('x'))));
        EXPECT_NO_THROW(LLogger.Flush());
    }
    LLogger.Log(QStringLiteral("after"));
    const QList<QByteArray> LLines = Contents("2024_03_09").split('\n');
    ASSERT_EQ(LLines.size(), 3);
    EXPECT_TRUE(LLines[0].endsWith(" before\r"));
    EXPECT_TRUE(LLines[1].endsWith(" after\r"));
}

// A write that stops inside the line leaves a fragment; the next line must not be glued to it, in this run
// or in the next one.
TEST_F(FileLoggerTest, LineAfterAFragmentStartsOnALineOfItsOwn)
{
    {
        TFileLogger LLogger(FLogPath);
        LLogger.Log(QStringLiteral("before"));
        const qint64 LSize = QFileInfo(LogFile("2024_03_09")).size();
        {
            const TScopedFileSizeLimit LLimit(static_cast<rlim_t>(LSize + 10));
            LLogger.Log(QStringLiteral("cut off"));
        }
        LLogger.Log(QStringLiteral("after"));
    }
    QList<QByteArray> LLines = Contents("2024_03_09").split('\n');
    ASSERT_EQ(LLines.size(), 4);
    EXPECT_TRUE(LLines[0].endsWith(" before\r"));
    EXPECT_EQ(LLines[1], "14:05:09.0\r");
    EXPECT_TRUE(LLines[2].endsWith(" after\r"));

    // A fragment that an earlier run left at the end of the file.
    {
        QFile LFile(LogFile("2024_03_09"));
        ASSERT_TRUE(LFile.open(QIODevice::Append));
        LFile.write("14:05:09.042 [1] killed mid-li");
    }
    TFileLogger LNextRun(FLogPath);
    LNextRun.Log(QStringLiteral("next run"));
    LLines = Contents("2024_03_09").split('\n');
    ASSERT_EQ(LLines.size(), 6);
    EXPECT_EQ(LLines[3], "14:05:09.042 [1] killed mid-li\r");
    EXPECT_TRUE(LLines[4].startsWith("14:05:09.042 ["));
    EXPECT_TRUE(LLines[4].endsWith(" next run\r"));
}

TEST_F(FileLoggerTest, PathNoFileCanHaveIsAnErrorForTheCreator)
{
    EXPECT_THROW(TFileLogger{QString()}, Error);
    EXPECT_THROW(TFileLogger{FDir.path() + QChar(u'\0') + QStringLiteral("x")}, Error);
}

}  // namespace
}  // namespace tallomir::test

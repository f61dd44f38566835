#include "sources/ICSTimeZones.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace tallomir;

namespace {

TDateTime ByQDateTime(const TICSWallClock& AWall, const QTimeZone& AZone)
{
    const QDateTime LAt(QDate(AWall.Year, AWall.Month, AWall.Day), QTime(AWall.Hour, AWall.Minute, AWall.Second),
                        AZone);
    return UtcToLocal(FromUnixMSecs(LAt.toMSecsSinceEpoch()));
}

// Wall-clock times every 97 minutes over two years, and every minute of the days around each transition, in
// an order that jumps between seasons.
std::vector<TICSWallClock> WallTimes(const QTimeZone& AZone, int AFromYear)
{
    std::vector<QDateTime> LTimes;
    const QDateTime LFrom(QDate(AFromYear, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime LTo = LFrom.addYears(2);
    for (QDateTime LAt = LFrom; LAt < LTo; LAt = LAt.addSecs(97 * 60))
        LTimes.push_back(LAt);
    for (const QTimeZone::OffsetData& LChange : AZone.transitions(LFrom, LTo))
        for (int LMinute = -36 * 60; LMinute <= 36 * 60; LMinute += 7)
            LTimes.push_back(LChange.atUtc.addSecs(LChange.offsetFromUtc + LMinute * 60).toUTC());
    std::shuffle(LTimes.begin(), LTimes.end(), std::mt19937(42));
    std::vector<TICSWallClock> LResult;
    for (const QDateTime& LAt : LTimes) {
        TICSWallClock LWall;
        LWall.Year = LAt.date().year();
        LWall.Month = LAt.date().month();
        LWall.Day = LAt.date().day();
        LWall.Hour = LAt.time().hour();
        LWall.Minute = LAt.time().minute();
        LWall.Second = LAt.time().second();
        LResult.push_back(LWall);
    }
    return LResult;
}

}  // namespace

// The zones remember the stretches between transitions; every time, gaps and overlaps included, must still read
// as QDateTime reads it. Half-hour changes, a skipped day, midnight changes and rules that run out are in the table.
TEST(ICSZones, QtZonesReadEveryWallClockTimeAsQDateTimeDoes)
{
    struct TCase {
        const char* Zone;
        int FromYear;
    };
    const TCase LCases[] = {{"Europe/Rome", 2024},  {"America/New_York", 2006},  {"Australia/Lord_Howe", 2020},
                            {"Pacific/Apia", 2011}, {"America/Sao_Paulo", 2017}, {"Antarctica/Troll", 2037},
                            {"Asia/Kolkata", 2024}};
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Zone);
        const QTimeZone LZone(LCase.Zone);
        ASSERT_TRUE(LZone.isValid());
        TICSZones LZones(QStringLiteral("Team"), {});
        const TICSZone& LSubject = LZones.Zone(QString::fromLatin1(LCase.Zone));
        int LDifferent = 0;
        for (const TICSWallClock& LWall : WallTimes(LZone, LCase.FromYear)) {
            if (LSubject.ToLocal(LWall) != ByQDateTime(LWall, LZone) && ++LDifferent <= 5)
                ADD_FAILURE() << LWall.Year << "-" << LWall.Month << "-" << LWall.Day << " " << LWall.Hour << ":"
                              << LWall.Minute;
        }
        EXPECT_EQ(LDifferent, 0);
    }
}

namespace {

// The log lines of one feed's zones.
struct TZoneLog {
    QStringList Lines;
    TICSLogProc Proc()
    {
        return [this](const QString& ALine) { Lines << ALine; };
    }
};

// Every file of the system's zone database that is a zone (links included), as its name.
QStringList ZoneDatabaseNames()
{
    const QString LRoot = QStringLiteral("/usr/share/zoneinfo/");
    QStringList LNames;
    QDirIterator LFiles(LRoot, QDir::Files, QDirIterator::Subdirectories);
    while (LFiles.hasNext()) {
        const QString LPath = LFiles.next();
        const QString LName = LPath.mid(LRoot.size());
        // "posix/" and "right/" repeat the database under other rules; "localtime" is this machine's.
        if (LName.startsWith(QLatin1String("posix/")) || LName.startsWith(QLatin1String("right/")) ||
            LName == QLatin1String("localtime"))
            continue;
        QFile LFile(LPath);
        if (LFile.open(QIODevice::ReadOnly) && LFile.read(4) == "TZif")
            LNames << LName;
    }
    return LNames;
}

}  // namespace

// Names the database keeps as links (and the Windows names Qt maps to them) read as Qt's zone of that name does,
// on both sides of a change of offset.
TEST(ICSZones, LinksOfTheZoneDatabaseResolve)
{
    struct TCase {
        const char* Tzid;
        const char* Zone;  // what Qt opens for it
    };
    const TCase LCases[] = {
        {"Asia/Saigon", "Asia/Saigon"},
        {"US/Pacific", "US/Pacific"},
        {"America/Indianapolis", "America/Indianapolis"},
        {"Europe/Belfast", "Europe/Belfast"},
        {"Asia/Calcutta", "Asia/Calcutta"},
        {"US Eastern Standard Time", "America/Indianapolis"},
        {"Nepal Standard Time", "Asia/Katmandu"},
        {"Myanmar Standard Time", "Asia/Rangoon"},
    };
    const TICSWallClock LWinter{2026, 1, 15, 9, 30, 0};
    const TICSWallClock LSummer{2026, 7, 15, 9, 30, 0};
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Tzid);
        const QTimeZone LQtZone(LCase.Zone);
        ASSERT_TRUE(LQtZone.isValid());
        TZoneLog LLog;
        TICSZones LZones(QStringLiteral("Team"), LLog.Proc());
        const TICSZone* LZone = LZones.KnownZone(QString::fromUtf8(LCase.Tzid));
        ASSERT_NE(LZone, nullptr);
        EXPECT_DOUBLE_EQ(LZone->ToLocal(LWinter), ByQDateTime(LWinter, LQtZone));
        EXPECT_DOUBLE_EQ(LZone->ToLocal(LSummer), ByQDateTime(LSummer, LQtZone));
        EXPECT_TRUE(LLog.Lines.isEmpty());
    }
}

// Whatever the tz database here holds, and whatever Windows name Qt maps, is a zone: no time of theirs is read
// as local time.
TEST(ICSZones, EveryDatabaseNameAndEveryMappedWindowsNameResolves)
{
    const QStringList LNames = ZoneDatabaseNames();
    ASSERT_GT(LNames.size(), 300);
    TZoneLog LLog;
    TICSZones LZones(QStringLiteral("Team"), LLog.Proc());
    for (const QString& LName : LNames)
        EXPECT_NE(LZones.KnownZone(LName), nullptr) << LName.toStdString();
    QSet<QByteArray> LWindowsIds;
    for (const QByteArray& LIana : QTimeZone::availableTimeZoneIds())
        LWindowsIds.insert(QTimeZone::ianaIdToWindowsId(LIana));
    LWindowsIds.remove(QByteArray());
    ASSERT_GT(LWindowsIds.size(), 100);
    for (const QByteArray& LWindowsId : LWindowsIds)
        EXPECT_NE(LZones.KnownZone(QString::fromUtf8(LWindowsId)), nullptr) << LWindowsId.toStdString();
    EXPECT_TRUE(LLog.Lines.isEmpty());
}

// Only the database's zones count: a name Qt would take as a POSIX rule of offset 0, a folder of the database,
// or a path that leaves it is unknown, read as local time and logged once.
TEST(ICSZones, NamesOutsideTheDatabaseAreUnknown)
{
    const TICSWallClock LWall{2026, 7, 15, 9, 30, 0};
    for (const char* LTzid :
         {"Nowhere", "America", "Mars/Olympus", "../../../../etc/passwd", "/etc/passwd", "Europe//Rome"}) {
        SCOPED_TRACE(LTzid);
        TZoneLog LLog;
        TICSZones LZones(QStringLiteral("Team"), LLog.Proc());
        EXPECT_EQ(LZones.KnownZone(QString::fromUtf8(LTzid)), nullptr);
        EXPECT_DOUBLE_EQ(LZones.Zone(QString::fromUtf8(LTzid)).ToLocal(LWall), EncodeDateTime(2026, 7, 15, 9, 30, 0));
        LZones.Zone(QString::fromUtf8(LTzid));
        EXPECT_EQ(LLog.Lines, QStringList({QStringLiteral("ICS: unknown time zone \"%1\" in \"Team\", times read as "
                                                          "local time")
                                               .arg(QString::fromUtf8(LTzid))}));
    }
}

#include "sources/ICSTimeZones.h"

#include <QDateTime>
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

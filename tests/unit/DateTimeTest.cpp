#include "model/DateTime.h"
#include "model/Error.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

TEST(DateTime, EncodeDecodeRoundTrip)
{
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(2024, 3, 10), 45361);
    const TDateParts LParts = DecodeDateTime(EncodeDateTime(2024, 3, 10, 23, 59, 59, 999));
    EXPECT_EQ(LParts.Year, 2024);
    EXPECT_EQ(LParts.Month, 3);
    EXPECT_EQ(LParts.Day, 10);
    EXPECT_EQ(LParts.Hour, 23);
    EXPECT_EQ(LParts.Minute, 59);
    EXPECT_EQ(LParts.Second, 59);
    EXPECT_EQ(LParts.MilliSecond, 999);
    EXPECT_EQ(LParts.DayOfWeek, 1);  // a Sunday
    EXPECT_THROW(EncodeDate(2023, 2, 29), ConversionError);
    EXPECT_THROW(EncodeDateTime(2024, 3, 10, 24, 0, 0), ConversionError);
    EXPECT_DOUBLE_EQ(DateOf(EncodeDateTime(2024, 3, 10, 23, 59, 59, 999)), EncodeDate(2024, 3, 10));
}

struct TZoneCase {
    const char* Zone;
    TDateTime Local;
    TDateTime ExpectedUtc;
    const char* Why;
};

TEST(DateTime, LocalToUtcFollowsTheZoneRulesAtThatTime)
{
    const TZoneCase LCases[] = {
        {"Europe/Rome", EncodeDate(2024, 3, 10), EncodeDateTime(2024, 3, 9, 23, 0, 0), "winter, UTC+1"},
        {"Europe/Rome", EncodeDateTime(2024, 7, 1, 12, 0, 0), EncodeDateTime(2024, 7, 1, 10, 0, 0), "summer, UTC+2"},
        // 2024-10-27 02:30 happens twice in Rome: standard time (the second one) is chosen.
        {"Europe/Rome", EncodeDateTime(2024, 10, 27, 2, 30, 0), EncodeDateTime(2024, 10, 27, 1, 30, 0),
         "ambiguous hour -> standard time"},
        // 2024-03-31 02:30 does not exist in Rome: read with the offset before the skip (+1).
        {"Europe/Rome", EncodeDateTime(2024, 3, 31, 2, 30, 0), EncodeDateTime(2024, 3, 31, 1, 30, 0),
         "skipped hour -> offset before the skip"},
        {"Asia/Tokyo", EncodeDate(2024, 3, 10), EncodeDateTime(2024, 3, 9, 15, 0, 0), "UTC+9, no DST"},
        {"America/New_York", EncodeDateTime(2024, 3, 10, 12, 0, 0), EncodeDateTime(2024, 3, 10, 16, 0, 0),
         "behind UTC, after the switch"},
        {"UTC", EncodeDateTime(2024, 3, 10, 12, 0, 0), EncodeDateTime(2024, 3, 10, 12, 0, 0), "UTC"},
    };
    for (const auto& LCase : LCases) {
        test::TScopedTimeZone LZone(LCase.Zone);
        EXPECT_NEAR(LocalToUtc(LCase.Local), LCase.ExpectedUtc, 1e-9) << LCase.Zone << ": " << LCase.Why;
    }
}

TEST(DateTime, UtcToLocalAndBack)
{
    test::TScopedTimeZone LZone("Europe/Rome");
    // Both 00:30 and 01:30 UTC on 27 October 2024 show as 02:30 local.
    EXPECT_NEAR(UtcToLocal(EncodeDateTime(2024, 10, 27, 0, 30, 0)), EncodeDateTime(2024, 10, 27, 2, 30, 0), 1e-9);
    EXPECT_NEAR(UtcToLocal(EncodeDateTime(2024, 10, 27, 1, 30, 0)), EncodeDateTime(2024, 10, 27, 2, 30, 0), 1e-9);
    for (int LHour = 0; LHour < 24; ++LHour) {
        const TDateTime LLocal = EncodeDateTime(2024, 6, 15, LHour, 17, 3);
        EXPECT_NEAR(UtcToLocal(LocalToUtc(LLocal)), LLocal, 1e-9) << LHour;
    }
}

// Antarctica/Troll switches between +00 and +02 every year; past the end of the zone's transition table
// the offset still changes, so a period without a known end is never remembered.
TEST(DateTime, ZoneWithDaylightTimeKeepsChangingPastItsTable)
{
    test::TScopedTimeZone LZone("Antarctica/Troll");
    for (const int LYear : {2037, 2038, 2040, 2050}) {
        SCOPED_TRACE(LYear);
        EXPECT_NEAR(UtcToLocal(EncodeDateTime(LYear, 1, 15, 12, 0, 0)), EncodeDateTime(LYear, 1, 15, 12, 0, 0), 1e-9);
        EXPECT_NEAR(UtcToLocal(EncodeDateTime(LYear, 7, 15, 12, 0, 0)), EncodeDateTime(LYear, 7, 15, 14, 0, 0), 1e-9);
        EXPECT_NEAR(LocalToUtc(EncodeDateTime(LYear, 7, 15, 14, 0, 0)), EncodeDateTime(LYear, 7, 15, 12, 0, 0), 1e-9);
        EXPECT_NEAR(LocalToUtc(EncodeDateTime(LYear, 12, 15, 14, 0, 0)), EncodeDateTime(LYear, 12, 15, 14, 0, 0), 1e-9);
    }
}

// The system zone changes while the program runs (/etc/localtime re-pointed, TZ unset): conversions follow.
// /etc is replaced only inside a private mount namespace of the helper.
TEST(DateTime, ChangeOfTheSystemZoneIsNoticed)
{
    const QString LUnshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (LUnshare.isEmpty())
        GTEST_SKIP() << "no unshare";
    QProcess LHelper;
    LHelper.start(LUnshare, {QStringLiteral("-Urm"), QStringLiteral(TALLOMIR_ZONE_CHANGE_HELPER),
                             QStringLiteral("Europe/Rome"), QStringLiteral("America/New_York")});
    ASSERT_TRUE(LHelper.waitForFinished(20000));
    if (LHelper.exitCode() != 0)
        GTEST_SKIP() << "no private mount namespace here: " << LHelper.readAllStandardError().constData();
    const QList<QByteArray> LLines = LHelper.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(LLines.size(), 2);
    EXPECT_EQ(LLines[0], QByteArray("2024-07-01T14:00:00+00:00"));
    EXPECT_EQ(LLines[1], QByteArray("2024-07-01T08:00:00+00:00"));
}

}  // namespace
}  // namespace tallomir

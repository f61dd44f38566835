/*
 * Checks that TClockChanges, watching one name in a folder, emits Changed once when that name is
 * replaced by a new zone link. Writing another file in the same folder emits nothing.
 */
#include "platform/ClockChanges.h"
#include "support/ControllerTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <gtest/gtest.h>

namespace tallomir {
namespace {

TEST(ClockChanges, ANewTargetOfTheZoneLinkIsAChangeAndOtherFilesAreNot)
{
    QTemporaryDir LEtc;
    const QString LLink = LEtc.filePath(QStringLiteral("localtime"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/zoneinfo/Europe/Rome"), LLink));
    TClockChanges LChanges(LEtc.path(), QStringLiteral("localtime"));
    int LChanged = 0;
    QObject::connect(&LChanges, &TClockChanges::Changed, [&LChanged] { ++LChanged; });

    // Writes another file in the same folder; this must not count as a change.
    test::WriteAll(LEtc.filePath(QStringLiteral("hostname")), "box\n");
    QTest::qWait(300);
    EXPECT_EQ(LChanged, 0);

    // As the system's tools move the zone: a new link renamed over the old one.
    const QString LNew = LEtc.filePath(QStringLiteral("localtime.new"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/zoneinfo/America/New_York"), LNew));
    ASSERT_EQ(::rename(LNew.toUtf8().constData(), LLink.toUtf8().constData()), 0);
    // One rename gives one signal; the further wait shows that no second signal arrives.
    EXPECT_TRUE(test::WaitUntil([&] { return LChanged == 1; }));
    QTest::qWait(200);
    EXPECT_EQ(LChanged, 1);
}

}  // namespace
}  // namespace tallomir

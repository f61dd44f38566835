#include "controller/AppController.h"
#include "support/ControllerTestSupport.h"
#include "support/TestDBus.h"
#include "unit/StorageTestFaults.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// The controller's reminders on a profile of their own, on a session bus where no notification service answers:
// they come through the tray's message.
class AppControllerRemindersTest : public ::testing::Test {
protected:
    AppControllerRemindersTest()
    {
        TSyncCache LCache;
        auto LEvent = std::make_unique<TGoogleEventInfo>();
        LEvent->EventId = QStringLiteral("e1");
        LEvent->CalendarId = QStringLiteral("ics_team");
        LEvent->CalendarName = QStringLiteral("Team");
        LEvent->Title = QStringLiteral("Planning");
        LEvent->StartAt = EncodeDateTime(2026, 1, 5, 9, 20, 0);
        LEvent->EndAt = EncodeDateTime(2026, 1, 5, 10, 0, 0);
        LCache.Events.push_back(std::move(LEvent));
        TAppStorage(QStringLiteral("tallomir")).SaveCache(LCache);
    }

    std::unique_ptr<TAppController> Start()
    {
        auto LController = std::make_unique<TAppController>();
        LController->StartReminders(
            [this](const QString& ATitle, const QString& ABody) { FShown << ATitle + QStringLiteral(" | ") + ABody; });
        QTest::qWait(200);
        return LController;
    }

    test::TScopedTimeZone FZone{"Europe/Rome"};
    test::TScopedClock FClock{QDateTime(QDate(2026, 1, 5), QTime(9, 0))};
    test::TControllerHome FHome;
    test::TScopedEnv FSessionBus{"DBUS_SESSION_BUS_ADDRESS", test::ProcessSessionBus().Address().toUtf8()};
    QStringList FShown;
};

TEST_F(AppControllerRemindersTest, ASettingChangeShowsADueReminderOnceAndARestartDoesNotRepeatIt)
{
    auto LController = Start();
    EXPECT_TRUE(FShown.isEmpty());

    LController->Settings().DefaultReminderMinutes = 30;
    LController->SaveSettings();
    ASSERT_TRUE(test::WaitUntil([&] { return !FShown.isEmpty(); }));
    QTest::qWait(200);
    EXPECT_EQ(FShown, QStringList{"Planning | 09:20 - 10:00 · Team"});
    EXPECT_TRUE(LController->LogText().contains("Reminders: no notification service answers ("));
    EXPECT_TRUE(FHome.AppFile("reminders.json").contains("e1"));

    LController.reset();
    FShown.clear();
    LController = Start();
    QTest::qWait(300);
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(AppControllerRemindersTest, AFullDiskIsLoggedAndTheReminderStillShows)
{
    auto LController = Start();
    // Files stop growing past a few bytes: the tests run as root, whom a read-only folder does not stop.
    std::optional<test::TScopedFileSizeLimit> LFull(std::in_place, 8);
    LController->Settings().DefaultReminderMinutes = 30;
    try {
        LController->SaveSettings();
    } catch (const Error&) {
        // The settings file cannot be written either; the setting holds in memory.
    }
    ASSERT_TRUE(test::WaitUntil([&] { return !FShown.isEmpty(); }));
    LFull.reset();
    EXPECT_TRUE(LController->LogText().contains("Reminders ERROR: ")) << LController->LogText().toStdString();
}

}  // namespace
}  // namespace tallomir

/*
 * Runs the controller's reminders on a fixed clock, 09:00 on 5 January 2026 in Rome, with one
 * cached event at 09:20. Start builds a controller whose callback collects each notification as
 * "title | body" in FShown. Changing DefaultReminderMinutes and calling SaveSettings makes the
 * controller look for due reminders again. The tests then check FShown, the log and the files in
 * the test home.
 */
#include "controller/AppController.h"
#include "controller/ReminderScheduler.h"
#include "sources/ICSFeedBounds.h"
#include "support/ControllerTestSupport.h"
#include "support/TestDBus.h"
#include "support/TestHttpServer.h"
#include "unit/StorageTestFaults.h"

#include <QTest>

#include <gtest/gtest.h>
#include <map>

namespace tallomir {
namespace {

// The controller's reminders on a profile of their own, on a session bus where no notification service answers:
// they come through the tray's message.
class AppControllerRemindersTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the cache is saved under the fixture's zone,
    // clock and home. Each controller started later loads this event from disk.
    AppControllerRemindersTest()
    {
        TSyncCache LCache;
        auto LEvent = std::make_unique<TGoogleEventInfo>();
        LEvent->EventId = QStringLiteral("e1");
        LEvent->CalendarId = QStringLiteral("ics_team");
        LEvent->CalendarName = QStringLiteral("Team");
        LEvent->Title = QStringLiteral("Planning");
        // This is twenty minutes after the clock. A 30-minute default reminder falls at 08:50 and
        // is already due, while a plain start shows nothing.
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
        // Runs the event loop so that whatever StartReminders sets off has happened before the
        // caller reads FShown.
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
    // Leaves time for a repeated notification to arrive, which the one-item comparison below would
    // catch.
    QTest::qWait(200);
    EXPECT_EQ(FShown, QStringList{"Planning | 09:20 - 10:00 · Team"});
    EXPECT_TRUE(LController->LogText().contains("Reminders: no notification service answers ("));
    // The shown event's id is kept in reminders.json. The restarted controller below finds it
    // there and shows nothing again.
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
    // The reminder becomes due here. With files capped at 8 bytes the record of it cannot be
    // written, yet the callback still receives it.
    LController->Settings().DefaultReminderMinutes = 30;
    try {
        LController->SaveSettings();
    } catch (const Error&) {
        // The settings file cannot be written either; the setting holds in memory.
    }
    ASSERT_TRUE(test::WaitUntil([&] { return !FShown.isEmpty(); }));
    // Resetting the optional lifts the limit now rather than at the end of the test.
    LFull.reset();
    EXPECT_TRUE(LController->LogText().contains("Reminders ERROR: ")) << LController->LogText().toStdString();
}

// Four events every minute with 300 alarms each: the cache, the reminders it keeps and the notifications a
// minute stay bounded, and each cut is logged once.
TEST_F(AppControllerRemindersTest, AnAlarmFloodFeedStaysBounded)
{
    // Builds four VEVENTs repeating every minute from 08:00 UTC, which is 09:00 in Rome in
    // January. Each has 300 display alarms at 0 to 299 seconds before its start.
    QByteArray LFeed = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int LEvent = 0; LEvent < 4; ++LEvent) {
        LFeed += "BEGIN:VEVENT\r\nUID:flood" + QByteArray::number(LEvent) +
                 "\r\nSUMMARY:Flood\r\nDTSTART:20260105T080000Z\r\nDTEND:20260105T080100Z\r\n"
                 "RRULE:FREQ=MINUTELY\r\n";
        for (int LAlarm = 0; LAlarm < 300; ++LAlarm)
            LFeed +=
                "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT" + QByteArray::number(LAlarm) + "S\r\nEND:VALARM\r\n";
        LFeed += "END:VEVENT\r\n";
    }
    LFeed += "END:VCALENDAR\r\n";
    test::TTestHttpServer LServer(
        [&](const test::TTestHttpRequest&) { return test::TTestHttpAnswer::Status(200, LFeed, "text/calendar"); });
    auto LController = Start();
    LController->AddICSSubscription(LServer.BaseUrl() + QStringLiteral("/flood.ics"), QStringLiteral("Flood"), {});
    test::TCallbackResult LSynced;
    // Syncs 5 and 6 January and allows up to a minute for the large feed.
    LController->SyncICSAsync(EncodeDate(2026, 1, 5), EncodeDate(2026, 1, 6), LSynced.Proc());
    ASSERT_TRUE(LSynced.Wait(60000));

    size_t LReminders = 0;
    size_t LFlood = 0;
    for (const auto& LEvent : LController->Events()) {
        if (LEvent->Title != QStringLiteral("Flood"))
            continue;
        ++LFlood;
        ASSERT_TRUE(LEvent->Reminders.has_value());
        EXPECT_LE(LEvent->Reminders->size(), MaxEventReminders);
        LReminders += LEvent->Reminders->size();
        // The earliest five stay: 299 to 295 seconds before the start.
        for (const TEventReminder& LReminder : *LEvent->Reminders)
            EXPECT_LE(LReminder.OffsetSeconds, -295);
    }
    // Occurrences are capped at MaxFeedEvents, and the reminders of all of them together at
    // MaxFeedReminders.
    EXPECT_GT(LFlood, 0u);
    EXPECT_LE(LFlood, MaxFeedEvents);
    EXPECT_LE(LReminders, MaxFeedReminders);
    const QString LLog = LController->LogText();
    // Requires exactly one match for each message: a message repeated for every affected event
    // would fail here.
    EXPECT_EQ(LLog.count(QStringLiteral("with more than 5 reminders keep only their earliest ones")), 1)
        << LLog.toStdString();
    EXPECT_EQ(LLog.count(QStringLiteral("reminders in the range, later events keep none of their own")), 1);
    std::printf("alarm flood: %zu events, %zu reminders, cache.json %lld bytes\n", LFlood, LReminders,
                static_cast<long long>(FHome.AppFile("cache.json").size()));

    // Ten minutes of the flood, a look every minute as the timer would.
    std::map<int, int> LPerMinute;
    for (int LMinute = 0; LMinute < 10; ++LMinute) {
        // The clock moves to 09:00 plus LMinute minutes. FShown is emptied first, so its size
        // counts that minute alone.
        FClock.Clock().Set(QDateTime(QDate(2026, 1, 5), QTime(9, 0)).addSecs(LMinute * 60));
        FShown.clear();
        LController->SaveSettings();
        QTest::qWait(100);
        LPerMinute[LMinute] = static_cast<int>(FShown.size());
        EXPECT_LE(FShown.size(), qsizetype(TReminderScheduler::MaxNoticesPerMinute)) << "minute " << LMinute;
    }
    // Minute 1 must show some notices, so the cap trims them rather than silencing them.
    EXPECT_GT(LPerMinute[1], 0);
    // The cap's message appears once over all ten minutes.
    EXPECT_EQ(LController->LogText().count(QStringLiteral("Reminders: more than 10 in a minute")), 1);
}

}  // namespace
}  // namespace tallomir

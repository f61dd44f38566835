/*
 * Exercises the reminder scheduler against a fake clock in the Rome time zone. A fixture hands the
 * scheduler the events and options through callbacks, records which titles it shows, and saves the
 * set of shown reminders into a JSON value. It can also rebuild the scheduler from that value to
 * act like a program restart. Each step sets the clock and runs Recompute once through At, then
 * checks what showed and how long the timer waits. The cases cover showing each reminder once,
 * catching up after a start, option changes, daylight-saving nights, snoozing, failed saves, fixed
 * instants and the one-day wait.
 */
#include "controller/ReminderScheduler.h"
#include "model/Error.h"
#include "support/TestSupport.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// Instants are fixed in UTC in 2026, so the expected values do not shift with the local zone.
QDateTime Utc(int AMonth, int ADay, int AHour, int AMinute)
{
    return QDateTime(QDate(2026, AMonth, ADay), QTime(AHour, AMinute), QTimeZone::utc());
}

// The scheduler over the injected clock, with the events, options and profile file of a test.
class ReminderSchedulerTest : public ::testing::Test {
protected:
    // Built from the empty saved object, so a fresh fixture has no reminder marked as shown.
    ReminderSchedulerTest() { Restart(); }

    // A timed event of the calendar "cal", given in UTC, with its own reminders (minutes before the start).
    TGoogleEventInfo& AddEvent(const char* AId, const QDateTime& AStartUtc, int AMinutes,
                               std::optional<std::vector<qint64>> AReminderMinutes = std::nullopt)
    {
        // Start and end are stored as local times taken from UTC instants: in Rome, 09:00 UTC on 5
        // January becomes 10:00.
        auto LEvent = std::make_unique<TGoogleEventInfo>();
        LEvent->EventId = QString::fromUtf8(AId);
        LEvent->CalendarId = QStringLiteral("cal");
        LEvent->Title = QString::fromUtf8(AId);
        LEvent->StartAt = UtcToLocal(FromUnixMSecs(AStartUtc.toMSecsSinceEpoch()));
        LEvent->EndAt = UtcToLocal(FromUnixMSecs(AStartUtc.addSecs(AMinutes * 60).toMSecsSinceEpoch()));
        // Without a list the event has no Reminders and gets the options' default. An empty list
        // means the event asks for none.
        if (AReminderMinutes) {
            LEvent->Reminders.emplace();
            for (const qint64 LMinutes : *AReminderMinutes)
                LEvent->Reminders->push_back(TEventReminder::BeforeStart(LMinutes * 60));
        }
        FEvents.push_back(std::move(LEvent));
        // The reference stays valid while FEvents grows because each event is held by its own
        // unique_ptr, so a test can set more fields on it.
        return *FEvents.back();
    }

    // A new scheduler on what the profile holds, as after a restart of the program.
    void Restart()
    {
        // A new scheduler starts from whatever the last successful save left in FSaved.
        const TJson LFile = FSaved;
        TReminderScheduler::TActions LActions;
        // Called again on each recompute, so events added after construction are still seen.
        LActions.Events = [this] {
            TEventRefs LRefs;
            for (const auto& LEvent : FEvents)
                LRefs.push_back(LEvent.get());
            return LRefs;
        };
        // Returns a copy on every call, so changing FOptions takes effect at the next recompute.
        LActions.Options = [this] { return FOptions; };
        LActions.Save = [this](const TShownReminders& AShown) {
            // A failing save throws. The disk-full test expects the message to arrive through
            // Failed, and the reminder to stay marked as shown for this run.
            if (FSaveFails)
                throw Error(QStringLiteral("disk full"));
            FSaved = AShown.ToJSON();
        };
        LActions.Failed = [this](const QString& AMessage) { FFailures << AMessage; };
        LActions.Show = [this](std::vector<TReminderScheduler::TNotice> ANotices) {
            for (const auto& LNotice : ANotices)
                FShown << LNotice.Event.Title;
        };
        FScheduler = std::make_unique<TReminderScheduler>(TShownReminders::FromJSON(&LFile), std::move(LActions));
    }

    // Moves the clock, runs the scheduler as its timer would, and gives what showed.
    QStringList At(const QDateTime& AUtc)
    {
        // The clock is set first because Recompute both shows due reminders and rearms the timer
        // from the current time.
        FClock.Clock().Set(AUtc);
        FShown.clear();
        FScheduler->Recompute();
        return FShown;
    }

    // The minutes the timer waits, or -1 when it does not run.
    double WaitMinutes() const
    {
        // The interval is in milliseconds, so 3,000,000 ms gives 50 minutes.
        return FScheduler->Timer().isActive() ? FScheduler->Timer().interval() / 60000.0 : -1;
    }

    test::TScopedTimeZone FZone{"Europe/Rome"};
    test::TScopedClock FClock{QDateTime(QDate(2026, 1, 5), QTime(8, 0))};
    TEventList FEvents;
    TReminderOptions FOptions;
    TJson FSaved = TJson::object();
    bool FSaveFails = false;
    QStringList FShown;
    QStringList FFailures;
    std::unique_ptr<TReminderScheduler> FScheduler;
};

TEST_F(ReminderSchedulerTest, WaitsForTheNextDueAndShowsItOnce)
{
    AddEvent("standup", Utc(1, 5, 9, 0), 15, std::vector<qint64>{10, 60});
    AddEvent("lunch", Utc(1, 5, 11, 0), 60, std::vector<qint64>{});
    // The task's 5-minute reminder would fall at 08:15. The wait of 50 rather than 15 minutes at
    // 08:00 proves it is skipped.
    AddEvent("task", Utc(1, 5, 8, 20), 60, std::vector<qint64>{5}).IsOrlani = true;

    EXPECT_EQ(At(Utc(1, 5, 7, 0)), QStringList());
    // At 07:00 the earliest due reminder is standup's 60-minute one at 08:00, an hour away.
    EXPECT_EQ(WaitMinutes(), 60);
    EXPECT_EQ(At(Utc(1, 5, 8, 0)), QStringList{"standup"});
    // Next comes standup's 10-minute reminder at 08:50, 50 minutes on.
    EXPECT_EQ(WaitMinutes(), 50);
    EXPECT_EQ(At(Utc(1, 5, 8, 0)), QStringList());  // a resync recomputes: nothing twice
    EXPECT_EQ(At(Utc(1, 5, 8, 50)), QStringList{"standup"});
    EXPECT_EQ(WaitMinutes(), -1);  // lunch asks for none, tasks never remind

    // The restarted scheduler reads the saved record, so the reminder shown at 08:50 does not show
    // again at 08:55.
    Restart();
    EXPECT_EQ(At(Utc(1, 5, 8, 55)), QStringList());
}

TEST_F(ReminderSchedulerTest, AfterAStartOrWakeOnlyTheLastQuarterHourOfEventsNotOverShows)
{
    AddEvent("recent", Utc(1, 5, 9, 0), 60, std::vector<qint64>{10});  // due 08:50
    AddEvent("older", Utc(1, 5, 8, 50), 60, std::vector<qint64>{20});  // due 08:30
    AddEvent("over", Utc(1, 5, 8, 45), 10, std::vector<qint64>{10});   // due 08:35, ended 08:55
    AddEvent("later", Utc(1, 5, 10, 0), 30, std::vector<qint64>{10});  // due 09:50
    // At 09:00 only reminders that fell due in the last fifteen minutes catch up. Recent, due at
    // 08:50, shows; older fell due 30 minutes earlier, and over has already ended.
    EXPECT_EQ(At(Utc(1, 5, 9, 0)), QStringList{"recent"});
    // Later falls due at 09:50.
    EXPECT_EQ(WaitMinutes(), 50);
}

TEST_F(ReminderSchedulerTest, ASettingsChangeTakesEffectAtOnce)
{
    AddEvent("plain", Utc(1, 5, 9, 0), 30);
    AddEvent("allday", Utc(1, 5, 0, 0), 24 * 60).AllDay = true;
    EXPECT_EQ(At(Utc(1, 5, 8, 0)), QStringList());
    // With no event reminders and no default there is nothing to wait for, and the all-day event
    // adds nothing.
    EXPECT_EQ(WaitMinutes(), -1);
    FOptions.DefaultMinutes = 15;
    EXPECT_EQ(At(Utc(1, 5, 8, 0)), QStringList());
    // With a 15-minute default, plain falls due at 08:45, 45 minutes away.
    EXPECT_EQ(WaitMinutes(), 45);
    FOptions.Show = false;
    EXPECT_EQ(At(Utc(1, 5, 8, 45)), QStringList());
    EXPECT_EQ(WaitMinutes(), -1);
    FOptions.Show = true;
    // Turned back on at 08:50, plain's reminder from 08:45 is inside the catch-up window and
    // shows.
    EXPECT_EQ(At(Utc(1, 5, 8, 50)), QStringList{"plain"});
}

TEST_F(ReminderSchedulerTest, DaylightSavingNightsNeitherSkipNorDouble)
{
    // Rome: 29 March 02:00 CET becomes 03:00 CEST; 25 October 03:00 CEST becomes 02:00 CET.
    AddEvent("spring", Utc(3, 29, 1, 30), 30, std::vector<qint64>{60});  // 03:30 CEST, due 01:30 CET
    EXPECT_EQ(At(Utc(3, 29, 0, 0)), QStringList());
    // The reminder falls an hour before 01:30 UTC, at 00:30 UTC, so it is 30 minutes away in real
    // time.
    EXPECT_EQ(WaitMinutes(), 30);
    EXPECT_EQ(At(Utc(3, 29, 0, 30)), QStringList{"spring"});

    AddEvent("autumn", Utc(10, 25, 3, 0), 30, std::vector<qint64>{120});  // 04:00 CET, due 02:00 CEST
    EXPECT_EQ(At(Utc(10, 25, 0, 30)), QStringList());
    // 120 minutes before 03:00 UTC is 01:00 UTC, 30 minutes after 00:30, measured in real time.
    EXPECT_EQ(WaitMinutes(), 30);
    EXPECT_EQ(At(Utc(10, 25, 1, 0)), QStringList{"autumn"});
    // The wall clock shows 02:00 again an hour later.
    EXPECT_EQ(At(Utc(10, 25, 2, 0)), QStringList());
}

TEST_F(ReminderSchedulerTest, ASnoozedReminderShowsAgainOnceAfterFiveMinutesAndAfterARestart)
{
    AddEvent("review", Utc(1, 5, 9, 0), 60, std::vector<qint64>{10});
    FClock.Clock().Set(Utc(1, 5, 8, 50));
    FScheduler->Recompute();
    ASSERT_EQ(FShown, QStringList{"review"});
    // Snoozing arms the timer for five minutes and is saved, so after the restart the reminder
    // shows once, at 08:55.
    FScheduler->Snooze({*FEvents[0], Utc(1, 5, 9, 0).toMSecsSinceEpoch(), QStringLiteral("k")});
    EXPECT_EQ(WaitMinutes(), 5);
    Restart();
    EXPECT_EQ(At(Utc(1, 5, 8, 54)), QStringList());
    EXPECT_EQ(At(Utc(1, 5, 8, 55)), QStringList{"review"});
    EXPECT_EQ(At(Utc(1, 5, 8, 56)), QStringList());
}

TEST_F(ReminderSchedulerTest, AProfileThatCannotBeWrittenStillShowsEachOnceInThisRun)
{
    AddEvent("review", Utc(1, 5, 9, 0), 60, std::vector<qint64>{10});
    FSaveFails = true;
    // The save fails and is reported once, yet the reminder stays shown in memory, so nothing
    // repeats at 08:51.
    EXPECT_EQ(At(Utc(1, 5, 8, 50)), QStringList{"review"});
    EXPECT_EQ(FFailures, QStringList{"disk full"});
    EXPECT_EQ(At(Utc(1, 5, 8, 51)), QStringList());
}

TEST_F(ReminderSchedulerTest, AFixedInstantShowsOnceWhateverOccurrencesCarryIt)
{
    // One reminder at a fixed instant, 08:30 UTC, carried by three daily occurrences.
    const TEventReminder LAt{TReminderAnchor::At, 0, FromUnixMSecs(Utc(1, 5, 8, 30).toMSecsSinceEpoch())};
    for (const QDateTime& LStart : {Utc(1, 5, 9, 0), Utc(1, 6, 9, 0), Utc(1, 7, 9, 0)})
        AddEvent("series", LStart, 30).Reminders = std::vector<TEventReminder>{LAt};
    EXPECT_EQ(At(Utc(1, 5, 8, 0)), QStringList());
    EXPECT_EQ(WaitMinutes(), 30);
    // The three occurrences give one showing of the instant, and nothing is left to wait for.
    EXPECT_EQ(At(Utc(1, 5, 8, 30)), QStringList{"series"});
    EXPECT_EQ(WaitMinutes(), -1);
}

TEST_F(ReminderSchedulerTest, AFarReminderIsWaitedForADayAtATime)
{
    AddEvent("conference", Utc(3, 1, 9, 0), 60, std::vector<qint64>{10});
    EXPECT_EQ(At(Utc(1, 5, 8, 0)), QStringList());
    // The reminder is weeks away, but the timer is set for one day and recomputes then.
    EXPECT_EQ(WaitMinutes(), 24 * 60);
}

}  // namespace
}  // namespace tallomir

/*
 * Tests for TResumeDetector, which reports a resume from sleep through its Resumed signal. It
 * finds a resume either by comparing two clocks or from logind's PrepareForSleep signal on D-Bus.
 * TManualSleepClocks lets a test advance time as awake, which moves both clocks, or as asleep,
 * which the comparison detects, and CheckClocks runs one comparison on demand. The tests run with
 * no bus and on a private bus with a fake logind name owner. They check that one sleep is reported
 * once whichever path sees it first, that signals from other senders are ignored, and that the
 * poll runs only while no one owns logind's name.
 */
#include "platform/ResumeDetector.h"
#include "support/TestDBus.h"
#include "support/TestSleepClocks.h"

#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

QDBusConnection NoBus()
{
    // A connection by a name that was never connected is not connected, so the detector has no bus
    // to listen on.
    return QDBusConnection(QStringLiteral("tallomir-no-bus"));
}

TEST(ResumeDetector, ClockJumpReportsEachResumeOnce)
{
    auto LClocks = std::make_shared<test::TManualSleepClocks>();
    TResumeDetector LDetector(LClocks, NoBus());
    QSignalSpy LResumed(&LDetector, &TResumeDetector::Resumed);
    EXPECT_FALSE(LDetector.ListensToLogind());

    LClocks->Awake(3600 * 1000);
    LDetector.CheckClocks();
    EXPECT_EQ(LResumed.count(), 0) << "awake time moves both clocks";

    // One millisecond under JumpThresholdMs does not count; the next millisecond reaches the
    // threshold.
    LClocks->Sleep(TResumeDetector::JumpThresholdMs - 1);
    LDetector.CheckClocks();
    EXPECT_EQ(LResumed.count(), 0) << "too short to tell from a late poll";

    LClocks->Sleep(1);
    LDetector.CheckClocks();
    // Checking twice, then again after a normal poll interval, still yields a single resume for
    // that sleep.
    LDetector.CheckClocks();
    LClocks->Awake(TResumeDetector::PollIntervalMs);
    LDetector.CheckClocks();
    EXPECT_EQ(LResumed.count(), 1);

    // A second night, long after the first resume.
    LClocks->Awake(TResumeDetector::SameResumeWindowMs);
    LClocks->Sleep(8 * 3600 * 1000);
    LDetector.CheckClocks();
    EXPECT_EQ(LResumed.count(), 2);
}

TEST(ResumeDetector, PollsTheClocksByItselfWithoutABus)
{
    auto LClocks = std::make_shared<test::TManualSleepClocks>();
    TResumeDetector LDetector(LClocks, NoBus());
    EXPECT_TRUE(LDetector.Polls());
    QSignalSpy LResumed(&LDetector, &TResumeDetector::Resumed);
    LClocks->Sleep(60000);
    // Three poll intervals give the detector's own timer room to run at least once.
    EXPECT_TRUE(LResumed.wait(TResumeDetector::PollIntervalMs * 3));
}

class ResumeDetectorLogind : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty address means the private daemon did not start, and the test is skipped.
        if (FBus.Address().isEmpty())
            GTEST_SKIP() << "dbus-daemon could not be started";
        FLogind = FBus.Connect(QStringLiteral("fake-logind"));
        ASSERT_TRUE(FLogind.registerService(QStringLiteral("org.freedesktop.login1")));
        FDetector = std::make_unique<TResumeDetector>(FClocks, FBus.Connect(QStringLiteral("detector")));
        ASSERT_TRUE(FDetector->ListensToLogind());
    }

    static void Emit(QDBusConnection& AConnection, bool AStarting)
    {
        QDBusMessage LSignal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                          QStringLiteral("org.freedesktop.login1.Manager"),
                                                          QStringLiteral("PrepareForSleep"));
        LSignal << AStarting;
        ASSERT_TRUE(AConnection.send(LSignal));
    }

    test::TPrivateBus FBus;
    // The empty connection is replaced in SetUp.
    QDBusConnection FLogind{QString()};
    std::shared_ptr<test::TManualSleepClocks> FClocks = std::make_shared<test::TManualSleepClocks>();
    std::unique_ptr<TResumeDetector> FDetector;
};

TEST_F(ResumeDetectorLogind, ResumeSignalReportsOnceAndSleepSignalNever)
{
    QSignalSpy LResumed(FDetector.get(), &TResumeDetector::Resumed);
    Emit(FLogind, true);
    // A true argument means the machine is going to sleep and false means it is waking; only the
    // false signal reports a resume.
    Emit(FLogind, false);
    ASSERT_TRUE(LResumed.wait(5000));
    EXPECT_EQ(LResumed.count(), 1);
    // The clocks show the same sleep when the poll looks next: still one resume.
    FClocks->Sleep(30000);
    FDetector->CheckClocks();
    QTest::qWait(200);
    EXPECT_EQ(LResumed.count(), 1);
}

TEST_F(ResumeDetectorLogind, ClockJumpFirstThenSignalIsOneResume)
{
    QSignalSpy LResumed(FDetector.get(), &TResumeDetector::Resumed);
    FClocks->Sleep(30000);
    FDetector->CheckClocks();
    EXPECT_EQ(LResumed.count(), 1);
    FClocks->Awake(1000);
    // logind's wake-up signal after a resume already found from the clocks counts as the same
    // resume.
    Emit(FLogind, false);
    QTest::qWait(500);
    EXPECT_EQ(LResumed.count(), 1);
}

// The poll wakes the program every two seconds; with logind there it must not run.
TEST_F(ResumeDetectorLogind, ClockPollRunsOnlyWhileLogindIsAway)
{
    // The poll stops once the detector sees logind's name owned, and starts again when the name is
    // released.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !FDetector->Polls(); }, 5000));
    ASSERT_TRUE(FLogind.unregisterService(QStringLiteral("org.freedesktop.login1")));
    EXPECT_TRUE(QTest::qWaitFor([this] { return FDetector->Polls(); }, 5000));

    // A sleep while only the poll watches is reported by it.
    QSignalSpy LResumed(FDetector.get(), &TResumeDetector::Resumed);
    FClocks->Sleep(30000);
    EXPECT_TRUE(LResumed.wait(TResumeDetector::PollIntervalMs * 3));

    ASSERT_TRUE(FLogind.registerService(QStringLiteral("org.freedesktop.login1")));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !FDetector->Polls(); }, 5000));
}

TEST(ResumeDetectorBus, ClockPollRunsWhenNoOneOwnsLogindsName)
{
    test::TPrivateBus LBus;
    if (LBus.Address().isEmpty())
        GTEST_SKIP() << "dbus-daemon could not be started";
    TResumeDetector LDetector(std::make_shared<test::TManualSleepClocks>(), LBus.Connect(QStringLiteral("detector")));
    EXPECT_TRUE(LDetector.ListensToLogind());
    // Long enough for the bus's answer to have come.
    QTest::qWait(500);
    // No connection owns logind's name on the private bus, so after the answer the detector falls
    // back to polling even though it listens for logind.
    EXPECT_TRUE(LDetector.Polls());
}

TEST_F(ResumeDetectorLogind, SignalFromAnotherSenderIsIgnored)
{
    QSignalSpy LResumed(FDetector.get(), &TResumeDetector::Resumed);
    QDBusConnection LImpostor = FBus.Connect(QStringLiteral("impostor"));
    // The impostor sends the same signal from another connection, and the detector ignores it
    // because of the sender.
    Emit(LImpostor, false);
    QTest::qWait(500);
    EXPECT_EQ(LResumed.count(), 0);
    Emit(FLogind, false);
    EXPECT_TRUE(LResumed.wait(5000));
}

}  // namespace
}  // namespace tallomir

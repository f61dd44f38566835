/*
 * Integration tests for TReminderNotifier against a fake desktop notification service on a private
 * D-Bus. TNotificationService starts the fake as a child process on the test bus, waits for its
 * "ready" line, then reads one JSON line for each Notify call, and writes commands to it that make
 * it send signals. The fixture builds the notifier with actions and a tray-balloon callback that
 * record what they are given, under a fixed time zone and clock. Tests check what the calls carry,
 * which actions are acted on, how a flood is summed up, and the tray fallback when no service
 * answers.
 */
#include "controller/ReminderNotifier.h"
#include "support/ControllerTestSupport.h"
#include "support/TestDBus.h"
#include "support/TestSupport.h"

#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// The fake notification service on the test's private bus: what it was asked to show, and the signals it sends.
class TNotificationService {
public:
    // The private bus address is passed through the environment so that the child registers on the
    // test bus. The constructor waits up to 5 s for the first line, and the service counts as
    // ready only if that line is "ready"; if no line comes, readLine gives an empty line and
    // FReady stays false.
    TNotificationService(const QString& ABusAddress, const QStringList& AArguments = {})
    {
        QProcessEnvironment LEnvironment = QProcessEnvironment::systemEnvironment();
        LEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), ABusAddress);
        FProcess.setProcessEnvironment(LEnvironment);
        FProcess.start(QStringLiteral(TALLOMIR_FAKE_NOTIFICATIONS), AArguments);
        FProcess.waitForStarted(5000);
        while (!FProcess.canReadLine() && FProcess.waitForReadyRead(5000)) {
        }
        FReady = FProcess.readLine().trimmed() == "ready";
    }

    // The child is killed rather than asked to stop, then waited for up to 5 s.
    ~TNotificationService()
    {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }

    bool Ready() const { return FReady; }

    // The Notify calls received so far, waiting until there are ACount of them.
    const std::vector<QJsonObject>& Calls(size_t ACount)
    {
        // Each line the fake writes is one JSON object. Lines are parsed as they arrive, and
        // FCalls keeps growing across calls, so a later call still finds earlier entries at the
        // same indices.
        test::WaitUntil([&] {
            while (FProcess.canReadLine())
                FCalls.push_back(QJsonDocument::fromJson(FProcess.readLine()).object());
            return FCalls.size() >= ACount;
        });
        return FCalls;
    }

    // Commands are single lines on the child's standard input, such as "action 7 open" or "close
    // 7".
    void Send(const QByteArray& ACommand)
    {
        FProcess.write(ACommand + '\n');
        FProcess.waitForBytesWritten(5000);
    }

private:
    QProcess FProcess;
    std::vector<QJsonObject> FCalls;
    bool FReady = false;
};

// EventId, Title and Key all take the title, so the notices in a test differ by title. Every
// notice runs 09:00 to 10:00 on 5 January 2026 in the calendar Team.
TReminderScheduler::TNotice Notice(const char* ATitle, const QString& AMeetingLink = QString())
{
    TReminderScheduler::TNotice LNotice;
    LNotice.Event.EventId = QString::fromUtf8(ATitle);
    LNotice.Event.Title = QString::fromUtf8(ATitle);
    LNotice.Event.CalendarName = QStringLiteral("Team");
    LNotice.Event.StartAt = EncodeDateTime(2026, 1, 5, 9, 0, 0);
    LNotice.Event.EndAt = EncodeDateTime(2026, 1, 5, 10, 0, 0);
    LNotice.Event.MeetingLink = AMeetingLink;
    LNotice.Key = QString::fromUtf8(ATitle);
    return LNotice;
}

class ReminderNotifierTest : public ::testing::Test {
protected:
    // Each action records a verb and the event title in FDone, so tests see which action ran and
    // for which event.
    ReminderNotifierTest()
    {
        TReminderNotifier::TActions LActions;
        LActions.Open = [this](const TGoogleEventInfo& AEvent) { FDone << QStringLiteral("open ") + AEvent.Title; };
        LActions.Join = [this](const TGoogleEventInfo& AEvent) { FDone << QStringLiteral("join ") + AEvent.Title; };
        LActions.Snooze = [this](const TReminderScheduler::TNotice& ANotice) {
            FDone << QStringLiteral("snooze ") + ANotice.Event.Title;
        };
        LActions.Log = [this](const QString& ALine) { FLog << ALine; };
        FNotifier = std::make_unique<TReminderNotifier>(FBus.Connect(QStringLiteral("app")), std::move(LActions));
        FNotifier->SetBalloon([this](const QString& ATitle, const QString& ABody) {
            FBalloons << ATitle + QStringLiteral(" | ") + ABody;
        });
    }

    // Members are built in declaration order, so the zone and clock are set before the bus and the
    // notifier exist; FNotifier is destroyed before FBus.
    test::TScopedTimeZone FZone{"Europe/Rome"};
    // The clock stands ten minutes before the 09:00 start that Notice uses.
    test::TScopedClock FClock{QDateTime(QDate(2026, 1, 5), QTime(8, 50))};
    test::TPrivateBus FBus;
    std::unique_ptr<TReminderNotifier> FNotifier;
    QStringList FDone;
    QStringList FLog;
    QStringList FBalloons;
};

TEST_F(ReminderNotifierTest, CallsCarryTheEventAsPlainTextWithItsActions)
{
    TNotificationService LService(FBus.Address());
    ASSERT_TRUE(LService.Ready());
    auto LMarkup = Notice("<b>Budget</b> & plans");
    LMarkup.Event.Location = QStringLiteral("Room <a href=\"https://evil.example\">4</a>");
    FNotifier->Show({LMarkup, Notice("Standup", QStringLiteral("https://meet.google.com/aaa-bbbb-ccc"))});
    const auto& LCalls = LService.Calls(2);
    ASSERT_EQ(LCalls.size(), 2u);

    EXPECT_EQ(LCalls[0]["app"].toString(), "tallomir");
    EXPECT_EQ(LCalls[0]["icon"].toString(), "tallomir");
    EXPECT_EQ(LCalls[0]["hints"].toObject()["desktop-entry"].toString(), "tallomir");
    // Desktop notifications keep the summary plain text; this service reads the body as markup.
    EXPECT_EQ(LCalls[0]["summary"].toString(), "<b>Budget</b> & plans");
    // Only the body is escaped, because this service takes markup in the body; the summary keeps
    // its tags and ampersand.
    EXPECT_EQ(LCalls[0]["body"].toString(),
              "09:00 - 10:00 · Team\nRoom &lt;a href=&quot;https://evil.example&quot;&gt;4&lt;/a&gt;");
    // A notice without a meeting link offers Open and Snooze; one with a link adds Join between
    // them.
    EXPECT_EQ(LCalls[0]["actions"].toArray(), QJsonArray({"open", "Open", "snooze", "Snooze 5 min"}));
    EXPECT_EQ(LCalls[1]["actions"].toArray(), QJsonArray({"open", "Open", "join", "Join", "snooze", "Snooze 5 min"}));
}

TEST_F(ReminderNotifierTest, ABodyIsLeftAsItIsForAServiceWithoutMarkup)
{
    TNotificationService LService(FBus.Address(), {QStringLiteral("--no-markup")});
    ASSERT_TRUE(LService.Ready());
    auto LNotice = Notice("Review");
    LNotice.Event.Location = QStringLiteral("R&D <4th floor>");
    FNotifier->Show({LNotice});
    // With --no-markup the body goes out unescaped, ampersand and angle brackets included.
    EXPECT_EQ(LService.Calls(1).at(0)["body"].toString(), "09:00 - 10:00 · Team\nR&D <4th floor>");
}

TEST_F(ReminderNotifierTest, ActionsDoWhatTheySayOnceAndOnlyFromTheService)
{
    TNotificationService LService(FBus.Address());
    ASSERT_TRUE(LService.Ready());
    FNotifier->Show({Notice("A"), Notice("B", QStringLiteral("https://zoom.us/j/1")), Notice("C")});
    const auto& LCalls = LService.Calls(3);
    ASSERT_EQ(LCalls.size(), 3u);
    // The three calls may reach the service in any order.
    const auto LIdOf = [&LCalls](const char* ASummary) {
        for (const QJsonObject& LCall : LCalls)
            if (LCall["summary"].toString() == QLatin1String(ASummary))
                return QByteArray::number(LCall["id"].toInt());
        // A missing summary gives id 0, so the commands below can still be built.
        return QByteArray("0");
    };
    const QByteArray LA = LIdOf("A");
    const QByteArray LB = LIdOf("B");
    const QByteArray LC = LIdOf("C");

    // Someone else on the bus cannot act for the user.
    QDBusMessage LForged =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                   QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    // The signal names A's open action but is sent from a connection other than the service's.
    LForged << LA.toUInt() << QStringLiteral("open");
    FBus.Connect(QStringLiteral("intruder")).send(LForged);

    // Of this sequence, only B's join and A's first open are acted on: the repeated open, the
    // actions for C after it was closed, and the unknown id 999 do nothing.
    LService.Send("action " + LB + " join");
    LService.Send("action " + LA + " open");
    LService.Send("action " + LA + " open");
    LService.Send("close " + LC);
    LService.Send("action " + LC + " snooze");
    LService.Send("action 999 open");
    ASSERT_TRUE(test::WaitUntil([&] { return FDone.size() >= 2; }));
    // The extra wait gives any late action time to show up before FDone is compared.
    QTest::qWait(300);
    EXPECT_EQ(FDone, QStringList({"join B", "open A"}));
    // Every notification has been acted on or closed, so none is still listed as open.
    EXPECT_TRUE(FNotifier->Open().empty());

    FNotifier->Show({Notice("D")});
    // D's call is the fourth entry in the growing list, after A, B and C.
    LService.Send("action " + QByteArray::number(LService.Calls(4).at(3)["id"].toInt()) + " snooze");
    ASSERT_TRUE(test::WaitUntil([&] { return FDone.size() >= 3; }));
    EXPECT_EQ(FDone.last(), "snooze D");
}

TEST_F(ReminderNotifierTest, AFloodShowsAFewAndSumsUpTheRest)
{
    TNotificationService LService(FBus.Address());
    ASSERT_TRUE(LService.Ready());
    std::vector<TReminderScheduler::TNotice> LNotices;
    for (const char* LTitle : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"})
        LNotices.push_back(Notice(LTitle));
    FNotifier->Show(LNotices);
    const auto& LCalls = LService.Calls(4);
    // The wait lets any fifth call arrive before the count is checked.
    QTest::qWait(300);
    ASSERT_EQ(LService.Calls(4).size(), 4u);
    EXPECT_EQ(LCalls[2]["summary"].toString(), "c");
    // Ten notices: three are shown alone, and the other seven are summed up in one call. Its body
    // lists five titles and an ellipsis, and it offers no actions.
    EXPECT_EQ(LCalls[3]["summary"].toString(), "and 7 more reminders");
    EXPECT_EQ(LCalls[3]["body"].toString(), "d\ne\nf\ng\nh\n…");
    EXPECT_EQ(LCalls[3]["actions"].toArray(), QJsonArray());
}

// Meetings keep notifications of their own with Join, wherever they stand; the others fill the few left.
TEST_F(ReminderNotifierTest, AMeetingIsNeverSummedUp)
{
    TNotificationService LService(FBus.Address());
    ASSERT_TRUE(LService.Ready());
    const QString LLink = QStringLiteral("https://meet.google.com/abc-defg-hij");
    std::vector<TReminderScheduler::TNotice> LNotices;
    for (const char* LTitle : {"a", "b", "c", "d", "e"})
        LNotices.push_back(Notice(LTitle));
    LNotices.push_back(Notice("standup", LLink));
    LNotices.push_back(Notice("review", LLink));
    FNotifier->Show(LNotices);
    const auto& LCalls = LService.Calls(4);
    QTest::qWait(300);
    ASSERT_EQ(LService.Calls(4).size(), 4u);
    QStringList LSummaries;
    for (const QJsonObject& LCall : LCalls)
        LSummaries << LCall["summary"].toString();
    // The two meetings get their own calls even though they came last. With four calls in all,
    // only a is shown alone, and the four titles b to e fit in the summary body without an
    // ellipsis.
    EXPECT_EQ(LSummaries, QStringList({"a", "standup", "review", "and 4 more reminders"}));
    EXPECT_EQ(LCalls[3]["body"].toString(), "b\nc\nd\ne");
    for (const size_t LMeeting : {size_t(1), size_t(2)})
        EXPECT_TRUE(LCalls[LMeeting]["actions"].toArray().contains(QStringLiteral("join")));
}

TEST_F(ReminderNotifierTest, WithoutAServiceTheTrayShowsThemAndTheLogSaysSoOnce)
{
    // No TNotificationService is started here, so each notice goes to the balloon callback.
    FNotifier->Show({Notice("A")});
    ASSERT_TRUE(test::WaitUntil([&] { return !FBalloons.isEmpty(); }));
    FNotifier->Show({Notice("B")});
    ASSERT_TRUE(test::WaitUntil([&] { return FBalloons.size() == 2; }));
    EXPECT_EQ(FBalloons, QStringList({"A | 09:00 - 10:00 · Team", "B | 09:00 - 10:00 · Team"}));
    // Two notices fell back to the tray, but the log line is written only once.
    ASSERT_EQ(FLog.size(), 1);
    EXPECT_TRUE(FLog[0].startsWith("Reminders: no notification service answers (")) << FLog[0].toStdString();
}

}  // namespace
}  // namespace tallomir

/*
 * Integration tests of controller features outside synchronization: tasks from the Orlani tasks
 * file merged into the cached events, the token after a system wake, Google Calendar web
 * addresses, refusal of non-web links, and the update check. The fixture keeps one controller over
 * a fresh test home, with US formats so the tasks file is read month first. CachedEvents lists its
 * events as "calendar/title". MessagesAfter gives the log lines added since a count taken with
 * LogLines, so each case checks only its own messages.
 */
#include "controller/AppController.h"
#include "i18n/Localization.h"
#include "model/CalendarIds.h"
#include "model/Clock.h"
#include "sources/OrlaniService.h"
#include "support/AppControllerTestAccess.h"
#include "support/ControllerTestSupport.h"
#include "support/SignInBrowser.h"
#include "support/TestHttpServer.h"
#include "support/TestModalQuestions.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <functional>
#include <gtest/gtest.h>

namespace tallomir {

namespace {

using test::TSignInBrowser;

// The refresh range is all of March 2026; tasks outside it stay out of the cache.
const TDate RangeFrom = EncodeDate(2026, 3, 1);
const TDate RangeTo = EncodeDate(2026, 3, 31);

// Builds an all-day event on 2 March 2026, inside the range. Its calendar id decides whether a
// refresh treats it as a task.
std::unique_ptr<TGoogleEventInfo> CachedEvent(const QString& ACalendarId, const QString& ATitle)
{
    auto LEvent = std::make_unique<TGoogleEventInfo>();
    LEvent->CalendarId = ACalendarId;
    LEvent->Title = ATitle;
    LEvent->StartAt = EncodeDate(2026, 3, 2);
    LEvent->EndAt = EncodeDate(2026, 3, 3);
    return LEvent;
}

class AppControllerTasksTest : public ::testing::Test {
protected:
    // Creates the folder of the tasks file so cases can write a file, a link or a folder at its
    // path.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(QFileInfo(TOrlaniService::DefaultPath()).path())); }

    // The task files here write their dates month first, as in American English.
    test::TScopedLanguage FUsFormats{TLanguage::English, QStringLiteral("en_US")};

    QStringList CachedEvents() const
    {
        QStringList LEvents;
        for (const auto& LEvent : FController->Events())
            LEvents.append(LEvent->CalendarId + QLatin1Char('/') + LEvent->Title);
        return LEvents;
    }
    QStringList LogLines() const { return FController->LogText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
    // The messages logged after the first ASkip lines, without their times.
    QStringList MessagesAfter(qsizetype ASkip) const
    {
        QStringList LMessages;
        for (const QString& LLine : LogLines().mid(ASkip))
            LMessages.append(LLine.mid(10));
        return LMessages;
    }
    // Builds a token expiring one day ahead, since these times count in days. The tests save it to
    // storage behind the controller's back.
    TGoogleToken SignedInToken() const
    {
        TGoogleToken LToken;
        LToken.AccessToken = QStringLiteral("access");
        LToken.RefreshToken = QStringLiteral("refresh");
        LToken.UserEmail = QStringLiteral("ada@example.org");
        LToken.ExpiryUtc = Clock::NowUtc() + 1;
        return LToken;
    }

    test::TControllerHome FHome;
    // Declared after FHome and FUsFormats, so the controller is built once both are in place.
    std::unique_ptr<TAppController> FController = std::make_unique<TAppController>();
};

// An update site offering a newer version, the user's Yes prepared, and a browser that records what it gets.
struct TNewerVersionSite {
    TNewerVersionSite() { Answers->AnswerYesNo(true); }

    test::TTestHttpServer Server{
        [](const test::TTestHttpRequest&) { return test::TTestHttpAnswer::Status(200, "99.0.0"); }};
    // Declared after Server because its value reads Server's address.
    test::TScopedEnv Base{"TALLOMIR_UPDATE_SITE_BASE", Server.BaseUrl().toUtf8()};
    test::TScopedModalAnswers Answers;
    const TSignInBrowser Browser;
};

}  // namespace

TEST_F(AppControllerTasksTest, OrlaniRefreshOnOffMissingAndFailing)
{
    const QString LPath = TOrlaniService::DefaultPath();
    // Puts one Google event and one old task in memory and on disk. Every case then starts from
    // the same cache, and the stored count can be checked after the refresh.
    const auto LSeed = [&] {
        TEventList LEvents;
        LEvents.push_back(CachedEvent(QStringLiteral("google@x.org"), QStringLiteral("G")));
        LEvents.push_back(CachedEvent(OrlaniCalendarId, QStringLiteral("Old task")));
        // On disk too, so each case starts from the same stored cache.
        TAppControllerTestAccess LAccess(*FController);
        LAccess.ReplaceCachedEvents(LEvents);
        LAccess.SaveCacheIfEnabled();
    };
    struct TCase {
        const char* Name;
        bool Integration;
        // Prepares the tasks file.
        std::function<void()> Prepare;
        QStringList Expected;
        QStringList Log;
    };
    // LKept is what a failed read leaves: the old task stays. In every other case the old task
    // goes, leaving LRemoved or the file's own tasks.
    const QStringList LKept{QStringLiteral("google@x.org/G"), QStringLiteral("orlani_tasks/Old task")};
    const QStringList LRemoved{QStringLiteral("google@x.org/G")};
    // The file-read case shows month-first dates. 03/01/2026 is 1 March and 3/5/2026 is 5 March,
    // so both are kept, while 04/02/2026 is 2 April and is dropped; read day first, the first two
    // would fall in January and May. Its first line ends in CR LF and the others in LF, so both
    // line ends are read.
    const TCase LCases[] = {
        {"integration off", false, [] {}, LRemoved, {}},
        {"file missing", true, [] {}, LRemoved, {QStringLiteral("Orlani: tasks.tsv not found at ") + LPath}},
        {"a folder is no file",
         true,
         [&] { QDir().mkpath(LPath); },
         LRemoved,
         {QStringLiteral("Orlani: tasks.tsv not found at ") + LPath}},
        {"file read",
         true,
         [&] {
             // English dates are month/day/year; the second task is outside the range.
             test::WriteAll(LPath, "1\tPay rent\t03/01/2026\r\n2\tHoliday\t04/02/2026\n3\tDentist\t3/5/2026\n");
         },
         {QStringLiteral("google@x.org/G"), QStringLiteral("orlani_tasks/Pay rent"),
          QStringLiteral("orlani_tasks/Dentist")},
         {QStringLiteral("Orlani: loading tasks from ") + LPath,
          QStringLiteral("Orlani: loaded and cached 2 tasks in date range")}},
        // Root reads any file whatever its mode; this one opens but fails on the first read.
        {"file failing", true, [&] { QFile::link(QStringLiteral("/proc/self/mem"), LPath); }, LKept, {}},
    };
    for (const auto& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        // Clears whatever the previous case left at the path: a file, a link or a folder.
        QFile::remove(LPath);
        QDir(LPath).removeRecursively();
        LCase.Prepare();
        LSeed();
        FController->Settings().OrlaniIntegration = LCase.Integration;
        const qsizetype LBefore = LogLines().size();
        FController->RefreshOrlaniEvents(RangeFrom, RangeTo);
        EXPECT_EQ(CachedEvents(), LCase.Expected);
        QStringList LMessages = MessagesAfter(LBefore);
        // A failed read has no fixed error text, so only its prefix is checked. More than 14
        // characters means something follows "Orlani ERROR: ".
        if (QByteArray(LCase.Name) == "file failing") {
            ASSERT_EQ(LMessages.size(), 2);
            EXPECT_EQ(LMessages[0], QStringLiteral("Orlani: loading tasks from ") + LPath);
            EXPECT_TRUE(LMessages[1].startsWith(QStringLiteral("Orlani ERROR: "))) << LMessages[1].toStdString();
            EXPECT_GT(LMessages[1].size(), 14);
        } else {
            EXPECT_EQ(LMessages, LCase.Log);
        }
        // The stored cache matches the expected count, so each outcome, a drop included, reaches
        // disk.
        EXPECT_EQ(TAppStorage(QStringLiteral("tallomir")).LoadCache()->Events.size(),
                  static_cast<size_t>(LCase.Expected.size()));
    }
    QFile::remove(LPath);
}

// With no tasks to drop, a refresh leaves the stored cache as it is: starts and synchronizations do not write
// the whole cache once more.
TEST_F(AppControllerTasksTest, RefreshWithNothingToDropLeavesTheStoredCacheUnwritten)
{
    TEventList LEvents;
    LEvents.push_back(CachedEvent(QStringLiteral("google@x.org"), QStringLiteral("G")));
    TAppControllerTestAccess LAccess(*FController);
    LAccess.ReplaceCachedEvents(LEvents);
    LAccess.SaveCacheIfEnabled();
    const QString LFile = FHome.AppFolder() + QStringLiteral("/cache.json");
    // Whitespace a new write would not keep.
    test::WriteAll(LFile, test::ReadAll(LFile) + "\n\n");
    const QByteArray LStored = test::ReadAll(LFile);
    // The cache holds no task, so neither setting has anything to remove. With the file gone, the
    // enabled case finds no tasks either.
    for (const bool LIntegration : {false, true}) {
        QFile::remove(TOrlaniService::DefaultPath());
        FController->Settings().OrlaniIntegration = LIntegration;
        FController->RefreshOrlaniEvents(RangeFrom, RangeTo);
        EXPECT_EQ(test::ReadAll(LFile), LStored) << LIntegration;
    }
}

TEST_F(AppControllerTasksTest, WakeWhileSynchronizingOnlyLogs)
{
    const TAppStorage LStorage(QStringLiteral("tallomir"));
    // The token is saved after the controller was built, so the controller still reports no
    // connection until something reads storage again.
    LStorage.SaveToken(SignedInToken());
    ASSERT_EQ(FController->AuthStatusText(), QStringLiteral("Google Calendar not connected"));

    // With an ICS sync marked as running, the wake leaves the token alone and only logs.
    TAppControllerTestAccess(*FController).SetICSInProgress(true);
    qsizetype LBefore = LogLines().size();
    FController->OnSystemWake();
    EXPECT_EQ(MessagesAfter(LBefore),
              QStringList({"System wake detected, refreshing token and network clients...",
                           "Wake recovery skipped because authentication or synchronization is already running."}));
    EXPECT_EQ(FController->AuthStatusText(), QStringLiteral("Google Calendar not connected"));

    TAppControllerTestAccess(*FController).SetICSInProgress(false);
    LBefore = LogLines().size();
    FController->OnSystemWake();
    EXPECT_EQ(MessagesAfter(LBefore),
              QStringList({"System wake detected, refreshing token and network clients...",
                           "Token and network clients refreshed after system wake; live cache kept in memory."}));
    // Once no sync runs, the wake reads the saved token and the status names its user.
    EXPECT_EQ(FController->AuthStatusText(), QStringLiteral("Connected as ada@example.org"));
}

TEST_F(AppControllerTasksTest, WakeWithTheTokenFileGoneDisconnects)
{
    TAppStorage(QStringLiteral("tallomir")).SaveToken(SignedInToken());
    // A new controller reads the token saved just before it. Deleting the file afterwards leaves
    // only the wake to notice.
    FController = std::make_unique<TAppController>();
    ASSERT_EQ(FController->AuthStatusText(), QStringLiteral("Connected as ada@example.org"));
    ASSERT_TRUE(QFile::remove(FHome.AppFolder() + QStringLiteral("/token.dat")));

    FController->OnSystemWake();
    EXPECT_EQ(FController->AuthStatusText(), QStringLiteral("Google Calendar not connected"));
    EXPECT_FALSE(FController->IsAuthenticated());
}

TEST_F(AppControllerTasksTest, GoogleCalendarLinks)
{
    test::TScopedEnv LWebBase("TALLOMIR_GOOGLE_CALENDAR_WEB_BASE", "https://calendar.test");
    const TDate LDay = EncodeDate(2026, 3, 5);
    TGoogleEventInfo LGoogle;
    LGoogle.EventId = QStringLiteral("ev 1/é");
    LGoogle.CalendarId = QStringLiteral("team@x.org");
    LGoogle.HtmlLink = QStringLiteral("https://www.google.com/calendar/event?eid=ZXYx");
    LGoogle.StartAt = EncodeDateTime(2026, 3, 5, 14, 30, 0);
    TGoogleEventInfo LNoIdNoLink;
    LNoIdNoLink.CalendarId = QStringLiteral("ics_x");
    LNoIdNoLink.StartAt = EncodeDateTime(2026, 3, 5, 23, 59, 0);
    TGoogleEventInfo LNoIdWithLink = LNoIdNoLink;
    LNoIdWithLink.HtmlLink = QStringLiteral("https://example.org/standup");
    TGoogleEventInfo LNoLink = LGoogle;
    LNoLink.HtmlLink.clear();
    TGoogleEventInfo LMeeting = LGoogle;
    LMeeting.MeetingLink = QStringLiteral("https://meet.google.com/aaa-bbbb-ccc");

    struct TCase {
        const char* Name;
        std::function<void(TAppController&)> Open;
        QString Expected;
    };
    // A link falls back to the day view when the event gives nothing better to open. The 23:59
    // event opens on day 5, its own start date.
    const QString LDayView = QStringLiteral("https://calendar.test/calendar/u/0/r/day/2026/3/5");
    // In the edit address the event id is encoded: the space as +, / as %2F, and é as its two
    // UTF-8 bytes; the calendar id goes into cid. A new event on a day is proposed from 09:00 to
    // 10:00.
    const TCase LCases[] = {
        {"day", [&](TAppController& C) { C.OpenDayInGoogleCalendar(LDay); }, LDayView},
        {"new event", [&](TAppController& C) { C.OpenNewEventInGoogleCalendar(LDay); },
         QStringLiteral("https://calendar.test/calendar/u/0/r/eventedit?dates=20260305T090000/20260305T100000")},
        {"edit", [&](TAppController& C) { C.OpenEventEditInGoogleCalendar(&LGoogle); },
         QStringLiteral("https://calendar.test/calendar/u/0/r/eventedit/ev+1%2F%C3%A9?cid=team@x.org")},
        {"edit without id nor link", [&](TAppController& C) { C.OpenEventEditInGoogleCalendar(&LNoIdNoLink); },
         LDayView},
        {"edit without id", [&](TAppController& C) { C.OpenEventEditInGoogleCalendar(&LNoIdWithLink); },
         QStringLiteral("https://example.org/standup")},
        {"event", [&](TAppController& C) { C.OpenEventInGoogleCalendar(&LGoogle); }, LGoogle.HtmlLink},
        {"event without link", [&](TAppController& C) { C.OpenEventInGoogleCalendar(&LNoLink); }, LDayView},
        {"meeting", [&](TAppController& C) { C.OpenMeetingLink(&LMeeting); }, LMeeting.MeetingLink},
    };
    for (const auto& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        // A fresh browser for each case, so each wait sees only the address that case opened.
        const TSignInBrowser LBrowser;
        LCase.Open(*FController);
        EXPECT_EQ(LBrowser.WaitForOpenedUrl(), LCase.Expected);
    }
}

TEST_F(AppControllerTasksTest, OnlyWebAddressesReachTheBrowser)
{
    const TSignInBrowser LBrowser;
    // Null events must open nothing. They run before LBefore is taken, so their log lines are not
    // compared.
    FController->OpenEventEditInGoogleCalendar(nullptr);
    FController->OpenEventInGoogleCalendar(nullptr);
    const qsizetype LBefore = LogLines().size();
    QStringList LExpected;
    for (const char* LLink : {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(document.cookie)",
                              "tallomir-evil:run", "https://"}) {
        TGoogleEventInfo LEvent;
        LEvent.HtmlLink = QString::fromUtf8(LLink);
        FController->OpenEventInGoogleCalendar(&LEvent);
        LExpected.append(QStringLiteral("Open URL refused, not an http:// or https:// address: ") + LEvent.HtmlLink);
    }
    EXPECT_EQ(MessagesAfter(LBefore), LExpected);

    // The browser gets the next good address and nothing before it.
    TGoogleEventInfo LGood;
    LGood.HtmlLink = QStringLiteral("https://example.org/ok");
    FController->OpenEventInGoogleCalendar(&LGood);
    EXPECT_EQ(LBrowser.WaitForOpenedUrl(), LGood.HtmlLink);
    // After a pause the browser still reports the same address, so nothing reached it late.
    QThread::msleep(300);
    EXPECT_EQ(LBrowser.WaitForOpenedUrl(), LGood.HtmlLink);
}

TEST_F(AppControllerTasksTest, UpdateCheckOpensTheDownloadPageOnYes)
{
    TNewerVersionSite LSite;
    // The check runs in the background. The test waits for the prepared question to be shown, then
    // for the browser to receive the download anchor.
    FController->CheckForUpdatesAsync(true);
    ASSERT_TRUE(test::WaitUntil([&] { return !LSite.Answers->Shown.isEmpty(); }));
    EXPECT_EQ(LSite.Browser.WaitForOpenedUrl(), LSite.Server.BaseUrl() + "/#download");
    EXPECT_TRUE(FController->LogText().contains(QStringLiteral("Update: new version available: 99.0.0")));
}

TEST_F(AppControllerTasksTest, UpdateAnswerAfterTheControllerIsGoneOpensNothing)
{
    TNewerVersionSite LSite;
    FController->CheckForUpdatesAsync(true);
    // Waits without running the event loop, so the question is still queued when the controller goes.
    for (int I = 0; I < 500 && !FController->LogText().contains(QStringLiteral("new version available")); ++I)
        QThread::msleep(20);
    // The loop polls up to 500 times at 20 ms, ten seconds in all, for the version to be logged.
    // The controller is then destroyed while its question is still pending.
    FController.reset();
    ASSERT_TRUE(test::WaitUntil([&] { return !LSite.Answers->Shown.isEmpty(); }));
    // Once the question is answered Yes, nothing reaches the browser within 500 ms, shown by an
    // empty address.
    EXPECT_EQ(LSite.Browser.WaitForOpenedUrl(500), QString());
}

}  // namespace tallomir

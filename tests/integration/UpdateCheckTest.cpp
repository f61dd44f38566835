/*
 * Runs the whole update check against a local HTTP server whose address goes into
 * TALLOMIR_UPDATE_SITE_BASE, with the user's answers scripted by TScopedModalAnswers. RunCheck
 * calls UpdateCheck on a thread of its own while the log proc gathers lines under a mutex. After
 * the join, it processes events so that work the check queued for the GUI thread runs on the test
 * thread. Address opening is recorded there and checked to run on that thread. Each test compares
 * the full log against Head, the two lines every check that reaches the site writes, plus an
 * expected tail built from AppTexts.
 */
#include "i18n/Localization.h"
#include "platform/DesktopOpener.h"
#include "sources/HttpClient.h"
#include "support/TestHttpServer.h"
#include "support/TestModalQuestions.h"
#include "support/TestSupport.h"
#include "update/UpdateHelper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace tallomir;
using namespace tallomir::test;

namespace {

// Log lines arrive on the check's thread.
class TLogLines {
public:
    // The returned proc refers to this object, so it must not be called after the TLogLines is
    // gone; RunCheck joins the thread first.
    TUpdateLogProc Proc()
    {
        return [this](const QString& AText) {
            std::lock_guard LGuard(FLock);
            FLines.append(AText);
        };
    }
    QStringList Lines() const
    {
        std::lock_guard LGuard(FLock);
        return FLines;
    }

private:
    // Mutable so that the const Lines can lock it.
    mutable std::mutex FLock;
    QStringList FLines;
};

struct TCheckRun {
    bool Result = false;
    QStringList Log;
    QStringList Opened;
};

// Runs the check on a thread of its own, as the controller's pool does, then lets the GUI thread (this one)
// run what the check queued for it.
TCheckRun RunCheck(bool AForce, const TUpdateOpenUrlProc& AOpenUrl = {})
{
    TLogLines LLog;
    TCheckRun LRun;
    // Taken before the worker starts, so it names the thread that later runs processEvents.
    const Qt::HANDLE LGuiThread = QThread::currentThreadId();
    const TUpdateOpenUrlProc LRecordingOpen = [&](const QString& AUrl) {
        EXPECT_EQ(QThread::currentThreadId(), LGuiThread);
        LRun.Opened.append(AUrl);
        if (AOpenUrl)
            AOpenUrl(AUrl);
    };
    // Everything is captured by reference; the join keeps LLog, LRun and LRecordingOpen alive for
    // the whole check.
    std::thread LTask([&] { LRun.Result = UpdateCheck(LLog.Proc(), LRecordingOpen, AForce); });
    LTask.join();
    // Without this, anything the check queued for the GUI thread would never run, and Opened would
    // stay empty.
    QCoreApplication::processEvents();
    LRun.Log = LLog.Lines();
    return LRun;
}

class UpdateCheckTest : public ::testing::Test {
protected:
    QStringList Head(const QString& ABase) const
    {
        return {AppTexts.UpdateCheckRequested + CurrentAppVersion(),
                AppTexts.UpdateChecking + ABase + "/versions/tallomir.latest"};
    }
    TScopedModalAnswers FAnswers;
};

}  // namespace

TEST_F(UpdateCheckTest, NewerVersionAsksAndYesOpensTheDownloadPageThroughTheDesktop)
{
    // The body "99.0.0 beta\r\n" yields version 99.0.0, and the base's trailing "/" does not
    // double the slash in the logged URL that Head builds from BaseUrl.
    TTestHttpServer LServer([](const TTestHttpRequest&) { return TTestHttpAnswer::Status(200, "99.0.0 beta\r\n"); });
    TScopedEnv LBase("TALLOMIR_UPDATE_SITE_BASE", LServer.BaseUrl().toUtf8() + "/");
    // xdg-open hands addresses to BROWSER when it finds no desktop.
    QTemporaryDir LFolder;
    const QString LBrowser = LFolder.filePath("browser.sh");
    const QString LOpenedFile = LFolder.filePath("opened.txt");
    // The script writes to a ".part" file and renames it, so opened.txt appears only once it is
    // whole, and the poll below never reads half an address.
    WriteAll(LBrowser, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + LOpenedFile.toUtf8() + ".part\" && mv \"" +
                           LOpenedFile.toUtf8() + ".part\" \"" + LOpenedFile.toUtf8() + "\"\n");
    QFile::setPermissions(LBrowser, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TScopedEnv LBrowserEnv("BROWSER", LBrowser.toUtf8());
    // With no desktop, display or Wayland variables, xdg-open falls back to BROWSER, i.e. the
    // script above.
    TScopedEnv LNoDesktop("XDG_CURRENT_DESKTOP");
    TScopedEnv LNoDisplay("DISPLAY");
    TScopedEnv LNoWayland("WAYLAND_DISPLAY");

    FAnswers->AnswerYesNo(true);
    const TCheckRun LRun = RunCheck(true, [](const QString& AUrl) { EXPECT_EQ(OpenWithDesktop(AUrl), 0); });

    EXPECT_TRUE(LRun.Result);
    EXPECT_EQ(LRun.Log, Head(LServer.BaseUrl()) + QStringList({AppTexts.UpdateSiteVersion + "99.0.0",
                                                               AppTexts.UpdateNewVersionAvailable + "99.0.0"}));
    ASSERT_EQ(LServer.Requests().size(), 1u);
    EXPECT_EQ(LServer.Requests()[0].Target, "/versions/tallomir.latest");
    EXPECT_EQ(FAnswers->Shown,
              QStringList{"A new version of Tallomir is available (99.0.0). Open the download page now?"});
    // DefaultYes records that the question was shown with yes as its default.
    EXPECT_EQ(FAnswers->DefaultYes, std::deque<bool>{true});
    EXPECT_EQ(LRun.Opened, QStringList{LServer.BaseUrl() + "/#download"});

    QElapsedTimer LTimer;
    LTimer.start();
    // The browser script runs outside this process, so the file is polled for up to 10 s.
    while (!QFile::exists(LOpenedFile) && LTimer.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_EQ(QString::fromUtf8(ReadAll(LOpenedFile)), LServer.BaseUrl() + "/#download");
}

TEST_F(UpdateCheckTest, AnsweringNoOpensNothing)
{
    TTestHttpServer LServer([](const TTestHttpRequest&) { return TTestHttpAnswer::Status(200, "99.0.0"); });
    TScopedEnv LBase("TALLOMIR_UPDATE_SITE_BASE", LServer.BaseUrl().toUtf8());
    FAnswers->AnswerYesNo(false);
    const TCheckRun LRun = RunCheck(true);
    EXPECT_TRUE(LRun.Result);
    EXPECT_EQ(FAnswers->Shown.size(), 1);
    EXPECT_EQ(FAnswers->Unexpected, 0);
    EXPECT_TRUE(LRun.Opened.isEmpty());
}

TEST_F(UpdateCheckTest, NoNewerOrNoVersionReturnsFalseAndAsksNothing)
{
    struct TCase {
        const char* Name;
        TTestHttpAnswer Answer;
        QStringList Tail;
    };
    const QString LRunning = CurrentAppVersion();
    // The 404 body is read like any other; "99.0\nnotes" fails because only a version may stand in
    // the text, and whitespace alone gives the empty-version line instead of the invalid one.
    const TCase LCases[] = {
        {"equal",
         TTestHttpAnswer::Status(200, LRunning.toUtf8() + "\n"),
         {AppTexts.UpdateSiteVersion + LRunning, AppTexts.UpdateNoNewerVersion}},
        {"older",
         TTestHttpAnswer::Status(200, "0.0.9"),
         {AppTexts.UpdateSiteVersion + "0.0.9", AppTexts.UpdateNoNewerVersion}},
        // The status is not looked at, but only a version is taken for one: the text reaches the log and the
        // question to the user.
        {"error page",
         TTestHttpAnswer::Status(404, "<html> Not found </html>"),
         {AppTexts.UpdateInvalidVersion, AppTexts.UpdateRemoteUnavailable}},
        {"link after the number",
         TTestHttpAnswer::Status(200, "9.<a href=x>"),
         {AppTexts.UpdateInvalidVersion, AppTexts.UpdateRemoteUnavailable}},
        {"two lines",
         TTestHttpAnswer::Status(200, "99.0\nnotes"),
         {AppTexts.UpdateInvalidVersion, AppTexts.UpdateRemoteUnavailable}},
        {"empty",
         TTestHttpAnswer::Status(200, " \r\n\t"),
         {AppTexts.UpdateEmptyVersion, AppTexts.UpdateRemoteUnavailable}},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        // A fresh server per case, answering with that case's reply.
        TTestHttpServer LServer([&](const TTestHttpRequest&) { return LCase.Answer; });
        TScopedEnv LBase("TALLOMIR_UPDATE_SITE_BASE", LServer.BaseUrl().toUtf8());
        const TCheckRun LRun = RunCheck(true);
        EXPECT_FALSE(LRun.Result);
        EXPECT_EQ(LRun.Log, Head(LServer.BaseUrl()) + LCase.Tail);
    }
    // No case, newer-less or invalid, reaches the question to the user.
    EXPECT_TRUE(FAnswers->Shown.isEmpty());
}

TEST_F(UpdateCheckTest, UnreachableSiteIsLoggedNotRaised)
{
    // A free loopback port with nothing listening, so the connection fails.
    const QString LBase = QStringLiteral("http://127.0.0.1:%1").arg(FreeLoopbackPort());
    TScopedEnv LBaseEnv("TALLOMIR_UPDATE_SITE_BASE", LBase.toUtf8());
    const TCheckRun LRun = RunCheck(true);
    EXPECT_FALSE(LRun.Result);
    ASSERT_EQ(LRun.Log.size(), 4);
    EXPECT_EQ(LRun.Log.mid(0, 2), Head(LBase));
    EXPECT_TRUE(LRun.Log[2].startsWith(AppTexts.UpdateHttpErrorPrefix)) << LRun.Log[2].toStdString();
    // The error line carries some detail after the prefix, not the prefix alone.
    EXPECT_GT(LRun.Log[2].size(), AppTexts.UpdateHttpErrorPrefix.size());
    EXPECT_EQ(LRun.Log[3], AppTexts.UpdateRemoteUnavailable);
}

TEST_F(UpdateCheckTest, OrdinaryLaunchChecksOnlyWhenTheDrawIsZero)
{
    TTestHttpServer LServer([](const TTestHttpRequest&) { return TTestHttpAnswer::Status(200, "0.0.1"); });
    TScopedEnv LBase("TALLOMIR_UPDATE_SITE_BASE", LServer.BaseUrl().toUtf8());
    std::vector<int> LBounds;
    int LDraw = 3;
    // Replaces the draw: each call records its bound and returns LDraw, so 3 skips the check and 0
    // lets it run.
    UpdateRandom::Set([&](int AUpperExclusive) {
        LBounds.push_back(AUpperExclusive);
        return LDraw;
    });
    const TCheckRun LSkipped = RunCheck(false);
    EXPECT_FALSE(LSkipped.Result);
    EXPECT_EQ(LSkipped.Log, (QStringList{AppTexts.UpdateCheckRequested + CurrentAppVersion(),
                                         "Update: skipped by sampling rule (this launch was outside the 10% check "
                                         "window)."}));
    EXPECT_TRUE(LServer.Requests().empty());

    LDraw = 0;
    const TCheckRun LSampled = RunCheck(false);
    EXPECT_EQ(LSampled.Log.value(1), Head(LServer.BaseUrl())[1]);
    EXPECT_EQ(LServer.Requests().size(), 1u);
    // A forced check draws nothing.
    RunCheck(true);
    EXPECT_EQ(LServer.Requests().size(), 2u);
    // Two bounds of 10 for the two ordinary launches, and none for the forced one.
    EXPECT_EQ(LBounds, (std::vector<int>{10, 10}));
    // Removes the injected draw so that later checks use the real one.
    UpdateRandom::Set(nullptr);
}

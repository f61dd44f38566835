// Quitting the program while a sign-in waits for the browser or a download waits for its answer ends the process at
// once: the controller cancels instead of waiting minutes.
#include "storage/AppStorage.h"
#include "support/ControllerTestSupport.h"
#include "support/SignInBrowser.h"
#include "support/TestHttpServer.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

constexpr int QuitBoundMs = 2000;

// Runs the helper in AMode, calls AWaitBusy once it runs, then asks it to quit; the time it took to end.
qint64 QuitWhileBusy(const test::TControllerHome& AHome, const char* AMode, const std::function<bool()>& AWaitBusy)
{
    const QString LQuitFile = AHome.Path() + QStringLiteral("/quit");
    QProcess LHelper;
    LHelper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    LHelper.start(QStringLiteral(TALLOMIR_CONTROLLER_QUIT_HELPER), {QString::fromUtf8(AMode), LQuitFile});
    EXPECT_TRUE(LHelper.waitForReadyRead(10000));
    EXPECT_EQ(LHelper.readLine().trimmed(), QByteArray("running"));
    EXPECT_TRUE(AWaitBusy());
    EXPECT_EQ(LHelper.state(), QProcess::Running);
    QElapsedTimer LTimer;
    LTimer.start();
    test::WriteAll(LQuitFile, "quit");
    EXPECT_TRUE(LHelper.waitForFinished(30000));
    const qint64 LElapsed = LTimer.elapsed();
    EXPECT_EQ(LHelper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(LHelper.exitCode(), 0);
    return LElapsed;
}

TEST(AppControllerQuit, DuringASignIn)
{
    test::TControllerHome LHome;
    {
        // A port of its own, so that no other test's sign-in stands in the way.
        TGoogleOAuthConfig LConfig;
        LConfig.RedirectPort = test::FreeLoopbackPort();
        TAppStorage(QStringLiteral("tallomir")).SaveOAuthConfig(LConfig);
    }
    test::TSignInBrowser LBrowser;
    const qint64 LElapsed = QuitWhileBusy(LHome, "signin", [&] { return !LBrowser.WaitForOpenedUrl().isEmpty(); });
    EXPECT_LT(LElapsed, QuitBoundMs);
}

TEST(AppControllerQuit, DuringADownload)
{
    test::TControllerHome LHome;
    TGoogleToken LToken;
    LToken.AccessToken = QStringLiteral("at");
    LToken.RefreshToken = QStringLiteral("rt");
    TAppStorage(QStringLiteral("tallomir")).SaveToken(LToken);
    test::TTestHttpServer LServer([](const test::TTestHttpRequest&) { return test::TTestHttpAnswer::Hang(); });
    test::TScopedEnv LApi("TALLOMIR_GOOGLE_CALENDAR_API_BASE", LServer.BaseUrl().toUtf8());
    const qint64 LElapsed =
        QuitWhileBusy(LHome, "sync", [&] { return test::WaitUntil([&] { return !LServer.Requests().empty(); }); });
    EXPECT_LT(LElapsed, QuitBoundMs);
}

}  // namespace
}  // namespace tallomir

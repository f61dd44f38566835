#include "support/TestSupport.h"
#include "ui/LaunchRequest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// Runs the event loop until ACondition holds or AMs pass.
template <typename TCondition>
bool WaitFor(TCondition ACondition, int AMs = 3000)
{
    QDeadlineTimer LDeadline(AMs);
    while (!ACondition() && !LDeadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ACondition();
}

class LaunchRequestTest : public ::testing::Test {
protected:
    LaunchRequestTest() : FRuntime("XDG_RUNTIME_DIR", FFolder.path().toUtf8())
    {
        FServer = std::make_unique<TLaunchRequestServer>([this] { ++FShows; });
        EXPECT_TRUE(FServer->Listen()) << FServer->ErrorText().toStdString();
    }

    // Sends ABytes as a client would and waits until the server has dealt with the connection.
    void Send(const QByteArray& ABytes)
    {
        QLocalSocket LSocket;
        LSocket.connectToServer(LaunchRequestSocketPath());
        ASSERT_TRUE(LSocket.waitForConnected(1000));
        qint64 LWritten = 0;
        while (LWritten < ABytes.size() && LSocket.state() == QLocalSocket::ConnectedState) {
            const qint64 LChunk = LSocket.write(ABytes.mid(LWritten, 65536));
            if (LChunk <= 0)
                break;
            LWritten += LChunk;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            LSocket.flush();
        }
        LSocket.flush();
        WaitFor([&] { return LSocket.bytesToWrite() == 0 || LSocket.state() != QLocalSocket::ConnectedState; }, 500);
        LSocket.disconnectFromServer();
        WaitFor([] { return false; }, 200);
    }

    QTemporaryDir FFolder;
    test::TScopedEnv FRuntime;
    std::unique_ptr<TLaunchRequestServer> FServer;
    int FShows = 0;
};

TEST_F(LaunchRequestTest, OnlyTheShowRequestShowsThePopup)
{
    Send(QByteArray("show\n"));
    EXPECT_TRUE(WaitFor([this] { return FShows == 1; }));
    // Junk, a request with more after it, half a request and a mebibyte change nothing.
    for (const QByteArray& LJunk :
         {QByteArray("junk\n"), QByteArray("show\nshow\n"), QByteArray("sho"), QByteArray(1024 * 1024, 'x')})
        Send(LJunk);
    EXPECT_EQ(FShows, 1);
    // And the server still answers the next real request.
    Send(QByteArray("show\n"));
    EXPECT_TRUE(WaitFor([this] { return FShows == 2; }));
}

TEST_F(LaunchRequestTest, TheSocketIsClosedToOtherUsers)
{
    const QFileInfo LInfo(LaunchRequestSocketPath());
    ASSERT_TRUE(LInfo.exists());
    EXPECT_EQ(LInfo.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

}  // namespace
}  // namespace tallomir

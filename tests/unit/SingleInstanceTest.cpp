#include "platform/SingleInstance.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// Whether another process can take the lock now (util-linux flock, non-blocking).
bool OtherProcessCanLock(const QString& APath)
{
    return QProcess::execute(QStringLiteral("flock"), {QStringLiteral("-n"), APath, QStringLiteral("true")}) == 0;
}

TEST(SingleInstance, TheLockIsHeldForTheRunAndFreeAfterRelease)
{
    QTemporaryDir LFolder;
    test::TScopedEnv LRuntime("XDG_RUNTIME_DIR", LFolder.path().toUtf8());
    const QString LPath = SingleInstanceLockPath();
    EXPECT_EQ(LPath, LFolder.path() + QStringLiteral("/TALLOMIR_SINGLE_INSTANCE_20260424.lock"));
    EXPECT_FALSE(IsAnotherInstanceRunning());
    EXPECT_FALSE(OtherProcessCanLock(LPath));
    ReleaseSingleInstance();
    EXPECT_TRUE(OtherProcessCanLock(LPath));
    // Held by another process: this one is the second copy.
    QProcess LHolder;
    // -F: the lock is held by the one process killed below. With a fork (even with -o) the child kept a copy of
    // the locked file until it closed it, and under load the lock was still held after the kill.
    LHolder.start(QStringLiteral("flock"), {QStringLiteral("-F"), LPath, QStringLiteral("sleep"), QStringLiteral("5")});
    ASSERT_TRUE(LHolder.waitForStarted());
    bool LSecond = false;
    for (int LTry = 0; LTry < 100 && !LSecond; ++LTry) {
        LSecond = IsAnotherInstanceRunning();
        if (!LSecond) {
            ReleaseSingleInstance();
            QThread::msleep(20);
        }
    }
    EXPECT_TRUE(LSecond);
    LHolder.kill();
    LHolder.waitForFinished();
    EXPECT_FALSE(IsAnotherInstanceRunning());
    ReleaseSingleInstance();
}

}  // namespace
}  // namespace tallomir

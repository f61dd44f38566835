#include "platform/SingleInstance.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallomir {
namespace {

bool IsAnotherInstanceRunning()
{
    return AcquireSingleInstance().State == TSingleInstance::TState::AnotherRunning;
}

mode_t ModeOf(const QString& APath)
{
    struct stat LStat {};
    lstat(QFile::encodeName(APath).constData(), &LStat);
    return LStat.st_mode & 07777;
}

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

TEST(SingleInstance, WithoutARuntimeFolderTheLockIsInAClosedFolderOfTheUser)
{
    QTemporaryDir LTemp;
    const test::TScopedEnv LNoRuntime("XDG_RUNTIME_DIR");
    const test::TScopedEnv LTempDir("TMPDIR", LTemp.path().toUtf8());
    const QString LFolder = LTemp.path() + QStringLiteral("/tallomir-%1").arg(getuid());
    EXPECT_EQ(SingleInstanceLockPath(), LFolder + QStringLiteral("/TALLOMIR_SINGLE_INSTANCE_20260424.lock"));
    EXPECT_EQ(QFileInfo(LFolder).ownerId(), getuid());
    EXPECT_EQ(ModeOf(LFolder), mode_t(0700));
    EXPECT_EQ(AcquireSingleInstance().State, TSingleInstance::TState::First);
    EXPECT_FALSE(OtherProcessCanLock(SingleInstanceLockPath()));
    ReleaseSingleInstance();

    // A runtime folder that others may enter is no place for it either.
    QTemporaryDir LOpenRuntime;
    ASSERT_EQ(chmod(QFile::encodeName(LOpenRuntime.path()).constData(), 0755), 0);
    const test::TScopedEnv LRuntime("XDG_RUNTIME_DIR", LOpenRuntime.path().toUtf8());
    EXPECT_TRUE(SingleInstanceLockPath().startsWith(LFolder + QLatin1Char('/')));
}

TEST(SingleInstance, AFolderOrLockFileNotTheUsersOwnIsRefused)
{
    QTemporaryDir LTemp;
    const test::TScopedEnv LNoRuntime("XDG_RUNTIME_DIR");
    const test::TScopedEnv LTempDir("TMPDIR", LTemp.path().toUtf8());
    const QString LFolder = LTemp.path() + QStringLiteral("/tallomir-%1").arg(getuid());

    // Made first, open to others (as another account's folder would be, or one left so by hand).
    ASSERT_EQ(mkdir(QFile::encodeName(LFolder).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(LFolder).constData(), 0755), 0);
    TSingleInstance LResult = AcquireSingleInstance();
    EXPECT_EQ(LResult.State, TSingleInstance::TState::Refused);
    EXPECT_EQ(LResult.RefusedPath, LFolder);
    EXPECT_TRUE(SingleInstanceLockPath().isEmpty());
    // A link where the folder should be.
    ASSERT_EQ(rmdir(QFile::encodeName(LFolder).constData()), 0);
    QTemporaryDir LElsewhere;
    ASSERT_TRUE(QFile::link(LElsewhere.path(), LFolder));
    EXPECT_EQ(AcquireSingleInstance().State, TSingleInstance::TState::Refused);
    ASSERT_TRUE(QFile::remove(LFolder));

    // The lock file itself: owned by another user (the owner check told of another user id), or a link.
    QTemporaryDir LRuntime;
    const QString LLock = LRuntime.path() + QStringLiteral("/TALLOMIR_SINGLE_INSTANCE_20260424.lock");
    LResult = AcquireSingleInstanceLock(LLock, getuid() + 1);
    EXPECT_EQ(LResult.State, TSingleInstance::TState::Refused);
    EXPECT_EQ(LResult.RefusedPath, LLock);
    EXPECT_TRUE(OtherProcessCanLock(LLock));
    ASSERT_TRUE(QFile::remove(LLock));
    ASSERT_TRUE(QFile::link(LElsewhere.path() + QStringLiteral("/target"), LLock));
    EXPECT_EQ(AcquireSingleInstanceLock(LLock, getuid()).State, TSingleInstance::TState::Refused);
    EXPECT_FALSE(QFileInfo::exists(LElsewhere.path() + QStringLiteral("/target")));
}

}  // namespace
}  // namespace tallomir

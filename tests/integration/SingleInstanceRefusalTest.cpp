// The program itself, started where another account could keep it out: it says so and ends with an error.
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallomir {
namespace {

// ExitCode stays at -1, and Error stays empty, when the program had to be killed after the timeout
// or ended by a crash, so neither case can pass for the expected exit code 1.
struct TProgramRun {
    int ExitCode = -1;
    QString Error;
};

// Starts the built program with no arguments and waits up to 20 s; a run that is still going then
// is killed and returned as the default {-1, ""}.
TProgramRun RunProgram(const QProcessEnvironment& AEnvironment)
{
    QProcess LProgram;
    LProgram.setProcessEnvironment(AEnvironment);
    LProgram.start(QStringLiteral(TALLOMIR_PROGRAM), {});
    // A program that started after all would run until stopped.
    if (!LProgram.waitForFinished(20000)) {
        LProgram.kill();
        LProgram.waitForFinished();
        return {};
    }
    return {LProgram.exitStatus() == QProcess::NormalExit ? LProgram.exitCode() : -1,
            QString::fromLocal8Bit(LProgram.readAllStandardError())};
}

// A private profile in English, on no session bus.
QProcessEnvironment ProgramEnvironment(const QTemporaryDir& AHome)
{
    // Starts from the full environment so PATH and the rest still reach the program, then
    // overrides only what the message and the lock place depend on.
    QProcessEnvironment LEnvironment = QProcessEnvironment::systemEnvironment();
    LEnvironment.insert(QStringLiteral("HOME"), AHome.path());
    LEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    LEnvironment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    // LANGUAGE, LC_ALL and LC_MESSAGES would outrank LANG, so they are removed to keep the message
    // in the English the test compares against.
    LEnvironment.remove(QStringLiteral("LANGUAGE"));
    LEnvironment.remove(QStringLiteral("LC_ALL"));
    LEnvironment.remove(QStringLiteral("LC_MESSAGES"));
    LEnvironment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return LEnvironment;
}

TEST(SingleInstanceRefusal, AnOpenLockFolderStopsTheStartWithAMessage)
{
    QTemporaryDir LHome;
    QProcessEnvironment LEnvironment = ProgramEnvironment(LHome);
    // No runtime folder, and the folder of ours in the temporary folder open to others.
    QTemporaryDir LTemp;
    // The folder is named after this user's id, e.g. tallomir-1000 for uid 1000, inside the TMPDIR
    // set below.
    const QString LFolder = LTemp.path() + QStringLiteral("/tallomir-%1").arg(getuid());
    ASSERT_EQ(mkdir(QFile::encodeName(LFolder).constData(), 0700), 0);
    // mkdir's mode is cut by the umask, so the explicit chmod is what reliably makes the folder
    // writable by everyone.
    ASSERT_EQ(chmod(QFile::encodeName(LFolder).constData(), 0777), 0);
    LEnvironment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    LEnvironment.insert(QStringLiteral("TMPDIR"), LTemp.path());
    const TProgramRun LRun = RunProgram(LEnvironment);
    EXPECT_EQ(LRun.ExitCode, 1);
    // The whole standard error is compared, including the trailing newline and the folder path.
    EXPECT_EQ(LRun.Error, QStringLiteral("Tallomir cannot start: %1 must belong to this user and be closed to others. "
                                         "Remove it, or correct its owner and mode, then start Tallomir again.\n")
                              .arg(LFolder));
}

TEST(SingleInstanceRefusal, ALockFileOfAnotherAccountStopsTheStartWithAMessage)
{
    // Only root can hand a file to another account with chown.
    if (geteuid() != 0)
        GTEST_SKIP() << "a file of another user needs root";
    QTemporaryDir LHome;
    QProcessEnvironment LEnvironment = ProgramEnvironment(LHome);
    QTemporaryDir LRuntime;
    const QString LLock = LRuntime.path() + QStringLiteral("/TALLOMIR_SINGLE_INSTANCE_20260424.lock");
    QFile LFile(LLock);
    ASSERT_TRUE(LFile.open(QIODevice::WriteOnly));
    LFile.close();
    // The lock file exists before the start but belongs to another account, so the program finds
    // it already there under a foreign owner.
    ASSERT_EQ(chown(QFile::encodeName(LLock).constData(), 65534, 65534), 0);
    LEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), LRuntime.path());
    const TProgramRun LRun = RunProgram(LEnvironment);
    EXPECT_EQ(LRun.ExitCode, 1);
    // Only the start of the message is checked, with the lock path in it.
    EXPECT_TRUE(LRun.Error.startsWith(QStringLiteral("Tallomir cannot start: %1 must belong").arg(LLock)))
        << LRun.Error.toStdString();
}

}  // namespace
}  // namespace tallomir

#include "storage/AppStorage.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <thread>

namespace tallomir::test {
namespace {

// A process saving the settings and a large cache in a loop is killed with SIGKILL at random moments; every
// time, each file must hold one of the two complete versions that the process was writing.
TEST(StorageCrashTest, KilledSavesLeaveTheOldOrTheNewCompleteFile)
{
    constexpr int Kills = 30;
    constexpr int Events = 400;
    QTemporaryDir LDir;
    const TScopedEnv LLocal("LOCALAPPDATA", LDir.path().toUtf8());
    const unsigned LSeed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "random seed " << LSeed);
    std::mt19937 LRandom(LSeed);
    std::uniform_int_distribution<int> LDelayMs(0, 60);

    std::map<QString, int> LVersions;
    for (int LKill = 0; LKill < Kills; ++LKill) {
        QProcess LHelper;
        LHelper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        LHelper.start(QStringLiteral(TALLOMIR_STORAGE_CRASH_HELPER), {LDir.path(), QString::number(Events)});
        ASSERT_TRUE(LHelper.waitForStarted(10000));
        while (!LHelper.canReadLine())
            ASSERT_TRUE(LHelper.waitForReadyRead(10000)) << "the helper never got ready";
        ASSERT_EQ(LHelper.readLine().trimmed(), QByteArray("ready"));
        std::this_thread::sleep_for(std::chrono::milliseconds(LDelayMs(LRandom)));
        ::kill(static_cast<pid_t>(LHelper.processId()), SIGKILL);
        ASSERT_TRUE(LHelper.waitForFinished(10000));
        ASSERT_EQ(LHelper.exitStatus(), QProcess::CrashExit);

        SCOPED_TRACE(testing::Message() << "kill " << LKill);
        // What a killed save leaves besides the two files is at most its temporary, which the next start removes.
        const QDir LFolder(LDir.path() + QStringLiteral("/tallomir"));
        EXPECT_LE(LFolder.entryList(QDir::Files).size(), 4);
        const TAppStorage LStorage(QStringLiteral("tallomir"));
        EXPECT_EQ(LFolder.entryList(QDir::Files, QDir::Name),
                  (QStringList{QStringLiteral("cache.json"), QStringLiteral("settings.json")}));

        const auto LCache = LStorage.LoadCache();
        const QString LVersion = LCache->LastSyncMessage;
        ASSERT_TRUE(LVersion == QStringLiteral("A") || LVersion == QStringLiteral("B")) << "cache.json did not load";
        ASSERT_EQ(LCache->Events.size(), static_cast<size_t>(Events));
        EXPECT_TRUE(LCache->Events.front()->EventId.startsWith(LVersion));
        EXPECT_EQ(LCache->Events.back()->EventId, QStringLiteral("%1-%2").arg(LVersion).arg(Events - 1));
        EXPECT_EQ(LCache->Events.back()->Notes, QString(2000, LVersion.at(0)));
        const qint32 LDays = LStorage.LoadSettings()->EventListDays;
        EXPECT_TRUE(LDays == 3 || LDays == 11) << "settings.json did not load: " << LDays;
        ++LVersions[LVersion];
    }
    RecordProperty("cacheA", LVersions[QStringLiteral("A")]);
    RecordProperty("cacheB", LVersions[QStringLiteral("B")]);
}

}  // namespace
}  // namespace tallomir::test

#pragma once

#include "platform/DataProtection.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace tallomir::test {

// Makes every write past ABytes of a file fail with EFBIG for the life of the object. The tests run as root,
// who ignores file modes; the file size limit holds for root too.
class TScopedFileSizeLimit {
public:
    explicit TScopedFileSizeLimit(rlim_t ABytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        // The default action of SIGXFSZ ends the process; ignored, the write fails with EFBIG instead.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit LLimit = FOld;
        LLimit.rlim_cur = ABytes;
        setrlimit(RLIMIT_FSIZE, &LLimit);
    }
    ~TScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TScopedFileSizeLimit(const TScopedFileSizeLimit&) = delete;
    TScopedFileSizeLimit& operator=(const TScopedFileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

class TScopedUmask {
public:
    explicit TScopedUmask(mode_t AMask) : FOld(::umask(AMask)) {}
    ~TScopedUmask() { ::umask(FOld); }

private:
    mode_t FOld;
};

// A private home for the storage and its key: the application folder, the key file and the autostart
// entries go below one temporary folder, and no session bus is reachable, so the user's keyring is never
// touched.
class TStorageSandbox {
public:
    TStorageSandbox()
        : FLocal("LOCALAPPDATA", (FDir.path() + QStringLiteral("/local")).toUtf8()),
          FConfig("XDG_CONFIG_HOME", (FDir.path() + QStringLiteral("/config")).toUtf8()),
          FRuntime("XDG_RUNTIME_DIR", (FDir.path() + QStringLiteral("/run")).toUtf8()),
          FBus("DBUS_SESSION_BUS_ADDRESS")
    {
    }

    QString Path(const QString& ARelative = {}) const
    {
        return ARelative.isEmpty() ? FDir.path() : FDir.path() + QLatin1Char('/') + ARelative;
    }

private:
    QTemporaryDir FDir;
    TScopedEnv FLocal;
    TScopedEnv FConfig;
    TScopedEnv FRuntime;
    TScopedEnv FBus;
};

// Eight threads seal at the same moment, as the first saves of a run may; every blob must open afterwards.
inline void ExpectThreadsOfAFirstUseShareOneKey()
{
    std::vector<QByteArray> LBlobs(8);
    std::vector<std::thread> LThreads;
    for (size_t i = 0; i < LBlobs.size(); ++i)
        LThreads.emplace_back([&LBlobs, i] { LBlobs[i] = ProtectData(QByteArray::number(qulonglong(i))); });
    for (std::thread& LThread : LThreads)
        LThread.join();
    for (size_t i = 0; i < LBlobs.size(); ++i)
        EXPECT_EQ(UnprotectData(LBlobs[i]), QByteArray::number(qulonglong(i))) << i;
}

inline mode_t FileMode(const QString& APath)
{
    struct stat LStat {};
    if (::stat(QFile::encodeName(APath).constData(), &LStat) != 0)
        return 0;
    return LStat.st_mode & 07777;
}

}  // namespace tallomir::test

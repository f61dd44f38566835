#include "i18n/Localization.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <ctime>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Every run gets a private HOME and XDG folders, a fixed zone ahead of UTC with daylight-saving time,
// and English; the real user's files and settings are never touched.
int main(int argc, char** argv)
{
    QTemporaryDir LHome;
    if (!LHome.isValid())
        return 2;
    const QByteArray LRoot = LHome.path().toUtf8();
    qputenv("HOME", LRoot);
    qputenv("XDG_DATA_HOME", LRoot + "/.local/share");
    qputenv("XDG_CONFIG_HOME", LRoot + "/.config");
    qputenv("XDG_CACHE_HOME", LRoot + "/.cache");
    qunsetenv("LOCALAPPDATA");
    // No session bus: a test must never store a key in the real user's keyring. The Secret Service tests run
    // inside a private bus and keyring of their own (with-secret-service.sh) and keep that one.
    if (!qEnvironmentVariableIsSet("TALLOMIR_TEST_SECRET_SERVICE")) {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray LRuntime = LRoot + "/.runtime";
        mkdir(LRuntime.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", LRuntime);
    }
    qputenv("TZ", "Europe/Rome");
    tzset();
    qputenv("LANG", "en_US.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_TIME");
    qunsetenv("LC_MESSAGES");
    qunsetenv("LANGUAGE");
    QStandardPaths::setTestModeEnabled(true);

    QCoreApplication LApp(argc, argv);
    tallomir::InitializeLocalization();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "i18n/Localization.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ctime>
#include <gtest/gtest.h>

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

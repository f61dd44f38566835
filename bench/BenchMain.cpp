#include "i18n/Localization.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <ctime>
#include <sys/stat.h>

// Benchmarks run in a private HOME, a fixed zone and English, like the tests.
int main(int argc, char** argv)
{
    QTemporaryDir LHome;
    if (!LHome.isValid())
        return 2;
    qputenv("HOME", LHome.path().toUtf8());
    qputenv("XDG_DATA_HOME", LHome.path().toUtf8() + "/.local/share");
    qputenv("XDG_CONFIG_HOME", LHome.path().toUtf8() + "/.config");
    qunsetenv("LOCALAPPDATA");
    // No session bus: a test must never store a key in the real user's keyring.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray LRuntime = LHome.path().toUtf8() + "/.runtime";
    mkdir(LRuntime.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", LRuntime);
    qputenv("TZ", "Europe/Rome");
    tzset();
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication LApp(argc, argv);
    tallomir::InitializeLocalization();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "support/TestEnvironment.h"

#include <QStandardPaths>

#include <ctime>
#include <sys/stat.h>

namespace tallomir::test {

void PinTestEnvironment(const QTemporaryDir& AHome)
{
    const QByteArray LRoot = AHome.path().toUtf8();
    qputenv("HOME", LRoot);
    qputenv("XDG_DATA_HOME", LRoot + "/.local/share");
    qputenv("XDG_CONFIG_HOME", LRoot + "/.config");
    qputenv("XDG_CACHE_HOME", LRoot + "/.cache");
    qunsetenv("LOCALAPPDATA");
    // No session bus: a test must never store a key in the real user's keyring. Runs started inside a private
    // bus of their own (the Secret Service and the tray tests) keep that one.
    if (!qEnvironmentVariableIsSet("TALLOMIR_TEST_SECRET_SERVICE") &&
        !qEnvironmentVariableIsSet("TALLOMIR_TEST_PRIVATE_BUS")) {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray LRuntime = LRoot + "/.runtime";
        mkdir(LRuntime.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", LRuntime);
    }
    qputenv("TZ", "Europe/Rome");
    tzset();
    // English with a 24-hour clock and day-first dates, as the tests write them; the tests of the locale's
    // conventions set their own.
    qputenv("LANG", "en_GB.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_TIME");
    qunsetenv("LC_MESSAGES");
    qunsetenv("LANGUAGE");
    QStandardPaths::setTestModeEnabled(true);
}

}  // namespace tallomir::test

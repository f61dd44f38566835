/*
 * Writes a shell script into a temporary folder, names it in BROWSER and sets scoped entries for
 * the display and desktop-session variables, so an address the program opens reaches the script.
 * The script records the address in opened.url and, for TKind::Chromium, also loads it headless.
 * WaitForOpenedUrl polls for that file and reads it.
 */
#include "support/SignInBrowser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace tallomir::test {

TSignInBrowser::TSignInBrowser(TKind AKind)
{
    const QString LScript = FDir.filePath(QStringLiteral("browser.sh"));
    QByteArray LText = "#!/bin/sh\n";
    // Written under another name first, so that the test never reads half an address.
    LText += "printf '%s' \"$1\" > '" + OpenedPath().toUtf8() + ".tmp' && mv '" + OpenedPath().toUtf8() + ".tmp' '" +
             OpenedPath().toUtf8() + "'\n";
    if (AKind == TKind::Chromium)
        LText +=
            "exec chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking "
            "--disable-component-update --disable-sync --user-data-dir=\"$(mktemp -d)\" --dump-dom \"$1\" "
            ">/dev/null 2>&1\n";
    WriteAll(LScript, LText);
    // Owner-only permissions that include execute; without the execute bit the script could not be
    // run.
    QFile::setPermissions(LScript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FEnvs.push_back(std::make_unique<TScopedEnv>("BROWSER", LScript.toUtf8()));
    for (const char* LName : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP",
                              "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        FEnvs.push_back(std::make_unique<TScopedEnv>(LName));
}

QString TSignInBrowser::OpenedPath() const
{
    return FDir.filePath(QStringLiteral("opened.url"));
}

bool TSignInBrowser::WasOpened() const
{
    return QFile::exists(OpenedPath());
}

QString TSignInBrowser::WaitForOpenedUrl(int ATimeoutMs) const
{
    QElapsedTimer LTimer;
    LTimer.start();
    // Polls every 20 ms, blocking the thread without running the event loop; the file appears
    // whole because the script renames it into place.
    while (!WasOpened()) {
        if (LTimer.elapsed() > ATimeoutMs)
            return {};
        QThread::msleep(20);
    }
    return QString::fromUtf8(ReadAll(OpenedPath()));
}

}  // namespace tallomir::test

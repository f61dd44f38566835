#pragma once

#include "controller/AppController.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace tallomir::test {

// A home of its own for one controller test: application folder, Documents with the daily log, start-up entry.
// Without a build client the controller keeps google_oauth.json as stored; AClientId gives it one.
class TControllerHome {
public:
    explicit TControllerHome(const QByteArray& AClientId = "123-test.apps.googleusercontent.com",
                             const QByteArray& AClientSecret = "GOCSPX-test-secret")
        : FHome("HOME", FDir.path().toUtf8()),
          FLocalAppData("LOCALAPPDATA", FDir.path().toUtf8() + "/appdata"),
          FConfig("XDG_CONFIG_HOME", FDir.path().toUtf8() + "/.config"),
          FClientId("TALLOMIR_OAUTH_CLIENT_ID", AClientId),
          FClientSecret("TALLOMIR_OAUTH_CLIENT_SECRET", AClientSecret)
    {
    }
    QString Path() const { return FDir.path(); }
    QString AppFolder() const { return FDir.path() + QStringLiteral("/appdata/tallomir"); }
    QString LogFolder() const { return FDir.path() + QStringLiteral("/Documents/Tallomir/logs"); }
    // Every daily log file's text, in name order.
    QByteArray LogFiles() const
    {
        QByteArray LText;
        const QDir LDir(LogFolder());
        for (const QString& LName : LDir.entryList(QDir::Files, QDir::Name))
            LText += ReadAll(LDir.filePath(LName));
        return LText;
    }
    QByteArray AppFile(const char* AName) const
    {
        QFile LFile(AppFolder() + QLatin1Char('/') + QString::fromUtf8(AName));
        return LFile.open(QIODevice::ReadOnly) ? LFile.readAll() : QByteArray();
    }

private:
    QTemporaryDir FDir;
    TScopedEnv FHome;
    TScopedEnv FLocalAppData;
    TScopedEnv FConfig;
    TScopedEnv FClientId;
    TScopedEnv FClientSecret;
};

// Runs the event loop until APredicate holds; false when ATimeoutMs passed first.
inline bool WaitUntil(const std::function<bool()>& APredicate, int ATimeoutMs = 10000)
{
    const QDeadlineTimer LDeadline(ATimeoutMs);
    while (!APredicate()) {
        if (LDeadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Records the one call of a TAsyncStatusProc.
struct TCallbackResult {
    int Calls = 0;
    bool Success = false;
    QString Message;

    auto Proc()
    {
        return [this](bool ASuccess, const QString& AMessage) {
            ++Calls;
            Success = ASuccess;
            Message = AMessage;
        };
    }
    bool Wait(int ATimeoutMs = 20000)
    {
        return WaitUntil([this] { return Calls > 0; }, ATimeoutMs);
    }
};

// Signs out as the settings window does and waits for the revocation to be over.
inline TCallbackResult SignOut(TAppController& AController)
{
    TCallbackResult LResult;
    AController.LogoutAsync(LResult.Proc());
    LResult.Wait();
    return LResult;
}

}  // namespace tallomir::test

// The activity log: entries in memory for the settings window and in the daily log file, from any thread.
#include "controller/AppController.h"
#include "controller/BackgroundTasks.h"
#include "controller/LogRedaction.h"
#include "i18n/Localization.h"
#include "model/Clock.h"
#include "model/Text.h"
#include "storage/FileLogger.h"

namespace tallomir {

void TAppController::DoLog(const QString& AMsg)
{
    // Redacted once, here, so neither the file nor the window ever sees an address's secrets; outside text in a
    // message (a feed's name, a title, a server's answer) cannot start a line of its own or turn one around.
    const QString LMsg = EscapeLayoutControls(RedactUrls(AMsg));
    const QString LEntry =
        LocalizedFormatDateTime(QStringLiteral("hh:nn:ss"), Clock::Now()) + QStringLiteral("  ") + LMsg;
    {
        const std::lock_guard LGuard(FLogLock);
        FLogLines.append(LEntry);
        if (FLogLines.size() > MaxLogLines)
            FLogLines.removeFirst();
    }
    if (FFileLogger)
        FFileLogger->Log(LMsg);
    if (!FHasOnLog.load())
        return;
    if (FTasks->IsGuiThread()) {
        if (FOnLog)
            FOnLog(LEntry);
        return;
    }
    FTasks->PostToGui([this, LEntry] {
        if (FOnLog)
            FOnLog(LEntry);
    });
}

QString TAppController::LogText() const
{
    static const QString LLineEnd = QStringLiteral("\r\n");
    QStringList LLines;
    {
        // A copy of an implicitly shared list is cheap: the text is built outside the lock.
        const std::lock_guard LGuard(FLogLock);
        LLines = FLogLines;
    }
    qsizetype LSize = 0;
    for (const QString& LLine : LLines)
        LSize += LLine.size() + LLineEnd.size();
    QString LText;
    LText.reserve(LSize);
    for (const QString& LLine : LLines)
        LText += LLine + LLineEnd;
    return LText;
}

void TAppController::FlushLogs()
{
    if (FFileLogger)
        FFileLogger->Flush();
}

void TAppController::SetOnLog(TLogProc AProc)
{
    FOnLog = std::move(AProc);
    FHasOnLog.store(static_cast<bool>(FOnLog));
}

}  // namespace tallomir

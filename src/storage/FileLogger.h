#pragma once

#include "model/DateTime.h"
#include "platform/AppendFile.h"

#include <QString>

#include <mutex>

namespace tallomir {

// Appends every activity message to one file per local day, tallomir_yyyy_mm_dd.log in the given folder.
// Safe to call from any thread. It never reports a failure: when the day's file cannot be opened, messages
// are dropped until the first message of a later day tries again.
class TFileLogger {
public:
    // Raises Error only for a path no file can ever have (empty, or holding a NUL); a folder that cannot be
    // created merely leaves the logger without a file.
    explicit TFileLogger(const QString& ALogPath);
    ~TFileLogger();
    TFileLogger(const TFileLogger&) = delete;
    TFileLogger& operator=(const TFileLogger&) = delete;

    // One line "hh:nn:ss.zzz [thread] message" + CR LF, written to the file in one write.
    void Log(const QString& AMsg);
    // Forces what was written to disk (exit, before sleep).
    void Flush();

    QString LogFileName(TDate ADate) const;

private:
    QString FLogPath;
    std::mutex FLock;
    // The day's file; closed when it could not be opened.
    TAppendFile FStream;
    TDate FCurrentDate = 0;
    // The file ends inside a line (a write that stopped partway, now or in an earlier run): the next line
    // begins with a line break of its own instead of being glued to the fragment.
    bool FInsideLine = false;

    void EnsureLogFolder() const;
    void OpenLogFile(TDate AToday);
    void CloseLogFile();
    void RollOverIfNewDay(TDate AToday);
};

}  // namespace tallomir

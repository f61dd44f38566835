#pragma once

#include <QString>

namespace tallomir {

// One copy of the program per user session: a lock held from the start check until the end of the run.
struct TSingleInstance {
    enum class TState {
        // This process holds the lock now, or the lock cannot be made at all (the program then runs without it).
        First,
        // Another copy holds it.
        AnotherRunning,
        // The lock file or its folder is not this user's own: another account could keep every start out, so
        // the program stops and says so.
        Refused,
    };
    TState State = TState::First;
    // With Refused: the file or folder at fault.
    QString RefusedPath;
};

TSingleInstance AcquireSingleInstance();
// The same on the lock file ALockPath, for a process of user AUserId; AcquireSingleInstance passes the real ones.
TSingleInstance AcquireSingleInstanceLock(const QString& ALockPath, uint AUserId);
// Gives the lock back; nothing when none is held. The system also frees it when the process ends in any way.
void ReleaseSingleInstance();
// The lock file in the user's private runtime folder; empty when that folder is refused.
QString SingleInstanceLockPath();

}  // namespace tallomir

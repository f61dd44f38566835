#pragma once

#include <QString>

namespace tallomir {

// One copy of the program per user session: a lock held from the start check until the end of the run.
// True when another copy holds it; false when this process now holds it, or when the lock cannot be made at all
// (the program then runs without the guard).
bool IsAnotherInstanceRunning();
// Gives the lock back; nothing when none is held. The system also frees it when the process ends in any way.
void ReleaseSingleInstance();
// The lock file: in XDG_RUNTIME_DIR, else in the temporary folder with the user's id in its name.
QString SingleInstanceLockPath();

}  // namespace tallomir

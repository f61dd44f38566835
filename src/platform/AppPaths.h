#pragma once

#include <QString>

namespace tallomir {

// The user's local application-data folder: LOCALAPPDATA when set and not empty, else the XDG data home
// (XDG_DATA_HOME when it is an absolute path, else ~/.local/share). The folder may not exist yet.
QString LocalAppDataFolder();

// The XDG configuration home: XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
QString ConfigHomeFolder();

// The user's Documents folder.
QString DocumentsFolder();

QString TempFolder();

// The folder for files that belong to this user's session alone (the single-instance lock, the launch socket):
// XDG_RUNTIME_DIR when it is a folder of this user closed to others, else "tallomir-<user id>" in the temporary
// folder, made 0700 when missing. Empty when that folder exists but is not this user's own closed folder (another
// account made it first); ARefused, when given, then names it.
QString PrivateRuntimeFolder(QString* ARefused = nullptr);

// Full path of the running executable, symbolic links resolved; empty when the system cannot tell.
QString RunningExecutablePath();

}  // namespace tallomir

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

// Full path of the running executable, symbolic links resolved; empty when the system cannot tell.
QString RunningExecutablePath();

}  // namespace tallomir

#pragma once

#include <QString>

namespace tallomir {

// The per-user entry that starts a program at logon; on Linux an XDG autostart file AName.desktop.

// False also when the place of the entries cannot be read.
bool StartupEntryExists(const QString& AName);

// Creates or replaces the entry so that it starts AExecutablePath with no arguments. Returns false, having
// done nothing, when the place of the entries cannot be created; a failure to write the entry raises Error.
bool WriteStartupEntry(const QString& AName, const QString& AExecutablePath);

// Removes the entry when it exists; a failure to remove it raises Error.
void RemoveStartupEntry(const QString& AName);

}  // namespace tallomir

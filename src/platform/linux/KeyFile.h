#pragma once

#include "platform/linux/Seal.h"

namespace tallomir {

// The key file $XDG_CONFIG_HOME/tallomir-keys/protection.key: the key's Base64 text, folder 0700, file 0600.

enum class TKeyFileState { Missing, Valid, Damaged };

// Missing when there is no folder or no file; Damaged when the file holds no key. Raises Error with a clear
// message when the file or its folder exists but cannot be read, is a link, belongs to someone else or is
// wider than 0600/0700 and cannot be narrowed: making a new key then would orphan every blob sealed under
// the old one.
TKeyFileState ReadKeyFile(TProtectionKey& AKey);

// Puts ANew in place and returns the key that the file holds afterwards: the file appears complete or not at
// all, and when another process was faster its key is the one to use. A damaged file is replaced instead.
TProtectionKey StoreKeyFile(const TProtectionKey& ANew, bool AReplaceDamaged);

}  // namespace tallomir

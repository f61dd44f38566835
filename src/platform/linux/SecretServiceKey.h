#pragma once

#include "platform/linux/Seal.h"

#include <QString>

#include <vector>

namespace tallomir {

// The key as an item of the Secret Service (GNOME Keyring, KWallet) on the session bus. Every call gives up
// after a short bound, so a bus that never answers cannot hang the GUI thread.

enum class TServiceKeyState {
    // Keys holds every key of an unlocked item (normally one).
    Found,
    // The service answers and holds no item of ours, or only items that hold no key.
    Missing,
    // An item exists but is locked, or the bus or the service did not answer or refused: the key exists or may
    // exist, so no other key may be made.
    Unavailable,
    // No session bus at all, or one on which no Secret Service runs or can be started.
    NoService
};

struct TServiceKeys {
    TServiceKeyState State = TServiceKeyState::NoService;
    std::vector<TProtectionKey> Keys;
    // Why the key is unavailable, for the error a seal raises.
    QString Reason;
};

// Looks for our items without unlocking anything, so a locked item counts as present and no prompt appears.
TServiceKeys LookupServiceKeys();

// Stores the key in the default collection; false with AReason when the service refused or did not answer.
bool StoreServiceKey(const TProtectionKey& AKey, QString& AReason);

}  // namespace tallomir

#pragma once

#include <QByteArray>

#include <optional>

namespace tallomir {

// Sealing of small secrets (the Google token, the OAuth client secret) for the current user.
//
// On Linux a blob is AES-256-GCM under a per-user 256-bit key. Where the key lives, in this order:
//  1. a key file $XDG_CONFIG_HOME/tallomir-keys/protection.key (folder 0700, file 0600), when it exists: it is
//     only ever made when no Secret Service existed, and every blob sealed since then uses it;
//  2. otherwise the Secret Service (libsecret), where the key is created on first use, but only while the
//     service holds no item of ours at all, locked or not;
//  3. otherwise, only when the session bus has no Secret Service (none running, none to start), a new key file.
// A keyring that is locked, a prompt that was dismissed and a bus that does not answer make the key
// unavailable: sealing raises, opening gives nothing, and no other key is ever made in its place.
// Opening tries the key file first and then the Secret Service's keys, so blobs sealed under either stay
// readable when the other one appears later. Unprotecting never creates a key.

// Raises Error with a clear message when no key can be had or kept, or sealing fails.
QByteArray ProtectData(const QByteArray& APlain);

// nullopt when the blob is damaged, was sealed under another user's key, or its key is unavailable.
std::optional<QByteArray> UnprotectData(const QByteArray& ABlob);

// Whether the bytes carry the header of a sealed blob: such bytes are never a plain text.
bool IsProtectedData(const QByteArray& ABlob);

}  // namespace tallomir

#pragma once

#include <QByteArray>

#include <optional>

namespace tallomir {

// Sealing of small secrets (the Google token, the OAuth client secret) for the current user.
//
// On Linux a blob is AES-256-GCM under a per-user 256-bit key. Where the key lives, in this order:
//  1. a key file $XDG_CONFIG_HOME/tallomir-keys/protection.key (folder 0700, file 0600), when it exists: it is
//     only ever made when no Secret Service answered, and every blob sealed since then uses it;
//  2. otherwise the Secret Service (libsecret), where the key is created on first use;
//  3. otherwise, when no Secret Service answers within a short bound or it refuses to store, a new key file.
// Opening tries the key file first and then the Secret Service's key, so blobs sealed under either stay
// readable when the other one appears later. Unprotecting never creates a key.

// Raises Error with the system's message when no key can be had or kept, or sealing fails.
QByteArray ProtectData(const QByteArray& APlain);

// nullopt when the blob is damaged, was sealed under another user's key, or no key can be found.
std::optional<QByteArray> UnprotectData(const QByteArray& ABlob);

}  // namespace tallomir

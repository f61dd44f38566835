#pragma once

#include <QByteArray>

#include <array>
#include <optional>

namespace tallomir {

// One AES-256-GCM seal under a 256-bit key. A blob is the header, a 12-byte nonce, the cipher text and a
// 16-byte tag; the header is the seal's associated data, so a blob whose header was changed does not open.

inline constexpr int ProtectionKeySize = 32;

class TProtectionKey {
public:
    std::array<unsigned char, ProtectionKeySize> Bytes{};

    TProtectionKey() = default;
    TProtectionKey(const TProtectionKey& AOther) = default;
    TProtectionKey& operator=(const TProtectionKey& AOther) = default;
    ~TProtectionKey();

    // Raises Error when the system has no random numbers.
    static TProtectionKey Random();
    // Keys are kept as Base64 text, in the key file and in the Secret Service alike.
    QByteArray ToText() const;
    // False when the text holds no key.
    bool FromText(const QByteArray& AText);
};

// Whether the bytes begin like a blob of ours (long enough and with our header); says nothing of the key.
bool HasSealHeader(const QByteArray& ABlob);
// Raises Error when the cipher fails.
QByteArray SealWithKey(const TProtectionKey& AKey, const QByteArray& APlain);
// nullopt when the blob is too short, damaged or sealed under another key.
std::optional<QByteArray> OpenWithKey(const TProtectionKey& AKey, const QByteArray& ABlob);

}  // namespace tallomir

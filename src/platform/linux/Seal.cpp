/*
 * Encrypts and decrypts byte strings with AES-256-GCM through OpenSSL, under a 32-byte key that
 * can be made at random and kept as Base64 text. SealWithKey writes the header, a fresh random
 * nonce, the cipher text and the tag into one buffer. OpenWithKey reads that same layout back and
 * checks the header as associated data. It returns nullopt on any failure instead of raising.
 * TProtectionKey wipes its bytes when destroyed, and FromText wipes its decoded copy.
 * HasSealHeader checks only the shape of a blob, so callers can tell sealed data from other data
 * before trying a key.
 */
#include "platform/linux/Seal.h"

#include "model/Error.h"

#include <cstring>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace tallomir {

namespace {

// Twelve bytes is the GCM nonce length OpenSSL uses by default, so no EVP_CTRL_GCM_SET_IVLEN call
// is made.
constexpr int NonceSize = 12;
constexpr int TagSize = 16;
// Magic and format version; also the associated data of the seal.
constexpr char BlobHeader[] = {'T', 'L', 'M', 'P', 1};
constexpr int BlobHeaderSize = sizeof(BlobHeader);
// 5 + 12 + 16 = 33 bytes, which is the blob of an empty plain text; nothing shorter can be opened.
constexpr int BlobMinSize = BlobHeaderSize + NonceSize + TagSize;

// Frees the context on every exit path, including the throw from RaiseCryptoError.
struct TCipherContextFree {
    void operator()(EVP_CIPHER_CTX* AContext) const { EVP_CIPHER_CTX_free(AContext); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherContextFree>;

// Reports only the oldest queued OpenSSL error, cut to 255 characters.
[[noreturn]] void RaiseCryptoError()
{
    char LText[256] = {};
    ERR_error_string_n(ERR_get_error(), LText, sizeof(LText));
    throw Error(QStringLiteral("Data protection failed: %1").arg(QString::fromLatin1(LText)));
}

// OpenSSL wants unsigned bytes. The non-const data() detaches a shared QByteArray before anything
// is written into it.
auto* Bytes(QByteArray& AData)
{
    return reinterpret_cast<unsigned char*>(AData.data());
}

const auto* Bytes(const QByteArray& AData)
{
    return reinterpret_cast<const unsigned char*>(AData.constData());
}

}  // namespace

// Runs for copies too, since copying is defaulted, so every copy of the key is wiped.
TProtectionKey::~TProtectionKey()
{
    OPENSSL_cleanse(Bytes.data(), Bytes.size());
}

TProtectionKey TProtectionKey::Random()
{
    TProtectionKey LKey;
    if (RAND_bytes(LKey.Bytes.data(), ProtectionKeySize) != 1)
        throw Error(QStringLiteral("No random numbers for a data protection key"));
    return LKey;
}

// 32 bytes encode to 44 Base64 characters, the last one a single '=' pad.
QByteArray TProtectionKey::ToText() const
{
    return QByteArray(reinterpret_cast<const char*>(Bytes.data()), ProtectionKeySize).toBase64();
}

bool TProtectionKey::FromText(const QByteArray& AText)
{
    // Trimming lets a key file with a trailing newline still read. On a wrong length, Bytes keeps
    // its old value.
    QByteArray LRaw = QByteArray::fromBase64(AText.trimmed());
    const bool LOk = LRaw.size() == ProtectionKeySize;
    if (LOk)
        std::memcpy(Bytes.data(), LRaw.constData(), ProtectionKeySize);
    OPENSSL_cleanse(LRaw.data(), static_cast<size_t>(LRaw.size()));
    return LOk;
}

bool HasSealHeader(const QByteArray& ABlob)
{
    return ABlob.size() >= BlobMinSize && std::memcmp(ABlob.constData(), BlobHeader, BlobHeaderSize) == 0;
}

QByteArray SealWithKey(const TProtectionKey& AKey, const QByteArray& APlain)
{
    // The cipher text has the plain text's length, so a 10-byte plain text gives a blob of 5 + 12
    // + 10 + 16 = 43 bytes.
    QByteArray LBlob(BlobHeaderSize + NonceSize + APlain.size() + TagSize, Qt::Uninitialized);
    std::memcpy(LBlob.data(), BlobHeader, BlobHeaderSize);
    unsigned char* LNonce = Bytes(LBlob) + BlobHeaderSize;
    unsigned char* LCipher = LNonce + NonceSize;
    // A nonce must never repeat under one GCM key, so each seal draws its own.
    if (RAND_bytes(LNonce, NonceSize) != 1)
        RaiseCryptoError();

    TCipherContext LContext(EVP_CIPHER_CTX_new());
    int LLength = 0;
    int LFinal = 0;
    // The header goes in first with a null output buffer, which makes it associated data. It must
    // precede the plain text. The final call writes no bytes in GCM, and the tag lands right after
    // the cipher text.
    if (!LContext || EVP_EncryptInit_ex(LContext.get(), EVP_aes_256_gcm(), nullptr, AKey.Bytes.data(), LNonce) != 1 ||
        EVP_EncryptUpdate(LContext.get(), nullptr, &LLength, Bytes(LBlob), BlobHeaderSize) != 1 ||
        EVP_EncryptUpdate(LContext.get(), LCipher, &LLength, Bytes(APlain), static_cast<int>(APlain.size())) != 1 ||
        EVP_EncryptFinal_ex(LContext.get(), LCipher + LLength, &LFinal) != 1 ||
        EVP_CIPHER_CTX_ctrl(LContext.get(), EVP_CTRL_GCM_GET_TAG, TagSize, LCipher + APlain.size()) != 1)
        RaiseCryptoError();
    return LBlob;
}

std::optional<QByteArray> OpenWithKey(const TProtectionKey& AKey, const QByteArray& ABlob)
{
    // The header itself is not compared here: the tag covers it.
    if (ABlob.size() < BlobMinSize)
        return std::nullopt;
    // A 43-byte blob gives 43 − 33 = 10 bytes of cipher text.
    const qsizetype LCipherSize = ABlob.size() - BlobMinSize;
    const unsigned char* LNonce = Bytes(ABlob) + BlobHeaderSize;
    const unsigned char* LCipher = LNonce + NonceSize;
    // The tag is copied out because SET_TAG takes a writable pointer and ABlob is const.
    QByteArray LTag(reinterpret_cast<const char*>(LCipher + LCipherSize), TagSize);
    QByteArray LPlain(LCipherSize, Qt::Uninitialized);

    TCipherContext LContext(EVP_CIPHER_CTX_new());
    int LLength = 0;
    int LFinal = 0;
    // The tag must be set before DecryptFinal_ex, which is where a wrong key or changed byte makes
    // the chain false.
    const bool LOpened =
        LContext && EVP_DecryptInit_ex(LContext.get(), EVP_aes_256_gcm(), nullptr, AKey.Bytes.data(), LNonce) == 1 &&
        EVP_DecryptUpdate(LContext.get(), nullptr, &LLength, Bytes(ABlob), BlobHeaderSize) == 1 &&
        EVP_DecryptUpdate(LContext.get(), Bytes(LPlain), &LLength, LCipher, static_cast<int>(LCipherSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(LContext.get(), EVP_CTRL_GCM_SET_TAG, TagSize, Bytes(LTag)) == 1 &&
        EVP_DecryptFinal_ex(LContext.get(), Bytes(LPlain) + LLength, &LFinal) == 1;
    // Errors from a failed open would otherwise stay queued and be the ones a later
    // RaiseCryptoError reports.
    ERR_clear_error();
    if (!LOpened) {
        // Whatever was decrypted before the tag check failed is unauthenticated and is wiped.
        OPENSSL_cleanse(LPlain.data(), static_cast<size_t>(LPlain.size()));
        return std::nullopt;
    }
    return LPlain;
}

}  // namespace tallomir

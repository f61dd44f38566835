#include "platform/DataProtection.h"

#include "model/Error.h"
#include "platform/linux/KeyFile.h"
#include "platform/linux/Seal.h"
#include "platform/linux/SecretServiceKey.h"

namespace tallomir {

namespace {

[[noreturn]] void RaiseUnavailable(const QString& AReason)
{
    throw Error(QStringLiteral("The data protection key is unavailable (%1); nothing was protected").arg(AReason));
}

// The key to seal with, made on first use; see DataProtection.h for the order. No lock: a new key file is
// linked in only where none exists (the loser reads the winner's key), and a key stored in the Secret Service
// is read back from it before use, so threads of a first use share one key; a lock in this process would not
// cover another process making its first key at the same moment.
TProtectionKey SealingKey()
{
    TProtectionKey LKey;
    TKeyFileState LFileState = TKeyFileState::Missing;
    QString LFileError;
    try {
        LFileState = ReadKeyFile(LKey);
        if (LFileState == TKeyFileState::Valid)
            return LKey;
    } catch (const Error& AError) {
        LFileError = AError.Message();
    }

    const TServiceKeys LService = LookupServiceKeys();
    switch (LService.State) {
        case TServiceKeyState::Found:
            return LService.Keys.front();
        case TServiceKeyState::Unavailable:
            RaiseUnavailable(LService.Reason);
        case TServiceKeyState::Missing: {
            QString LReason;
            if (!StoreServiceKey(TProtectionKey::Random(), LReason))
                RaiseUnavailable(LReason);
            // Read the key back rather than trusting the store: the store may have gone to a locked
            // collection, or another process may have stored its own key in between.
            const TServiceKeys LStored = LookupServiceKeys();
            if (LStored.State != TServiceKeyState::Found)
                RaiseUnavailable(LStored.Reason.isEmpty() ? QStringLiteral("the stored key cannot be read back")
                                                          : LStored.Reason);
            return LStored.Keys.front();
        }
        case TServiceKeyState::NoService:
            break;
    }
    // A key file that exists but cannot be read may come back; a new key would orphan its blobs.
    if (!LFileError.isEmpty())
        throw Error(LFileError);
    return StoreKeyFile(TProtectionKey::Random(), LFileState == TKeyFileState::Damaged);
}

}  // namespace

bool IsProtectedData(const QByteArray& ABlob)
{
    return HasSealHeader(ABlob);
}

QByteArray ProtectData(const QByteArray& APlain)
{
    return SealWithKey(SealingKey(), APlain);
}

std::optional<QByteArray> UnprotectData(const QByteArray& ABlob)
{
    if (!HasSealHeader(ABlob))
        return std::nullopt;
    TProtectionKey LKey;
    try {
        if (ReadKeyFile(LKey) == TKeyFileState::Valid) {
            if (auto LPlain = OpenWithKey(LKey, ABlob))
                return LPlain;
        }
    } catch (const Error&) {
        // A key file that cannot be read opens nothing; the Secret Service's key may still open the blob.
    }
    for (const TProtectionKey& LServiceKey : LookupServiceKeys().Keys) {
        if (auto LPlain = OpenWithKey(LServiceKey, ABlob))
            return LPlain;
    }
    return std::nullopt;
}

}  // namespace tallomir

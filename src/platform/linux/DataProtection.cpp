#include "platform/DataProtection.h"

#include "model/Error.h"
#include "platform/AppPaths.h"
#include "platform/FileSync.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <libsecret/secret.h>
#include <memory>
#include <mutex>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tallomir {

namespace {

constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;
// Magic and format version; also the associated data of the seal, so a changed header fails to open.
constexpr char BlobHeader[] = {'T', 'L', 'M', 'P', 1};
constexpr int BlobHeaderSize = sizeof(BlobHeader);
constexpr int BlobMinSize = BlobHeaderSize + NonceSize + TagSize;

// libsecret's synchronous calls wait up to 25 s for a bus that accepts and never answers; the GUI thread
// loads the token at start-up and must not hang that long.
constexpr guint SecretServiceTimeoutMs = 2000;
// After cancelling, the call's callback still has to run before its state may be dropped.
constexpr guint CancelGraceMs = 500;

const char* const KeyFileName = "protection.key";
const char* const KeyAttributeValue = "data-protection-key";

class TKey {
public:
    std::array<unsigned char, KeySize> Bytes{};

    TKey() = default;
    TKey(const TKey& AOther) = default;
    TKey& operator=(const TKey& AOther) = default;
    ~TKey() { OPENSSL_cleanse(Bytes.data(), Bytes.size()); }

    static TKey Random()
    {
        TKey LKey;
        if (RAND_bytes(LKey.Bytes.data(), KeySize) != 1)
            throw Error(QStringLiteral("No random numbers for a data protection key"));
        return LKey;
    }

    // Keys are kept as Base64 text, in the key file and in the Secret Service alike.
    QByteArray ToText() const { return QByteArray(reinterpret_cast<const char*>(Bytes.data()), KeySize).toBase64(); }

    bool FromText(const QByteArray& AText)
    {
        QByteArray LRaw = QByteArray::fromBase64(AText.trimmed());
        const bool LOk = LRaw.size() == KeySize;
        if (LOk)
            std::memcpy(Bytes.data(), LRaw.constData(), KeySize);
        OPENSSL_cleanse(LRaw.data(), static_cast<size_t>(LRaw.size()));
        return LOk;
    }
};

// Serialises key creation across the threads of the process, so two first saves cannot make two keys.
std::mutex& KeyMutex()
{
    static std::mutex LMutex;
    return LMutex;
}

QString SystemMessage(int AErrno)
{
    return QString::fromLocal8Bit(std::strerror(AErrno));
}

[[noreturn]] void RaiseSystemError(const QString& APath, int AErrno)
{
    throw Error(QStringLiteral("%1: %2").arg(APath, SystemMessage(AErrno)));
}

// ---- the seal

struct TCipherContextFree {
    void operator()(EVP_CIPHER_CTX* AContext) const { EVP_CIPHER_CTX_free(AContext); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherContextFree>;

[[noreturn]] void RaiseCryptoError()
{
    char LText[256] = {};
    ERR_error_string_n(ERR_get_error(), LText, sizeof(LText));
    throw Error(QStringLiteral("Data protection failed: %1").arg(QString::fromLatin1(LText)));
}

auto* Bytes(QByteArray& AData)
{
    return reinterpret_cast<unsigned char*>(AData.data());
}

const auto* Bytes(const QByteArray& AData)
{
    return reinterpret_cast<const unsigned char*>(AData.constData());
}

QByteArray Seal(const TKey& AKey, const QByteArray& APlain)
{
    QByteArray LBlob(BlobHeaderSize + NonceSize + APlain.size() + TagSize, Qt::Uninitialized);
    std::memcpy(LBlob.data(), BlobHeader, BlobHeaderSize);
    unsigned char* LNonce = Bytes(LBlob) + BlobHeaderSize;
    unsigned char* LCipher = LNonce + NonceSize;
    if (RAND_bytes(LNonce, NonceSize) != 1)
        RaiseCryptoError();

    TCipherContext LContext(EVP_CIPHER_CTX_new());
    int LLength = 0;
    int LFinal = 0;
    if (!LContext || EVP_EncryptInit_ex(LContext.get(), EVP_aes_256_gcm(), nullptr, AKey.Bytes.data(), LNonce) != 1 ||
        EVP_EncryptUpdate(LContext.get(), nullptr, &LLength, Bytes(LBlob), BlobHeaderSize) != 1 ||
        EVP_EncryptUpdate(LContext.get(), LCipher, &LLength, Bytes(APlain), static_cast<int>(APlain.size())) != 1 ||
        EVP_EncryptFinal_ex(LContext.get(), LCipher + LLength, &LFinal) != 1 ||
        EVP_CIPHER_CTX_ctrl(LContext.get(), EVP_CTRL_GCM_GET_TAG, TagSize, LCipher + APlain.size()) != 1)
        RaiseCryptoError();
    return LBlob;
}

std::optional<QByteArray> Open(const TKey& AKey, const QByteArray& ABlob)
{
    const qsizetype LCipherSize = ABlob.size() - BlobMinSize;
    const unsigned char* LNonce = Bytes(ABlob) + BlobHeaderSize;
    const unsigned char* LCipher = LNonce + NonceSize;
    QByteArray LTag(reinterpret_cast<const char*>(LCipher + LCipherSize), TagSize);
    QByteArray LPlain(LCipherSize, Qt::Uninitialized);

    TCipherContext LContext(EVP_CIPHER_CTX_new());
    int LLength = 0;
    int LFinal = 0;
    const bool LOpened =
        LContext && EVP_DecryptInit_ex(LContext.get(), EVP_aes_256_gcm(), nullptr, AKey.Bytes.data(), LNonce) == 1 &&
        EVP_DecryptUpdate(LContext.get(), nullptr, &LLength, Bytes(ABlob), BlobHeaderSize) == 1 &&
        EVP_DecryptUpdate(LContext.get(), Bytes(LPlain), &LLength, LCipher, static_cast<int>(LCipherSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(LContext.get(), EVP_CTRL_GCM_SET_TAG, TagSize, Bytes(LTag)) == 1 &&
        EVP_DecryptFinal_ex(LContext.get(), Bytes(LPlain) + LLength, &LFinal) == 1;
    ERR_clear_error();
    if (!LOpened) {
        OPENSSL_cleanse(LPlain.data(), static_cast<size_t>(LPlain.size()));
        return std::nullopt;
    }
    return LPlain;
}

// ---- the key file

QString KeyFolder()
{
    return ConfigHomeFolder() + QStringLiteral("/tallomir-keys");
}

QString KeyFilePath()
{
    return KeyFolder() + QLatin1Char('/') + QLatin1String(KeyFileName);
}

enum class TKeyFileState { Missing, Valid, Damaged };

// A key file that cannot be read for a reason other than its absence raises: making a new key then would
// orphan every blob sealed under the old one.
TKeyFileState ReadKeyFile(TKey& AKey)
{
    const QString LPath = KeyFilePath();
    const int LFd = ::open(QFile::encodeName(LPath).constData(), O_RDONLY | O_CLOEXEC);
    if (LFd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return TKeyFileState::Missing;
        RaiseSystemError(LPath, errno);
    }
    // Kept private even when someone widened the modes since; best effort, the key is still usable.
    struct stat LStat {};
    if (::fstat(LFd, &LStat) == 0 && (LStat.st_mode & 077) != 0)
        ::fchmod(LFd, 0600);
    const QByteArray LFolder = QFile::encodeName(KeyFolder());
    if (::stat(LFolder.constData(), &LStat) == 0 && (LStat.st_mode & 077) != 0)
        ::chmod(LFolder.constData(), 0700);
    char LBuffer[512];
    qsizetype LTotal = 0;
    while (LTotal < static_cast<qsizetype>(sizeof(LBuffer))) {
        const ssize_t LRead = ::read(LFd, LBuffer + LTotal, sizeof(LBuffer) - static_cast<size_t>(LTotal));
        if (LRead < 0 && errno == EINTR)
            continue;
        if (LRead < 0) {
            const int LErrno = errno;
            ::close(LFd);
            RaiseSystemError(LPath, LErrno);
        }
        if (LRead == 0)
            break;
        LTotal += LRead;
    }
    ::close(LFd);
    const bool LValid = AKey.FromText(QByteArray(LBuffer, LTotal));
    OPENSSL_cleanse(LBuffer, sizeof(LBuffer));
    return LValid ? TKeyFileState::Valid : TKeyFileState::Damaged;
}

void EnsureKeyFolder()
{
    const QString LFolder = KeyFolder();
    std::error_code LError;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(ConfigHomeFolder()).toStdString()),
                                        LError);
    if (LError)
        throw Error(QStringLiteral("%1: %2").arg(ConfigHomeFolder(), QString::fromLocal8Bit(LError.message())));
    const QByteArray LNative = QFile::encodeName(LFolder);
    if (::mkdir(LNative.constData(), 0700) != 0 && errno != EEXIST)
        RaiseSystemError(LFolder, errno);
    if (::chmod(LNative.constData(), 0700) != 0)
        RaiseSystemError(LFolder, errno);
}

// Puts ANew in place and returns the key that the file holds afterwards. The file appears complete or not
// at all: it is written under a temporary name and linked in, and a link fails when another process was
// faster, whose key is then the one to use. A damaged file is replaced instead.
TKey StoreKeyFile(const TKey& ANew, bool AReplaceDamaged)
{
    EnsureKeyFolder();
    const QString LPath = KeyFilePath();
    QByteArray LTemp = QFile::encodeName(LPath + QStringLiteral(".XXXXXX"));
    // mkstemp creates the file 0600 whatever the umask.
    const int LFd = ::mkstemp(LTemp.data());
    if (LFd < 0)
        RaiseSystemError(LPath, errno);
    const QByteArray LText = ANew.ToText() + '\n';
    int LWriteErrno = 0;
    // After a short write, writing the rest fails and tells why.
    for (qsizetype LDone = 0; LDone < LText.size() && LWriteErrno == 0;) {
        const ssize_t LWrote = ::write(LFd, LText.constData() + LDone, static_cast<size_t>(LText.size() - LDone));
        if (LWrote > 0)
            LDone += LWrote;
        else if (LWrote == 0)
            LWriteErrno = EIO;
        else if (errno != EINTR)
            LWriteErrno = errno;
    }
    if (LWriteErrno == 0 && ::fsync(LFd) != 0)
        LWriteErrno = errno;
    ::close(LFd);
    if (LWriteErrno != 0) {
        ::unlink(LTemp.constData());
        RaiseSystemError(LPath, LWriteErrno);
    }

    const QByteArray LNative = QFile::encodeName(LPath);
    bool LPlaced = false;
    if (AReplaceDamaged) {
        LPlaced = ::rename(LTemp.constData(), LNative.constData()) == 0;
    } else if (::link(LTemp.constData(), LNative.constData()) == 0) {
        LPlaced = true;
    } else if (errno == EEXIST) {
        ::unlink(LTemp.constData());
        TKey LWinner;
        if (ReadKeyFile(LWinner) == TKeyFileState::Valid)
            return LWinner;
        throw Error(QStringLiteral("%1: %2").arg(LPath, QStringLiteral("damaged key file")));
    } else if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK) {
        // File systems without hard links: a rename is still atomic, only the race with another process is lost.
        LPlaced = ::rename(LTemp.constData(), LNative.constData()) == 0;
    }
    const int LPlaceErrno = errno;
    ::unlink(LTemp.constData());
    if (!LPlaced)
        RaiseSystemError(LPath, LPlaceErrno);
    SyncFolder(KeyFolder());
    return ANew;
}

// ---- the Secret Service

// GLib would otherwise try to auto-launch a bus, which can take long and leave a daemon behind.
bool SessionBusMayExist()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString LRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !LRuntime.isEmpty() && QFileInfo::exists(LRuntime + QStringLiteral("/bus"));
}

const SecretSchema* KeySchema()
{
    static const SecretSchema LSchema = [] {
        SecretSchema L{};
        L.name = "org.tallomir.DataProtection";
        L.flags = SECRET_SCHEMA_NONE;
        L.attributes[0] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return L;
    }();
    return &LSchema;
}

struct TAttributesFree {
    void operator()(GHashTable* ATable) const { g_hash_table_unref(ATable); }
};

std::unique_ptr<GHashTable, TAttributesFree> KeyAttributes()
{
    std::unique_ptr<GHashTable, TAttributesFree> LTable(g_hash_table_new(g_str_hash, g_str_equal));
    g_hash_table_insert(LTable.get(), const_cast<char*>("purpose"), const_cast<char*>(KeyAttributeValue));
    return LTable;
}

// What a call's callback leaves; shared with the callback, which may outlive a wait that gave up.
struct TSecretCall {
    bool Done = false;
    bool Failed = false;
    bool Found = false;
    QByteArray Password;

    ~TSecretCall() { OPENSSL_cleanse(Password.data(), static_cast<size_t>(Password.size())); }
};
using TSecretCallRef = std::shared_ptr<TSecretCall>;

// Iterates the context until the call is done or AMilliseconds pass.
void WaitForCall(GMainContext* AContext, const TSecretCall& ACall, guint AMilliseconds)
{
    bool LTimedOut = false;
    GSource* LTimer = g_timeout_source_new(AMilliseconds);
    g_source_set_callback(
        LTimer,
        [](gpointer AFlag) -> gboolean {
            *static_cast<bool*>(AFlag) = true;
            return G_SOURCE_REMOVE;
        },
        &LTimedOut, nullptr);
    g_source_attach(LTimer, AContext);
    while (!ACall.Done && !LTimedOut)
        g_main_context_iteration(AContext, TRUE);
    g_source_destroy(LTimer);
    g_source_unref(LTimer);
}

// Runs one asynchronous libsecret call on a private main context of the calling thread, so it works from
// any thread and never runs Qt's events, and gives up after SecretServiceTimeoutMs.
template <typename TStart>
TSecretCall RunSecretCall(TStart AStart)
{
    GMainContext* LContext = g_main_context_new();
    g_main_context_push_thread_default(LContext);
    GCancellable* LCancellable = g_cancellable_new();
    const TSecretCallRef LCall = std::make_shared<TSecretCall>();
    AStart(LCancellable, new TSecretCallRef(LCall));
    WaitForCall(LContext, *LCall, SecretServiceTimeoutMs);
    if (!LCall->Done) {
        g_cancellable_cancel(LCancellable);
        WaitForCall(LContext, *LCall, CancelGraceMs);
    }
    g_main_context_pop_thread_default(LContext);
    g_object_unref(LCancellable);
    g_main_context_unref(LContext);
    TSecretCall LResult;
    if (LCall->Done) {
        LResult = *LCall;
    } else {
        LResult.Failed = true;
    }
    return LResult;
}

void OnLookupDone(GObject*, GAsyncResult* AResult, gpointer AUser)
{
    const std::unique_ptr<TSecretCallRef> LCall(static_cast<TSecretCallRef*>(AUser));
    GError* LError = nullptr;
    gchar* LPassword = secret_password_lookup_finish(AResult, &LError);
    (*LCall)->Done = true;
    if (LError) {
        (*LCall)->Failed = true;
        g_error_free(LError);
    }
    if (LPassword) {
        (*LCall)->Found = true;
        (*LCall)->Password = QByteArray(LPassword);
        secret_password_free(LPassword);
    }
}

void OnStoreDone(GObject*, GAsyncResult* AResult, gpointer AUser)
{
    const std::unique_ptr<TSecretCallRef> LCall(static_cast<TSecretCallRef*>(AUser));
    GError* LError = nullptr;
    const gboolean LStored = secret_password_store_finish(AResult, &LError);
    (*LCall)->Done = true;
    (*LCall)->Failed = !LStored;
    if (LError)
        g_error_free(LError);
}

enum class TServiceKey { Found, Missing, NoService };

TServiceKey LookupServiceKey(TKey& AKey)
{
    if (!SessionBusMayExist())
        return TServiceKey::NoService;
    const auto LAttributes = KeyAttributes();
    const TSecretCall LCall = RunSecretCall([&](GCancellable* ACancellable, TSecretCallRef* AUser) {
        secret_password_lookupv(KeySchema(), LAttributes.get(), ACancellable, OnLookupDone, AUser);
    });
    if (LCall.Failed)
        return TServiceKey::NoService;
    // A stored text that is no key is as good as none; storing a new key replaces it.
    return LCall.Found && AKey.FromText(LCall.Password) ? TServiceKey::Found : TServiceKey::Missing;
}

bool StoreServiceKey(const TKey& AKey)
{
    const auto LAttributes = KeyAttributes();
    QByteArray LText = AKey.ToText();
    const TSecretCall LCall = RunSecretCall([&](GCancellable* ACancellable, TSecretCallRef* AUser) {
        secret_password_storev(KeySchema(), LAttributes.get(), SECRET_COLLECTION_DEFAULT,
                               "Tallomir data protection key", LText.constData(), ACancellable, OnStoreDone, AUser);
    });
    OPENSSL_cleanse(LText.data(), static_cast<size_t>(LText.size()));
    return !LCall.Failed;
}

// The key to seal with, made on first use; see DataProtection.h for the order.
TKey SealingKey()
{
    TKey LKey;
    const TKeyFileState LFileState = ReadKeyFile(LKey);
    if (LFileState == TKeyFileState::Valid)
        return LKey;
    if (LFileState == TKeyFileState::Missing) {
        const TServiceKey LService = LookupServiceKey(LKey);
        if (LService == TServiceKey::Found)
            return LKey;
        // Read the key back rather than trusting the store: it may have gone to a collection that is locked,
        // or another process may have stored its own key in between.
        if (LService == TServiceKey::Missing && StoreServiceKey(TKey::Random()) &&
            LookupServiceKey(LKey) == TServiceKey::Found)
            return LKey;
    }
    return StoreKeyFile(TKey::Random(), LFileState == TKeyFileState::Damaged);
}

}  // namespace

QByteArray ProtectData(const QByteArray& APlain)
{
    const std::lock_guard LLock(KeyMutex());
    return Seal(SealingKey(), APlain);
}

std::optional<QByteArray> UnprotectData(const QByteArray& ABlob)
{
    if (ABlob.size() < BlobMinSize || std::memcmp(ABlob.constData(), BlobHeader, BlobHeaderSize) != 0)
        return std::nullopt;
    try {
        const std::lock_guard LLock(KeyMutex());
        TKey LKey;
        if (ReadKeyFile(LKey) == TKeyFileState::Valid) {
            if (auto LPlain = Open(LKey, ABlob))
                return LPlain;
        }
        if (LookupServiceKey(LKey) == TServiceKey::Found)
            return Open(LKey, ABlob);
    } catch (const Error&) {
        // An unreadable key file opens nothing; the caller treats the blob as lost.
    }
    return std::nullopt;
}

}  // namespace tallomir

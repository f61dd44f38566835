#include "model/Error.h"
#include "platform/DataProtection.h"
#include "storage/AppStorage.h"
#include "support/TestSupport.h"
#include "unit/StorageTestFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace tallomir::test {
namespace {

// Needs the private session bus and unlocked keyring that tests/integration/with-secret-service.sh sets up
// (its own CTest entry); anywhere else these tests skip, so they never reach the user's own keyring.
class SecretServiceKeyTest : public ::testing::Test {
protected:
    QTemporaryDir FDir;
    TScopedEnv FConfig{"XDG_CONFIG_HOME", (FDir.path() + QStringLiteral("/config")).toUtf8()};
    TScopedEnv FLocal{"LOCALAPPDATA", (FDir.path() + QStringLiteral("/local")).toUtf8()};

    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("TALLOMIR_TEST_SECRET_SERVICE"))
            GTEST_SKIP() << "no private Secret Service (run through with-secret-service.sh)";
    }

    QString KeyFolder() const { return FDir.path() + QStringLiteral("/config/tallomir-keys"); }
    QString KeyFile() const { return KeyFolder() + QStringLiteral("/protection.key"); }
};

// Cuts this process off the bus for the life of the object.
class TNoSessionBus {
public:
    explicit TNoSessionBus(const QString& ARuntimeFolder)
        : FBus("DBUS_SESSION_BUS_ADDRESS"), FRuntime("XDG_RUNTIME_DIR", ARuntimeFolder.toUtf8())
    {
    }

private:
    TScopedEnv FBus;
    TScopedEnv FRuntime;
};

// The keyring daemon as the user's desktop would drive it: locking and unlocking collections, the alias of
// the default collection, our items. Talks to the private bus over its own connection.
class TKeyring {
public:
    static constexpr const char* Login = "/org/freedesktop/secrets/collection/login";

    TKeyring() : FBus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {}
    ~TKeyring()
    {
        if (FBus != nullptr)
            g_object_unref(FBus);
    }
    TKeyring(const TKeyring&) = delete;
    TKeyring& operator=(const TKeyring&) = delete;

    void Lock(const char* ACollection)
    {
        const char* LObjects[] = {ACollection, nullptr};
        Call("org.freedesktop.Secret.Service", "Lock", g_variant_new("(^ao)", LObjects));
    }

    // Without a prompt: the password with-secret-service.sh made the test keyring with.
    void Unlock(const char* ACollection)
    {
        Call(GuiltRidden, "UnlockWithMasterPassword", g_variant_new("(o@(oayays))", ACollection, MasterSecret()));
    }

    QByteArray CreateCollection(const char* ALabel)
    {
        GVariantBuilder LProperties;
        g_variant_builder_init(&LProperties, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&LProperties, "{sv}", "org.freedesktop.Secret.Collection.Label",
                              g_variant_new_string(ALabel));
        GVariant* LReply = Call(GuiltRidden, "CreateWithMasterPassword",
                                g_variant_new("(a{sv}@(oayays))", &LProperties, MasterSecret()));
        const gchar* LPath = nullptr;
        g_variant_get(LReply, "(&o)", &LPath);
        const QByteArray LResult(LPath);
        g_variant_unref(LReply);
        return LResult;
    }

    void SetDefault(const char* ACollection)
    {
        Call("org.freedesktop.Secret.Service", "SetAlias", g_variant_new("(so)", "default", ACollection));
    }

    // Our items, locked or not.
    QList<QByteArray> KeyItems()
    {
        GVariantBuilder LAttributes;
        g_variant_builder_init(&LAttributes, G_VARIANT_TYPE("a{ss}"));
        g_variant_builder_add(&LAttributes, "{ss}", "purpose", "data-protection-key");
        GVariant* LReply =
            Call("org.freedesktop.Secret.Service", "SearchItems", g_variant_new("(a{ss})", &LAttributes));
        QList<QByteArray> LItems;
        GVariantIter* LUnlocked = nullptr;
        GVariantIter* LLocked = nullptr;
        g_variant_get(LReply, "(aoao)", &LUnlocked, &LLocked);
        const gchar* LPath = nullptr;
        while (g_variant_iter_next(LUnlocked, "&o", &LPath))
            LItems << QByteArray(LPath);
        while (g_variant_iter_next(LLocked, "&o", &LPath))
            LItems << QByteArray(LPath);
        g_variant_iter_free(LUnlocked);
        g_variant_iter_free(LLocked);
        g_variant_unref(LReply);
        return LItems;
    }

    void DeleteKeyItems()
    {
        for (const QByteArray& LItem : KeyItems()) {
            GVariant* LReply = g_dbus_connection_call_sync(FBus, "org.freedesktop.secrets", LItem.constData(),
                                                           "org.freedesktop.Secret.Item", "Delete", nullptr, nullptr,
                                                           G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
            if (LReply != nullptr)
                g_variant_unref(LReply);
        }
    }

private:
    static constexpr const char* GuiltRidden = "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface";
    GDBusConnection* FBus;
    QByteArray FSession;

    GVariant* Call(const char* AInterface, const char* AMethod, GVariant* AArguments)
    {
        GError* LError = nullptr;
        GVariant* LReply =
            g_dbus_connection_call_sync(FBus, "org.freedesktop.secrets", "/org/freedesktop/secrets", AInterface,
                                        AMethod, AArguments, nullptr, G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &LError);
        if (LError != nullptr) {
            ADD_FAILURE() << AMethod << ": " << LError->message;
            g_error_free(LError);
            return g_variant_new("()");
        }
        return LReply;
    }

    GVariant* MasterSecret()
    {
        if (FSession.isEmpty()) {
            GVariant* LReply = Call("org.freedesktop.Secret.Service", "OpenSession",
                                    g_variant_new("(sv)", "plain", g_variant_new_string("")));
            GVariant* LOutput = nullptr;
            const gchar* LPath = nullptr;
            g_variant_get(LReply, "(v&o)", &LOutput, &LPath);
            FSession = LPath;
            g_variant_unref(LOutput);
            g_variant_unref(LReply);
        }
        const QByteArray LPassword = qgetenv("TALLOMIR_TEST_KEYRING_PASSWORD");
        return g_variant_new("(o@ay@ays)", FSession.constData(),
                             g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, "", 0, 1),
                             g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, LPassword.constData(),
                                                       static_cast<gsize>(LPassword.size()), 1),
                             "text/plain");
    }
};

// Leaves the login collection unlocked and the default again, whatever a test did.
class TKeyringRestore {
public:
    explicit TKeyringRestore(TKeyring& AKeyring) : FKeyring(AKeyring) {}
    ~TKeyringRestore()
    {
        FKeyring.Unlock(TKeyring::Login);
        FKeyring.SetDefault(TKeyring::Login);
    }

private:
    TKeyring& FKeyring;
};

void ExpectUnavailable(const std::function<void()>& AAction)
{
    try {
        AAction();
        ADD_FAILURE() << "no error";
    } catch (const Error& AError) {
        EXPECT_TRUE(AError.Message().contains(QStringLiteral("unavailable"))) << AError.what();
    }
}

TEST_F(SecretServiceKeyTest, KeyLivesInTheSecretServiceNotInAFile)
{
    const QByteArray LBlob = ProtectData("token");
    EXPECT_FALSE(QFileInfo::exists(KeyFolder()));
    EXPECT_EQ(UnprotectData(LBlob), QByteArray("token"));

    // Another configuration folder does not matter: the key is the user's, in the keyring.
    const TScopedEnv LOtherConfig("XDG_CONFIG_HOME", (FDir.path() + QStringLiteral("/elsewhere")).toUtf8());
    EXPECT_EQ(UnprotectData(LBlob), QByteArray("token"));
    EXPECT_FALSE(QFileInfo::exists(FDir.path() + QStringLiteral("/elsewhere")));
}

TEST_F(SecretServiceKeyTest, StorageKeepsTheTokenUnderTheKeyringKey)
{
    const TAppStorage LStorage(QStringLiteral("tallomir"));
    TGoogleToken LToken;
    LToken.RefreshToken = QStringLiteral("1//refresh");
    LToken.UserEmail = QStringLiteral("someone@example.com");
    LStorage.SaveToken(LToken);
    EXPECT_EQ(LStorage.LoadToken()->ToJSON(), LToken.ToJSON());
    EXPECT_FALSE(QFileInfo::exists(KeyFolder()));

    // Without the keyring the token cannot be opened: signed out, and no key is made by trying.
    const TNoSessionBus LNoBus(FDir.path());
    EXPECT_FALSE(LStorage.LoadToken()->IsAuthenticated());
    EXPECT_FALSE(QFileInfo::exists(KeyFolder()));
}

TEST_F(SecretServiceKeyTest, BlobsOfBothKeysStayReadableWhenTheBusComesAndGoes)
{
    const QByteArray LServiceBlob = ProtectData("service");
    QByteArray LFileBlob;
    {
        const TNoSessionBus LNoBus(FDir.path());
        LFileBlob = ProtectData("file");
        EXPECT_TRUE(QFileInfo(KeyFile()).isFile());
        EXPECT_FALSE(UnprotectData(LServiceBlob).has_value());
    }
    // The bus is back: the key file, once made, stays the key for new blobs; both old blobs open.
    EXPECT_EQ(UnprotectData(LFileBlob), QByteArray("file"));
    EXPECT_EQ(UnprotectData(LServiceBlob), QByteArray("service"));
    const QByteArray LNewBlob = ProtectData("new");
    const TNoSessionBus LNoBus(FDir.path());
    EXPECT_EQ(UnprotectData(LNewBlob), QByteArray("new"));
}

// An auto-login desktop leaves the login keyring locked: the token is not readable for this run, but it is
// neither lost nor replaced, and no second key is made anywhere.
TEST_F(SecretServiceKeyTest, LockedCollectionMakesTheKeyUnavailableAndTheTokenSurvives)
{
    TKeyring LKeyring;
    const TKeyringRestore LRestore(LKeyring);
    const TAppStorage LStorage(QStringLiteral("tallomir"));
    TGoogleToken LToken;
    LToken.RefreshToken = QStringLiteral("1//refresh");
    LStorage.SaveToken(LToken);
    const QString LTokenFile = LStorage.BasePath() + QStringLiteral("/token.dat");
    const QByteArray LSaved = ReadAll(LTokenFile);
    const QList<QByteArray> LItems = LKeyring.KeyItems();
    ASSERT_EQ(LItems.size(), 1);

    LKeyring.Lock(TKeyring::Login);
    EXPECT_FALSE(LStorage.LoadToken()->IsAuthenticated());
    TGoogleToken LOther;
    LOther.RefreshToken = QStringLiteral("1//other");
    ExpectUnavailable([&] { LStorage.SaveToken(LOther); });
    ExpectUnavailable([] { ProtectData("x"); });
    EXPECT_EQ(ReadAll(LTokenFile), LSaved);
    EXPECT_EQ(LKeyring.KeyItems(), LItems);
    EXPECT_FALSE(QFileInfo::exists(KeyFolder()));

    LKeyring.Unlock(TKeyring::Login);
    EXPECT_EQ(LStorage.LoadToken()->ToJSON(), LToken.ToJSON());
}

// The key sits in a locked collection while the default alias points to an unlocked one: storing a new key
// there would succeed, and would orphan everything sealed under the first.
TEST_F(SecretServiceKeyTest, KeyInALockedCollectionIsNeverJoinedByASecondKey)
{
    TKeyring LKeyring;
    const TKeyringRestore LRestore(LKeyring);
    const QByteArray LBlob = ProtectData("first");
    ASSERT_EQ(LKeyring.KeyItems().size(), 1);
    const QByteArray LOther = LKeyring.CreateCollection("other");
    LKeyring.SetDefault(LOther.constData());
    LKeyring.Lock(TKeyring::Login);

    ExpectUnavailable([] { ProtectData("second"); });
    EXPECT_FALSE(UnprotectData(LBlob).has_value());
    EXPECT_EQ(LKeyring.KeyItems().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(KeyFolder()));

    LKeyring.Unlock(TKeyring::Login);
    EXPECT_EQ(UnprotectData(LBlob), QByteArray("first"));
    EXPECT_EQ(UnprotectData(ProtectData("third")), QByteArray("third"));
    EXPECT_EQ(LKeyring.KeyItems().size(), 1);
}

// A key file that cannot be read (here a folder stands in its place) must not hide the keyring's key.
TEST_F(SecretServiceKeyTest, UnreadableKeyFileStillLetsTheKeyringKeyOpen)
{
    const QByteArray LBlob = ProtectData("service");
    ASSERT_TRUE(QDir().mkpath(KeyFile()));
    EXPECT_EQ(UnprotectData(LBlob), QByteArray("service"));
    EXPECT_EQ(UnprotectData(ProtectData("again")), QByteArray("again"));
}

// Threads of a first use must share one key: each storing its own would leave blobs under keys that the
// last store replaced.
TEST_F(SecretServiceKeyTest, ThreadsOfAFirstUseShareOneKeyringKey)
{
    TKeyring LKeyring;
    LKeyring.DeleteKeyItems();
    ASSERT_TRUE(LKeyring.KeyItems().isEmpty());
    ExpectThreadsOfAFirstUseShareOneKey();
    EXPECT_EQ(LKeyring.KeyItems().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(KeyFolder()));
}

}  // namespace
}  // namespace tallomir::test

#include "platform/DataProtection.h"
#include "storage/AppStorage.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tallomir::test

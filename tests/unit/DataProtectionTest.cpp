/*
 * ProtectData seals a byte string with a per-user key that it keeps in protection.key, and
 * UnprotectData opens such a blob again, returning an empty optional when it cannot. Each test
 * gets its own TStorageSandbox, so the first ProtectData call in a test finds no key and creates
 * one. Later steps damage, replace, relink or re-own the key file or its folder, then check that
 * sealing raises an Error or that earlier blobs stop opening. Setting XDG_CONFIG_HOME through
 * TScopedEnv gives ProtectData a second key, whose blobs the tests treat as another user's.
 */
#include "model/Error.h"
#include "platform/DataProtection.h"
#include "platform/linux/Seal.h"
#include "support/TestSupport.h"
#include "unit/StorageTestFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tallomir::test {
namespace {

// Every test here runs without any session bus: the key lives in the key file.
class DataProtectionTest : public ::testing::Test {
protected:
    // gtest builds the fixture anew for every test, so each test starts from an empty sandbox with
    // no key in it.
    TStorageSandbox FSandbox;

    // Folder where the tests expect the key; its mode, owner and listing are checked directly.
    QString KeyFolder() const { return FSandbox.Path(QStringLiteral("config/tallomir-keys")); }
    // After a successful seal, the only entry the tests expect in the key folder.
    QString KeyFile() const { return KeyFolder() + QStringLiteral("/protection.key"); }
};

TEST_F(DataProtectionTest, SealedDataOpensAgainAndHidesThePlainText)
{
    // Sizes 0 and 1 test the edges, and 100000 spans many cipher blocks; the hiding check runs
    // only from 16 bytes up, where a matching run in the sealed bytes cannot be a chance hit.
    for (const int LSize : {0, 1, 16, 1000, 100000}) {
        SCOPED_TRACE(LSize);
        QByteArray LPlain;
        // Builds "abcd…zabc…", so the 16-byte probe for any size is "abcdefghijklmnop".
        for (int i = 0; i < LSize; ++i)
            LPlain += static_cast<char>('a' + i % 26);
        const QByteArray LBlob = ProtectData(LPlain);
        if (LSize >= 16) {
            EXPECT_FALSE(LBlob.contains(LPlain.left(16)));
        }
        // A fresh nonce per seal: the same text never seals to the same bytes.
        EXPECT_NE(ProtectData(LPlain), LBlob);
        // has_value separates failure from a valid empty result, which the size-0 case must
        // return.
        const auto LOpened = UnprotectData(LBlob);
        ASSERT_TRUE(LOpened.has_value());
        EXPECT_EQ(*LOpened, LPlain);
    }
}

TEST_F(DataProtectionTest, KeyFileIsMadeOnceAndKeptOwnerOnly)
{
    // With umask 0, nothing masks the modes, so 0700 and 0600 can only come from modes the code
    // sets itself.
    const TScopedUmask LUmask(0);
    const QByteArray LBlob = ProtectData("secret");
    EXPECT_EQ(FileMode(KeyFolder()), 0700u);
    EXPECT_EQ(FileMode(KeyFile()), 0600u);
    const QByteArray LKey = ReadAll(KeyFile());
    // The file holds the 32 key bytes in base64, possibly followed by a newline, hence the trim
    // before decoding.
    EXPECT_EQ(QByteArray::fromBase64(LKey.trimmed()).size(), 32);
    // Hidden is included so that a leftover dot-file from writing the key would also show up.
    EXPECT_EQ(QDir(KeyFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("protection.key")});

    // Loosens both modes to check that the next seal tightens them again without making a new key.
    ASSERT_EQ(::chmod(QFile::encodeName(KeyFile()).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(KeyFolder()).constData(), 0755), 0);
    ProtectData("more");
    // Identical bytes show the key was reused, not regenerated.
    EXPECT_EQ(ReadAll(KeyFile()), LKey);
    EXPECT_EQ(FileMode(KeyFolder()), 0700u);
    EXPECT_EQ(FileMode(KeyFile()), 0600u);
    EXPECT_EQ(UnprotectData(LBlob), QByteArray("secret"));
}

TEST_F(DataProtectionTest, DamagedOrForeignBlobsDoNotOpen)
{
    const QByteArray LPlain(200, 'p');
    const QByteArray LBlob = ProtectData(LPlain);
    QByteArray LForeign;
    {
        // Within this scope, ProtectData takes its key from the other-user folder, so LForeign is
        // sealed with a different key.
        const TScopedEnv LOtherUser("XDG_CONFIG_HOME", FSandbox.Path(QStringLiteral("other-user")).toUtf8());
        LForeign = ProtectData(LPlain);
    }
    // Flipping the top bit changes one byte at a time, so each case damages exactly the named
    // region.
    const auto LFlip = [&](qsizetype APos) {
        QByteArray LResult = LBlob;
        LResult[APos] = static_cast<char>(LResult[APos] ^ 0x80);
        return LResult;
    };
    // Byte 100 lies in the cipher text of the 200-byte plain text, and the last byte lies in the
    // tag; "header only" keeps just 5 bytes.
    const std::pair<const char*, QByteArray> LCases[] = {
        {"another user's key", LForeign},
        {"header", LFlip(0)},
        {"version", LFlip(4)},
        {"nonce", LFlip(8)},
        {"cipher text", LFlip(100)},
        {"tag", LFlip(LBlob.size() - 1)},
        {"truncated", LBlob.left(LBlob.size() - 1)},
        {"extended", LBlob + 'x'},
        {"header only", LBlob.left(5)},
        {"empty", QByteArray()},
    };
    for (const auto& [LName, LDamaged] : LCases) {
        SCOPED_TRACE(LName);
        EXPECT_FALSE(UnprotectData(LDamaged).has_value());
    }
    // The undamaged blob still opens, so every failure above comes from the damage and not from
    // the key.
    EXPECT_EQ(UnprotectData(LBlob), LPlain);
}

TEST_F(DataProtectionTest, OpeningNeverMakesAKey)
{
    QByteArray LForeign;
    {
        const TScopedEnv LOtherUser("XDG_CONFIG_HOME", FSandbox.Path(QStringLiteral("other-user")).toUtf8());
        LForeign = ProtectData("x");
    }
    // The foreign blob fails under this user's key, and since no key exists yet, opening must
    // leave the folder uncreated.
    EXPECT_FALSE(UnprotectData(LForeign).has_value());
    EXPECT_FALSE(QFileInfo::exists(KeyFolder()));
}

TEST_F(DataProtectionTest, DamagedKeyFileIsReplacedByANewKey)
{
    const QByteArray LOld = ProtectData("old");
    // Writes text whose base64 decoding is not 32 bytes long.
    WriteAll(KeyFile(), "not a key\n");
    const QByteArray LNew = ProtectData("new");
    EXPECT_EQ(QByteArray::fromBase64(ReadAll(KeyFile()).trimmed()).size(), 32);
    EXPECT_EQ(UnprotectData(LNew), QByteArray("new"));
    // The old blob fails to open, because the unusable key was replaced by a fresh one, not
    // recovered.
    EXPECT_FALSE(UnprotectData(LOld).has_value());
}

TEST_F(DataProtectionTest, UnreadableKeyFileRaisesInsteadOfReplacingTheKey)
{
    const QByteArray LBlob = ProtectData("x");
    // A read that fails (here the key file is a folder) must not make a new key: the old one may come back.
    ASSERT_TRUE(QFile::remove(KeyFile()));
    // A folder in the key file's place makes the read fail with EISDIR.
    ASSERT_TRUE(QDir().mkpath(KeyFile()));
    try {
        ProtectData("y");
        FAIL() << "no error";
    } catch (const Error& AError) {
        // The error must name both the path and the system's text for the failure.
        EXPECT_TRUE(AError.Message().contains(KeyFile())) << AError.what();
        EXPECT_TRUE(AError.Message().contains(QString::fromLocal8Bit(std::strerror(EISDIR)))) << AError.what();
    }
    EXPECT_FALSE(UnprotectData(LBlob).has_value());
    // The folder is left alone, not cleared away to make room for a new key.
    EXPECT_TRUE(QFileInfo(KeyFile()).isDir());
}

TEST_F(DataProtectionTest, KeyFileThatCannotBeWrittenRaisesAndLeavesNothing)
{
    {
        // A 32-byte key takes 44 base64 characters, so a 10-byte file-size limit makes writing it
        // fail with EFBIG.
        const TScopedFileSizeLimit LLimit(10);
        try {
            ProtectData("x");
            FAIL() << "no error";
        } catch (const Error& AError) {
            EXPECT_TRUE(AError.Message().contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << AError.what();
        }
    }
    // The failed write leaves neither a partial key file nor a temporary file.
    EXPECT_EQ(QDir(KeyFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(UnprotectData(ProtectData("x")), QByteArray("x"));
}

TEST_F(DataProtectionTest, ThreadsOfAFirstUseShareOneKey)
{
    // After the shared thread checks, exactly one key file must exist.
    ExpectThreadsOfAFirstUseShareOneKey();
    EXPECT_EQ(QDir(KeyFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("protection.key")});
}

// A bus that accepts the connection and never says a word may well have the user's key: the key is
// unavailable, sealing raises within a short bound, and no key file is made in its place. A key file that
// exists is used without asking the bus. The test's time-out in CTest catches a hang.
TEST_F(DataProtectionTest, SessionBusThatNeverAnswersMakesTheKeyUnavailable)
{
    ASSERT_TRUE(QDir().mkpath(FSandbox.Path(QStringLiteral("run"))));
    const QByteArray LSocketPath = QFile::encodeName(FSandbox.Path(QStringLiteral("run/silent-bus")));
    // This socket listens but never accepts: the kernel completes connections into the backlog,
    // and nothing ever reads or writes them.
    const int LSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(LSocket, 0);
    sockaddr_un LAddress{};
    LAddress.sun_family = AF_UNIX;
    // The strict less-than leaves room for the terminating zero that LAddress{} already holds.
    ASSERT_LT(static_cast<size_t>(LSocketPath.size()), sizeof(LAddress.sun_path));
    std::memcpy(LAddress.sun_path, LSocketPath.constData(), static_cast<size_t>(LSocketPath.size()));
    ASSERT_EQ(::bind(LSocket, reinterpret_cast<const sockaddr*>(&LAddress), sizeof(LAddress)), 0);
    ASSERT_EQ(::listen(LSocket, 8), 0);
    const QByteArray LFileBlob = ProtectData("file");
    const QByteArray LKey = ReadAll(KeyFile());
    // With the key file gone, the next seal has to look elsewhere for a key.
    ASSERT_TRUE(QFile::remove(KeyFile()));
    {
        // Points the session bus at the silent socket for this scope only.
        const TScopedEnv LBus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + LSocketPath);
        try {
            ProtectData("token");
            FAIL() << "no error";
        } catch (const Error& AError) {
            EXPECT_TRUE(AError.Message().contains(QStringLiteral("unavailable"))) << AError.what();
        }
        // Since the bus might hold the user's key, no key file is created in its place.
        EXPECT_FALSE(QFileInfo::exists(KeyFile()));
        EXPECT_FALSE(UnprotectData(LFileBlob).has_value());

        // Once the same key bytes are restored, both the old blob and a new seal work, even with
        // the silent bus still set.
        WriteAll(KeyFile(), LKey);
        EXPECT_EQ(UnprotectData(LFileBlob), QByteArray("file"));
        EXPECT_EQ(UnprotectData(ProtectData("again")), QByteArray("again"));
    }
    ::close(LSocket);
}

// The key is the user's alone: a link or a file of someone else could hand us a key that others know.
TEST_F(DataProtectionTest, KeyFileThatIsALinkOrSomeoneElsesIsRefused)
{
    const QByteArray LBlob = ProtectData("x");
    const QByteArray LKey = ReadAll(KeyFile());
    const QString LElsewhere = FSandbox.Path(QStringLiteral("elsewhere.key"));
    // A copy with the right key bytes: any refusal below must come from a link or an owner, not
    // from wrong content.
    WriteAll(LElsewhere, LKey);
    // Each case must raise an Error naming the key folder, and the old blob must stay closed;
    // ADD_FAILURE lets the check at the end still run.
    const auto LRefused = [&](const char* AWhy) {
        SCOPED_TRACE(AWhy);
        try {
            ProtectData("y");
            ADD_FAILURE() << "no error";
        } catch (const Error& AError) {
            EXPECT_TRUE(AError.Message().contains(QStringLiteral("tallomir-keys"))) << AError.what();
        }
        EXPECT_FALSE(UnprotectData(LBlob).has_value());
    };

    ASSERT_TRUE(QFile::remove(KeyFile()));
    ASSERT_TRUE(QFile::link(LElsewhere, KeyFile()));
    LRefused("file is a link");
    ASSERT_TRUE(QFile::remove(KeyFile()));

    WriteAll(KeyFile(), LKey);
    // Gives the file to uid and gid 65534 while its content stays the correct key.
    ASSERT_EQ(::chown(QFile::encodeName(KeyFile()).constData(), 65534, 65534), 0);
    LRefused("file of another user");
    // Restoring ownership makes the same file usable again.
    ASSERT_EQ(::chown(QFile::encodeName(KeyFile()).constData(), ::geteuid(), ::getegid()), 0);
    EXPECT_EQ(UnprotectData(LBlob), QByteArray("x"));

    ASSERT_EQ(::chown(QFile::encodeName(KeyFolder()).constData(), 65534, 65534), 0);
    LRefused("folder of another user");
    ASSERT_EQ(::chown(QFile::encodeName(KeyFolder()).constData(), ::geteuid(), ::getegid()), 0);

    const QString LRealFolder = FSandbox.Path(QStringLiteral("real-keys"));
    ASSERT_TRUE(QDir().rename(KeyFolder(), LRealFolder));
    // The folder now reaches the same files through a symbolic link.
    ASSERT_TRUE(QFile::link(LRealFolder, KeyFolder()));
    LRefused("folder is a link");
}

// The header is the seal's associated data: a blob whose header was changed must fail the tag even where
// nothing compares the header first.
TEST_F(DataProtectionTest, HeaderIsCoveredByTheTag)
{
    // Uses a key passed in directly, so this test depends on no key file.
    const TProtectionKey LKey = TProtectionKey::Random();
    const QByteArray LBlob = SealWithKey(LKey, "secret");
    ASSERT_EQ(OpenWithKey(LKey, LBlob), QByteArray("secret"));
    for (const int LPos : {0, 4}) {
        QByteArray LChanged = LBlob;
        // Flips only the lowest bit at offsets 0 and 4, the header bytes.
        LChanged[LPos] = static_cast<char>(LChanged[LPos] ^ 0x01);
        EXPECT_FALSE(OpenWithKey(LKey, LChanged).has_value()) << LPos;
    }
}

}  // namespace
}  // namespace tallomir::test

#include "model/Error.h"
#include "platform/AppPaths.h"
#include "platform/DataProtection.h"
#include "platform/StartupEntry.h"
#include "storage/AppStorage.h"
#include "support/TestSupport.h"
#include "unit/StorageTestFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>

namespace tallomir::test {
namespace {

const QByteArray Bom("\xEF\xBB\xBF");

QString SystemMessage(int AErrno)
{
    return QString::fromLocal8Bit(std::strerror(AErrno));
}

std::unique_ptr<TAppSettings> SampleSettings()
{
    auto LSettings = TAppSettings::Defaults();
    LSettings->StartWithWindows = true;
    LSettings->EventListDays = 9;
    LSettings->ThemeMode = TThemeMode::tmDark;
    LSettings->UIFontSize = 12.5f;
    LSettings->LastSelectedDate = EncodeDate(2024, 3, 10);
    LSettings->CalendarVisibility.SetValue(QStringLiteral("work@example.com"), QStringLiteral("False"));
    LSettings->CalendarColors.SetValue(QStringLiteral("work@example.com"), QStringLiteral("#FF0000"));
    auto LSubscription = std::make_unique<TICSSubscription>();
    LSubscription->Url = QStringLiteral("https://example.com/cal/basic.ics");
    LSubscription->DisplayName = QStringLiteral("Caf\u00E9");
    LSubscription->Color = QStringLiteral("#123456");
    LSettings->ICSSubscriptions.push_back(std::move(LSubscription));
    return LSettings;
}

std::unique_ptr<TSyncCache> SampleCache(int AEvents)
{
    auto LCache = std::make_unique<TSyncCache>();
    LCache->LastSyncUtc = EncodeDateTime(2024, 3, 10, 8, 0, 0);
    LCache->LastSyncMessage = QStringLiteral("Sync OK");
    auto LCalendar = std::make_unique<TGoogleCalendarInfo>();
    LCalendar->Id = QStringLiteral("primary@example.com");
    LCalendar->Summary = QStringLiteral("Home");
    LCache->Calendars.push_back(std::move(LCalendar));
    for (int i = 0; i < AEvents; ++i) {
        auto LEvent = std::make_unique<TGoogleEventInfo>();
        LEvent->EventId = QStringLiteral("event%1").arg(i);
        LEvent->CalendarId = QStringLiteral("primary@example.com");
        LEvent->Title = QStringLiteral("Meeting %1 \u2013 r\u00E9sum\u00E9").arg(i);
        LEvent->StartAt = EncodeDateTime(2024, 3, 10, 9, 0, 0) + i / 24.0;
        LEvent->EndAt = LEvent->StartAt + 1 / 24.0;
        LCache->Events.push_back(std::move(LEvent));
    }
    return LCache;
}

TGoogleToken SampleToken()
{
    TGoogleToken LToken;
    LToken.AccessToken = QStringLiteral("ya29.access");
    LToken.RefreshToken = QStringLiteral("1//refresh");
    LToken.Scope = QStringLiteral("https://www.googleapis.com/auth/calendar.readonly");
    LToken.TokenType = QStringLiteral("Bearer");
    LToken.UserEmail = QStringLiteral("someone@example.com");
    LToken.UserName = QStringLiteral("Zo\u00EB");
    LToken.ExpiryUtc = EncodeDateTime(2024, 3, 10, 9, 30, 0);
    return LToken;
}

// The lines of token.dat after the byte-order mark.
QList<QByteArray> Base64Lines(const QByteArray& AFile)
{
    return AFile.mid(Bom.size()).split('\n');
}

class AppStorageTest : public ::testing::Test {
protected:
    TScopedClock FClock{QDateTime(QDate(2024, 3, 10), QTime(12, 0))};
    TStorageSandbox FSandbox;
    TAppStorage FStorage{QStringLiteral("tallomir")};

    QString FilePath(const char* AName) const { return FStorage.BasePath() + QLatin1Char('/') + QLatin1String(AName); }
};

TEST_F(AppStorageTest, FirstStartCreatesFolderAndLoadsDefaults)
{
    EXPECT_EQ(FStorage.BasePath(), FSandbox.Path(QStringLiteral("local/tallomir")));
    EXPECT_TRUE(QFileInfo(FStorage.BasePath()).isDir());
    EXPECT_EQ(FStorage.LoadSettings()->ToJSON(), TAppSettings::Defaults()->ToJSON());
    EXPECT_EQ(FStorage.LoadOAuthConfig()->ToJSON(), TGoogleOAuthConfig::Defaults()->ToJSON());
    EXPECT_EQ(FStorage.LoadCache()->ToJSON(), TSyncCache().ToJSON());
    EXPECT_EQ(FStorage.LoadToken()->ToJSON(), TGoogleToken().ToJSON());
}

TEST_F(AppStorageTest, FolderIsInLocalAppDataElseInXdgDataHome)
{
    struct TCase {
        const char* Name;
        std::optional<QByteArray> LocalAppData;
        std::optional<QByteArray> DataHome;
        QString Expected;
    };
    const QByteArray LRoot = FSandbox.Path().toUtf8();
    const TCase LCases[] = {
        {"LOCALAPPDATA wins", LRoot + "/win", LRoot + "/xdg", FSandbox.Path(QStringLiteral("win/tallomir"))},
        {"unset LOCALAPPDATA", std::nullopt, LRoot + "/xdg", FSandbox.Path(QStringLiteral("xdg/tallomir"))},
        {"empty LOCALAPPDATA", QByteArray(), LRoot + "/xdg", FSandbox.Path(QStringLiteral("xdg/tallomir"))},
        {"relative XDG_DATA_HOME ignored", std::nullopt, "relative/data",
         QDir::homePath() + QStringLiteral("/.local/share/tallomir")},
        {"no XDG_DATA_HOME", std::nullopt, std::nullopt, QDir::homePath() + QStringLiteral("/.local/share/tallomir")},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        std::optional<TScopedEnv> LLocal;
        std::optional<TScopedEnv> LData;
        if (LCase.LocalAppData)
            LLocal.emplace("LOCALAPPDATA", *LCase.LocalAppData);
        else
            LLocal.emplace("LOCALAPPDATA");
        if (LCase.DataHome)
            LData.emplace("XDG_DATA_HOME", *LCase.DataHome);
        else
            LData.emplace("XDG_DATA_HOME");
        const TAppStorage LStorage(QStringLiteral("tallomir"));
        EXPECT_EQ(LStorage.BasePath(), LCase.Expected);
        EXPECT_TRUE(QFileInfo(LCase.Expected).isDir());
    }
}

TEST_F(AppStorageTest, InvalidJsonFilesLoadDefaultsAndAreSetAsideBeforeAnySave)
{
    QStringList LReports;
    const TAppStorage LStorage(QStringLiteral("tallomir"), [&](const QString& AText) { LReports.append(AText); });
    const QByteArray LContents[] = {
        "[]",       "[{\"showLog\":true}]", "null",           "42", "\"text\"", "{\"showLog\":true",
        "{broken}", "{\"showLog\":true}{",  "\x01\x02garbage"};
    const auto LDefaults = TAppSettings::Defaults()->ToJSON();
    for (const QByteArray& LContent : LContents) {
        for (const bool LWithBom : {false, true}) {
            SCOPED_TRACE(
                QString::fromLatin1(LContent.toPercentEncoding() + (LWithBom ? " with BOM" : "")).toStdString());
            const QByteArray LFile = (LWithBom ? Bom : QByteArray()) + LContent;
            LReports.clear();
            for (const char* LName : {"settings.json", "google_oauth.json", "cache.json", "reminders.json"})
                WriteAll(FilePath(LName), LFile);
            EXPECT_EQ(LStorage.LoadSettings()->ToJSON(), LDefaults);
            EXPECT_EQ(LStorage.LoadOAuthConfig()->ToJSON(), TGoogleOAuthConfig::Defaults()->ToJSON());
            EXPECT_EQ(LStorage.LoadCache()->ToJSON(), TSyncCache().ToJSON());
            EXPECT_EQ(LStorage.LoadShownReminders()->Count(), 0);
            // What the file held waits beside it; the next save cannot write the defaults over it.
            for (const char* LName : {"settings.json", "google_oauth.json", "cache.json", "reminders.json"}) {
                EXPECT_FALSE(QFileInfo::exists(FilePath(LName))) << LName;
                EXPECT_EQ(ReadAll(FilePath(LName) + QStringLiteral(".unreadable")), LFile) << LName;
            }
            ASSERT_EQ(LReports.size(), 4);
            EXPECT_EQ(LReports[0], QStringLiteral("settings.json could not be read (not a JSON object); it was kept "
                                                  "as settings.json.unreadable and starts again from its defaults"));
        }
    }
}

TEST_F(AppStorageTest, MissingAndBlankFilesLoadDefaultsSilently)
{
    QStringList LReports;
    const TAppStorage LStorage(QStringLiteral("tallomir"), [&](const QString& AText) { LReports.append(AText); });
    EXPECT_EQ(LStorage.LoadSettings()->ToJSON(), TAppSettings::Defaults()->ToJSON());
    for (const QByteArray& LBlank : {QByteArray(), QByteArray(" \t\r\n "), Bom}) {
        WriteAll(FilePath("settings.json"), LBlank);
        WriteAll(FilePath("cache.json"), LBlank);
        EXPECT_EQ(LStorage.LoadSettings()->ToJSON(), TAppSettings::Defaults()->ToJSON());
        EXPECT_EQ(LStorage.LoadCache()->ToJSON(), TSyncCache().ToJSON());
    }
    EXPECT_TRUE(LReports.isEmpty()) << LReports.join(u'\n').toStdString();
}

// A pipe, a device or a folder where a profile file belongs: a read must neither block nor take it for data, and
// a save must never rename over it (as root, over a device node).
TEST_F(AppStorageTest, SpecialFilesAreNeitherReadNorSavedOver)
{
    QStringList LReports;
    const TAppStorage LStorage(QStringLiteral("tallomir"), [&](const QString& AText) { LReports.append(AText); });
    const QString LOutside = FSandbox.Path(QStringLiteral("elsewhere.json"));
    const QString LFifo = FSandbox.Path(QStringLiteral("fifo"));
    const QString LDevice = FSandbox.Path(QStringLiteral("null-device"));
    ASSERT_EQ(mkfifo(QFile::encodeName(LFifo).constData(), 0600), 0);
    ASSERT_EQ(mknod(QFile::encodeName(LDevice).constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
    WriteAll(LOutside, "{\"showLog\":true}");
    struct TCase {
        const char* Name;
        std::function<void(const QString&)> Make;
        const char* Problem;
    };
    const TCase LCases[] = {
        {"a pipe", [](const QString& APath) { mkfifo(QFile::encodeName(APath).constData(), 0600); },
         "not a regular file"},
        {"a folder", [](const QString& APath) { QDir().mkpath(APath); }, "not a regular file"},
        {"a link to a pipe", [&](const QString& APath) { QFile::link(LFifo, APath); }, "not a regular file"},
        {"a link to a device", [&](const QString& APath) { QFile::link(LDevice, APath); }, "not a regular file"},
        {"a link to a file outside the folder", [&](const QString& APath) { QFile::link(LOutside, APath); },
         "a link to a file outside its folder"},
        {"a dangling link", [&](const QString& APath) { QFile::link(FSandbox.Path(QStringLiteral("gone")), APath); },
         "not a regular file"},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        const QString LPath = FilePath("settings.json");
        LCase.Make(LPath);
        try {
            LStorage.SaveSettings(*SampleSettings());
            ADD_FAILURE() << "saved over it";
        } catch (const Error& AError) {
            EXPECT_EQ(AError.Message(), LPath + QStringLiteral(": ") + QLatin1String(LCase.Problem));
        }
        QFile::remove(LPath);
        QDir().rmdir(LPath);
    }
    EXPECT_EQ(ReadAll(LOutside), "{\"showLog\":true}");
    EXPECT_TRUE(QFileInfo(LDevice).exists() && !QFileInfo(LDevice).isFile());

    // At start: a pipe in place of reminders.json is set aside at once, not waited on.
    ASSERT_EQ(mkfifo(QFile::encodeName(FilePath("reminders.json")).constData(), 0600), 0);
    EXPECT_EQ(LStorage.LoadShownReminders()->Count(), 0);
    EXPECT_FALSE(QFileInfo::exists(FilePath("reminders.json")));
    EXPECT_TRUE(QFileInfo(FilePath("reminders.json") + QStringLiteral(".unreadable")).exists());
    ASSERT_FALSE(LReports.isEmpty());
    EXPECT_TRUE(LReports.last().startsWith(QStringLiteral("reminders.json could not be read (not a regular file)")));
    LStorage.SaveShownReminders(TShownReminders());
    EXPECT_TRUE(QFileInfo(FilePath("reminders.json")).isFile());
}

// The fast cache reader must read what the document reader reads: a cache that seems empty is written over.
TEST_F(AppStorageTest, ACacheWithDoubledByteOrderMarksKeepsItsEvents)
{
    const std::string LText = SampleCache(3)->ToText();
    WriteAll(FilePath("cache.json"), Bom + Bom + QByteArray::fromStdString(LText));
    EXPECT_EQ(FStorage.LoadCache()->Events.size(), 3u);
    EXPECT_TRUE(QFileInfo::exists(FilePath("cache.json")));
}

TEST_F(AppStorageTest, FilesLoadTheSameWithAndWithoutByteOrderMark)
{
    const QByteArray LJson = "{\"showLog\":true,\"eventListDays\":7,\"icsSubscriptions\":[{\"url\":\"u\"}]}";
    WriteAll(FilePath("settings.json"), LJson);
    const TJson LPlain = FStorage.LoadSettings()->ToJSON();
    WriteAll(FilePath("settings.json"), Bom + LJson);
    const TJson LWithBom = FStorage.LoadSettings()->ToJSON();
    EXPECT_EQ(LPlain, LWithBom);
    EXPECT_EQ(LPlain["showLog"], true);
    EXPECT_EQ(LPlain["eventListDays"], 7);
}

TEST_F(AppStorageTest, SavedFilesAreByteOrderMarkAndCompactAsciiJson)
{
    const auto LSettings = SampleSettings();
    FStorage.SaveSettings(*LSettings);
    const QByteArray LFile = ReadAll(FilePath("settings.json"));
    ASSERT_TRUE(LFile.startsWith(Bom));
    const QByteArray LText = LFile.mid(Bom.size());
    EXPECT_EQ(LText.toStdString(), JsonToCompactText(LSettings->ToJSON()));
    EXPECT_TRUE(LText.contains("\"displayName\":\"Caf\\u00E9\""));
    EXPECT_TRUE(LText.contains("\"url\":\"https:\\/\\/example.com\\/cal\\/basic.ics\""));
    EXPECT_TRUE(LText.startsWith("{\"startWithWindows\":true,\"openMinimizedToTray\":true,"));
    for (const char LChar : LText)
        ASSERT_TRUE(LChar > ' ' && static_cast<unsigned char>(LChar) < 0x80) << "byte " << int(LChar);

    const auto LLoaded = FStorage.LoadSettings();
    EXPECT_EQ(LLoaded->ICSSubscriptions.at(0)->DisplayName, QStringLiteral("Caf\u00E9"));
    EXPECT_EQ(LLoaded->ICSSubscriptions.at(0)->Url, QStringLiteral("https://example.com/cal/basic.ics"));
}

TEST_F(AppStorageTest, EveryRecordRoundTrips)
{
    const auto LSettings = SampleSettings();
    FStorage.SaveSettings(*LSettings);
    EXPECT_EQ(FStorage.LoadSettings()->ToJSON(), LSettings->ToJSON());

    const auto LCache = SampleCache(3);
    FStorage.SaveCache(*LCache);
    EXPECT_EQ(FStorage.LoadCache()->ToJSON(), LCache->ToJSON());

    TGoogleOAuthConfig LConfig;
    LConfig.ClientId = QStringLiteral("client.apps.googleusercontent.com");
    LConfig.ClientSecret = QStringLiteral("GOCSPX-s\u00E9cret");
    LConfig.RedirectPort = 0;
    FStorage.SaveOAuthConfig(LConfig);
    EXPECT_EQ(FStorage.LoadOAuthConfig()->ToJSON(), LConfig.ToJSON());

    const TGoogleToken LToken = SampleToken();
    FStorage.SaveToken(LToken);
    EXPECT_EQ(FStorage.LoadToken()->ToJSON(), LToken.ToJSON());
}

// The cache is mapped when the rest of its last page can hold the parser's padding, and read otherwise; sizes
// around a page's end take both ways, with and without the byte-order mark.
TEST_F(AppStorageTest, CacheLoadsWhereverItsFileEndsInAPage)
{
    const auto LCache = SampleCache(12);
    const QByteArray LText = QByteArray::fromStdString(LCache->ToText());
    ASSERT_LT(LText.size() + Bom.size(), 4000);
    for (const qsizetype LSize : {4096 - 65, 4096 - 64, 4096 - 63, 4096 - 1, 4096, 4096 + 1, 8192}) {
        for (const bool LWithBom : {false, true}) {
            SCOPED_TRACE(testing::Message() << LSize << (LWithBom ? " with mark" : ""));
            const QByteArray LHead = (LWithBom ? Bom : QByteArray()) + LText;
            // Blanks after the object are part of no value.
            WriteAll(FilePath("cache.json"), LHead + QByteArray(LSize - LHead.size(), ' '));
            EXPECT_EQ(FStorage.LoadCache()->ToJSON(), LCache->ToJSON());
        }
    }
}

TEST_F(AppStorageTest, ClientSecretIsStoredProtected)
{
    TGoogleOAuthConfig LConfig;
    LConfig.ClientId = QStringLiteral("id");
    // Long enough for the protected text to need several Base64 lines.
    LConfig.ClientSecret = QString(150, QLatin1Char('s'));
    FStorage.SaveOAuthConfig(LConfig);

    const auto LJson = ParseJsonText(ReadAll(FilePath("google_oauth.json")).mid(Bom.size()).toStdString());
    ASSERT_TRUE(LJson.has_value());
    const std::string LStored = (*LJson)["clientSecret"].get<std::string>();
    EXPECT_EQ(LStored.find("sssss"), std::string::npos);
    EXPECT_NE(LStored.find("\r\n"), std::string::npos);
    EXPECT_EQ(LStored.find("\r\n"), 76u);
    EXPECT_EQ(FStorage.LoadOAuthConfig()->ClientSecret, LConfig.ClientSecret);

    LConfig.ClientSecret.clear();
    FStorage.SaveOAuthConfig(LConfig);
    EXPECT_TRUE(ReadAll(FilePath("google_oauth.json")).contains("\"clientSecret\":\"\""));
    EXPECT_EQ(FStorage.LoadOAuthConfig()->ClientSecret, QString());
}

TEST_F(AppStorageTest, PlainClientSecretOfAnOlderFileLoadsAndIsProtectedOnSave)
{
    WriteAll(FilePath("google_oauth.json"),
             Bom + "{\"clientId\":\"id\",\"clientSecret\":\"GOCSPX-plain\",\"redirectPort\":53682}");
    const auto LConfig = FStorage.LoadOAuthConfig();
    EXPECT_EQ(LConfig->ClientSecret, QStringLiteral("GOCSPX-plain"));

    FStorage.SaveOAuthConfig(*LConfig);
    EXPECT_FALSE(ReadAll(FilePath("google_oauth.json")).contains("GOCSPX-plain"));
    EXPECT_EQ(FStorage.LoadOAuthConfig()->ClientSecret, QStringLiteral("GOCSPX-plain"));
}

// The key that sealed the secret is not there for this run: the sealed text is never taken for a plain
// secret, and a save in that run keeps it, so the secret opens again once its key is back.
TEST_F(AppStorageTest, ClientSecretThatCannotBeOpenedIsKeptAsItIs)
{
    TGoogleOAuthConfig LConfig;
    LConfig.ClientId = QStringLiteral("id");
    LConfig.ClientSecret = QStringLiteral("GOCSPX-real");
    FStorage.SaveOAuthConfig(LConfig);
    const QString LKeyFile = FSandbox.Path(QStringLiteral("config/tallomir-keys/protection.key"));
    const QByteArray LKey = ReadAll(LKeyFile);
    ASSERT_TRUE(QFile::remove(LKeyFile));

    const auto LLoaded = FStorage.LoadOAuthConfig();
    EXPECT_EQ(LLoaded->ClientSecret, QString());
    LLoaded->RedirectPort = 50000;
    FStorage.SaveOAuthConfig(*LLoaded);

    WriteAll(LKeyFile, LKey);
    const auto LBack = FStorage.LoadOAuthConfig();
    EXPECT_EQ(LBack->ClientSecret, QStringLiteral("GOCSPX-real"));
    EXPECT_EQ(LBack->RedirectPort, 50000);
}

TEST_F(AppStorageTest, TokenFileIsByteOrderMarkAndBase64InMimeLines)
{
    TGoogleToken LToken = SampleToken();
    LToken.IdToken = QString(400, QLatin1Char('i'));
    FStorage.SaveToken(LToken);
    const QByteArray LFile = ReadAll(FilePath("token.dat"));
    ASSERT_TRUE(LFile.startsWith(Bom));
    EXPECT_FALSE(LFile.contains("refresh"));
    EXPECT_FALSE(LFile.endsWith("\r\n"));
    const QList<QByteArray> LLines = Base64Lines(LFile);
    ASSERT_GT(LLines.size(), 2);
    const QRegularExpression LBase64(QStringLiteral("^[A-Za-z0-9+/]*=*$"));
    for (qsizetype i = 0; i < LLines.size(); ++i) {
        const bool LLast = i == LLines.size() - 1;
        QByteArray LLine = LLines[i];
        if (!LLast) {
            ASSERT_TRUE(LLine.endsWith('\r')) << "line " << i;
            LLine.chop(1);
            EXPECT_EQ(LLine.size(), 76) << "line " << i;
        } else {
            EXPECT_LE(LLine.size(), 76);
        }
        EXPECT_TRUE(LBase64.match(QString::fromLatin1(LLine)).hasMatch()) << LLine.constData();
    }
}

TEST_F(AppStorageTest, RewrappedTokenFileStillLoads)
{
    FStorage.SaveToken(SampleToken());
    const QByteArray LBase64 = ReadAll(FilePath("token.dat")).mid(Bom.size()).replace("\r\n", "");
    const auto LWrap = [&](int AWidth, const QByteArray& ABreak) {
        QByteArray LResult;
        for (qsizetype LPos = 0; LPos < LBase64.size(); LPos += AWidth)
            LResult += LBase64.mid(LPos, AWidth) + ABreak;
        return LResult;
    };
    const std::pair<const char*, QByteArray> LCases[] = {
        {"one line", LBase64},
        {"64 columns, LF", LWrap(64, "\n")},
        {"10 columns, CR LF, no BOM", LWrap(10, "\r\n")},
        {"blanks around", "  \r\n" + LWrap(76, " \r\n") + "\t"},
    };
    for (const auto& [LName, LText] : LCases) {
        SCOPED_TRACE(LName);
        WriteAll(FilePath("token.dat"), (std::strstr(LName, "no BOM") ? QByteArray() : Bom) + LText);
        EXPECT_EQ(FStorage.LoadToken()->ToJSON(), SampleToken().ToJSON());
    }
}

TEST_F(AppStorageTest, UnusableTokenFilesLoadAsSignedOut)
{
    FStorage.SaveToken(SampleToken());
    const QByteArray LGood = ReadAll(FilePath("token.dat"));
    const QByteArray LBlob = QByteArray::fromBase64(LGood.mid(Bom.size()));
    const auto LSealed = [](const QByteArray& APlain) { return Bom + ProtectData(APlain).toBase64(); };
    QByteArray LOtherUser;
    {
        const TScopedEnv LOtherKeys("XDG_CONFIG_HOME", FSandbox.Path(QStringLiteral("other-user")).toUtf8());
        FStorage.SaveToken(SampleToken());
        LOtherUser = ReadAll(FilePath("token.dat"));
    }
    QByteArray LFlipped = LBlob;
    LFlipped[LFlipped.size() / 2] = static_cast<char>(LFlipped[LFlipped.size() / 2] ^ 0x01);

    const std::pair<const char*, std::optional<QByteArray>> LCases[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"byte-order mark only", Bom},
        {"blanks", Bom + " \r\n\t "},
        {"not Base64", Bom + "#### !!!! ????"},
        {"Base64 of no blob", Bom + QByteArray("plain text").toBase64()},
        {"one bit flipped", Bom + LFlipped.toBase64()},
        {"truncated", Bom + LBlob.left(LBlob.size() - 5).toBase64()},
        {"sealed under another user's key", LOtherUser},
        {"sealed JSON array", LSealed("[1,2]")},
        {"sealed JSON string", LSealed("\"accessToken\"")},
        {"sealed null", LSealed("null")},
        {"sealed blanks", LSealed("   ")},
        {"sealed broken JSON", LSealed("{\"accessToken\":")},
    };
    for (const auto& [LName, LContent] : LCases) {
        SCOPED_TRACE(LName);
        QFile::remove(FilePath("token.dat"));
        if (LContent)
            WriteAll(FilePath("token.dat"), *LContent);
        const auto LToken = FStorage.LoadToken();
        EXPECT_EQ(LToken->ToJSON(), TGoogleToken().ToJSON());
        EXPECT_FALSE(LToken->IsAuthenticated());
    }
    WriteAll(FilePath("token.dat"), LGood);
    EXPECT_TRUE(FStorage.LoadToken()->IsAuthenticated());
}

TEST_F(AppStorageTest, SecretFilesAreOwnerOnlyWhateverTheUmask)
{
    const TScopedUmask LUmask(0);
    TGoogleOAuthConfig LConfig;
    LConfig.ClientSecret = QStringLiteral("secret");
    FStorage.SaveSettings(*SampleSettings());
    FStorage.SaveOAuthConfig(LConfig);
    FStorage.SaveToken(SampleToken());
    EXPECT_EQ(FileMode(FilePath("settings.json")), 0666u);
    EXPECT_EQ(FileMode(FilePath("google_oauth.json")), 0600u);
    EXPECT_EQ(FileMode(FilePath("token.dat")), 0600u);

    // Widened by hand, narrowed again by the next save.
    ASSERT_EQ(::chmod(QFile::encodeName(FilePath("token.dat")).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(FilePath("google_oauth.json")).constData(), 0664), 0);
    FStorage.SaveToken(SampleToken());
    FStorage.SaveOAuthConfig(LConfig);
    EXPECT_EQ(FileMode(FilePath("token.dat")), 0600u);
    EXPECT_EQ(FileMode(FilePath("google_oauth.json")), 0600u);
}

TEST_F(AppStorageTest, ClearTokenDeletesTheFile)
{
    FStorage.SaveToken(SampleToken());
    FStorage.ClearToken();
    EXPECT_FALSE(QFile::exists(FilePath("token.dat")));
    EXPECT_FALSE(FStorage.LoadToken()->IsAuthenticated());
    EXPECT_NO_THROW(FStorage.ClearToken());

    // Something in its place that cannot be deleted as a file is an error for the caller.
    ASSERT_TRUE(QDir().mkpath(FilePath("token.dat")));
    try {
        FStorage.ClearToken();
        FAIL() << "no error";
    } catch (const Error& AError) {
        EXPECT_TRUE(AError.Message().contains(SystemMessage(EISDIR))) << AError.what();
    }
}

TEST_F(AppStorageTest, SaveRecreatesFolderDeletedWhileRunning)
{
    FStorage.SaveSettings(*SampleSettings());
    ASSERT_TRUE(QDir(FStorage.BasePath()).removeRecursively());
    FStorage.SaveSettings(*SampleSettings());
    FStorage.SaveToken(SampleToken());
    EXPECT_EQ(FStorage.LoadSettings()->ToJSON(), SampleSettings()->ToJSON());
    EXPECT_TRUE(FStorage.LoadToken()->IsAuthenticated());
}

TEST_F(AppStorageTest, FolderThatCannotBeMadeRaisesTheSystemMessage)
{
    // A regular file where the folder belongs: even root cannot make a folder there.
    ASSERT_TRUE(QDir(FStorage.BasePath()).removeRecursively());
    WriteAll(FStorage.BasePath(), "not a folder");
    const std::function<void()> LSaves[] = {
        [&] { FStorage.SaveSettings(*SampleSettings()); },
        [&] { FStorage.SaveCache(*SampleCache(1)); },
        [&] { FStorage.SaveOAuthConfig(TGoogleOAuthConfig()); },
        [&] { FStorage.SaveToken(SampleToken()); },
    };
    for (const auto& LSave : LSaves) {
        try {
            LSave();
            ADD_FAILURE() << "no error";
        } catch (const Error& AError) {
            EXPECT_TRUE(AError.Message().contains(FStorage.BasePath())) << AError.what();
            EXPECT_TRUE(AError.Message().contains(SystemMessage(ENOTDIR))) << AError.what();
        }
    }
    EXPECT_EQ(ReadAll(FStorage.BasePath()), QByteArray("not a folder"));
    EXPECT_FALSE(FStorage.LoadToken()->IsAuthenticated());

    // A folder below a file fails at construction.
    const TScopedEnv LUnderFile("LOCALAPPDATA", FStorage.BasePath().toUtf8());
    try {
        TAppStorage LStorage(QStringLiteral("tallomir"));
        FAIL() << "no error";
    } catch (const Error& AError) {
        EXPECT_TRUE(AError.Message().contains(SystemMessage(ENOTDIR))) << AError.what();
    }
}

TEST_F(AppStorageTest, FailedWriteKeepsTheOldFileComplete)
{
    const auto LOld = SampleCache(10);
    FStorage.SaveCache(*LOld);
    const QByteArray LOldBytes = ReadAll(FilePath("cache.json"));
    {
        const TScopedFileSizeLimit LLimit(4096);
        try {
            FStorage.SaveCache(*SampleCache(2000));
            FAIL() << "no error";
        } catch (const Error& AError) {
            EXPECT_TRUE(AError.Message().contains(FilePath("cache.json"))) << AError.what();
            EXPECT_TRUE(AError.Message().contains(SystemMessage(EFBIG))) << AError.what();
        }
    }
    EXPECT_EQ(ReadAll(FilePath("cache.json")), LOldBytes);
    EXPECT_EQ(FStorage.LoadCache()->ToJSON(), LOld->ToJSON());
    EXPECT_EQ(QDir(FStorage.BasePath()).entryList(QDir::Files), QStringList{QStringLiteral("cache.json")});
}

TEST_F(AppStorageTest, FailedProtectionLeavesTheTokenFileAsItWas)
{
    FStorage.SaveToken(SampleToken());
    const QByteArray LOld = ReadAll(FilePath("token.dat"));
    // No key can be had: no Secret Service, and the key folder would have to go below a file.
    WriteAll(FSandbox.Path(QStringLiteral("blocker")), "file");
    const TScopedEnv LKeys("XDG_CONFIG_HOME", FSandbox.Path(QStringLiteral("blocker/config")).toUtf8());
    TGoogleToken LNew = SampleToken();
    LNew.AccessToken = QStringLiteral("new");
    try {
        FStorage.SaveToken(LNew);
        FAIL() << "no error";
    } catch (const Error& AError) {
        EXPECT_TRUE(AError.Message().contains(SystemMessage(ENOTDIR))) << AError.what();
    }
    EXPECT_EQ(ReadAll(FilePath("token.dat")), LOld);
}

TEST_F(AppStorageTest, ConcurrentTokenSavesLeaveOneCompleteToken)
{
    TGoogleToken LFirst = SampleToken();
    TGoogleToken LSecond = SampleToken();
    LSecond.AccessToken = QStringLiteral("second");
    std::thread LOther([&] {
        for (int i = 0; i < 20; ++i)
            FStorage.SaveToken(LSecond);
    });
    for (int i = 0; i < 20; ++i)
        FStorage.SaveToken(LFirst);
    LOther.join();
    const TJson LLoaded = FStorage.LoadToken()->ToJSON();
    EXPECT_TRUE(LLoaded == LFirst.ToJSON() || LLoaded == LSecond.ToJSON());
}

TEST_F(AppStorageTest, TemporariesOfKilledSavesAreRemovedAtStartAndTheUsersFilesKept)
{
    FStorage.SaveCache(*SampleCache(1));
    WriteAll(FilePath(".cache.json.tallomir-save-ab3de9xyz012"), "{\"half");
    WriteAll(FilePath(".token.dat.tallomir-save-zzzzzzzzzzzz"), "half");
    // Names a user may well choose for copies of their own.
    const QStringList LKept{QStringLiteral("cache.json.Ab3dE9"), QStringLiteral("cache.json.bak"),
                            QStringLiteral("notes.txt.Ab3dE9"),  QStringLiteral("settings.json.backup"),
                            QStringLiteral("token.dat.old001"),  QStringLiteral(".cache.json.tallomir-save-short")};
    for (const QString& LName : LKept)
        WriteAll(FStorage.BasePath() + QLatin1Char('/') + LName, "kept");
    const TAppStorage LRestarted(QStringLiteral("tallomir"));
    QStringList LExpected = LKept;
    LExpected << QStringLiteral("cache.json");
    LExpected.sort();
    EXPECT_EQ(QDir(FStorage.BasePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name), LExpected);
}

TEST_F(AppStorageTest, SettingsFileThatIsALinkInItsFolderStaysALink)
{
    const QString LTarget = FilePath("settings-kept.json");
    WriteAll(LTarget, "{}");
    ASSERT_TRUE(QFile::link(LTarget, FilePath("settings.json")));
    FStorage.SaveSettings(*SampleSettings());
    EXPECT_TRUE(QFileInfo(FilePath("settings.json")).isSymLink());
    EXPECT_EQ(FStorage.LoadSettings()->ToJSON(), SampleSettings()->ToJSON());
    EXPECT_TRUE(ReadAll(LTarget).contains("eventListDays\":9"));
}

// The folders hold event titles, notes and e-mail addresses: only the user may look inside.
TEST_F(AppStorageTest, ApplicationFolderIsOwnerOnly)
{
    const TScopedUmask LUmask(0);
    ASSERT_TRUE(QDir(FStorage.BasePath()).removeRecursively());
    ASSERT_TRUE(QDir(FSandbox.Path(QStringLiteral("local"))).removeRecursively());
    const TAppStorage LStorage(QStringLiteral("tallomir"));
    EXPECT_EQ(FileMode(LStorage.BasePath()), 0700u);
    EXPECT_EQ(FileMode(FSandbox.Path(QStringLiteral("local"))), 0700u);
    // One that an earlier version made wider is narrowed.
    ASSERT_EQ(::chmod(QFile::encodeName(LStorage.BasePath()).constData(), 0755), 0);
    LStorage.SaveSettings(*SampleSettings());
    EXPECT_EQ(FileMode(LStorage.BasePath()), 0700u);
}

// 100,000 nested arrays (200 KB) once crashed every start with a stack overflow.
TEST_F(AppStorageTest, DeeplyNestedFilesLoadAsDefaults)
{
    const QByteArray LDeep = QByteArray(100000, '[') + QByteArray(100000, ']');
    WriteAll(FilePath("settings.json"), "{\"eventListDays\":9,\"calendarColors\":{\"work\":" + LDeep + "}}");
    WriteAll(FilePath("cache.json"), "{\"lastSyncMessage\":\"x\",\"events\":[{\"summary\":" + LDeep + "}]}");
    EXPECT_EQ(FStorage.LoadSettings()->ToJSON(), TAppSettings::Defaults()->ToJSON());
    EXPECT_EQ(FStorage.LoadCache()->ToJSON(), TSyncCache().ToJSON());
}

TEST_F(AppStorageTest, StartupEntryFollowsTheSetting)
{
    const QString LEntry = FSandbox.Path(QStringLiteral("config/autostart/tallomir.desktop"));
    EXPECT_FALSE(FStorage.IsWindowsStartupEnabled());
    EXPECT_NO_THROW(FStorage.ApplyWindowsStartup(false));

    FStorage.ApplyWindowsStartup(true);
    FStorage.ApplyWindowsStartup(true);
    EXPECT_TRUE(FStorage.IsWindowsStartupEnabled());
    EXPECT_EQ(QDir(QFileInfo(LEntry).path()).entryList(QDir::Files), QStringList{QStringLiteral("tallomir.desktop")});
    const QByteArray LText = ReadAll(LEntry);
    EXPECT_TRUE(LText.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(LText.contains("\nType=Application\n"));
    EXPECT_TRUE(LText.contains("\nExec=\"" + QFile::encodeName(RunningExecutablePath()) + "\"\n")) << LText.constData();

    FStorage.ApplyWindowsStartup(false);
    EXPECT_FALSE(FStorage.IsWindowsStartupEnabled());
    EXPECT_FALSE(QFile::exists(LEntry));
    EXPECT_NO_THROW(FStorage.ApplyWindowsStartup(false));
}

TEST_F(AppStorageTest, StartupEntryFaults)
{
    // The autostart folder cannot be made: nothing happens, as when the place of the entries cannot be opened.
    WriteAll(FSandbox.Path(QStringLiteral("blocker")), "file");
    {
        const TScopedEnv LConfig("XDG_CONFIG_HOME", FSandbox.Path(QStringLiteral("blocker/config")).toUtf8());
        EXPECT_NO_THROW(FStorage.ApplyWindowsStartup(true));
        EXPECT_FALSE(FStorage.IsWindowsStartupEnabled());
        EXPECT_NO_THROW(FStorage.ApplyWindowsStartup(false));
    }
    // The entry itself cannot be written or removed: an error for the caller.
    const QString LEntry = FSandbox.Path(QStringLiteral("config/autostart/tallomir.desktop"));
    ASSERT_TRUE(QDir().mkpath(LEntry + QStringLiteral("/inside")));
    EXPECT_THROW(FStorage.ApplyWindowsStartup(true), Error);
    EXPECT_THROW(FStorage.ApplyWindowsStartup(false), Error);
    EXPECT_FALSE(FStorage.IsWindowsStartupEnabled());
}

TEST(StartupEntryTest, ExecQuotesTheExecutablePath)
{
    const TStorageSandbox LSandbox;
    const std::pair<QString, QByteArray> LCases[] = {
        {QStringLiteral("/opt/tallomir/tallomir"), "\"/opt/tallomir/tallomir\""},
        {QStringLiteral("/home/a b/My Apps/tallomir"), "\"/home/a b/My Apps/tallomir\""},
        {QStringLiteral("/x/\"q\"/$HOME/`cmd`/tallomir"), "\"/x/\\\\\"q\\\\\"/\\\\$HOME/\\\\`cmd\\\\`/tallomir\""},
        {QStringLiteral("/x/100%/a\\b"), "\"/x/100%%/a\\\\\\\\b\""},
        {QStringLiteral("/x/caf\u00E9/tallomir"), "\"/x/caf\xC3\xA9/tallomir\""},
    };
    for (const auto& [LPath, LExec] : LCases) {
        SCOPED_TRACE(LPath.toStdString());
        ASSERT_TRUE(WriteStartupEntry(QStringLiteral("tallomir"), LPath));
        const QByteArray LText = ReadAll(LSandbox.Path(QStringLiteral("config/autostart/tallomir.desktop")));
        EXPECT_TRUE(LText.contains("\nExec=" + LExec + "\n")) << LText.constData();
    }
}

}  // namespace
}  // namespace tallomir::test

/*
 * Keeps the program's files in one folder under the local app-data folder: settings, OAuth
 * configuration, sync cache, shown reminders and the sign-in token. Reads go through ReadTextFile
 * and ReadJsonFile, which strip a UTF-8 byte-order mark, give nothing for a blank or absent file,
 * and move aside a file that cannot be read or is not a JSON object, reporting through FReport;
 * each loader then builds defaults from a null JSON pointer. Saves write the mark and compact text
 * atomically, owner-only for the OAuth configuration and token. The client secret and token are
 * sealed with the platform's data protection and kept as line-wrapped Base64.
 */
#include "storage/AppStorage.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Error.h"
#include "platform/AppPaths.h"
#include "platform/DataProtection.h"
#include "platform/StartupEntry.h"
#include "storage/AtomicFile.h"
#include "storage/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string_view>

namespace tallomir {

namespace {

const char* const SettingsFileName = "settings.json";
const char* const OAuthConfigFileName = "google_oauth.json";
const char* const CacheFileName = "cache.json";
const char* const TokenFileName = "token.dat";
const char* const ShownRemindersFileName = "reminders.json";
const char* const StartupEntryName = "tallomir";

// Written before every saved file's text and skipped on load; a file without it reads the same.
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
// MIME line length of the Base64 text in token.dat and in the protected client secret.
constexpr qsizetype Base64LineLength = 76;

std::string_view WithoutBom(const QByteArray& AText)
{
    std::string_view LView(AText.constData(), static_cast<size_t>(AText.size()));
    if (LView.starts_with(Utf8Bom))
        LView.remove_prefix(Utf8Bom.size());
    return LView;
}

// Blank as the stored files define it: nothing but characters up to U+0020.
bool IsBlank(std::string_view AText)
{
    for (const char LChar : AText) {
        if (static_cast<unsigned char>(LChar) > 0x20)
            return false;
    }
    return true;
}

QByteArray WrapLines(const QByteArray& ABase64)
{
    QByteArray LResult;
    // One CRLF per full line is reserved: 200 characters give 200 / 76 = 2 breaks, 204 bytes in
    // all.
    LResult.reserve(ABase64.size() + ABase64.size() / Base64LineLength * 2);
    for (qsizetype LPos = 0; LPos < ABase64.size(); LPos += Base64LineLength) {
        if (LPos > 0)
            LResult += "\r\n";
        // The last line takes the rest: 200 characters give lines of 76, 76 and 48.
        LResult.append(ABase64.constData() + LPos, std::min(Base64LineLength, ABase64.size() - LPos));
    }
    return LResult;
}

// Line breaks and any other stray characters are dropped, so a re-wrapped text still decodes.
QByteArray Base64Alphabet(const QString& AText)
{
    QByteArray LResult;
    LResult.reserve(AText.size());
    for (const QChar LChar : AText) {
        const char16_t LCode = LChar.unicode();
        if ((LCode >= u'A' && LCode <= u'Z') || (LCode >= u'a' && LCode <= u'z') || (LCode >= u'0' && LCode <= u'9') ||
            LCode == u'+' || LCode == u'/' || LCode == u'=')
            LResult += static_cast<char>(LCode);
    }
    return LResult;
}

}  // namespace

// Temporaries left by an interrupted atomic write of any of these five files are removed here,
// before any save can make new ones.
TAppStorage::TAppStorage(const QString& AAppFolderName, TReportProc AReport)
    : FBasePath(QDir::cleanPath(LocalAppDataFolder() + QLatin1Char('/') + AAppFolderName)), FReport(std::move(AReport))
{
    EnsureBaseFolder();
    // Only one instance of the program runs, and it makes its storage before anything saves.
    RemoveStaleTemporaries(
        FBasePath, {QLatin1String(SettingsFileName), QLatin1String(OAuthConfigFileName), QLatin1String(CacheFileName),
                    QLatin1String(TokenFileName), QLatin1String(ShownRemindersFileName)});
}

QString TAppStorage::BasePath() const
{
    return FBasePath;
}

QString TAppStorage::FilePath(const char* AName) const
{
    return FBasePath + QLatin1Char('/') + QLatin1String(AName);
}

void TAppStorage::EnsureBaseFolder() const
{
    EnsureFolder(FBasePath);
}

// Each save re-creates the folder first, in case it went away while the program ran; ASecret
// limits access to the owner.
void TAppStorage::WriteTextFile(const char* AName, const std::string& AText, bool ASecret) const
{
    EnsureBaseFolder();
    WriteFileAtomically(FilePath(AName),
                        {QByteArrayView(Utf8Bom.data(), static_cast<qsizetype>(Utf8Bom.size())),
                         QByteArrayView(AText.data(), static_cast<qsizetype>(AText.size()))},
                        ASecret ? TFileAccess::OwnerOnly : TFileAccess::Default);
}

// Only an unreadable file is set aside; any state other than Read gives nullopt, and the caller
// falls back to defaults.
std::optional<QByteArray> TAppStorage::ReadTextFile(const QString& APath, qsizetype APadding) const
{
    TFileText LText = ReadWholeFile(APath, APadding);
    if (LText.State == TFileText::TState::Unreadable)
        SetAside(APath, LText.Problem);
    if (LText.State != TFileText::TState::Read)
        return std::nullopt;
    return std::move(LText.Data);
}

std::optional<TJson> TAppStorage::ReadJsonFile(const QString& APath) const
{
    const std::optional<QByteArray> LData = ReadTextFile(APath);
    if (!LData)
        return std::nullopt;
    const std::string_view LText = WithoutBom(*LData);
    // A blank file, such as only the mark and a newline, counts as no file and stays in place;
    // non-object JSON is set aside.
    if (IsBlank(LText))
        return std::nullopt;
    std::optional<TJson> LJson = ParseJsonText(LText);
    if (!LJson || !LJson->is_object()) {
        SetAside(APath, AppTexts.StorageNotJsonObject);
        return std::nullopt;
    }
    return LJson;
}

// The message names the aside file; when SetFileAside throws Error, it carries that error instead,
// and either message goes to FReport if one is set.
void TAppStorage::SetAside(const QString& APath, const QString& AProblem) const
{
    const QString LName = QFileInfo(APath).fileName();
    QString LMessage;
    try {
        LMessage = FormatText(AppTexts.LogProfileFileSetAsideFmt,
                              {LName, AProblem, QFileInfo(SetFileAside(APath)).fileName()});
    } catch (const Error& AError) {
        LMessage = FormatText(AppTexts.LogProfileFileNotSetAsideFmt, {LName, AProblem, AError.Message()});
    }
    if (FReport)
        FReport(LMessage);
}

std::unique_ptr<TAppSettings> TAppStorage::LoadSettings() const
{
    const std::optional<TJson> LJson = ReadJsonFile(FilePath(SettingsFileName));
    // A null pointer makes FromJSON build the defaults for a missing, blank or set-aside file.
    return TAppSettings::FromJSON(LJson ? &*LJson : nullptr);
}

void TAppStorage::SaveSettings(const TAppSettings& ASettings) const
{
    WriteTextFile(SettingsFileName, JsonToCompactText(ASettings.ToJSON()), false);
}

std::unique_ptr<TGoogleOAuthConfig> TAppStorage::LoadOAuthConfig() const
{
    const std::optional<TJson> LJson = ReadJsonFile(FilePath(OAuthConfigFileName));
    std::unique_ptr<TGoogleOAuthConfig> LConfig = TGoogleOAuthConfig::FromJSON(LJson ? &*LJson : nullptr);
    if (!LConfig->ClientSecret.isEmpty()) {
        // A text without our header was written in plain text by an older version; the next save protects it.
        // Sealed text that cannot be opened now is never taken for the secret: it is kept as it is for the
        // next save, so the real secret comes back once the key is available again.
        const QByteArray LBlob = QByteArray::fromBase64(Base64Alphabet(LConfig->ClientSecret));
        if (IsProtectedData(LBlob)) {
            if (const std::optional<QByteArray> LPlain = UnprotectData(LBlob)) {
                LConfig->ClientSecret = QString::fromUtf8(*LPlain);
            } else {
                LConfig->UnopenedClientSecret = LConfig->ClientSecret;
                LConfig->ClientSecret.clear();
            }
        }
    }
    return LConfig;
}

void TAppStorage::SaveOAuthConfig(const TGoogleOAuthConfig& AConfig) const
{
    TJson LJson = AConfig.ToJSON();
    // Mirrors LoadOAuthConfig: a secret that could not be opened is written back as its sealed
    // text unchanged; otherwise the plain secret is sealed anew.
    const bool LKeepUnopened = AConfig.ClientSecret.isEmpty() && !AConfig.UnopenedClientSecret.isEmpty();
    LJson["clientSecret"] =
        QStringToJson(LKeepUnopened ? AConfig.UnopenedClientSecret : ProtectText(AConfig.ClientSecret));
    WriteTextFile(OAuthConfigFileName, JsonToCompactText(LJson), true);
}

std::unique_ptr<TSyncCache> TAppStorage::LoadCache() const
{
    const QString LPath = FilePath(CacheFileName);
    std::optional<std::unique_ptr<TSyncCache>> LRead;
    // The file mapped rather than read: a big cache is not copied into fresh memory first. The parser reads past
    // the end in blocks; the rest of the last page reads as zeros when it holds the padding, whatever the page
    // size (a multiple of 4 KiB). The file is only ever replaced, never truncated in place, so the pages stay.
    // Only a regular file: opening a pipe would wait for a writer.
    QFile LFile(LPath);
    constexpr qint64 SmallestPage = 4096;
    // The free tail of the last 4 KiB page must hold TextPadding bytes: a 10000-byte file leaves
    // 2288, one of exactly 8192 bytes leaves none and is read into memory instead.
    if (QFileInfo(LPath).isFile() && LFile.open(QIODevice::ReadOnly) && LFile.size() > 0 &&
        (SmallestPage - LFile.size() % SmallestPage) % SmallestPage >= static_cast<qint64>(TSyncCache::TextPadding)) {
        if (const uchar* LMapped = LFile.map(0, LFile.size())) {
            std::string_view LText(reinterpret_cast<const char*>(LMapped), static_cast<size_t>(LFile.size()));
            if (LText.starts_with(Utf8Bom))
                LText.remove_prefix(Utf8Bom.size());
            // A blank mapped file gives defaults at once and is not set aside.
            if (IsBlank(LText))
                return TSyncCache::FromJSON(nullptr);
            LRead = TSyncCache::FromPaddedText(LText);
        }
    }
    LFile.close();
    // LRead is still empty when the file is not regular, cannot be opened, is empty, lacks the
    // padding room or cannot be mapped; then it is read into memory with TextPadding extra bytes.
    if (!LRead) {
        const std::optional<QByteArray> LData = ReadTextFile(LPath, TSyncCache::TextPadding);
        if (!LData)
            return TSyncCache::FromJSON(nullptr);
        const std::string_view LText = WithoutBom(*LData);
        if (IsBlank(LText))
            return TSyncCache::FromJSON(nullptr);
        LRead = TSyncCache::FromPaddedText(LText);
    }
    // A null cache inside LRead means the text did not parse, and only then is the file set aside.
    if (*LRead)
        return std::move(*LRead);
    SetAside(LPath, AppTexts.StorageNotJsonObject);
    return TSyncCache::FromJSON(nullptr);
}

void TAppStorage::SaveCache(const TSyncCache& ACache) const
{
    WriteTextFile(CacheFileName, ACache.ToText(), false);
}

std::unique_ptr<TShownReminders> TAppStorage::LoadShownReminders() const
{
    const std::optional<TJson> LJson = ReadJsonFile(FilePath(ShownRemindersFileName));
    return TShownReminders::FromJSON(LJson ? &*LJson : nullptr);
}

void TAppStorage::SaveShownReminders(const TShownReminders& AShown) const
{
    WriteTextFile(ShownRemindersFileName, JsonToCompactText(AShown.ToJSON()), false);
}

std::unique_ptr<TGoogleToken> TAppStorage::LoadToken() const
{
    // Every failure gives an empty token; unlike the other loaders, text that cannot be opened or
    // parsed is left in place.
    auto LEmpty = std::make_unique<TGoogleToken>();
    const std::optional<QByteArray> LData = ReadTextFile(FilePath(TokenFileName));
    if (!LData)
        return LEmpty;
    const std::string_view LText = WithoutBom(*LData);
    if (IsBlank(LText))
        return LEmpty;
    const QByteArray LPlain =
        UnprotectText(QString::fromUtf8(LText.data(), static_cast<qsizetype>(LText.size()))).toUtf8();
    // UnprotectText gives empty text when no Base64 is found or the data cannot be opened, which
    // ends here.
    if (IsBlank(std::string_view(LPlain.constData(), static_cast<size_t>(LPlain.size()))))
        return LEmpty;
    const std::optional<TJson> LJson =
        ParseJsonText(std::string_view(LPlain.constData(), static_cast<size_t>(LPlain.size())));
    if (!LJson || !LJson->is_object())
        return LEmpty;
    return TGoogleToken::FromJSON(&*LJson);
}

void TAppStorage::SaveToken(const TGoogleToken& AToken) const
{
    // Protect before touching the folder: when that fails, token.dat stays as it was.
    const QString LProtected = ProtectText(JsonToQString(JsonToCompactText(AToken.ToJSON())));
    // The sealed text is Base64 ASCII, so converting it to UTF-8 bytes changes nothing.
    WriteTextFile(TokenFileName, LProtected.toStdString(), true);
}

void TAppStorage::ClearToken() const
{
    QFile LFile(FilePath(TokenFileName));
    // An absent token file is not an error; only a failed removal throws.
    if (LFile.exists() && !LFile.remove())
        throw Error(QStringLiteral("%1: %2").arg(LFile.fileName(), LFile.errorString()));
}

bool TAppStorage::IsWindowsStartupEnabled() const
{
    return StartupEntryExists(QLatin1String(StartupEntryName));
}

void TAppStorage::ApplyWindowsStartup(bool AEnabled) const
{
    // Enabling writes the running executable's path under the fixed entry name.
    if (AEnabled)
        WriteStartupEntry(QLatin1String(StartupEntryName), RunningExecutablePath());
    else
        RemoveStartupEntry(QLatin1String(StartupEntryName));
}

QString TAppStorage::ProtectText(const QString& AText) const
{
    const QByteArray LBytes = AText.toUtf8();
    // Empty text stays empty rather than becoming a sealed empty blob, so an empty secret is
    // stored as an empty string.
    if (LBytes.isEmpty())
        return {};
    // Wrapped at 76 characters with CRLF; Base64Alphabet strips the breaks again when reading.
    return QString::fromLatin1(WrapLines(ProtectData(LBytes).toBase64()));
}

QString TAppStorage::UnprotectText(const QString& AText) const
{
    const QByteArray LBlob = QByteArray::fromBase64(Base64Alphabet(AText));
    // Text without Base64 characters decodes to nothing and gives an empty string without calling
    // UnprotectData.
    if (LBlob.isEmpty())
        return {};
    const std::optional<QByteArray> LPlain = UnprotectData(LBlob);
    return LPlain ? QString::fromUtf8(*LPlain) : QString();
}

}  // namespace tallomir

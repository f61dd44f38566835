#pragma once

#include "model/Json.h"
#include "model/ShownReminders.h"
#include "model/StoredRecords.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tallomir {

// The application folder in the user's local application data and its files: settings.json,
// google_oauth.json, cache.json, token.dat and reminders.json. Loads never fail: a missing, unreadable or invalid file
// gives the record's defaults (an empty token: signed out). A file that is there but cannot be read whole is first
// moved aside (its name plus ".unreadable"), so the next save does not write the defaults over what it held, and
// AReport hears of it. Saves replace the whole file atomically and raise Error with the system's message. No lock
// and no mutable state: any thread may use it.
class TAppStorage {
public:
    using TReportProc = std::function<void(const QString& AMessage)>;

    explicit TAppStorage(const QString& AAppFolderName, TReportProc AReport = {});

    QString BasePath() const;

    std::unique_ptr<TAppSettings> LoadSettings() const;
    void SaveSettings(const TAppSettings& ASettings) const;

    // The client secret is kept protected in the file; a plain secret written by an older version still loads.
    std::unique_ptr<TGoogleOAuthConfig> LoadOAuthConfig() const;
    void SaveOAuthConfig(const TGoogleOAuthConfig& AConfig) const;

    std::unique_ptr<TSyncCache> LoadCache() const;
    void SaveCache(const TSyncCache& ACache) const;
    // reminders.json: the reminders already shown and those snoozed.
    std::unique_ptr<TShownReminders> LoadShownReminders() const;
    void SaveShownReminders(const TShownReminders& AShown) const;

    std::unique_ptr<TGoogleToken> LoadToken() const;
    void SaveToken(const TGoogleToken& AToken) const;
    void ClearToken() const;

    // The per-user XDG autostart entry "tallomir" ("Windows" in these names and in StartWithWindows is historical).
    bool IsWindowsStartupEnabled() const;
    // Creates the entry for the running executable, or removes it; does nothing when the place of the
    // entries cannot be created.
    void ApplyWindowsStartup(bool AEnabled) const;

private:
    QString FBasePath;

    QString FilePath(const char* AName) const;
    void EnsureBaseFolder() const;
    TReportProc FReport;

    // Writes the UTF-8 byte-order mark and the text.
    void WriteTextFile(const char* AName, const std::string& AText, bool ASecret) const;
    // The whole file, or nullopt when it is missing or cannot be read (then set aside); APadding more bytes are
    // allocated behind its end.
    std::optional<QByteArray> ReadTextFile(const QString& APath, qsizetype APadding = 0) const;
    // The file's top-level JSON object; nullopt for a missing, blank or invalid file or another JSON value, the
    // last two set aside.
    std::optional<TJson> ReadJsonFile(const QString& APath) const;
    void SetAside(const QString& APath, const QString& AProblem) const;
    QString ProtectText(const QString& AText) const;
    // Empty when the text cannot be unprotected.
    QString UnprotectText(const QString& AText) const;
};

}  // namespace tallomir

#pragma once

#include "model/DateTime.h"
#include "model/DayRanges.h"
#include "model/Json.h"
#include "model/Records.h"

#include <QString>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallomir {

enum class TThemeMode { tmSystem = 0, tmLight = 1, tmDark = 2 };

// The Google credential; a refresh token means the user is signed in.
class TGoogleToken {
public:
    QString AccessToken;
    QString RefreshToken;
    QString Scope;
    QString TokenType;
    QString IdToken;
    QString UserEmail;
    QString UserName;
    // 0 when unknown.
    TDateTime ExpiryUtc = 0;

    static std::unique_ptr<TGoogleToken> FromJSON(const TJson* AObject);
    TJson ToJSON() const;

    bool IsExpired(qint32 ASafetySeconds) const;
    bool IsAuthenticated() const;
};

class TGoogleOAuthConfig {
public:
    static constexpr qint32 DefaultRedirectPort = 53682;

    QString ClientId;
    // Always the plain secret in memory; only the file holds it protected.
    QString ClientSecret;
    qint32 RedirectPort = DefaultRedirectPort;
    // Not part of the JSON form: the protected secret as the file held it when it could not be opened (the key
    // is unavailable for this run). ClientSecret is then empty, and a save writes this text back unchanged
    // while ClientSecret stays empty, so the real secret is never lost.
    QString UnopenedClientSecret;

    static std::unique_ptr<TGoogleOAuthConfig> Defaults();
    static std::unique_ptr<TGoogleOAuthConfig> FromJSON(const TJson* AObject);
    TJson ToJSON() const;

    bool IsConfigured() const;
};

class TICSSubscription {
public:
    static inline const QString DefaultColor = QStringLiteral("#607D8B");

    QString Url;
    QString DisplayName;
    QString Color;
    // How the feed fared: the last download that was merged (0 for none), and why the last attempt failed
    // (a TICSFeedFailure code, empty when it succeeded) with the HTTP status it carries.
    TDateTime LastSuccessUtc = 0;
    QString LastFailure;
    qint32 LastFailureStatus = 0;

    // A missing object gives the fields empty; an object without "color" gives DefaultColor. The outcome fields
    // are written only when set, so a subscription that never ran reads the same to an older version.
    static std::unique_ptr<TICSSubscription> FromJSON(const TJson* AObject);
    TJson ToJSON() const;

    TAlphaColor EffectiveColor() const;
};

// Owns its subscriptions; a copy copies them too, so settings can be snapshotted for a background task.
class TICSSubscriptionList : public std::vector<std::unique_ptr<TICSSubscription>> {
public:
    TICSSubscriptionList() = default;
    TICSSubscriptionList(TICSSubscriptionList&&) = default;
    TICSSubscriptionList& operator=(TICSSubscriptionList&&) = default;
    TICSSubscriptionList(const TICSSubscriptionList& AOther);
    TICSSubscriptionList& operator=(const TICSSubscriptionList& AOther);
    ~TICSSubscriptionList() = default;
};

// Ordered name=value entries; names compare without regard to case and no entry has an empty value.
class TNameValueList {
public:
    using TEntry = std::pair<QString, QString>;

    QString Value(const QString& AName) const;
    // An empty value removes the entry; a new name is appended at the end.
    void SetValue(const QString& AName, const QString& AValue);
    const std::vector<TEntry>& Entries() const { return FEntries; }
    qsizetype Count() const { return static_cast<qsizetype>(FEntries.size()); }
    void Clear() { FEntries.clear(); }

    bool operator==(const TNameValueList&) const = default;

private:
    std::vector<TEntry> FEntries;
};

class TAppSettings {
public:
    // What the settings window offers is what the reader keeps; the reader also keeps the shorter sync periods
    // that older files hold.
    static constexpr qint32 MinEventListDays = 1;
    static constexpr qint32 MaxEventListDays = 30;
    static constexpr qint32 MinStoredSyncMinutes = 5;
    static constexpr qint32 MinChosenSyncMinutes = 15;
    static constexpr qint32 MaxSyncMinutes = 1440;
    // The choices for events without a reminder of their own; 0 is none.
    static constexpr std::array<qint32, 5> DefaultReminderChoices{0, 5, 10, 15, 30};
    static constexpr qint32 FirstDayOfLocale = 0;

    bool StartWithWindows = false;
    bool OpenMinimizedToTray = false;
    bool ShowDescription = false;
    bool ShowLog = false;
    bool DontShowTutorial = false;
    bool Cliensplus = false;
    // 1 = weeks start on Sunday, 2 = on Monday, FirstDayOfLocale = as the user's formats locale has it (until the
    // user picks a day). An older version reads FirstDayOfLocale as Monday.
    qint32 FirstDayOfWeek = 0;
    qint32 EventListDays = 0;
    TThemeMode ThemeMode = TThemeMode::tmSystem;
    float UIFontSize = 0;
    bool ShowWeekNumbers = false;
    bool ShowEventDots = false;
    QString TodayHighlightColor;
    bool CompactEventList = false;
    bool UseLocalCache = false;
    qint32 AutoSyncMinutes = 0;
    bool OrlaniIntegration = false;
    // A local date; 0 means none.
    TDateTime LastSelectedDate = 0;
    float WindowLeft = 0;
    float WindowTop = 0;
    float WindowWidth = 0;
    float WindowHeight = 0;
    bool HasSavedWindowBounds = false;
    // Calendar id -> "True"/"False".
    TNameValueList CalendarVisibility;
    // Calendar id -> colour text chosen by the user.
    TNameValueList CalendarColors;
    TICSSubscriptionList ICSSubscriptions;
    bool ShowReminders = false;
    // Minutes before the start of a timed event without reminders of its own; one of DefaultReminderChoices.
    qint32 DefaultReminderMinutes = 0;
    // The interface language the user chose ("en", "it", "de", "fr", "es"), read at start-up; empty follows the
    // system.
    QString Language;

    // All zero and empty; Defaults() gives the values of a first start.
    TAppSettings() = default;
    TAppSettings(TAppSettings&&) = default;
    TAppSettings& operator=(TAppSettings&&) = default;
    TAppSettings& operator=(const TAppSettings&) = delete;

    static std::unique_ptr<TAppSettings> Defaults();
    static std::unique_ptr<TAppSettings> FromJSON(const TJson* AObject);
    TJson ToJSON() const;
    // A snapshot for a background task.
    std::unique_ptr<TAppSettings> Clone() const;

private:
    // Copies are explicit, through Clone.
    TAppSettings(const TAppSettings&) = default;
};

class TSyncCache {
public:
    // All sources together: a cache much larger makes every start, save and list slow for no calendar a person
    // reads.
    static constexpr size_t MaxEvents = 100000;

    // 0 when never synchronized.
    TDateTime LastSyncUtc = 0;
    QString LastSyncMessage;
    // The days a synchronization has brought into the cache; a day outside them has never been loaded.
    TDayRanges LoadedDays;
    TCalendarList Calendars;
    TEventList Events;

    TSyncCache() = default;
    TSyncCache(TSyncCache&&) = default;
    TSyncCache& operator=(TSyncCache&&) = default;
    TSyncCache(const TSyncCache&) = delete;
    TSyncCache& operator=(const TSyncCache&) = delete;

    static std::unique_ptr<TSyncCache> FromJSON(const TJson* AObject);
    TJson ToJSON() const;
    std::unique_ptr<TSyncCache> Clone() const;

    // Readable bytes that must follow the text given to FromPaddedText: the fast parser reads in blocks.
    static constexpr size_t TextPadding = 64;
    // The stored text (no byte-order mark) read in one go: the same record as FromJSON of ParseJsonText(AText),
    // null when that would be nullopt or no object.
    static std::unique_ptr<TSyncCache> FromPaddedText(std::string_view AText);
    // JsonToCompactText(ToJSON()), written in one pass into one buffer.
    std::string ToText() const;
};

}  // namespace tallomir

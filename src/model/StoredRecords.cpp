/*
 * Converts the profile's stored records (the Google token, the OAuth client settings, calendar
 * feed subscriptions and the application settings) to and from JSON objects, and makes deep copies
 * of the settings and the sync cache. Each reader takes every member with a fallback value, so a
 * missing member keeps an empty field or a first-start default. TAppSettings::FromJSON then forces
 * values outside the ranges of its constants back inside them. Subscriptions, calendars and events
 * are held through unique_ptr, so every copy here builds a new object for each entry.
 */
#include "model/StoredRecords.h"

#include "model/Clock.h"
#include "model/Color.h"
#include "model/Error.h"
#include "model/Text.h"

#include <algorithm>
#include <cmath>

namespace tallomir {

namespace {

TJson Str(const QString& AText)
{
    return TJson(QStringToJson(AText));
}

// "" for 0, otherwise the UTC text; the value is written as it is.
TJson UtcOrEmpty(TDateTime AUtc)
{
    // A negative value is treated like 0 and written as empty text.
    return AUtc > 0 ? Str(UtcToIsoText(AUtc)) : Str(QString());
}

template <typename T>
T Clamp(T AValue, T ALow, T AHigh)
{
    // Max before min: when ALow exceeds AHigh the result is AHigh. Clamp(45, 1, 30) gives 30, and
    // Clamp(0, 1, 30) gives 1.
    return std::min(std::max(AValue, ALow), AHigh);
}

void ReadNameValueList(const TJson* AObject, const char* AName, TNameValueList& AList)
{
    // An absent member, or one that is not an object, leaves AList as it was.
    const TJson* LMember = JsonObjectMember(AObject, AName);
    if (LMember == nullptr)
        return;
    // Names that differ only in case land on one entry, which takes the later value; an empty text
    // removes an entry that an earlier member set.
    for (const auto& [LKey, LValue] : LMember->items()) {
        // A container where text belongs sets nothing, as an empty value would.
        if (const std::optional<QString> LText = JsonValueText(LValue))
            AList.SetValue(JsonToQString(LKey), *LText);
    }
}

TJson NameValueListToJSON(const TNameValueList& AList)
{
    TJson LObject = TJson::object();
    // SetValue never keeps an empty value, so every entry written here holds text.
    for (const auto& [LName, LValue] : AList.Entries())
        LObject[QStringToJson(LName)] = Str(LValue);
    return LObject;
}

}  // namespace

// ---- TGoogleToken ----

std::unique_ptr<TGoogleToken> TGoogleToken::FromJSON(const TJson* AObject)
{
    auto LResult = std::make_unique<TGoogleToken>();
    LResult->AccessToken = JsonStr(AObject, "accessToken");
    LResult->RefreshToken = JsonStr(AObject, "refreshToken");
    LResult->Scope = JsonStr(AObject, "scope");
    LResult->TokenType = JsonStr(AObject, "tokenType");
    LResult->IdToken = JsonStr(AObject, "idToken");
    LResult->UserEmail = JsonStr(AObject, "userEmail");
    LResult->UserName = JsonStr(AObject, "userName");
    // An expiry the object lacks reads as 0, which IsExpired takes as unknown.
    LResult->ExpiryUtc = JsonUtcDateTime(AObject, "expiryUtc", 0);
    return LResult;
}

TJson TGoogleToken::ToJSON() const
{
    TJson LObject = TJson::object();
    LObject["accessToken"] = Str(AccessToken);
    LObject["refreshToken"] = Str(RefreshToken);
    LObject["scope"] = Str(Scope);
    LObject["tokenType"] = Str(TokenType);
    LObject["idToken"] = Str(IdToken);
    LObject["userEmail"] = Str(UserEmail);
    LObject["userName"] = Str(UserName);
    LObject["expiryUtc"] = UtcOrEmpty(ExpiryUtc);
    return LObject;
}

bool TGoogleToken::IsExpired(qint32 ASafetySeconds) const
{
    // Without an access token there is nothing to send, whatever ExpiryUtc says.
    if (AccessToken.isEmpty())
        return true;
    // An unknown expiry counts as valid, so the token is used until a request fails.
    if (ExpiryUtc == 0)
        return false;
    // The clock's own UTC reading: local time taken back to UTC is ambiguous for an hour each autumn.
    const TDateTime LNowUtc = Clock::NowUtc();
    // The safety margin is converted to days, the unit TDateTime is compared in here; at equality
    // the token already counts as expired.
    return LNowUtc + ASafetySeconds / SecsPerDay >= ExpiryUtc;
}

bool TGoogleToken::IsAuthenticated() const
{
    // Only the refresh token decides: a profile whose access token is empty or expired is still
    // signed in.
    return !RefreshToken.isEmpty();
}

// ---- TGoogleOAuthConfig ----

std::unique_ptr<TGoogleOAuthConfig> TGoogleOAuthConfig::Defaults()
{
    return std::make_unique<TGoogleOAuthConfig>();
}

std::unique_ptr<TGoogleOAuthConfig> TGoogleOAuthConfig::FromJSON(const TJson* AObject)
{
    // Each member the object lacks keeps the value Defaults gave.
    auto LResult = Defaults();
    LResult->ClientId = JsonStr(AObject, "clientId", LResult->ClientId);
    LResult->ClientSecret = JsonStr(AObject, "clientSecret", LResult->ClientSecret);
    LResult->RedirectPort = JsonInt(AObject, "redirectPort", LResult->RedirectPort);
    return LResult;
}

TJson TGoogleOAuthConfig::ToJSON() const
{
    TJson LObject = TJson::object();
    LObject["clientId"] = Str(ClientId);
    LObject["clientSecret"] = Str(ClientSecret);
    LObject["redirectPort"] = RedirectPort;
    return LObject;
}

bool TGoogleOAuthConfig::IsConfigured() const
{
    // Only the client id is required; an id made only of control characters counts as missing.
    return !TrimControl(ClientId).isEmpty();
}

// ---- TICSSubscription ----

std::unique_ptr<TICSSubscription> TICSSubscription::FromJSON(const TJson* AObject)
{
    auto LResult = std::make_unique<TICSSubscription>();
    // Here Color stays empty rather than DefaultColor, and EffectiveColor still gives a colour for
    // it.
    if (AObject == nullptr || !AObject->is_object())
        return LResult;
    LResult->Url = JsonStr(AObject, "url");
    LResult->DisplayName = JsonStr(AObject, "displayName");
    LResult->Color = JsonStr(AObject, "color", DefaultColor);
    LResult->LastSuccessUtc = JsonUtcDateTime(AObject, "lastSuccessUtc", 0);
    LResult->LastFailure = JsonStr(AObject, "lastFailure");
    LResult->LastFailureStatus = JsonInt(AObject, "lastFailureStatus", 0);
    return LResult;
}

TJson TICSSubscription::ToJSON() const
{
    TJson LObject = TJson::object();
    LObject["url"] = Str(Url);
    LObject["displayName"] = Str(DisplayName);
    LObject["color"] = Str(Color);
    if (LastSuccessUtc != 0)
        LObject["lastSuccessUtc"] = UtcOrEmpty(LastSuccessUtc);
    // The status is written only together with a failure text, so a status left over from a
    // cleared failure is not stored.
    if (!LastFailure.isEmpty()) {
        LObject["lastFailure"] = Str(LastFailure);
        LObject["lastFailureStatus"] = LastFailureStatus;
    }
    return LObject;
}

TAlphaColor TICSSubscription::EffectiveColor() const
{
    // Color text that ParseColorDef cannot read gives the fixed fallback here.
    return ParseColorDef(Color, 0xFF607D8B);
}

// ---- TICSSubscriptionList ----

TICSSubscriptionList::TICSSubscriptionList(const TICSSubscriptionList& AOther) : vector()
{
    // Deep copy: each subscription is copied into a new object, so the copy and AOther share none.
    reserve(AOther.size());
    for (const auto& LSubscription : AOther)
        push_back(std::make_unique<TICSSubscription>(*LSubscription));
}

TICSSubscriptionList& TICSSubscriptionList::operator=(const TICSSubscriptionList& AOther)
{
    // Builds the deep copy first, then move-assigns it, which destroys the old subscriptions; the
    // self-check skips a needless copy.
    if (this != &AOther)
        *this = TICSSubscriptionList(AOther);
    return *this;
}

// ---- TNameValueList ----

QString TNameValueList::Value(const QString& AName) const
{
    // Linear search; the first entry whose name matches without regard to case wins, and a missing
    // name gives empty text, the same as a removed entry.
    for (const auto& [LName, LValue] : FEntries)
        if (LName.compare(AName, Qt::CaseInsensitive) == 0)
            return LValue;
    return {};
}

void TNameValueList::SetValue(const QString& AName, const QString& AValue)
{
    const auto LIt = std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry& AEntry) {
        return AEntry.first.compare(AName, Qt::CaseInsensitive) == 0;
    });
    if (AValue.isEmpty()) {
        if (LIt != FEntries.end())
            FEntries.erase(LIt);
        return;
    }
    // An existing entry keeps its first spelling and its place: SetValue("Work", "True") then
    // SetValue("work", "False") leaves one entry "Work" = "False".
    if (LIt != FEntries.end())
        LIt->second = AValue;
    else
        FEntries.emplace_back(AName, AValue);
}

// ---- TAppSettings ----

std::unique_ptr<TAppSettings> TAppSettings::Defaults()
{
    auto LResult = std::make_unique<TAppSettings>();
    LResult->StartWithWindows = false;
    LResult->OpenMinimizedToTray = true;
    LResult->ShowDescription = false;
    LResult->ShowLog = false;
    LResult->DontShowTutorial = false;
    LResult->Cliensplus = false;
    LResult->FirstDayOfWeek = TAppSettings::FirstDayOfLocale;
    LResult->EventListDays = 5;
    LResult->ThemeMode = TThemeMode::tmSystem;
    LResult->UIFontSize = 14;
    LResult->ShowWeekNumbers = false;
    LResult->ShowEventDots = true;
    LResult->TodayHighlightColor = QStringLiteral("#2F8CFF");
    LResult->CompactEventList = true;
    LResult->UseLocalCache = true;
    LResult->AutoSyncMinutes = 15;
    LResult->OrlaniIntegration = false;
    // Today's date from Clock, so Defaults called on two different days gives two different
    // values.
    LResult->LastSelectedDate = Clock::Today();
    LResult->WindowLeft = 0;
    LResult->WindowTop = 0;
    LResult->WindowWidth = 420;
    LResult->WindowHeight = 700;
    LResult->HasSavedWindowBounds = false;
    LResult->ShowReminders = true;
    LResult->DefaultReminderMinutes = 0;
    return LResult;
}

std::unique_ptr<TAppSettings> TAppSettings::FromJSON(const TJson* AObject)
{
    // FromJSON starts from the first-start values, so any key the file lacks keeps them.
    auto LResult = Defaults();
    if (AObject == nullptr || !AObject->is_object())
        return LResult;
    TAppSettings& S = *LResult;
    S.StartWithWindows = JsonBool(AObject, "startWithWindows", S.StartWithWindows);
    S.OpenMinimizedToTray = JsonBool(AObject, "openMinimizedToTray", S.OpenMinimizedToTray);
    S.ShowDescription = JsonBool(AObject, "showDescription", S.ShowDescription);
    S.ShowLog = JsonBool(AObject, "showLog", S.ShowLog);
    S.DontShowTutorial = JsonBool(AObject, "dontShowTutorial", S.DontShowTutorial);
    S.Cliensplus = JsonBool(AObject, "cliensplus", S.Cliensplus);
    S.FirstDayOfWeek = JsonInt(AObject, "firstDayOfWeek", S.FirstDayOfWeek);
    S.EventListDays = JsonInt(AObject, "eventListDays", S.EventListDays);
    const qint32 LTheme = JsonInt(AObject, "themeMode", static_cast<qint32>(S.ThemeMode));
    // A theme number outside 0..2 falls back to following the system.
    S.ThemeMode = LTheme >= 0 && LTheme <= 2 ? static_cast<TThemeMode>(LTheme) : TThemeMode::tmSystem;
    S.UIFontSize = static_cast<float>(JsonFloat(AObject, "uiFontSize", S.UIFontSize));
    S.ShowWeekNumbers = JsonBool(AObject, "showWeekNumbers", S.ShowWeekNumbers);
    S.ShowEventDots = JsonBool(AObject, "showEventDots", S.ShowEventDots);
    S.TodayHighlightColor = JsonStr(AObject, "todayHighlightColor", S.TodayHighlightColor);
    S.CompactEventList = JsonBool(AObject, "compactEventList", S.CompactEventList);
    S.UseLocalCache = JsonBool(AObject, "useLocalCache", S.UseLocalCache);
    S.AutoSyncMinutes = JsonInt(AObject, "autoSyncMinutes", S.AutoSyncMinutes);
    S.OrlaniIntegration = JsonBool(AObject, "orlaniIntegration", S.OrlaniIntegration);
    try {
        // A missing key passes today's date through text and back; text that cannot be parsed
        // gives 0, meaning no selected date.
        S.LastSelectedDate = ParseIsoDate(JsonStr(AObject, "lastSelectedDate", DateToIsoText(S.LastSelectedDate)));
    } catch (const Error&) {
        S.LastSelectedDate = 0;
    }
    // Left and top fall back to 0, and the bounds count as unsaved unless the file says otherwise.
    S.WindowLeft = static_cast<float>(JsonFloat(AObject, "windowLeft", 0));
    S.WindowTop = static_cast<float>(JsonFloat(AObject, "windowTop", 0));
    S.WindowWidth = static_cast<float>(JsonFloat(AObject, "windowWidth", S.WindowWidth));
    S.WindowHeight = static_cast<float>(JsonFloat(AObject, "windowHeight", S.WindowHeight));
    S.HasSavedWindowBounds = JsonBool(AObject, "hasSavedWindowBounds", false);
    // A bound beyond the float range reads as infinite and would be written back as null: no saved bounds.
    if (!std::isfinite(S.WindowLeft) || !std::isfinite(S.WindowTop) || !std::isfinite(S.WindowWidth) ||
        !std::isfinite(S.WindowHeight)) {
        const auto LDefaults = Defaults();
        S.WindowLeft = LDefaults->WindowLeft;
        S.WindowTop = LDefaults->WindowTop;
        S.WindowWidth = LDefaults->WindowWidth;
        S.WindowHeight = LDefaults->WindowHeight;
        S.HasSavedWindowBounds = false;
    }

    // Any value other than 1 or 2, for example 7, returns to following the locale.
    if (S.FirstDayOfWeek != 1 && S.FirstDayOfWeek != 2)
        S.FirstDayOfWeek = TAppSettings::FirstDayOfLocale;
    // For example 45 days becomes 30 and 0 becomes 1; an AutoSyncMinutes of 10 stays 10, below
    // what the settings window offers, while 2 becomes 5.
    S.EventListDays = Clamp<qint32>(S.EventListDays, TAppSettings::MinEventListDays, TAppSettings::MaxEventListDays);
    S.UIFontSize = Clamp<float>(S.UIFontSize, 11, 20);
    S.AutoSyncMinutes =
        Clamp<qint32>(S.AutoSyncMinutes, TAppSettings::MinStoredSyncMinutes, TAppSettings::MaxSyncMinutes);

    ReadNameValueList(AObject, "calendarVisibility", S.CalendarVisibility);
    ReadNameValueList(AObject, "calendarColors", S.CalendarColors);
    // Array items that are not objects are skipped; the others are appended to the empty list
    // Defaults gave.
    if (const TJson* LSubscriptions = JsonArrayMember(AObject, "icsSubscriptions"))
        for (const TJson& LItem : *LSubscriptions)
            if (LItem.is_object())
                S.ICSSubscriptions.push_back(TICSSubscription::FromJSON(&LItem));
    S.ShowReminders = JsonBool(AObject, "showReminders", S.ShowReminders);
    S.DefaultReminderMinutes = JsonInt(AObject, "defaultReminderMinutes", S.DefaultReminderMinutes);
    // A value not among the choices, for example 20, turns the default reminder off.
    if (std::find(DefaultReminderChoices.begin(), DefaultReminderChoices.end(), S.DefaultReminderMinutes) ==
        DefaultReminderChoices.end())
        S.DefaultReminderMinutes = 0;
    // " DE " becomes "de"; the text is not checked against a list of languages.
    S.Language = JsonStr(AObject, "language", QString()).trimmed().toLower();
    return LResult;
}

TJson TAppSettings::ToJSON() const
{
    TJson LObject = TJson::object();
    LObject["startWithWindows"] = StartWithWindows;
    LObject["openMinimizedToTray"] = OpenMinimizedToTray;
    LObject["showDescription"] = ShowDescription;
    LObject["showLog"] = ShowLog;
    LObject["dontShowTutorial"] = DontShowTutorial;
    LObject["cliensplus"] = Cliensplus;
    // Written as stored, so FirstDayOfLocale goes to the file as 0.
    LObject["firstDayOfWeek"] = FirstDayOfWeek;
    LObject["eventListDays"] = EventListDays;
    // Written as its number, which FromJSON reads back through the 0..2 check.
    LObject["themeMode"] = static_cast<qint32>(ThemeMode);
    LObject["uiFontSize"] = static_cast<double>(UIFontSize);
    LObject["showWeekNumbers"] = ShowWeekNumbers;
    LObject["showEventDots"] = ShowEventDots;
    LObject["todayHighlightColor"] = Str(TodayHighlightColor);
    LObject["compactEventList"] = CompactEventList;
    LObject["useLocalCache"] = UseLocalCache;
    LObject["autoSyncMinutes"] = AutoSyncMinutes;
    LObject["orlaniIntegration"] = OrlaniIntegration;
    LObject["lastSelectedDate"] = Str(DateToIsoText(LastSelectedDate));
    LObject["windowLeft"] = static_cast<double>(WindowLeft);
    LObject["windowTop"] = static_cast<double>(WindowTop);
    LObject["windowWidth"] = static_cast<double>(WindowWidth);
    LObject["windowHeight"] = static_cast<double>(WindowHeight);
    LObject["hasSavedWindowBounds"] = HasSavedWindowBounds;
    LObject["calendarVisibility"] = NameValueListToJSON(CalendarVisibility);
    LObject["calendarColors"] = NameValueListToJSON(CalendarColors);
    TJson LSubscriptions = TJson::array();
    for (const auto& LSubscription : ICSSubscriptions)
        LSubscriptions.push_back(LSubscription->ToJSON());
    LObject["icsSubscriptions"] = std::move(LSubscriptions);
    LObject["showReminders"] = ShowReminders;
    LObject["defaultReminderMinutes"] = DefaultReminderMinutes;
    // Optional: a profile that never chose keeps the file as an older version wrote it.
    if (!Language.isEmpty())
        LObject["language"] = Str(Language);
    return LObject;
}

std::unique_ptr<TAppSettings> TAppSettings::Clone() const
{
    // Uses the private copy constructor; the subscription list's own copy constructor gives the
    // clone new subscription objects.
    return std::unique_ptr<TAppSettings>(new TAppSettings(*this));
}

// ---- TSyncCache ----

std::unique_ptr<TSyncCache> TSyncCache::Clone() const
{
    // Each calendar and event is copied into a new object, so the clone can be handed to a
    // background task while the cache itself keeps changing.
    auto LCopy = std::make_unique<TSyncCache>();
    LCopy->LastSyncUtc = LastSyncUtc;
    LCopy->LastSyncMessage = LastSyncMessage;
    LCopy->LoadedDays = LoadedDays;
    for (const auto& LCalendar : Calendars)
        LCopy->Calendars.push_back(std::make_unique<TGoogleCalendarInfo>(*LCalendar));
    LCopy->Events.reserve(Events.size());
    for (const auto& LEvent : Events)
        LCopy->Events.push_back(std::make_unique<TGoogleEventInfo>(*LEvent));
    return LCopy;
}

}  // namespace tallomir

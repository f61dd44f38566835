/*
 * Unit tests for the stored settings, token, OAuth config and sync-cache records. Each record is
 * built from JSON text through FromJSON and then checked field by field, or written back with
 * ToJSON and compared as compact text. Parse and SettingsFrom turn a JSON literal into a record.
 * The settings fixture pins the clock, and the default last selected date and the expected
 * defaults text both depend on it. Most tests are tables of input text and expected values, and
 * each failed expectation carries the input text so the failing case can be found.
 */
#include "display/DisplayTexts.h"
#include "model/StoredRecords.h"
#include "support/TestSupport.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// Unparsable text is reported as a test failure that names the text. A default TJson is then
// returned instead of calling value() on an empty optional, so the remaining checks of the case
// still run.
TJson Parse(const std::string& AText)
{
    auto LParsed = ParseJsonText(AText);
    EXPECT_TRUE(LParsed.has_value()) << AText;
    return LParsed.value_or(TJson());
}

// LObject is held in a local because FromJSON takes a pointer to it. The returned settings are
// owned by the caller.
std::unique_ptr<TAppSettings> SettingsFrom(const std::string& AJson)
{
    const TJson LObject = Parse(AJson);
    return TAppSettings::FromJSON(&LObject);
}

class SettingsRecord : public ::testing::Test {
protected:
    // Local time 10 March 2024 15:30. Any settings read without a lastSelectedDate take this day,
    // which is why "2024-03-10" appears in the defaults text below.
    test::TScopedClock FClock{QDateTime(QDate(2024, 3, 10), QTime(15, 30))};
};

TEST_F(SettingsRecord, RangeRules)
{
    // One row per input: the JSON text and the five values expected after reading it. Keys absent
    // from the text must come back at their defaults.
    struct TCase {
        const char* Json;
        qint32 FirstDay;
        qint32 Days;
        float FontSize;
        qint32 SyncMinutes;
        TThemeMode Theme;
    };
    // Out-of-range values are clamped to the nearest bound: eventListDays 31 gives 30 and 0 gives
    // 1, uiFontSize 8 gives 11 and 99 gives 20, autoSyncMinutes 1 gives 5 and 1441 gives 1440. A
    // value of the wrong type, such as "abc", falls back to the default of 5. An unknown theme
    // number falls back to system. The last row sets two bad keys at once to show that each falls
    // back on its own.
    const TCase LCases[] = {
        {R"({})", 0, 5, 14, 15, TThemeMode::tmSystem},
        // What the settings window saves is read back as it was.
        {R"({"eventListDays":30})", 0, 30, 14, 15, TThemeMode::tmSystem},
        {R"({"eventListDays":31})", 0, 30, 14, 15, TThemeMode::tmSystem},
        {R"({"eventListDays":0})", 0, 1, 14, 15, TThemeMode::tmSystem},
        {R"({"eventListDays":"abc"})", 0, 5, 14, 15, TThemeMode::tmSystem},
        {R"({"firstDayOfWeek":3})", 0, 5, 14, 15, TThemeMode::tmSystem},
        {R"({"firstDayOfWeek":1})", 1, 5, 14, 15, TThemeMode::tmSystem},
        // 2 stays the Monday an older version stored, picked or not; 0 and anything unknown follow the locale.
        {R"({"firstDayOfWeek":2})", 2, 5, 14, 15, TThemeMode::tmSystem},
        {R"({"firstDayOfWeek":0})", 0, 5, 14, 15, TThemeMode::tmSystem},
        {R"({"uiFontSize":8})", 0, 5, 11, 15, TThemeMode::tmSystem},
        {R"({"uiFontSize":12.5})", 0, 5, 12.5f, 15, TThemeMode::tmSystem},
        {R"({"uiFontSize":99})", 0, 5, 20, 15, TThemeMode::tmSystem},
        {R"({"autoSyncMinutes":1})", 0, 5, 14, 5, TThemeMode::tmSystem},
        {R"({"autoSyncMinutes":500})", 0, 5, 14, 500, TThemeMode::tmSystem},
        {R"({"autoSyncMinutes":1440})", 0, 5, 14, 1440, TThemeMode::tmSystem},
        {R"({"autoSyncMinutes":1441})", 0, 5, 14, 1440, TThemeMode::tmSystem},
        {R"({"themeMode":2})", 0, 5, 14, 15, TThemeMode::tmDark},
        {R"({"themeMode":1})", 0, 5, 14, 15, TThemeMode::tmLight},
        {R"({"themeMode":7})", 0, 5, 14, 15, TThemeMode::tmSystem},
        {R"({"themeMode":-1,"eventListDays":0})", 0, 1, 14, 15, TThemeMode::tmSystem},
    };
    // All five fields are checked in every row. A rule change for one key therefore also shows up
    // as a failure on keys the row never set.
    for (const auto& LCase : LCases) {
        const auto LSettings = SettingsFrom(LCase.Json);
        EXPECT_EQ(LSettings->FirstDayOfWeek, LCase.FirstDay) << LCase.Json;
        EXPECT_EQ(LSettings->EventListDays, LCase.Days) << LCase.Json;
        EXPECT_FLOAT_EQ(LSettings->UIFontSize, LCase.FontSize) << LCase.Json;
        EXPECT_EQ(LSettings->AutoSyncMinutes, LCase.SyncMinutes) << LCase.Json;
        EXPECT_EQ(LSettings->ThemeMode, LCase.Theme) << LCase.Json;
    }
}

TEST_F(SettingsRecord, LastSelectedDate)
{
    // A missing date takes today's date from the fixture clock.
    EXPECT_DOUBLE_EQ(SettingsFrom(R"({})")->LastSelectedDate, EncodeDate(2024, 3, 10));
    EXPECT_DOUBLE_EQ(SettingsFrom(R"({"lastSelectedDate":"2023-12-24"})")->LastSelectedDate, EncodeDate(2023, 12, 24));
    // Text that is present but not a valid yyyy-MM-dd date (month 13, another layout, or empty)
    // reads as 0, not as today.
    for (const char* LText :
         {R"({"lastSelectedDate":"2024-13-01"})", R"({"lastSelectedDate":"10/03/2024"})", R"({"lastSelectedDate":""})"})
        EXPECT_DOUBLE_EQ(SettingsFrom(LText)->LastSelectedDate, 0) << LText;
}

TEST_F(SettingsRecord, EmptyObjectAndMissingObjectAreDefaults)
{
    // Defaults(), an empty object and a null pointer must all serialise to the same text. The
    // literal fixes the key order and every default value, including the date taken from the
    // fixture clock.
    const std::string LDefaults = JsonToCompactText(TAppSettings::Defaults()->ToJSON());
    EXPECT_EQ(JsonToCompactText(SettingsFrom("{}")->ToJSON()), LDefaults);
    EXPECT_EQ(JsonToCompactText(TAppSettings::FromJSON(nullptr)->ToJSON()), LDefaults);
    EXPECT_EQ(LDefaults,
              R"({"startWithWindows":false,"openMinimizedToTray":true,"showDescription":false,"showLog":false,)"
              R"("dontShowTutorial":false,"cliensplus":false,"firstDayOfWeek":0,"eventListDays":5,"themeMode":0,)"
              R"("uiFontSize":14,"showWeekNumbers":false,"showEventDots":true,"todayHighlightColor":"#2F8CFF",)"
              R"("compactEventList":true,"useLocalCache":true,"autoSyncMinutes":15,"orlaniIntegration":false,)"
              R"("lastSelectedDate":"2024-03-10","windowLeft":0,"windowTop":0,"windowWidth":420,)"
              R"("windowHeight":700,"hasSavedWindowBounds":false,"calendarVisibility":{},"calendarColors":{},)"
              R"("icsSubscriptions":[],"showReminders":true,"defaultReminderMinutes":0})");
}

// The language choice is an optional member: written only when made, so a profile that never chose reads as
// before in an older version.
TEST_F(SettingsRecord, LanguageChoiceIsOptional)
{
    // With no member, the language is an empty string. A stored value is trimmed and lower-cased,
    // so " DE " reads as "de".
    EXPECT_EQ(SettingsFrom(R"({})")->Language, QString());
    EXPECT_EQ(SettingsFrom(R"({"language":" DE "})")->Language, QStringLiteral("de"));
    auto LSettings = TAppSettings::Defaults();
    EXPECT_FALSE(LSettings->ToJSON().contains("language"));
    LSettings->Language = QStringLiteral("fr");
    const TJson LStored = LSettings->ToJSON();
    EXPECT_EQ(TAppSettings::FromJSON(&LStored)->Language, QStringLiteral("fr"));
}

TEST_F(SettingsRecord, ReminderChoicesOutsideTheListAreNone)
{
    // One row per input: the JSON text, the expected show flag and the expected default minutes.
    struct TCase {
        const char* Json;
        bool Show;
        qint32 Minutes;
    };
    // Only values from the allowed list survive: 15, 30 and 10 are kept, while 7 and -5 become 0.
    // A numeric string such as "10" is accepted as its number. showReminders defaults to true when
    // absent.
    const TCase LCases[] = {
        {R"({"showReminders":false,"defaultReminderMinutes":15})", false, 15},
        {R"({"defaultReminderMinutes":30})", true, 30},
        {R"({"defaultReminderMinutes":7})", true, 0},
        {R"({"defaultReminderMinutes":-5})", true, 0},
        {R"({"defaultReminderMinutes":"10"})", true, 10},
    };
    for (const TCase& LCase : LCases) {
        const auto LSettings = SettingsFrom(LCase.Json);
        EXPECT_EQ(LSettings->ShowReminders, LCase.Show) << LCase.Json;
        EXPECT_EQ(LSettings->DefaultReminderMinutes, LCase.Minutes) << LCase.Json;
    }
}

TEST_F(SettingsRecord, RoundTripWithinRanges)
{
    // Every field is set to a non-default value that lies inside its range, so nothing is clamped
    // on the way back.
    auto LSettings = TAppSettings::Defaults();
    LSettings->StartWithWindows = true;
    LSettings->Cliensplus = true;
    LSettings->FirstDayOfWeek = 1;
    LSettings->EventListDays = 14;
    LSettings->ThemeMode = TThemeMode::tmDark;
    LSettings->UIFontSize = 12.3f;
    LSettings->AutoSyncMinutes = 120;
    // The time part of 13:00 is set on purpose. Reading back gives only the date (checked below),
    // yet the re-written text still matches, so ToJSON must write the date alone.
    LSettings->LastSelectedDate = EncodeDateTime(2024, 5, 4, 13, 0, 0);
    LSettings->WindowLeft = -12.5f;
    LSettings->WindowTop = 1080;
    LSettings->HasSavedWindowBounds = true;
    LSettings->CalendarVisibility.SetValue(QStringLiteral("a@x"), QStringLiteral("False"));
    LSettings->CalendarColors.SetValue(QStringLiteral("ics_b"), QStringLiteral("#112233"));
    auto LSubscription = std::make_unique<TICSSubscription>();
    LSubscription->Url = QStringLiteral("https://x.org/c.ics");
    LSubscription->DisplayName = QStringLiteral("F\u00EAtes");
    LSubscription->Color = QStringLiteral("#00FF00");
    LSettings->ICSSubscriptions.push_back(std::move(LSubscription));

    // Writing, reading and writing again must give identical text, which shows that the write is
    // stable. The float 12.3f and the non-ASCII display name both survive the trip.
    const std::string LText = JsonToCompactText(LSettings->ToJSON());
    const auto LBack = SettingsFrom(LText);
    EXPECT_EQ(JsonToCompactText(LBack->ToJSON()), LText);
    EXPECT_DOUBLE_EQ(LBack->LastSelectedDate, EncodeDate(2024, 5, 4));
    EXPECT_FLOAT_EQ(LBack->UIFontSize, 12.3f);
    EXPECT_EQ(LBack->ICSSubscriptions.at(0)->DisplayName, QStringLiteral("F\u00EAtes"));

    // Clone must produce the same text and its own subscription objects. The pointer comparison
    // fails if the subscriptions are shared with the original.
    const auto LClone = LSettings->Clone();
    EXPECT_EQ(JsonToCompactText(LClone->ToJSON()), LText);
    EXPECT_NE(LClone->ICSSubscriptions.at(0).get(), LSettings->ICSSubscriptions.at(0).get());
}

TEST_F(SettingsRecord, NameValueListsFromJson)
{
    // Keys match without regard to case, so "work" updates the "Work" entry, which keeps its first
    // spelling. The empty value of "b" leaves no entry. Number 1 and true are kept as the texts
    // "1" and "true". This leaves four entries: a, Work, n and t. An array where an object belongs
    // gives an empty list.
    const auto LSettings =
        SettingsFrom(R"({"calendarVisibility":{"a":"False","b":"","Work":"True","work":"False","n":1,"t":true},)"
                     R"("calendarColors":["not","an","object"]})");
    const auto& LEntries = LSettings->CalendarVisibility.Entries();
    ASSERT_EQ(LEntries.size(), 4u);
    EXPECT_EQ(LEntries[0], std::make_pair(QStringLiteral("a"), QStringLiteral("False")));
    EXPECT_EQ(LEntries[1], std::make_pair(QStringLiteral("Work"), QStringLiteral("False")));
    EXPECT_EQ(LEntries[2].second, QStringLiteral("1"));
    EXPECT_EQ(LEntries[3].second, QStringLiteral("true"));
    EXPECT_EQ(LSettings->CalendarVisibility.Value(QStringLiteral("WORK")), QStringLiteral("False"));
    EXPECT_EQ(LSettings->CalendarVisibility.Value(QStringLiteral("b")), QString());
    EXPECT_EQ(LSettings->CalendarColors.Count(), 0);
}

TEST_F(SettingsRecord, ContainersInNameValueListsSetNothing)
{
    // Arrays and objects as values are skipped. Only the string value for "home" becomes an entry.
    const auto LSettings = SettingsFrom(R"({"calendarColors":{"work":[[["#FF0000"]]],"home":"#00FF00","o":{"a":1}}})");
    const auto& LEntries = LSettings->CalendarColors.Entries();
    ASSERT_EQ(LEntries.size(), 1u);
    EXPECT_EQ(LEntries[0], std::make_pair(QStringLiteral("home"), QStringLiteral("#00FF00")));
}

// A bound beyond the float range would be infinite in memory and null in the file.
TEST_F(SettingsRecord, WindowBoundThatIsNotFiniteGivesNoSavedBounds)
{
    // Each window bound in turn is set to 1e39, which lies beyond the float maximum of about
    // 3.4e38. One such bound drops all saved bounds: the flag turns false, all four values return
    // to 0, 0, 420 and 700 even where they were finite, and the output contains no null.
    for (const char* LBound : {"windowLeft", "windowTop", "windowWidth", "windowHeight"}) {
        SCOPED_TRACE(LBound);
        const auto LSettings =
            SettingsFrom((QStringLiteral(R"({"windowLeft":10,"windowTop":20,"windowWidth":300,)"
                                         R"("windowHeight":400,"hasSavedWindowBounds":true,"%1":1e39})")
                              .arg(QLatin1String(LBound)))
                             .toUtf8()
                             .constData());
        EXPECT_FALSE(LSettings->HasSavedWindowBounds);
        EXPECT_EQ(LSettings->WindowLeft, 0.0f);
        EXPECT_EQ(LSettings->WindowTop, 0.0f);
        EXPECT_EQ(LSettings->WindowWidth, 420.0f);
        EXPECT_EQ(LSettings->WindowHeight, 700.0f);
        EXPECT_EQ(JsonToCompactText(LSettings->ToJSON()).find("null"), std::string::npos);
    }
    // -3e38 is still inside the float range, so these bounds are kept.
    const auto LFinite = SettingsFrom(R"({"windowLeft":-3e38,"windowWidth":500,"hasSavedWindowBounds":true})");
    EXPECT_TRUE(LFinite->HasSavedWindowBounds);
    EXPECT_EQ(LFinite->WindowWidth, 500.0f);
}

TEST(NameValueList, SetReplaceRemove)
{
    // SetValue replaces a value when the key matches without regard to case, keeping the first
    // spelling. An empty value removes the entry, and removing a key that is absent changes
    // nothing.
    TNameValueList LList;
    LList.SetValue(QStringLiteral("One"), QStringLiteral("1"));
    LList.SetValue(QStringLiteral("Two"), QStringLiteral("2"));
    LList.SetValue(QStringLiteral("ONE"), QStringLiteral("uno"));
    ASSERT_EQ(LList.Count(), 2);
    EXPECT_EQ(LList.Entries()[0], std::make_pair(QStringLiteral("One"), QStringLiteral("uno")));
    LList.SetValue(QStringLiteral("one"), QString());
    ASSERT_EQ(LList.Count(), 1);
    EXPECT_EQ(LList.Entries()[0].first, QStringLiteral("Two"));
    LList.SetValue(QStringLiteral("missing"), QString());
    EXPECT_EQ(LList.Count(), 1);
    EXPECT_EQ(LList.Value(QStringLiteral("missing")), QString());
}

TEST_F(SettingsRecord, SubscriptionsSkipNonObjects)
{
    // Items that are not objects (a number, a string, null) are skipped. A listed subscription
    // without a color takes "#607D8B".
    const auto LSettings = SettingsFrom(R"({"icsSubscriptions":[{"url":"https://x.org/a.ics"},5,"s",null]})");
    ASSERT_EQ(LSettings->ICSSubscriptions.size(), 1u);
    EXPECT_EQ(LSettings->ICSSubscriptions[0]->Url, QStringLiteral("https://x.org/a.ics"));
    EXPECT_EQ(LSettings->ICSSubscriptions[0]->Color, QStringLiteral("#607D8B"));

    // A subscription read from nothing leaves Color empty, yet EffectiveColor still gives the same
    // fallback color as opaque ARGB.
    const auto LMissing = TICSSubscription::FromJSON(nullptr);
    EXPECT_TRUE(LMissing->Color.isEmpty());
    EXPECT_EQ(LMissing->EffectiveColor(), 0xFF607D8Bu);
}

// How a feed fared is written only once known, so the file of a feed that never ran is the older version's.
TEST_F(SettingsRecord, SubscriptionOutcomeIsWrittenOnlyWhenKnownAndReadBack)
{
    TICSSubscription LSubscription;
    LSubscription.Url = QStringLiteral("https://x.org/a.ics");
    LSubscription.DisplayName = QStringLiteral("A");
    LSubscription.Color = QStringLiteral("#1E88E5");
    // With no outcome set, only url, displayName and color are written, in that order.
    EXPECT_EQ(LSubscription.ToJSON().dump(), R"({"url":"https://x.org/a.ics","displayName":"A","color":"#1E88E5"})");
    LSubscription.LastSuccessUtc = EncodeDateTime(2026, 5, 11, 8, 30, 0);
    LSubscription.LastFailure = QStringLiteral("serverError");
    LSubscription.LastFailureStatus = 500;
    const TJson LJson = LSubscription.ToJSON();
    // The success time is written as UTC ISO text with a Z suffix. The failure text and HTTP
    // status both round-trip.
    EXPECT_EQ(LJson["lastSuccessUtc"], "2026-05-11T08:30:00Z");
    const auto LBack = TICSSubscription::FromJSON(&LJson);
    EXPECT_EQ(LBack->LastSuccessUtc, LSubscription.LastSuccessUtc);
    EXPECT_EQ(LBack->LastFailure, QStringLiteral("serverError"));
    EXPECT_EQ(LBack->LastFailureStatus, 500);
}

TEST(TokenRecord, ExpiryRules)
{
    test::TScopedClock LClock(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));  // 11:00 UTC
    const TDateTime LNowUtc = EncodeDateTime(2024, 3, 10, 11, 0, 0);
    // One row per token: a case name, the access token, the expiry and whether IsExpired(60) must
    // report it expired.
    struct TCase {
        const char* Name;
        QString Access;
        TDateTime Expiry;
        bool Expired;
    };
    // A missing access token is always expired. An expiry of 0 counts as unknown, and such a token
    // is not expired. With a 60 s margin, an expiry at 59 or 60 s ahead already counts as expired,
    // while 61 s ahead does not.
    const TCase LCases[] = {
        {"unknown expiry", QStringLiteral("a"), 0, false},
        {"no access token", QString(), LNowUtc + 1, true},
        {"no access token, unknown expiry", QString(), 0, true},
        {"exactly 60 s ahead", QStringLiteral("a"), LNowUtc + 60 / SecsPerDay, true},
        {"59 s ahead", QStringLiteral("a"), LNowUtc + 59 / SecsPerDay, true},
        {"61 s ahead", QStringLiteral("a"), LNowUtc + 61 / SecsPerDay, false},
        {"past", QStringLiteral("a"), LNowUtc - 1, true},
    };
    for (const auto& LCase : LCases) {
        TGoogleToken LToken;
        LToken.AccessToken = LCase.Access;
        LToken.ExpiryUtc = LCase.Expiry;
        EXPECT_EQ(LToken.IsExpired(60), LCase.Expired) << LCase.Name;
    }
}

// On the night the clocks go back, 02:30 local happens twice; the first time (00:30 UTC) the token that
// expires at 01:00 UTC still has half an hour.
TEST(TokenRecord, ExpiryUsesTheClocksUtcTimeInTheRepeatedHour)
{
    test::TScopedTimeZone LZone("Europe/Rome");
    test::TScopedClock LClock(QDateTime(QDate(2024, 10, 27), QTime(0, 30), QTimeZone::utc()));
    TGoogleToken LToken;
    LToken.AccessToken = QStringLiteral("a");
    LToken.ExpiryUtc = EncodeDateTime(2024, 10, 27, 1, 0, 0);
    // Thirty minutes remain before expiry, well above the margin.
    EXPECT_FALSE(LToken.IsExpired(60));
    // 00:31 UTC is exactly 60 s ahead, which falls inside the margin.
    LToken.ExpiryUtc = EncodeDateTime(2024, 10, 27, 0, 31, 0);
    EXPECT_TRUE(LToken.IsExpired(60));
}

TEST(TokenRecord, JsonAndDisplayName)
{
    // An empty expiryUtc reads as 0. The token is then unknown-expiry and not expired, and it
    // counts as authenticated.
    const TJson LObject = Parse(R"({"accessToken":"at","refreshToken":"rt","expiryUtc":""})");
    auto LToken = TGoogleToken::FromJSON(&LObject);
    EXPECT_TRUE(LToken->IsAuthenticated());
    EXPECT_FALSE(LToken->IsExpired(60));
    EXPECT_DOUBLE_EQ(LToken->ExpiryUtc, 0);
    // DisplayName prefers the email, then the user name, then the generic text.
    EXPECT_EQ(DisplayName(*LToken), QStringLiteral("Google account"));
    LToken->UserName = QStringLiteral("Ada");
    EXPECT_EQ(DisplayName(*LToken), QStringLiteral("Ada"));
    LToken->UserEmail = QStringLiteral("ada@x.org");
    EXPECT_EQ(DisplayName(*LToken), QStringLiteral("ada@x.org"));

    LToken->ExpiryUtc = EncodeDateTime(2024, 3, 10, 8, 0, 0);
    const std::string LText = JsonToCompactText(LToken->ToJSON());
    // Unset text fields are written as empty strings, and the expiry is written as UTC ISO text.
    EXPECT_EQ(LText, R"({"accessToken":"at","refreshToken":"rt","scope":"","tokenType":"","idToken":"",)"
                     R"("userEmail":"ada@x.org","userName":"Ada","expiryUtc":"2024-03-10T08:00:00Z"})");
    const TJson LBackObject = Parse(LText);
    EXPECT_DOUBLE_EQ(TGoogleToken::FromJSON(&LBackObject)->ExpiryUtc, LToken->ExpiryUtc);
    EXPECT_FALSE(TGoogleToken::FromJSON(nullptr)->IsAuthenticated());
}

TEST(OAuthConfigRecord, PortAndConfigured)
{
    struct TCase {
        const char* Json;
        qint32 Port;
        bool Configured;
    };
    // A missing or non-numeric port gives 53682, and the numeric string "8080" is accepted. Ports
    // 0 and 99999 are kept as given. IsConfigured depends only on a client id that is non-blank
    // after trimming; the port plays no part.
    const TCase LCases[] = {
        {R"({})", 53682, false},
        {R"({"redirectPort":"x","clientId":" \t "})", 53682, false},
        {R"({"redirectPort":0,"clientId":"id"})", 0, true},
        {R"({"redirectPort":"8080","clientId":" id "})", 8080, true},
        {R"({"redirectPort":99999})", 99999, false},
    };
    for (const auto& LCase : LCases) {
        const TJson LObject = Parse(LCase.Json);
        const auto LConfig = TGoogleOAuthConfig::FromJSON(&LObject);
        EXPECT_EQ(LConfig->RedirectPort, LCase.Port) << LCase.Json;
        EXPECT_EQ(LConfig->IsConfigured(), LCase.Configured) << LCase.Json;
    }
    EXPECT_EQ(JsonToCompactText(TGoogleOAuthConfig::Defaults()->ToJSON()),
              R"({"clientId":"","clientSecret":"","redirectPort":53682})");
}

TEST(CacheRecord, JsonForm)
{
    // The calendar item 1 is skipped, leaving calendars a and b. Events given as an object instead
    // of an array give an empty list.
    const TJson LObject = Parse(R"({"lastSyncUtc":"2024-03-10T08:00:00Z","lastSyncMessage":"ok",)"
                                R"("calendars":[{"id":"a"},1,{"id":"b"}],"events":{"not":"array"}})");
    const auto LCache = TSyncCache::FromJSON(&LObject);
    EXPECT_DOUBLE_EQ(LCache->LastSyncUtc, EncodeDateTime(2024, 3, 10, 8, 0, 0));
    EXPECT_EQ(LCache->LastSyncMessage, QStringLiteral("ok"));
    ASSERT_EQ(LCache->Calendars.size(), 2u);
    EXPECT_EQ(LCache->Calendars[1]->Id, QStringLiteral("b"));
    EXPECT_TRUE(LCache->Events.empty());

    TSyncCache LEmpty;
    // A zero sync time is written as empty text, and reading empty text gives 0 again.
    EXPECT_EQ(JsonToCompactText(LEmpty.ToJSON()),
              R"({"lastSyncUtc":"","lastSyncMessage":"","calendars":[],"events":[]})");
    const TJson LEmptyText = Parse(R"({"lastSyncUtc":""})");
    EXPECT_DOUBLE_EQ(TSyncCache::FromJSON(&LEmptyText)->LastSyncUtc, 0);

    const auto LClone = LCache->Clone();
    EXPECT_EQ(JsonToCompactText(LClone->ToJSON()), JsonToCompactText(LCache->ToJSON()));
}

}  // namespace
}  // namespace tallomir

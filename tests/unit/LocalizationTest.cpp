/*
 * Unit tests for localization: how the text language and the date formats are chosen from
 * environment variables and files, plural groups in formatted texts, the date-pattern formatter,
 * and whether each language's text table is complete. InitializeLocalization reads the environment
 * and sets the globals AppLanguage, AppTexts and AppFormatSettings. The start-up tests set
 * variables in an inner scope, initialize inside it, and check the globals after the variables are
 * restored. The LocalizationStartup fixture re-initializes after each such test. The table tests
 * view TTallomirStrings as one flat span of QStrings, so the same index names the same text in
 * every language.
 */
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/DateTime.h"
#include "platform/Locale.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <span>
#include <tuple>
#include <type_traits>

namespace tallomir {
namespace {

using test::TScopedEnv;

// The record is nothing but QStrings, so it can be walked as one run of them: a loader that forgets a
// field leaves a null string behind.
static_assert(std::is_standard_layout_v<TTallomirStrings>);
// The count has to change whenever a field is added to or removed from the record. Together with
// standard layout, it is what lets AllTexts walk the record as a plain array.
static_assert(sizeof(TTallomirStrings) == (266 + 7 + 12 + 2 * TutorialPageCount) * sizeof(QString),
              "266 single texts plus WeekdayShort, PaletteColorNames and the tutorial's pages");

// The span starts at the record's first field, and its length is the record size divided by the
// size of one QString, that is 266 + 7 + 12 + 2 × TutorialPageCount entries.
std::span<const QString> AllTexts(const TTallomirStrings& ATexts)
{
    return {reinterpret_cast<const QString*>(&ATexts), sizeof(TTallomirStrings) / sizeof(QString)};
}

// Clears every variable the language and the formats are chosen from, then sets the ones given; restores all at
// the end.
class TScopedLanguageEnv {
public:
    // LANG, LANGUAGE, LC_MESSAGES, LC_ALL, LC_TIME; empty is unset.
    struct TValues {
        QByteArray Lang, Language, LcMessages, LcAll, LcTime;
    };
    // The members are built in declaration order (LC_ALL, LC_TIME, LANG, LANGUAGE, LC_MESSAGES)
    // and destroyed in reverse, so every variable is back as it was once the object leaves scope.
    explicit TScopedLanguageEnv(const TValues& AValues)
        : FLcAll("LC_ALL", AValues.LcAll),
          FLcTime("LC_TIME", AValues.LcTime),
          FLang("LANG", AValues.Lang),
          FLanguage("LANGUAGE", AValues.Language),
          FLcMessages("LC_MESSAGES", AValues.LcMessages)
    {
    }

private:
    TScopedEnv FLcAll, FLcTime, FLang, FLanguage, FLcMessages;
};

// Reads a UTF-8 literal, so expected values written with accented letters in the source, such as
// lunedì, compare correctly with a QString.
QString Q(const char* AText)
{
    return QString::fromUtf8(AText);
}

// ---- language and formats ----

// Puts the English start-up state back for the tests that follow, once the scoped variables are gone.
class LocalizationStartup : public testing::Test {
protected:
    // Called with no language, so it re-reads the environment as the scoped variables left it.
    void TearDown() override { InitializeLocalization(); }
};

constexpr TLanguage En = TLanguage::English, It = TLanguage::Italian, De = TLanguage::German, Fr = TLanguage::French,
                    Es = TLanguage::Spanish;

TEST(LocalizationLanguage, NamesAreReadAsLanguagesWithTables)
{
    // The part before any region, encoding or modifier must be exactly a known two-letter code, in
    // any letter case and after trimming blanks. A longer code such as its, a single letter, a
    // language without a table such as pt, English itself, C, POSIX and empty text all give
    // English.
    const std::pair<const char*, TLanguage> LCases[] = {
        {"it", It},    {"it-CH", It},      {"IT_it", It},       {" it ", It},  {"it_IT.UTF-8", It},
        {"de_AT", De}, {"fr_BE@euro", Fr}, {"es_MX.UTF-8", Es}, {"its", En},   {"i", En},
        {"pt_BR", En}, {"en_GB", En},      {"C", En},           {"POSIX", En}, {"", En},
    };
    for (const auto& [LName, LLanguage] : LCases)
        EXPECT_EQ(LanguageFromLocaleName(Q(LName)), LLanguage) << LName;
}

TEST(LocalizationLanguage, TheUserSessionDecidesAndOnlyWithoutOneTheMachine)
{
    // The first argument is the user's language list or locale, the second the machine's. The
    // user's first entry decides even when it has no table: pt_BR gives English, not the machine's
    // it. Only an empty or blank user value falls back to the machine. In a colon list, only the
    // first entry counts, so en:it gives English.
    const std::tuple<const char*, const char*, TLanguage> LCases[] = {
        {"it:en", "de_DE.UTF-8", It}, {"en:it", "fr_FR.UTF-8", En}, {"pt_BR", "it", En}, {"it.UTF-8", "", It},
        {"it@euro", "", It},          {"", "es_ES.UTF-8", Es},      {"  ", "de", De},    {"", "", En},
    };
    for (const auto& [LUser, LSystem, LLanguage] : LCases)
        EXPECT_EQ(DetectLanguageFrom(Q(LUser), Q(LSystem)), LLanguage) << '"' << LUser << "\" \"" << LSystem << '"';
}

struct TEnvironmentCase {
    TScopedLanguageEnv::TValues Env;
    TLanguage Language;
    // Tuesday 10 March 2026 at 14:05 in the short date, the clock and the list's heading; the weekday the weeks
    // start on (1 = Sunday).
    const char* Date;
    const char* Time;
    const char* Caption;
    // 1 is Sunday and 2 is Monday, the values FirstDayOfWeekFor returns.
    int FirstDay;
};

// The texts follow LANGUAGE, LC_ALL, LC_MESSAGES, LANG; the formats LC_ALL, LC_TIME, LANG.
TEST_F(LocalizationStartup, EnvironmentChoosesLanguageAndFormatsApart)
{
    // The cases separate texts from formats. LANGUAGE or LC_MESSAGES changes the texts but leaves
    // the German formats from LANG. LC_TIME changes only the formats. LANGUAGE=de wins over
    // LC_ALL=es_ES for texts, while LC_ALL still gives Spanish formats. pt_BR gets Brazilian
    // formats but English texts.
    const TEnvironmentCase LCases[] = {
        {{"en_US.UTF-8", "", "", "", ""}, En, "3/10/2026", "2:05 PM", "Tuesday, March 10", 1},
        {{"en_GB.UTF-8", "", "", "", ""}, En, "10/03/2026", "14:05", "Tuesday, 10 March", 2},
        {{"en_US.UTF-8", "", "", "", "de_DE.UTF-8"}, En, "10.03.2026", "14:05", "Dienstag, 10. M\u00E4rz", 2},
        {{"de_DE.UTF-8", "fr", "", "", ""}, Fr, "10.03.2026", "14:05", "Dienstag, 10. M\u00E4rz", 2},
        {{"de_DE.UTF-8", "", "en_US.UTF-8", "", ""}, En, "10.03.2026", "14:05", "Dienstag, 10. M\u00E4rz", 2},
        {{"en_US.UTF-8", "it:en", "", "", ""}, It, "3/10/2026", "2:05 PM", "Tuesday, March 10", 1},
        {{"en_US.UTF-8", "", "", "it_IT.UTF-8", ""}, It, "10/03/2026", "14:05", "marted\u00EC 10 marzo", 2},
        {{"en_US.UTF-8", "de", "", "es_ES.UTF-8", ""}, De, "10/3/2026", "14:05", "martes, 10 de marzo", 2},
        {{"fr_CA.UTF-8", "", "", "", ""}, Fr, "2026-03-10", "14 h 05", "mardi 10 mars", 1},
        {{"pt_BR.UTF-8", "", "", "", ""}, En, "10/03/2026", "14:05", "ter\u00E7a-feira, 10 de mar\u00E7o", 1},
        // C: English in the C locale's own conventions.
        {{"C", "", "", "", ""}, En, "03/10/2026", "14:05", "Tuesday 10 March", 1},
        {{"C.UTF-8", "", "", "", ""}, En, "03/10/2026", "14:05", "Tuesday 10 March", 1},
        // C formats with a translated language: the language's own locale, so names and texts agree.
        {{"C", "fr:en", "", "", ""}, Fr, "10/03/2026", "14:05", "mardi 10 mars", 2},
    };
    const TDateTime LValue = EncodeDateTime(2026, 3, 10, 14, 5, 0);
    for (const TEnvironmentCase& LCase : LCases) {
        SCOPED_TRACE(testing::Message() << "LANG=" << LCase.Env.Lang.constData()
                                        << " LANGUAGE=" << LCase.Env.Language.constData() << " LC_MESSAGES="
                                        << LCase.Env.LcMessages.constData() << " LC_ALL=" << LCase.Env.LcAll.constData()
                                        << " LC_TIME=" << LCase.Env.LcTime.constData());
        {
            // Initialization happens while the variables are set, and the checks run after they
            // are restored. This proves the globals keep what was read at start-up and do not read
            // the environment again.
            const TScopedLanguageEnv LEnv(LCase.Env);
            InitializeLocalization();
        }
        EXPECT_EQ(AppLanguage, LCase.Language);
        // Only one text is compared, as a sign that AppTexts was loaded from the chosen language's
        // table.
        EXPECT_EQ(AppTexts.Today, TextsOf(LCase.Language).Today);
        EXPECT_EQ(LocalizedFormatDateTime(AppFormatSettings.ShortDateFormat, LValue), Q(LCase.Date));
        EXPECT_EQ(LocalizedTimeText(LValue), Q(LCase.Time));
        EXPECT_EQ(LocalizedFormatDateTime(AppFormatSettings.DayCaptionFormat, LValue), Q(LCase.Caption));
        // 0 asks for the first day of the formats' locale.
        EXPECT_EQ(FirstDayOfWeekFor(0), LCase.FirstDay);
    }
}

TEST_F(LocalizationStartup, AChosenLanguageWinsOverTheEnvironmentButNotOverItsFormats)
{
    {
        const TScopedLanguageEnv LEnv({"en_US.UTF-8", "fr", "", "", ""});
        // The explicit German choice overrides LANGUAGE=fr for the texts. The formats still come
        // from LANG=en_US, so German texts sit beside a 12-hour clock.
        InitializeLocalization(TLanguage::German);
    }
    EXPECT_EQ(AppLanguage, TLanguage::German);
    EXPECT_EQ(AppTexts.Today, "Heute");
    EXPECT_EQ(LocalizedTimeText(EncodeDateTime(2026, 3, 10, 9, 5, 0)), "9:05 AM");
    // Only codes of languages with tables are accepted: an empty code and pt give no language.
    EXPECT_EQ(LanguageOfCode(QStringLiteral("de")), TLanguage::German);
    EXPECT_EQ(LanguageOfCode(QString()), std::nullopt);
    EXPECT_EQ(LanguageOfCode(QStringLiteral("pt")), std::nullopt);
}

TEST_F(LocalizationStartup, AStoredFirstDayWinsOverTheLocales)
{
    {
        const TScopedLanguageEnv LEnv({"en_US.UTF-8", "", "", "", ""});
        InitializeLocalization();
    }
    // 0 is the locale's (Sunday in the US); 1 and 2 are the user's Sunday and Monday; anything else the locale's.
    EXPECT_EQ(FirstDayOfWeekFor(0), 1);
    EXPECT_EQ(FirstDayOfWeekFor(1), 1);
    EXPECT_EQ(FirstDayOfWeekFor(2), 2);
    // 5 is outside 0 to 2 and falls back to the locale's Sunday.
    EXPECT_EQ(FirstDayOfWeekFor(5), 1);
}

// ---- plural forms ----

TEST(LocalizationPlurals, CountsTakeTheirLanguagesForm)
{
    // Each language's sync message is formatted with both counts set to 0, 1, 2 and 5, and each
    // {singular|plural} group takes its form from the count before it. German gives Kalender in
    // both forms. After the loop, the checks show that text inserted for %s is not scanned for
    // groups, so {x|y} from an argument stays as it is.
    const std::pair<TLanguage, std::array<const char*, 4>> LCases[] = {
        {En,
         {"Synchronized 0 calendars and 0 events.", "Synchronized 1 calendar and 1 event.",
          "Synchronized 2 calendars and 2 events.", "Synchronized 5 calendars and 5 events."}},
        {It,
         {"Sincronizzazione completata: 0 calendari e 0 eventi.",
          "Sincronizzazione completata: 1 calendario e 1 evento.",
          "Sincronizzazione completata: 2 calendari e 2 eventi.",
          "Sincronizzazione completata: 5 calendari e 5 eventi."}},
        {De,
         {"0 Kalender und 0 Termine synchronisiert.", "1 Kalender und 1 Termin synchronisiert.",
          "2 Kalender und 2 Termine synchronisiert.", "5 Kalender und 5 Termine synchronisiert."}},
        // French counts zero as one.
        {Fr,
         {"Synchronisation termin\u00E9e\u00A0: 0 calendrier et 0 \u00E9v\u00E9nement.",
          "Synchronisation termin\u00E9e\u00A0: 1 calendrier et 1 \u00E9v\u00E9nement.",
          "Synchronisation termin\u00E9e\u00A0: 2 calendriers et 2 \u00E9v\u00E9nements.",
          "Synchronisation termin\u00E9e\u00A0: 5 calendriers et 5 \u00E9v\u00E9nements."}},
        {Es,
         {"Sincronizaci\u00F3n completada: 0 calendarios y 0 eventos.",
          "Sincronizaci\u00F3n completada: 1 calendario y 1 evento.",
          "Sincronizaci\u00F3n completada: 2 calendarios y 2 eventos.",
          "Sincronizaci\u00F3n completada: 5 calendarios y 5 eventos."}},
    };
    const int LCounts[] = {0, 1, 2, 5};
    for (const auto& [LLanguage, LExpected] : LCases) {
        const QString LFormat = TextsOf(LLanguage).SyncSynchronizedCalendarsEventsFmt;
        // Both %d take the same count, so each group in a message follows that one value.
        for (size_t LIndex = 0; LIndex < 4; ++LIndex)
            EXPECT_EQ(FormatText(LLanguage, LFormat, {LCounts[LIndex], LCounts[LIndex]}), Q(LExpected[LIndex]));
    }
    // The count before each group decides, also with other arguments between.
    EXPECT_EQ(FormatText(En, QStringLiteral("%d {a|b} %s %d {c|d}"), {1, QStringLiteral("{x|y}"), 2}), "1 a {x|y} 2 d");
    // Braces that are no group, or stand before any count, stay as written.
    EXPECT_EQ(FormatText(En, QStringLiteral("{a|b} %d {c} {d|e"), {2}), "{a|b} 2 {c} {d|e");
}

// A group in a table that the reader cannot take apart would show its braces to the user.
TEST(LocalizationPlurals, EveryCountedTextReadsWithoutBracesInEveryLanguage)
{
    // Every text that holds %d is formatted with three counts of 1 and then of 2, and any %s left
    // in the output is erased. The result must then hold no brace or bar at all, so even a literal
    // bar in a counted text would fail.
    for (const TLanguage LLanguage : AllLanguages) {
        const TTallomirStrings LTexts = TextsOf(LLanguage);
        for (const QString& LText : AllTexts(LTexts)) {
            if (!LText.contains(QLatin1String("%d")))
                continue;
            for (const int LCount : {1, 2}) {
                const QString LOut =
                    FormatText(LLanguage, LText, {LCount, LCount, LCount}).replace(QLatin1String("%s"), QString());
                EXPECT_FALSE(LOut.contains(u'{') || LOut.contains(u'|') || LOut.contains(u'}'))
                    << LanguageCode(LLanguage).toStdString() << ": " << LOut.toStdString();
            }
        }
    }
}

// ---- platform readers ----

TEST(LocalizationPlatform, UserLocaleNameTakesLcAllThenLcTimeThenLang)
{
    {
        // LC_ALL wins over LC_TIME and LANG, and the full name is returned with its encoding.
        TScopedEnv LAll("LC_ALL", "it_IT.UTF-8"), LTime("LC_TIME", "de_DE.UTF-8"), LLang("LANG", "en_US.UTF-8");
        EXPECT_EQ(UserLocaleName(), "it_IT.UTF-8");
    }
    {
        // An empty variable counts as unset.
        TScopedEnv LAll("LC_ALL", ""), LTime("LC_TIME", "de_DE.UTF-8"), LLang("LANG", "en_US.UTF-8");
        EXPECT_EQ(UserLocaleName(), "de_DE.UTF-8");
    }
    {
        // When LC_ALL and LC_TIME are given no value, LANG decides even when it is C; with none of
        // the three set, the name is empty.
        TScopedEnv LAll("LC_ALL"), LTime("LC_TIME"), LLang("LANG", "C");
        EXPECT_EQ(UserLocaleName(), "C");
    }
    {
        TScopedEnv LAll("LC_ALL"), LTime("LC_TIME"), LLang("LANG");
        EXPECT_EQ(UserLocaleName(), "");
    }
}

TEST(LocalizationPlatform, UserUILanguageTakesFirstLanguageEntryThenLcAllLcMessagesLang)
{
    {
        // Only the first entry of LANGUAGE is returned, and it wins over LC_ALL and LC_MESSAGES.
        TScopedEnv LLanguage("LANGUAGE", "it:en"), LAll("LC_ALL", "es_ES"), LMessages("LC_MESSAGES", "de_DE.UTF-8");
        EXPECT_EQ(UserUILanguage(), "it");
    }
    {
        TScopedEnv LLanguage("LANGUAGE", ":fr_FR:it"), LMessages("LC_MESSAGES", "de_DE.UTF-8");
        // An empty leading entry is skipped, so :fr_FR:it gives fr_FR.
        EXPECT_EQ(UserUILanguage(), "fr_FR");
    }
    {
        TScopedEnv LLanguage("LANGUAGE", ""), LAll("LC_ALL", "es_ES"), LMessages("LC_MESSAGES", "it_IT.UTF-8");
        // An empty LANGUAGE falls through to LC_ALL, then to LC_MESSAGES, then to LANG, and each
        // gives its full name, encoding included.
        EXPECT_EQ(UserUILanguage(), "es_ES");
    }
    {
        TScopedEnv LLanguage("LANGUAGE", ""), LAll("LC_ALL"), LMessages("LC_MESSAGES", "it_IT.UTF-8"),
            LLang("LANG", "de_DE.UTF-8");
        EXPECT_EQ(UserUILanguage(), "it_IT.UTF-8");
    }
    {
        TScopedEnv LLanguage("LANGUAGE"), LAll("LC_ALL"), LMessages("LC_MESSAGES"), LLang("LANG", "de_DE.UTF-8");
        EXPECT_EQ(UserUILanguage(), "de_DE.UTF-8");
    }
    {
        TScopedEnv LLanguage("LANGUAGE"), LAll("LC_ALL"), LMessages("LC_MESSAGES"), LLang("LANG");
        EXPECT_EQ(UserUILanguage(), "");
    }
}

TEST(LocalizationPlatform, SystemUILanguageReadsLangOfFirstFileThatSetsIt)
{
    // The files are read in the order given. A missing file, or one with no LANG line, is passed
    // over, and the first LANG found decides.
    QTemporaryDir LDir;
    ASSERT_TRUE(LDir.isValid());
    const QString LMissing = LDir.filePath("missing");
    const QString LNoLang = LDir.filePath("nolang");
    const QString LDouble = LDir.filePath("double");
    const QString LSingle = LDir.filePath("single");
    const QString LPlain = LDir.filePath("plain");
    // LANGUAGE=it must not be read as LANG, even though it starts with the same letters; this is
    // why LMissing and LNoLang alone give an empty name.
    test::WriteAll(LNoLang, "#  File generated by update-locale\nLANGUAGE=it\nLC_TIME=it_IT.UTF-8\n");
    test::WriteAll(LDouble, "# comment\nLANG=\"it_IT.UTF-8\"\nLC_MESSAGES=en_US.UTF-8\n");
    test::WriteAll(LSingle, "LANG='de_DE.UTF-8'\n");
    // Blanks around the line are removed, as are the double or single quotes in the other files.
    test::WriteAll(LPlain, "  LANG=fr_FR.UTF-8  \n");

    EXPECT_EQ(SystemUILanguage({LMissing, LNoLang, LDouble, LSingle}), "it_IT.UTF-8");
    EXPECT_EQ(SystemUILanguage({LSingle, LDouble}), "de_DE.UTF-8");
    EXPECT_EQ(SystemUILanguage({LPlain}), "fr_FR.UTF-8");
    EXPECT_EQ(SystemUILanguage({LMissing, LNoLang}), "");
    EXPECT_EQ(SystemUILanguage({}), "");
}

// ---- format settings and date patterns ----

TEST(LocalizationFormatSettings, LocalesGiveTheirNamesSeparatorsAndShortDatePattern)
{
    // English follows US conventions: month first, with day and month unpadded. The name arrays
    // are zero-based, and day names start on Sunday.
    const TFormatSettings LEnglish = CreateLocaleFormatSettings(TLanguage::English);
    EXPECT_EQ(LEnglish.DateSeparator, u'/');
    EXPECT_EQ(LEnglish.TimeSeparator, u':');
    EXPECT_EQ(LEnglish.ShortDateFormat, "m/d/yyyy");
    EXPECT_EQ(LEnglish.LongMonthNames[0], "January");
    EXPECT_EQ(LEnglish.ShortMonthNames[8], "Sep");
    EXPECT_EQ(LEnglish.LongDayNames[0], "Sunday");
    EXPECT_EQ(LEnglish.LongDayNames[6], "Saturday");

    // Italian puts a padded day first and keeps lower-case month and day names, with short forms
    // of three letters.
    const TFormatSettings LItalian = CreateLocaleFormatSettings(TLanguage::Italian);
    EXPECT_EQ(LItalian.DateSeparator, u'/');
    EXPECT_EQ(LItalian.TimeSeparator, u':');
    EXPECT_EQ(LItalian.ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(LItalian.LongMonthNames[0], "gennaio");
    EXPECT_EQ(LItalian.ShortMonthNames[11], "dic");
    EXPECT_EQ(LItalian.LongDayNames[0], "domenica");
    EXPECT_EQ(LItalian.LongDayNames[1], Q("lunedì"));
    EXPECT_EQ(LItalian.ShortDayNames[6], "sab");

    // A default-constructed TFormatSettings, with no locale at all, gives padded month-first dates
    // and English names.
    const TFormatSettings LInvariant;
    EXPECT_EQ(LInvariant.ShortDateFormat, "mm/dd/yyyy");
    EXPECT_EQ(LInvariant.LongMonthNames[2], "March");
    EXPECT_EQ(LInvariant.ShortDayNames[0], "Sun");
}

struct TLocaleCase {
    TLanguage Language;
    char16_t DateSeparator;
    const char* ShortDateFormat;
    const char* January;
    const char* ShortDecember;
    const char* Sunday;
    const char* ShortMonday;
    const char* Caption;
};

TEST(LocalizationFormatSettings, NewLanguagesTakeNamesAndSeparatorsFromQtsCldrData)
{
    // The caption of Wednesday 6 May 2026 through the language's own heading pattern.
    const TLocaleCase LCases[] = {
        {TLanguage::German, u'.', "dd/mm/yyyy", "Januar", "Dez.", "Sonntag", "Mo.", "Mittwoch, 6. Mai"},
        {TLanguage::French, u'/', "dd/mm/yyyy", "janvier", "déc.", "dimanche", "lun.", "mercredi 6 mai"},
        {TLanguage::Spanish, u'/', "d/m/yyyy", "enero", "dic", "domingo", "lun", "miércoles, 6 de mayo"},
    };
    // German's date separator is a dot, yet its pattern still holds /, because the / in a pattern
    // stands for DateSeparator when formatting. Short names keep the locale's trailing dot where
    // it has one, and Spanish keeps day and month unpadded.
    for (const TLocaleCase& LCase : LCases) {
        SCOPED_TRACE(LanguageCode(LCase.Language).toStdString());
        const TFormatSettings LSettings = CreateLocaleFormatSettings(LCase.Language);
        EXPECT_EQ(LSettings.DateSeparator, LCase.DateSeparator);
        EXPECT_EQ(LSettings.TimeSeparator, u':');
        EXPECT_EQ(LSettings.ShortDateFormat, LCase.ShortDateFormat);
        EXPECT_EQ(LSettings.LongMonthNames[0], Q(LCase.January));
        EXPECT_EQ(LSettings.ShortMonthNames[11], Q(LCase.ShortDecember));
        EXPECT_EQ(LSettings.LongDayNames[0], Q(LCase.Sunday));
        EXPECT_EQ(LSettings.ShortDayNames[1], Q(LCase.ShortMonday));
        EXPECT_EQ(FormatDateTime(LSettings.DayCaptionFormat, EncodeDate(2026, 5, 6), LSettings), Q(LCase.Caption));
    }
}

struct TPatternCase {
    const char* Pattern;
    TDateTime Value;
    const char* English;
    const char* Italian;
};

TEST(LocalizationFormatDateTime, PatternsInBothLanguages)
{
    // Sunday 10 March 2024, a morning time with single-digit parts, and a late evening one.
    const TDateTime LMorning = EncodeDateTime(2024, 3, 10, 9, 5, 7, 45);
    const TDateTime LEvening = EncodeDateTime(2024, 12, 31, 23, 59, 58, 999);
    // d and m are unpadded, and dd and mm padded. ddd and mmm give short names, dddd and mmmm long
    // ones, and ddddd reads as dddd followed by d. h, n and s are unpadded and hh, nn and ss
    // padded, on a 24-hour clock. z gives milliseconds unpadded (45) and zzz padded (045). Only
    // lower-case letters are tokens.
    const TPatternCase LCases[] = {
        {"dddd d mmmm", LMorning, "Sunday 10 March", "domenica 10 marzo"},
        {"dddd d mmmm yyyy", EncodeDate(2024, 6, 3), "Monday 3 June 2024", "lunedì 3 giugno 2024"},
        {"dd/mm/yyyy hh:nn", LMorning, "10/03/2024 09:05", "10/03/2024 09:05"},
        {"dd/mm/yyyy hh:nn", LEvening, "31/12/2024 23:59", "31/12/2024 23:59"},
        {"dd mmm hh:nn", LMorning, "10 Mar 09:05", "10 mar 09:05"},
        {"hh:nn:ss.zzz", LMorning, "09:05:07.045", "09:05:07.045"},
        {"hh:nn:ss.zzz", LEvening, "23:59:58.999", "23:59:58.999"},
        {"yyyy-mm-dd\"T\"hh:nn:ss\"Z\"", LMorning, "2024-03-10T09:05:07Z", "2024-03-10T09:05:07Z"},
        // Upper-case letters are not tokens.
        {"yyyy-mm-ddThh:nnZ", LMorning, "2024-03-10T09:05Z", "2024-03-10T09:05Z"},
        {"yyyymmdd", LMorning, "20240310", "20240310"},
        // Quoted text keeps tokens, separators and the other quote kind literal.
        {"\"dd/mm hh:nn\" d", LMorning, "dd/mm hh:nn 10", "dd/mm hh:nn 10"},
        {"'at' h", LMorning, "at 9", "at 9"},
        {"\"it's\" d", LMorning, "it's 10", "it's 10"},
        {"hh \"open", LMorning, "09 open", "09 open"},
        {"d/m/yy h:n:s.z", LMorning, "10/3/24 9:5:7.45", "10/3/24 9:5:7.45"},
        {"ddd d", LMorning, "Sun 10", "dom 10"},
        {"ddddd", LMorning, "Sunday10", "domenica10"},
        {"mmmm mmm mm m", EncodeDate(2024, 9, 1), "September Sep 09 9", "settembre set 09 9"},
        {"[x] - ok!", LMorning, "[x] - ok!", "[x] - ok!"},
        {"", LMorning, "", ""},
    };
    // The same pattern and value go through both settings, so any difference comes only from the
    // names.
    const TFormatSettings LEnglish = CreateLocaleFormatSettings(TLanguage::English);
    const TFormatSettings LItalian = CreateLocaleFormatSettings(TLanguage::Italian);
    for (const TPatternCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Pattern);
        EXPECT_EQ(FormatDateTime(Q(LCase.Pattern), LCase.Value, LEnglish), Q(LCase.English));
        EXPECT_EQ(FormatDateTime(Q(LCase.Pattern), LCase.Value, LItalian), Q(LCase.Italian));
    }
}

TEST(LocalizationFormatDateTime, SeparatorsComeFromTheSettings)
{
    TFormatSettings LSettings;
    LSettings.DateSeparator = u'.';
    LSettings.TimeSeparator = u'-';
    const TDateTime LValue = EncodeDateTime(2024, 3, 10, 9, 5, 7);
    // In the pattern, / and : are replaced by the settings' separators; inside quotes they stay
    // literal.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", LValue, LSettings), "10.03.2024 09-05-07");
    EXPECT_EQ(FormatDateTime("\"/:\" hh:nn", LValue, LSettings), "/: 09-05");
}

TEST(LocalizationFormatDateTime, FourDigitYearKeepsLeadingZeros)
{
    // yyyy pads year 987 to 0987, and yy takes its last two digits, 87.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd yy", EncodeDate(987, 1, 2), TFormatSettings{}), "0987-01-02 87");
}

// ---- texts ----

// A language's loader alone, on an empty record: a text it forgot stays null. Whoever adds a text to the record
// learns here which languages still lack it.
TEST(LocalizationTexts, EveryLanguageAssignsEveryText)
{
    for (const TLanguage LLanguage : AllLanguages) {
        // The record starts with null strings, so only what this loader assigns becomes non-empty.
        TTallomirStrings LTexts;
        LoadLanguageTexts(LLanguage, LTexts);
        const std::span<const QString> LAll = AllTexts(LTexts);
        for (size_t LIndex = 0; LIndex < LAll.size(); ++LIndex) {
            SCOPED_TRACE(testing::Message()
                         << LanguageCode(LLanguage).toStdString() << " text " << LIndex
                         << " (English: " << AllTexts(TextsOf(TLanguage::English))[LIndex].toStdString() << ")");
            // isEmpty is true for a null string, so a field the loader never assigned fails here,
            // and so would a text set to empty.
            EXPECT_FALSE(LAll[LIndex].isEmpty());
            // The program runs on the desktops of several systems; no text of it speaks of one of them.
            EXPECT_FALSE(LAll[LIndex].contains(QStringLiteral("Windows"))) << LAll[LIndex].toStdString();
        }
    }
}

// The %s and %d of a text in order; "%%" is a percent sign and any other "%" is copied as it is.
QString Placeholders(const QString& AText)
{
    QString LKinds;
    // The loop stops one character before the end, so a lone % at the end is never read as a
    // placeholder.
    for (qsizetype LIndex = 0; LIndex + 1 < AText.size(); ++LIndex) {
        if (AText[LIndex] != u'%')
            continue;
        const QChar LKind = AText[LIndex + 1];
        if (LKind == u's' || LKind == u'd')
            LKinds += LKind;
        // Skipping the character after %s, %d or %% means the second % of %% is used up, so %%d
        // does not count as a %d.
        if (LKind == u's' || LKind == u'd' || LKind == u'%')
            ++LIndex;
    }
    return LKinds;
}

TEST(LocalizationTexts, PlaceholdersCountsAndOrderMatchEnglishInEveryLanguage)
{
    // Checks the helper itself: %s and %d count, while %%, "10% ", %x and the trailing % add
    // nothing, which gives sdd.
    EXPECT_EQ(Placeholders(QStringLiteral("%s: %d%% of %d, 10% %x %")), "sdd");
    const TTallomirStrings LEnglish = TextsOf(TLanguage::English);
    const std::span<const QString> LEnglishTexts = AllTexts(LEnglish);
    for (const TLanguage LLanguage : AllLanguages) {
        TTallomirStrings LTexts;
        LoadLanguageTexts(LLanguage, LTexts);
        const std::span<const QString> LAll = AllTexts(LTexts);
        for (size_t LIndex = 0; LIndex < LAll.size(); ++LIndex) {
            // Order matters as well as count, because FormatText fills the arguments in order, as
            // the mixed %d and %s case in CountsTakeTheirLanguagesForm shows.
            EXPECT_EQ(Placeholders(LAll[LIndex]), Placeholders(LEnglishTexts[LIndex]))
                << LanguageCode(LLanguage).toStdString() << ": \"" << LAll[LIndex].toStdString() << "\" against \""
                << LEnglishTexts[LIndex].toStdString() << '"';
        }
    }
}

struct TTextCase {
    // Pointer to one field of the record, so each case reads the same field from both loaded
    // records with .*.
    QString TTallomirStrings::*Field;
    const char* English;
    const char* Italian;
};

TEST(LocalizationTexts, WordingsKeepQuotesAccentsAndBlanks)
{
    // The cases pin quotes, apostrophes, accented capitals, trailing blanks such as "Connected as
    // ", a literal % in 10%, and Italian texts that have more plural groups than their English
    // ones.
    const TTextCase LCases[] = {
        {&TTallomirStrings::AppTitle, "Tallomir", "Tallomir"},
        {&TTallomirStrings::SettingsCaption, "Tallomir - Settings", "Tallomir - Impostazioni"},
        {&TTallomirStrings::SettingsLocalOAuthPort, "Local OAuth port", "Porta OAuth locale"},
        {&TTallomirStrings::SettingsCalendarColor, "Calendar color:", "Colore:"},
        {&TTallomirStrings::AuthStatusConnectedAs, "Connected as ", "Connesso come "},
        {&TTallomirStrings::OrlaniFileNotFound, "File not found:", "File non trovato:"},
        {&TTallomirStrings::TutorialDontShowAgain, "Don't show again", "Non mostrare più"},
        {&TTallomirStrings::AuthAlreadyInProgress, "Authentication already in progress.",
         "Autenticazione già in corso."},
        {&TTallomirStrings::SettingsStartAutomatically, "Start automatically when I log in",
         "Avvia automaticamente all'accesso"},
        {&TTallomirStrings::UpdateDialogPromptFmt,
         "A new version of Tallomir is available (%s). Open the download page now?",
         "È disponibile una nuova versione di Tallomir (%s). Aprire ora la pagina di download?"},
        {&TTallomirStrings::InfoMemoGuideShowLog,
         "- Enable \"Show log\" on this tab when you want to inspect sync, authentication, or update-check activity.",
         "- Abilita \"Mostra log\" in questa scheda quando vuoi controllare sincronizzazione, autenticazione o "
         "aggiornamenti."},
        {&TTallomirStrings::LogIcsEventsInRangeFmt,
         "ICS: \"%s\" -> %d {event|events} in the requested range (%d total in the feed)",
         "ICS: \"%s\" -> %d {evento|eventi} nell'intervallo richiesto (%d {totale|totali} nel feed)"},
        {&TTallomirStrings::IcsFeedTooLargeFmt, "ICS feed larger than 64 MB: %s", "Feed ICS più grande di 64 MB: %s"},
        {&TTallomirStrings::LogIcsUnknownTimeZoneFmt,
         "ICS: unknown time zone \"%s\" in \"%s\", times read as local time",
         "ICS: fuso orario sconosciuto \"%s\" in \"%s\", orari letti come ora locale"},
        {&TTallomirStrings::LogIcsUnreadableRRuleFmt,
         "ICS: unreadable recurrence rule in \"%s\" (UID=%s), only the first occurrence is shown",
         "ICS: regola di ricorrenza non leggibile in \"%s\" (UID=%s), è mostrata solo la prima occorrenza"},
        {&TTallomirStrings::LogIcsRecurrenceStepsCutFmt,
         "ICS: recurrence in \"%s\" (UID=%s) stopped after %d {step|steps}",
         "ICS: ricorrenza in \"%s\" (UID=%s) interrotta dopo %d {passo|passi}"},
        {&TTallomirStrings::LogIcsFeedRecurrenceStepsCutFmt,
         "ICS: recurrences in \"%s\" stopped after %d steps in all, later recurring events show only their first "
         "occurrence",
         "ICS: ricorrenze in \"%s\" interrotte dopo %d passi in tutto, gli eventi ricorrenti successivi mostrano solo "
         "la prima occorrenza"},
        {&TTallomirStrings::LogIcsRecurrenceOccurrencesCutFmt,
         "ICS: recurrence in \"%s\" (UID=%s) stopped after %d occurrences in the range",
         "ICS: ricorrenza in \"%s\" (UID=%s) interrotta dopo %d occorrenze nell'intervallo"},
        {&TTallomirStrings::LogIcsRecurrenceExpandedFmt,
         "ICS: \"%s\" -> %d recurring {event|events} expanded into %d {occurrence|occurrences}",
         "ICS: \"%s\" -> %d {evento ricorrente espanso|eventi ricorrenti espansi} in %d {occorrenza|occorrenze}"},
        {&TTallomirStrings::LogIcsFeedOccurrencesCutFmt,
         "ICS: \"%s\" reached %d occurrences in the range, later recurring events show only their first occurrence",
         "ICS: \"%s\" ha raggiunto %d occorrenze nell'intervallo, gli eventi ricorrenti successivi mostrano solo la "
         "prima occorrenza"},
        {&TTallomirStrings::LogIcsContentLinesLeftOutFmt,
         "ICS: %d more {line|lines} about skipped or unreadable content in \"%s\" left out",
         "ICS: %d {altra riga|altre righe} su contenuti saltati o non leggibili in \"%s\" {omessa|omesse}"},
        {&TTallomirStrings::UpdateSkippedSampling,
         "Update: skipped by sampling rule (this launch was outside the 10% check window).",
         "Aggiornamento: saltato dalla regola di campionamento (questo avvio era fuori dalla finestra di controllo del "
         "10%)."},
    };
    TTallomirStrings LEnglish;
    TTallomirStrings LItalian;
    // The loaders are called directly on fresh records, so the check covers the tables alone,
    // without start-up state.
    LoadEnglishTexts(LEnglish);
    LoadItalianTexts(LItalian);
    for (const TTextCase& LCase : LCases) {
        SCOPED_TRACE(LCase.English);
        EXPECT_EQ(LEnglish.*LCase.Field, Q(LCase.English));
        EXPECT_EQ(LItalian.*LCase.Field, Q(LCase.Italian));
    }
}

TEST(LocalizationTexts, WeekdayShortStartsOnSunday)
{
    TTallomirStrings LTexts;
    LoadEnglishTexts(LTexts);
    EXPECT_EQ(LTexts.WeekdayShort, (std::array<QString, 7>{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
    // The same record is loaded again, so each loader has to overwrite all seven names. The list
    // starts on Sunday in every language.
    LoadItalianTexts(LTexts);
    EXPECT_EQ(LTexts.WeekdayShort, (std::array<QString, 7>{"Dom", "Lun", "Mar", "Mer", "Gio", "Ven", "Sab"}));
    LoadGermanTexts(LTexts);
    EXPECT_EQ(LTexts.WeekdayShort, (std::array<QString, 7>{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}));
}

// ---- start-up ----

TEST_F(LocalizationStartup, FrenchLanguageListUnderCLocaleGivesFrenchTextsAndFormats)
{
    {
        const TScopedLanguageEnv LEnv({"C", "fr:en", "", "", ""});
        // Under LANG=C, the LANGUAGE list makes both the texts and the formats French.
        InitializeLocalization();
    }
    EXPECT_EQ(AppTexts.Today, Q("Aujourd'hui"));
    EXPECT_EQ(AppTexts.SettingsCaption, Q("Tallomir - Paramètres"));
    // The default QLocale is changed too, so Qt's own formatting agrees with the texts.
    EXPECT_EQ(QLocale().language(), QLocale::French);
    EXPECT_EQ(LocalizedFormatDateTime(AppFormatSettings.LongDateFormat, EncodeDate(2024, 3, 11)), "lundi 11 mars 2024");
}

TEST_F(LocalizationStartup, ItalianLocaleNameAloneGivesItalian)
{
    {
        const TScopedLanguageEnv LEnv({"it_CH.UTF-8", "", "", "", ""});
        // it_CH alone gives Italian texts and Italian day names.
        InitializeLocalization();
    }
    EXPECT_EQ(AppTexts.SettingsCaption, "Tallomir - Impostazioni");
    EXPECT_EQ(LocalizedFormatDateTime("dddd", EncodeDate(2024, 3, 11)), Q("lunedì"));
}

TEST_F(LocalizationStartup, EnglishEnvironmentGivesEnglishOverPreviousItalian)
{
    // The test runs only where the machine's own language reads as English.
    if (LanguageFromLocaleName(SystemUILanguage()) != TLanguage::English)
        GTEST_SKIP() << "this machine's own language is a translated one";
    {
        const TScopedLanguageEnv LEnv({"it_IT.UTF-8", "", "", "", ""});
        InitializeLocalization();
    }
    // Makes sure the first run really switched to Italian, so the English result that follows
    // shows a real change.
    ASSERT_EQ(AppTexts.Today, "Oggi");
    {
        // LANGUAGE=en:it wins over LANG for texts, and LC_TIME=en_US wins over LANG for formats.
        // Texts, date patterns and the default QLocale must all return to English, with nothing
        // left over from the Italian run.
        const TScopedLanguageEnv LEnv({"it_IT.UTF-8", "en:it", "", "", "en_US.UTF-8"});
        InitializeLocalization();
    }
    EXPECT_EQ(AppTexts.Today, "Today");
    EXPECT_EQ(AppTexts.NoEvents, "No events");
    EXPECT_EQ(AppFormatSettings.ShortDateFormat, "m/d/yyyy");
    EXPECT_EQ(LocalizedFormatDateTime(AppFormatSettings.DayCaptionFormat, EncodeDate(2024, 3, 10)), "Sunday, March 10");
    EXPECT_EQ(QLocale().language(), QLocale::English);
}

}  // namespace
}  // namespace tallomir

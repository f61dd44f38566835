#include "i18n/Localization.h"

#include "platform/Locale.h"

#include <QLocale>

#include <algorithm>
#include <vector>

namespace tallomir {

TTallomirStrings AppTexts;
TFormatSettings AppFormatSettings;
TLanguage AppLanguage = TLanguage::English;

namespace {

int RunLength(const QString& AFormat, qsizetype AIndex, QChar ALetter, int AMax)
{
    int LCount = 0;
    while (LCount < AMax && AIndex + LCount < AFormat.size() && AFormat[AIndex + LCount] == ALetter)
        ++LCount;
    return LCount;
}

void AppendNumber(QString& AOut, int AValue, int AWidth)
{
    AOut += QString::number(AValue).rightJustified(AWidth, u'0');
}

// Qt's CLDR pattern ("M/d/yy", "dd/MM/yy") turned into ours. Years are widened to four digits so that
// written and read dates are never ambiguous about the century.
QString ShortDateFormatFromQt(const QString& AQtFormat, QChar ADateSeparator)
{
    QString LResult;
    for (qsizetype LIndex = 0; LIndex < AQtFormat.size();) {
        const QChar LChar = AQtFormat[LIndex];
        const int LRun = RunLength(AQtFormat, LIndex, LChar, 4);
        if (LChar == u'd' || LChar == u'M')
            LResult += QString(qMin(LRun, 2), LChar.toLower());
        else if (LChar == u'y')
            LResult += QStringLiteral("yyyy");
        else if (LChar == ADateSeparator)
            LResult += QString(LRun, u'/');
        else
            LResult += QString(LRun, LChar);
        LIndex += LRun;
    }
    return LResult;
}

// The first character that is not a pattern letter, or the fallback when the pattern has none.
QChar FirstSeparator(const QString& AQtFormat, QChar AFallback)
{
    for (const QChar LChar : AQtFormat) {
        if (!LChar.isLetter() && !LChar.isSpace() && LChar != u'\'')
            return LChar;
    }
    return AFallback;
}

// Qt's quoted text ('de', '' for a quote) as ours: single-quoted, or double-quoted when it holds a single quote.
QString QuotedLiteral(const QString& AText)
{
    return AText.contains(u'\'') ? u'"' + AText + u'"' : u'\'' + AText + u'\'';
}

// One piece of a Qt date or time pattern: a run of one pattern letter, or literal text.
struct TQtPatternPart {
    QChar Letter;  // null for literal text
    int Count = 0;
    QString Literal;
};

std::vector<TQtPatternPart> SplitQtPattern(const QString& APattern)
{
    std::vector<TQtPatternPart> LParts;
    for (qsizetype LIndex = 0; LIndex < APattern.size();) {
        const QChar LChar = APattern[LIndex];
        if (LChar == u'\'') {
            QString LText;
            qsizetype LEnd = LIndex + 1;
            for (; LEnd < APattern.size(); ++LEnd) {
                if (APattern[LEnd] != u'\'')
                    LText += APattern[LEnd];
                else if (LEnd + 1 < APattern.size() && APattern[LEnd + 1] == u'\'') {
                    LText += u'\'';
                    ++LEnd;
                } else
                    break;
            }
            // '' outside a quoted text is a quote of its own.
            LParts.push_back({QChar(), 0, LEnd == LIndex + 1 && LText.isEmpty() ? QStringLiteral("'") : LText});
            LIndex = LEnd + 1;
        } else if (LChar.isLetter() && LChar.unicode() < 128) {
            const int LRun = RunLength(APattern, LIndex, LChar, 8);
            LParts.push_back({LChar, LRun, {}});
            LIndex += LRun;
        } else {
            LParts.push_back({QChar(), 0, QString(LChar)});
            ++LIndex;
        }
    }
    return LParts;
}

// Qt's pattern letters that have one of ours, with the longest run ours reads.
struct TPatternLetter {
    char16_t Qt;
    char16_t Ours;
    int MaxRun;
};
constexpr TPatternLetter QtPatternLetters[] = {{u'd', u'd', 4}, {u'M', u'm', 4}, {u'L', u'm', 4}, {u'H', u'h', 2},
                                               {u'h', u'h', 2}, {u'm', u'n', 2}, {u's', u's', 2}};

// A Qt pattern in ours. Literal text is quoted unless it is punctuation our patterns copy as it is; the
// separators stay as written, since ours would put the settings' own separator in their place anyway.
QString PatternFromQt(const std::vector<TQtPatternPart>& AParts)
{
    QString LResult;
    for (const TQtPatternPart& LPart : AParts) {
        if (LPart.Letter.isNull()) {
            const bool LPlain = std::all_of(LPart.Literal.begin(), LPart.Literal.end(), [](QChar AChar) {
                return !AChar.isLetter() && AChar != u'"' && AChar != u'\'';
            });
            LResult += LPlain ? LPart.Literal : QuotedLiteral(LPart.Literal);
            continue;
        }
        const QChar LLetter = LPart.Letter;
        const auto LMapped = std::find_if(std::begin(QtPatternLetters), std::end(QtPatternLetters),
                                          [LLetter](const TPatternLetter& AMap) { return AMap.Qt == LLetter; });
        if (LMapped != std::end(QtPatternLetters))
            LResult += QString(qMin(LPart.Count, LMapped->MaxRun), QChar(LMapped->Ours));
        else if (LLetter == u'y')
            LResult += LPart.Count == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        else if (LLetter == u'A' || LLetter == u'a')
            LResult += QStringLiteral("ampm");
        // Zones, eras and the like have no place in our patterns.
    }
    return LResult.trimmed();
}

// A long date without its year: the year goes with the words and punctuation that tie it to the day or month
// ("MMMM d, yyyy", "d 'de' MMMM 'de' yyyy", "yyyy. MMMM d.").
std::vector<TQtPatternPart> WithoutYear(std::vector<TQtPatternPart> AParts)
{
    const auto LYear =
        std::find_if(AParts.begin(), AParts.end(), [](const TQtPatternPart& APart) { return APart.Letter == u'y'; });
    if (LYear == AParts.end())
        return AParts;
    auto LFrom = LYear;
    while (LFrom != AParts.begin() && std::prev(LFrom)->Letter.isNull())
        --LFrom;
    auto LTo = std::next(LYear);
    if (LFrom == AParts.begin() || std::prev(LFrom)->Letter.isNull())
        while (LTo != AParts.end() && LTo->Letter.isNull())
            ++LTo;
    AParts.erase(LFrom, LTo);
    return AParts;
}

// The short day and month in the locale's order: "Mar 9" where the month comes first, else "09 Mar".
QString DayMonthFormatFor(const QString& AShortDateFormat)
{
    const qsizetype LDay = AShortDateFormat.indexOf(u'd');
    const qsizetype LMonth = AShortDateFormat.indexOf(u'm');
    return LMonth >= 0 && LMonth < LDay ? QStringLiteral("mmm d") : QStringLiteral("dd mmm");
}

bool IsCLocaleName(const QString& AName)
{
    const QString LName = AName.section(u'.', 0, 0).section(u'@', 0, 0).trimmed();
    return LName == u"C" || LName == u"POSIX";
}

struct TLanguageData {
    TLanguage Language;
    const char16_t* Code;
    const char16_t* NativeName;
    QLocale::Language QtLanguage;
    QLocale::Territory QtTerritory;
    void (*Load)(TTallomirStrings&);
};

// In the order of TLanguage.
constexpr std::array<TLanguageData, 5> LanguageTable{{
    {TLanguage::English, u"en", u"English", QLocale::English, QLocale::UnitedStates, LoadEnglishTexts},
    {TLanguage::Italian, u"it", u"Italiano", QLocale::Italian, QLocale::Italy, LoadItalianTexts},
    {TLanguage::German, u"de", u"Deutsch", QLocale::German, QLocale::Germany, LoadGermanTexts},
    {TLanguage::French, u"fr", u"Fran\u00E7ais", QLocale::French, QLocale::France, LoadFrenchTexts},
    {TLanguage::Spanish, u"es", u"Espa\u00F1ol", QLocale::Spanish, QLocale::Spain, LoadSpanishTexts},
}};

const TLanguageData& DataOf(TLanguage ALanguage)
{
    return LanguageTable[static_cast<size_t>(ALanguage)];
}

// A UI language may carry a codeset or modifier ("it.UTF-8", "it@euro"); only the language part matters.
TLanguage LanguageFromUILanguage(const QString& ALanguage)
{
    QString LName = ALanguage.section(u':', 0, 0);
    for (const QChar LMark : {u'.', u'@'})
        LName = LName.section(LMark, 0, 0);
    return LanguageFromLocaleName(LName);
}

// QLocale falls back silently (to C or the default) when it lacks the data, so the language is checked.
bool TryBuildLocale(TLanguage ALanguage, QLocale& ALocale)
{
    const TLanguageData& LData = DataOf(ALanguage);
    ALocale = QLocale(LData.QtLanguage, LData.QtTerritory);
    return ALocale.language() == LData.QtLanguage;
}

// The locale the environment names, when Qt has data for it; QLocale reads "en_GB.UTF-8" and "de_DE@euro".
bool TryBuildNamedLocale(const QString& AName, QLocale& ALocale)
{
    if (AName.trimmed().isEmpty() || IsCLocaleName(AName))
        return false;
    ALocale = QLocale(AName.trimmed());
    return ALocale.language() != QLocale::C && ALocale.language() != QLocale::AnyLanguage;
}

TFormatSettings FormatSettingsOf(const QLocale& ALocale)
{
    TFormatSettings LSettings;
    const QString LQtDate = ALocale.dateFormat(QLocale::ShortFormat);
    const QString LQtTime = ALocale.timeFormat(QLocale::ShortFormat);
    LSettings.DateSeparator = FirstSeparator(LQtDate, u'/');
    LSettings.TimeSeparator = FirstSeparator(LQtTime, u':');
    LSettings.ShortDateFormat = ShortDateFormatFromQt(LQtDate, LSettings.DateSeparator);
    LSettings.ShortTimeFormat = PatternFromQt(SplitQtPattern(LQtTime));
    // "ap" asks for the lower-case markers, "AP" for the upper-case ones.
    const bool LLowerMarkers = LQtTime.contains(u'a') && !LQtTime.contains(QLatin1String("AP"));
    LSettings.TimeAMString = LLowerMarkers ? ALocale.amText().toLower() : ALocale.amText();
    LSettings.TimePMString = LLowerMarkers ? ALocale.pmText().toLower() : ALocale.pmText();
    const std::vector<TQtPatternPart> LLongDate = SplitQtPattern(ALocale.dateFormat(QLocale::LongFormat));
    LSettings.LongDateFormat = PatternFromQt(LLongDate);
    LSettings.DayCaptionFormat = PatternFromQt(WithoutYear(LLongDate));
    LSettings.DayMonthFormat = DayMonthFormatFor(LSettings.ShortDateFormat);
    // Qt numbers weekdays from Monday = 1 to Sunday = 7; ours start on Sunday.
    LSettings.FirstDayOfWeek = ALocale.firstDayOfWeek() % 7 + 1;
    for (int LMonth = 1; LMonth <= 12; ++LMonth) {
        LSettings.LongMonthNames[LMonth - 1] = ALocale.monthName(LMonth, QLocale::LongFormat);
        LSettings.ShortMonthNames[LMonth - 1] = ALocale.monthName(LMonth, QLocale::ShortFormat);
    }
    for (int LDay = 1; LDay <= 7; ++LDay) {
        const int LQtDay = LDay == 1 ? 7 : LDay - 1;
        LSettings.LongDayNames[LDay - 1] = ALocale.dayName(LQtDay, QLocale::LongFormat);
        LSettings.ShortDayNames[LDay - 1] = ALocale.dayName(LQtDay, QLocale::ShortFormat);
    }
    return LSettings;
}

// The locale whose formats the program uses, or nullopt for the invariant settings.
std::optional<QLocale> FormatsLocale(const QString& ALocaleName, TLanguage ALanguage)
{
    QLocale LLocale;
    if (TryBuildNamedLocale(ALocaleName, LLocale))
        return LLocale;
    if (IsCLocaleName(ALocaleName) && ALanguage == TLanguage::English)
        return std::nullopt;
    if (TryBuildLocale(ALanguage, LLocale))
        return LLocale;
    return std::nullopt;
}

}  // namespace

QString FormatDateTime(const QString& AFormat, TDateTime AValue, const TFormatSettings& ASettings)
{
    const TDateParts LParts = DecodeDateTime(AValue);
    const bool LTwelveHours = AFormat.contains(QLatin1String("ampm"));
    QString LOut;
    LOut.reserve(AFormat.size() + 16);
    qsizetype LIndex = 0;
    while (LIndex < AFormat.size()) {
        const QChar LChar = AFormat[LIndex];
        int LRun = 1;
        switch (LChar.unicode()) {
            case u'"':
            case u'\'': {
                // An unterminated quote runs to the end of the pattern.
                qsizetype LClose = AFormat.indexOf(LChar, LIndex + 1);
                if (LClose < 0)
                    LClose = AFormat.size();
                LOut += QStringView(AFormat).mid(LIndex + 1, LClose - LIndex - 1);
                LRun = static_cast<int>(qMin(LClose + 1, AFormat.size()) - LIndex);
                break;
            }
            case u'd':
                LRun = RunLength(AFormat, LIndex, LChar, 4);
                if (LRun <= 2)
                    AppendNumber(LOut, LParts.Day, LRun);
                else if (LRun == 3)
                    LOut += ASettings.ShortDayNames[LParts.DayOfWeek - 1];
                else
                    LOut += ASettings.LongDayNames[LParts.DayOfWeek - 1];
                break;
            case u'm':
                LRun = RunLength(AFormat, LIndex, LChar, 4);
                if (LRun <= 2)
                    AppendNumber(LOut, LParts.Month, LRun);
                else if (LRun == 3)
                    LOut += ASettings.ShortMonthNames[LParts.Month - 1];
                else
                    LOut += ASettings.LongMonthNames[LParts.Month - 1];
                break;
            case u'y':
                LRun = RunLength(AFormat, LIndex, LChar, 4);
                if (LRun <= 2)
                    AppendNumber(LOut, LParts.Year % 100, 2);
                else
                    AppendNumber(LOut, LParts.Year, 4);
                break;
            case u'h':
                LRun = RunLength(AFormat, LIndex, LChar, 2);
                AppendNumber(LOut, LTwelveHours ? (LParts.Hour + 11) % 12 + 1 : LParts.Hour, LRun);
                break;
            case u'a':
                if (QStringView(AFormat).mid(LIndex, 4) == QLatin1String("ampm")) {
                    LRun = 4;
                    LOut += LParts.Hour < 12 ? ASettings.TimeAMString : ASettings.TimePMString;
                } else
                    LOut += LChar;
                break;
            case u'n':
                LRun = RunLength(AFormat, LIndex, LChar, 2);
                AppendNumber(LOut, LParts.Minute, LRun);
                break;
            case u's':
                LRun = RunLength(AFormat, LIndex, LChar, 2);
                AppendNumber(LOut, LParts.Second, LRun);
                break;
            case u'z':
                LRun = RunLength(AFormat, LIndex, LChar, 3);
                AppendNumber(LOut, LParts.MilliSecond, LRun == 3 ? 3 : 1);
                break;
            case u'/':
                LOut += ASettings.DateSeparator;
                break;
            case u':':
                LOut += ASettings.TimeSeparator;
                break;
            default:
                LOut += LChar;
                break;
        }
        LIndex += LRun;
    }
    return LOut;
}

QString LocalizedFormatDateTime(const QString& AFormat, TDateTime AValue)
{
    return FormatDateTime(AFormat, AValue, AppFormatSettings);
}

QString LocalizedTimeText(TDateTime AValue)
{
    return FormatDateTime(AppFormatSettings.ShortTimeFormat, AValue, AppFormatSettings);
}

QString LocalizedDateTimeText(TDateTime AValue)
{
    return FormatDateTime(AppFormatSettings.ShortDateFormat + u' ' + AppFormatSettings.ShortTimeFormat, AValue,
                          AppFormatSettings);
}

QString LanguageCode(TLanguage ALanguage)
{
    return QString::fromUtf16(DataOf(ALanguage).Code);
}

std::optional<TLanguage> LanguageOfCode(const QString& ACode)
{
    for (const TLanguageData& LData : LanguageTable)
        if (ACode == QString::fromUtf16(LData.Code))
            return LData.Language;
    return std::nullopt;
}

QString LanguageNativeName(TLanguage ALanguage)
{
    return QString::fromUtf16(DataOf(ALanguage).NativeName);
}

TLanguage LanguageFromLocaleName(const QString& AName)
{
    const QString LName = AName.trimmed().toLower();
    for (const TLanguageData& LData : LanguageTable) {
        const QString LCode = QString::fromUtf16(LData.Code);
        if (LName == LCode || LName.startsWith(LCode + u'-') || LName.startsWith(LCode + u'_') ||
            LName.startsWith(LCode + u'.') || LName.startsWith(LCode + u'@'))
            return LData.Language;
    }
    return TLanguage::English;
}

TLanguage DetectLanguageFrom(const QString& AUserUILanguage, const QString& ASystemUILanguage)
{
    return LanguageFromUILanguage(AUserUILanguage.trimmed().isEmpty() ? ASystemUILanguage : AUserUILanguage);
}

TLanguage DetectLanguage()
{
    return DetectLanguageFrom(UserUILanguage(), SystemUILanguage());
}

void LoadLanguageTexts(TLanguage ALanguage, TTallomirStrings& ATexts)
{
    DataOf(ALanguage).Load(ATexts);
}

TTallomirStrings TextsOf(TLanguage ALanguage)
{
    // A text a language lacks shows in English rather than empty; the tests name every such gap.
    TTallomirStrings LTexts;
    LoadEnglishTexts(LTexts);
    if (ALanguage != TLanguage::English)
        LoadLanguageTexts(ALanguage, LTexts);
    return LTexts;
}

TFormatSettings CreateLocaleFormatSettings(TLanguage ALanguage)
{
    QLocale LLocale;
    if (!TryBuildLocale(ALanguage, LLocale))
        return {};
    return FormatSettingsOf(LLocale);
}

TFormatSettings CreateFormatSettings(const QString& ALocaleName, TLanguage ALanguage)
{
    const std::optional<QLocale> LLocale = FormatsLocale(ALocaleName, ALanguage);
    if (LLocale)
        return FormatSettingsOf(*LLocale);
    TFormatSettings LInvariant;
    LInvariant.DayMonthFormat = DayMonthFormatFor(LInvariant.ShortDateFormat);
    return LInvariant;
}

int FirstDayOfWeekFor(qint32 AStoredChoice)
{
    return AStoredChoice == 1 || AStoredChoice == 2 ? AStoredChoice : AppFormatSettings.FirstDayOfWeek;
}

void InitializeLocalization(std::optional<TLanguage> AChosen)
{
    const TLanguage LLanguage = AChosen.value_or(DetectLanguage());
    const QString LLocaleName = UserLocaleName();
    AppLanguage = LLanguage;
    AppTexts = TextsOf(LLanguage);
    AppFormatSettings = CreateFormatSettings(LLocaleName, LLanguage);
    // Widgets that format by themselves (the month calendar) read the default QLocale.
    QLocale::setDefault(FormatsLocale(LLocaleName, LLanguage).value_or(QLocale::c()));
}

}  // namespace tallomir

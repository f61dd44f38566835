#include "i18n/Localization.h"

#include "platform/Locale.h"

#include <QLocale>

namespace tallomir {

TTallomirStrings AppTexts;
TFormatSettings AppFormatSettings;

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

struct TLanguageData {
    TLanguage Language;
    const char16_t* Code;
    QLocale::Language QtLanguage;
    QLocale::Territory QtTerritory;
    void (*Load)(TTallomirStrings&);
};

// In the order of TLanguage.
constexpr std::array<TLanguageData, 5> LanguageTable{{
    {TLanguage::English, u"en", QLocale::English, QLocale::UnitedStates, LoadEnglishTexts},
    {TLanguage::Italian, u"it", QLocale::Italian, QLocale::Italy, LoadItalianTexts},
    {TLanguage::German, u"de", QLocale::German, QLocale::Germany, LoadGermanTexts},
    {TLanguage::French, u"fr", QLocale::French, QLocale::France, LoadFrenchTexts},
    {TLanguage::Spanish, u"es", QLocale::Spanish, QLocale::Spain, LoadSpanishTexts},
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

}  // namespace

QString FormatDateTime(const QString& AFormat, TDateTime AValue, const TFormatSettings& ASettings)
{
    const TDateParts LParts = DecodeDateTime(AValue);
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
                AppendNumber(LOut, LParts.Hour, LRun);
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

QString LanguageCode(TLanguage ALanguage)
{
    return QString::fromUtf16(DataOf(ALanguage).Code);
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

TLanguage DetectLanguageFrom(const QString& ALocaleName, const QString& AUserUILanguage,
                             const QString& ASystemUILanguage)
{
    // An English or unknown locale does not end the search: a translated display language wins over "en_US".
    for (const TLanguage LLanguage : {LanguageFromLocaleName(ALocaleName), LanguageFromUILanguage(AUserUILanguage),
                                      LanguageFromUILanguage(ASystemUILanguage)}) {
        if (LLanguage != TLanguage::English)
            return LLanguage;
    }
    return TLanguage::English;
}

TLanguage DetectLanguage()
{
    return DetectLanguageFrom(UserLocaleName(), UserUILanguage(), SystemUILanguage());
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
    TFormatSettings LSettings;
    const QString LQtDate = LLocale.dateFormat(QLocale::ShortFormat);
    LSettings.DateSeparator = FirstSeparator(LQtDate, u'/');
    LSettings.TimeSeparator = FirstSeparator(LLocale.timeFormat(QLocale::ShortFormat), u':');
    LSettings.ShortDateFormat = ShortDateFormatFromQt(LQtDate, LSettings.DateSeparator);
    for (int LMonth = 1; LMonth <= 12; ++LMonth) {
        LSettings.LongMonthNames[LMonth - 1] = LLocale.monthName(LMonth, QLocale::LongFormat);
        LSettings.ShortMonthNames[LMonth - 1] = LLocale.monthName(LMonth, QLocale::ShortFormat);
    }
    // Qt numbers weekdays from Monday = 1 to Sunday = 7; ours start on Sunday.
    for (int LDay = 1; LDay <= 7; ++LDay) {
        const int LQtDay = LDay == 1 ? 7 : LDay - 1;
        LSettings.LongDayNames[LDay - 1] = LLocale.dayName(LQtDay, QLocale::LongFormat);
        LSettings.ShortDayNames[LDay - 1] = LLocale.dayName(LQtDay, QLocale::ShortFormat);
    }
    return LSettings;
}

void InitializeLocalization()
{
    const TLanguage LLanguage = DetectLanguage();
    AppTexts = TextsOf(LLanguage);
    AppFormatSettings = CreateLocaleFormatSettings(LLanguage);
    // Widgets that format by themselves (the month calendar) read the default QLocale.
    QLocale LLocale;
    QLocale::setDefault(TryBuildLocale(LLanguage, LLocale) ? LLocale : QLocale::c());
}

}  // namespace tallomir

/*
 * Wraps the nlohmann JSON type for the program: compact text out through TJsonWriter,
 * depth-checked parsing in, and readers that fetch a member, snapshot it as a TJsonScalar and
 * coerce it to a string, boolean, integer, float or date, falling back to the caller's default
 * when that fails. It also parses ISO 8601 dates and date-times into TDateTime and writes them
 * back through fixed-width buffers. The date parsers raise ConversionError on malformed text, and
 * the JSON date readers catch it and return the default.
 */
#include "model/Json.h"

#include "model/Error.h"
#include "model/JsonWriter.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tallomir {

namespace {

// Recurses through the value, writing members in the order items() yields them; integers go out as
// exact decimal text so 64-bit values never pass through a double, while floats go through the
// writer's Number.
void AppendCompact(TJsonWriter& AOut, const TJson& AValue)
{
    switch (AValue.type()) {
        case TJson::value_t::object: {
            AOut.BeginObject();
            for (const auto& [LKey, LMember] : AValue.items()) {
                AOut.Key(LKey);
                AppendCompact(AOut, LMember);
            }
            AOut.EndObject();
            break;
        }
        case TJson::value_t::array: {
            AOut.BeginArray();
            for (const auto& LItem : AValue)
                AppendCompact(AOut, LItem);
            AOut.EndArray();
            break;
        }
        case TJson::value_t::string:
            AOut.String(AValue.get_ref<const std::string&>());
            break;
        case TJson::value_t::boolean:
            AOut.Bool(AValue.get<bool>());
            break;
        case TJson::value_t::number_integer:
            AOut.Raw(std::to_string(AValue.get<std::int64_t>()));
            break;
        case TJson::value_t::number_unsigned:
            AOut.Raw(std::to_string(AValue.get<std::uint64_t>()));
            break;
        case TJson::value_t::number_float:
            AOut.Number(AValue.get<double>());
            break;
        // Null and any other kind of value are written as the literal null.
        default:
            AOut.Raw("null");
            break;
    }
}

// Reads exactly ACount ASCII digits at APos and advances past them; too little text left or any
// other character raises ConversionError.
int ReadDigits(const QString& AText, qsizetype& APos, int ACount)
{
    if (APos + ACount > AText.size())
        throw ConversionError(QStringLiteral("Invalid ISO 8601 date and time: %1").arg(AText));
    int LValue = 0;
    for (int i = 0; i < ACount; ++i) {
        const QChar LChar = AText.at(APos + i);
        // isDigit also accepts digits of other scripts, whose codes lie above '9'; the second test
        // keeps only ASCII.
        if (!LChar.isDigit() || LChar.unicode() > '9')
            throw ConversionError(QStringLiteral("Invalid ISO 8601 date and time: %1").arg(AText));
        LValue = LValue * 10 + (LChar.unicode() - '0');
    }
    APos += ACount;
    return LValue;
}

// Consumes the expected character only when it is next; otherwise the position stays, so the
// caller can try another.
bool Accept(const QString& AText, qsizetype& APos, QChar AChar)
{
    if (APos < AText.size() && AText.at(APos) == AChar) {
        ++APos;
        return true;
    }
    return false;
}

// The deepest nesting of arrays and objects in the text, counted without parsing; brackets inside strings do
// not count. Invalid text gives some number; the parser refuses it anyway.
int JsonNestingDepth(std::string_view AText)
{
    int LDepth = 0;
    int LDeepest = 0;
    bool LInString = false;
    for (size_t i = 0; i < AText.size(); ++i) {
        const char LChar = AText[i];
        if (LInString) {
            // A backslash skips the escaped character, so an escaped quote does not end the
            // string.
            if (LChar == '\\')
                ++i;
            else if (LChar == '"')
                LInString = false;
        } else if (LChar == '"') {
            LInString = true;
        } else if (LChar == '[' || LChar == '{') {
            LDeepest = std::max(LDeepest, ++LDepth);
        } else if (LChar == ']' || LChar == '}') {
            // Stray closers can drive the count below zero; only the deepest level reached is
            // reported.
            --LDepth;
        }
    }
    return LDeepest;
}

}  // namespace

std::string JsonToCompactText(const TJson& AValue)
{
    TJsonWriter LOut;
    AppendCompact(LOut, AValue);
    return LOut.TakeText();
}

std::optional<TJson> ParseJsonText(std::string_view AText)
{
    // Checked before parsing so that deeply nested text is refused up front; with exceptions
    // switched off, malformed text comes back discarded and gives nothing.
    if (JsonNestingDepth(AText) > MaxJsonNesting)
        return std::nullopt;
    TJson LResult = TJson::parse(AText.begin(), AText.end(), nullptr, false);
    if (LResult.is_discarded())
        return std::nullopt;
    return LResult;
}

std::optional<QString> JsonValueText(const TJson& AValue)
{
    // Strings give their content without quotes; other scalars give their JSON text, so true reads
    // "true" and null reads "null".
    if (AValue.is_string())
        return JsonToQString(AValue.get_ref<const std::string&>());
    // The dump of a container recurses as deep as the container is nested.
    if (AValue.is_structured())
        return std::nullopt;
    // nlohmann keeps the float form ("15.0"), so a float never reads as an integer.
    return JsonToQString(AValue.dump());
}

QString JsonToQString(const std::string& AText)
{
    return QString::fromUtf8(AText.data(), static_cast<qsizetype>(AText.size()));
}

std::string QStringToJson(const QString& AText)
{
    return AText.toStdString();
}

// A null pointer or a non-object gives null, so lookups can chain through missing parents.
const TJson* JsonMember(const TJson* AObject, std::string_view AName)
{
    if (AObject == nullptr || !AObject->is_object())
        return nullptr;
    const auto LIt = AObject->find(std::string(AName));
    return LIt == AObject->end() ? nullptr : &*LIt;
}

// Takes one snapshot of a member: Text holds its readable form (none for arrays and objects), Kind
// its JSON type, and Number, Boolean or Structured the typed value; a null pointer returns the
// default-constructed result.
TJsonScalar TJsonScalar::Of(const TJson* AMember)
{
    TJsonScalar LResult;
    if (AMember == nullptr)
        return LResult;
    LResult.Text = JsonValueText(*AMember);
    if (AMember->is_null()) {
        LResult.Kind = TKind::Null;
    } else if (AMember->is_boolean()) {
        LResult.Kind = TKind::Boolean;
        LResult.Boolean = AMember->get<bool>();
    } else if (AMember->is_number()) {
        LResult.Kind = TKind::Number;
        // Integers are widened to double here; Text keeps the digits as they were written.
        LResult.Number = AMember->get<double>();
    } else if (AMember->is_string()) {
        LResult.Kind = TKind::String;
    } else {
        LResult.Kind = TKind::Structured;
        LResult.Structured = *AMember;
    }
    return LResult;
}

QString JsonStr(const TJsonScalar& AValue, const QString& ADefault)
{
    // Null counts as missing, so {"x": null} gives the default rather than the text "null";
    // numbers and booleans give their JSON text, and arrays or objects, having no text, the
    // default.
    if (AValue.Kind == TJsonScalar::TKind::Missing || AValue.Kind == TJsonScalar::TKind::Null)
        return ADefault;
    return AValue.Text.value_or(ADefault);
}

bool JsonBool(const TJsonScalar& AValue, bool ADefault)
{
    if (AValue.Kind == TJsonScalar::TKind::Boolean)
        return AValue.Boolean;
    if (!AValue.Text)
        return ADefault;
    // Non-boolean values go by their text: "TRUE" or "1" is true, and anything else, such as "yes"
    // or "2", is false rather than the default.
    return AValue.Text->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || *AValue.Text == QLatin1String("1");
}

qint32 JsonInt(const TJsonScalar& AValue, qint32 ADefault)
{
    if (AValue.Kind == TJsonScalar::TKind::Missing || AValue.Kind == TJsonScalar::TKind::Null)
        return ADefault;
    bool LOk = false;
    // Goes through the text, so 7 and "7" both give 7, while 7.5, 7.0, "7.5" and values beyond 32
    // bits fail toInt and give the default.
    const qint32 LValue = AValue.Text.value_or(QString()).toInt(&LOk);
    return LOk ? LValue : ADefault;
}

double JsonFloat(const TJsonScalar& AValue, double ADefault)
{
    if (AValue.Kind == TJsonScalar::TKind::Missing || AValue.Kind == TJsonScalar::TKind::Null)
        return ADefault;
    if (AValue.Kind == TJsonScalar::TKind::Number)
        return AValue.Number;
    const QString LText = AValue.Text.value_or(QString()).trimmed();
    // QLocale::c() takes "1,250" as 1250; a comma in a stored number is a fault, not a thousands separator.
    if (LText.contains(QLatin1Char(',')))
        return ADefault;
    bool LOk = false;
    const double LValue = QLocale::c().toDouble(LText, &LOk);
    // Non-finite results are refused and give the default.
    return LOk && std::isfinite(LValue) ? LValue : ADefault;
}

TDateTime JsonUtcDateTime(const TJsonScalar& AValue, TDateTime ADefault)
{
    const QString LText = JsonStr(AValue);
    if (LText.isEmpty())
        return ADefault;
    try {
        // A 'T' selects the full date-time parser; otherwise only the leading yyyy-mm-dd is read,
        // as a day at midnight.
        return LText.contains(QLatin1Char('T')) ? ParseIsoDateTimeUtc(LText) : ParseIsoDate(LText);
    } catch (const Error&) {
        return ADefault;
    }
}

TDateTime JsonLocalDateTime(const TJsonScalar& AValue, TDateTime ADefault)
{
    const TDateTime LValue = JsonUtcDateTime(AValue, ADefault);
    // A value read from text with a 'T' is a UTC instant and is shifted to local wall-clock time;
    // a bare date is a calendar day and stays as it is.
    if (LValue > 0 && JsonStr(AValue).contains(QLatin1Char('T')))
        return UtcToLocal(LValue);
    return LValue;
}

// The member-name overloads look the member up, snapshot it and apply the scalar readers above; a
// null or non-object AObject gives each its default.
QString JsonStr(const TJson* AObject, const char* AName, const QString& ADefault)
{
    return JsonStr(TJsonScalar::Of(JsonMember(AObject, AName)), ADefault);
}

bool JsonBool(const TJson* AObject, const char* AName, bool ADefault)
{
    return JsonBool(TJsonScalar::Of(JsonMember(AObject, AName)), ADefault);
}

qint32 JsonInt(const TJson* AObject, const char* AName, qint32 ADefault)
{
    return JsonInt(TJsonScalar::Of(JsonMember(AObject, AName)), ADefault);
}

double JsonFloat(const TJson* AObject, const char* AName, double ADefault)
{
    return JsonFloat(TJsonScalar::Of(JsonMember(AObject, AName)), ADefault);
}

TDateTime JsonUtcDateTime(const TJson* AObject, const char* AName, TDateTime ADefault)
{
    return JsonUtcDateTime(TJsonScalar::Of(JsonMember(AObject, AName)), ADefault);
}

TDateTime JsonLocalDateTime(const TJson* AObject, const char* AName, TDateTime ADefault)
{
    return JsonLocalDateTime(TJsonScalar::Of(JsonMember(AObject, AName)), ADefault);
}

const TJson* JsonObjectMember(const TJson* AObject, const char* AName)
{
    // Null unless the member exists and is an object; JsonArrayMember below does the same for
    // arrays.
    const TJson* LMember = JsonMember(AObject, AName);
    return LMember != nullptr && LMember->is_object() ? LMember : nullptr;
}

const TJson* JsonArrayMember(const TJson* AObject, const char* AName)
{
    const TJson* LMember = JsonMember(AObject, AName);
    return LMember != nullptr && LMember->is_array() ? LMember : nullptr;
}

// Reads year, month and day by position from the first ten characters, ignoring the separators and
// anything after, so "2024-03-10T08:00" gives 2024-03-10; a field that is not a number gives 0,
// and an impossible date such as month 13 raises ConversionError through EncodeDate.
TDate ParseIsoDate(const QString& AText)
{
    if (AText.size() < 10)
        return 0;
    const auto LPart = [&](qsizetype AFrom, qsizetype ALength) {
        bool LOk = false;
        const int LValue = AText.mid(AFrom, ALength).toInt(&LOk);
        return LOk ? LValue : 0;
    };
    const int LYear = LPart(0, 4);
    const int LMonth = LPart(5, 2);
    const int LDay = LPart(8, 2);
    if (LYear == 0 || LMonth == 0 || LDay == 0)
        return 0;
    return EncodeDate(LYear, LMonth, LDay);
}

TDateTime ParseIsoDateTimeUtc(const QString& AText)
{
    // Extended (2024-03-10T08:00:00.5+01:00) and basic (20240310T080000Z) forms.
    const QString LText = AText.trimmed();
    qsizetype LPos = 0;
    const int LYear = ReadDigits(LText, LPos, 4);
    // A dash after the year selects the extended form, which then needs the second dash; without
    // it the basic yyyymmdd follows.
    const bool LExtended = Accept(LText, LPos, QLatin1Char('-'));
    const int LMonth = ReadDigits(LText, LPos, 2);
    if (LExtended && !Accept(LText, LPos, QLatin1Char('-')))
        throw ConversionError(QStringLiteral("Invalid ISO 8601 date and time: %1").arg(AText));
    const int LDay = ReadDigits(LText, LPos, 2);
    if (!Accept(LText, LPos, QLatin1Char('T')) && !Accept(LText, LPos, QLatin1Char('t')))
        throw ConversionError(QStringLiteral("Invalid ISO 8601 date and time: %1").arg(AText));
    const int LHour = ReadDigits(LText, LPos, 2);
    const bool LTimeExtended = Accept(LText, LPos, QLatin1Char(':'));
    const int LMinute = ReadDigits(LText, LPos, 2);
    int LSecond = 0;
    int LMilli = 0;
    // In the basic form seconds are present when a digit follows the minutes, as in 080000; in the
    // extended form only a second colon announces them.
    const bool LHasSeconds =
        LTimeExtended ? Accept(LText, LPos, QLatin1Char(':')) : (LPos < LText.size() && LText.at(LPos).isDigit());
    if (LHasSeconds) {
        LSecond = ReadDigits(LText, LPos, 2);
        if (Accept(LText, LPos, QLatin1Char('.')) || Accept(LText, LPos, QLatin1Char(','))) {
            // Fraction digits are weighted 100, 10, 1, then 0, so ".5" gives 500 ms and ".123456"
            // gives 123; digits past the third are read but add nothing.
            int LScale = 100;
            bool LAnyDigit = false;
            while (LPos < LText.size() && LText.at(LPos).isDigit() && LText.at(LPos).unicode() <= '9') {
                LMilli += (LText.at(LPos).unicode() - '0') * LScale;
                LScale /= 10;
                LAnyDigit = true;
                ++LPos;
            }
            if (!LAnyDigit)
                throw ConversionError(QStringLiteral("Invalid ISO 8601 date and time: %1").arg(AText));
        }
    }
    int LOffsetMinutes = 0;
    if (Accept(LText, LPos, QLatin1Char('Z')) || Accept(LText, LPos, QLatin1Char('z'))) {
        LOffsetMinutes = 0;
    } else if (LPos < LText.size() && (LText.at(LPos) == QLatin1Char('+') || LText.at(LPos) == QLatin1Char('-'))) {
        const int LSign = LText.at(LPos) == QLatin1Char('-') ? -1 : 1;
        ++LPos;
        const int LOffsetHours = ReadDigits(LText, LPos, 2);
        int LOffsetMins = 0;
        // Minutes follow an optional colon and are read whenever any text remains, so "+0530" and
        // "+05:30" give 330 minutes and "+05" alone gives 300.
        if (Accept(LText, LPos, QLatin1Char(':')) || (LPos < LText.size()))
            LOffsetMins = ReadDigits(LText, LPos, 2);
        if (LOffsetHours > 23 || LOffsetMins > 59)
            throw ConversionError(QStringLiteral("Invalid ISO 8601 date and time: %1").arg(AText));
        LOffsetMinutes = LSign * (LOffsetHours * 60 + LOffsetMins);
    }
    // Nothing may follow the offset.
    if (LPos != LText.size())
        throw ConversionError(QStringLiteral("Invalid ISO 8601 date and time: %1").arg(AText));
    const TDateTime LWall = EncodeDateTime(LYear, LMonth, LDay, LHour, LMinute, LSecond, LMilli);
    // Subtracting the offset from the wall time gives UTC: 08:00+01:00 becomes 07:00; out-of-range
    // fields such as hour 24 make EncodeDateTime raise ConversionError.
    return FromUnixMSecs(ToUnixMSecs(LWall) - static_cast<qint64>(LOffsetMinutes) * 60000);
}

namespace {
// Writes AValue right-aligned in exactly AWidth zero-padded digits, from the last digit back; the
// value must be non-negative and fit the width.
char* WriteDigits(char* AOut, int AValue, int AWidth)
{
    for (int i = AWidth - 1; i >= 0; --i) {
        AOut[i] = static_cast<char>('0' + AValue % 10);
        AValue /= 10;
    }
    return AOut + AWidth;
}

// yyyy-mm-dd into AOut; returns the end.
char* WriteIsoDate(char* AOut, const TDateParts& AParts)
{
    AOut = WriteDigits(AOut, AParts.Year, 4);
    *AOut++ = '-';
    AOut = WriteDigits(AOut, AParts.Month, 2);
    *AOut++ = '-';
    return WriteDigits(AOut, AParts.Day, 2);
}
}  // namespace

// The buffer holds exactly yyyy-mm-ddThh:mm:ssZ, twenty characters; milliseconds are dropped, so
// 08:00:00.999 writes as 08:00:00Z.
QString UtcToIsoText(TDateTime AUtc)
{
    // Runs twice per event whenever the cache is written: no format parsing here.
    const TDateParts LParts = DecodeDateTime(AUtc);
    char LBuffer[20];
    char* LOut = WriteIsoDate(LBuffer, LParts);
    *LOut++ = 'T';
    LOut = WriteDigits(LOut, LParts.Hour, 2);
    *LOut++ = ':';
    LOut = WriteDigits(LOut, LParts.Minute, 2);
    *LOut++ = ':';
    LOut = WriteDigits(LOut, LParts.Second, 2);
    *LOut++ = 'Z';
    return QString::fromLatin1(LBuffer, LOut - LBuffer);
}

QString DateToIsoText(TDateTime AValue)
{
    char LBuffer[10];
    // Cuts the value to its day first, then writes only the ten-character yyyy-mm-dd.
    const char* LEnd = WriteIsoDate(LBuffer, DecodeDateTime(DateOf(AValue)));
    return QString::fromLatin1(LBuffer, LEnd - LBuffer);
}

}  // namespace tallomir

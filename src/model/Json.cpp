#include "model/Json.h"

#include "model/Error.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tallomir {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

void AppendUnicodeEscape(std::string& AOut, unsigned AUnit)
{
    AOut += "\\u";
    AOut += HexDigits[(AUnit >> 12) & 0xF];
    AOut += HexDigits[(AUnit >> 8) & 0xF];
    AOut += HexDigits[(AUnit >> 4) & 0xF];
    AOut += HexDigits[AUnit & 0xF];
}

// Decodes one UTF-8 sequence at AText[AIndex]; invalid bytes come out as U+FFFD one at a time. A sequence
// that is well formed in shape but names no character (a surrogate, a code point above U+10FFFF, an overlong
// form) is one U+FFFD: its escapes would not read back.
char32_t NextCodePoint(const std::string& AText, size_t& AIndex)
{
    const auto LByte = [&](size_t AAt) { return static_cast<unsigned char>(AText[AAt]); };
    const unsigned char LLead = LByte(AIndex);
    int LLength = 0;
    char32_t LCode = 0;
    char32_t LSmallest = 0;
    if (LLead < 0x80) {
        ++AIndex;
        return LLead;
    }
    if ((LLead & 0xE0) == 0xC0) {
        LLength = 2;
        LCode = LLead & 0x1F;
        LSmallest = 0x80;
    } else if ((LLead & 0xF0) == 0xE0) {
        LLength = 3;
        LCode = LLead & 0x0F;
        LSmallest = 0x800;
    } else if ((LLead & 0xF8) == 0xF0) {
        LLength = 4;
        LCode = LLead & 0x07;
        LSmallest = 0x10000;
    } else {
        ++AIndex;
        return 0xFFFD;
    }
    if (AIndex + LLength > AText.size()) {
        ++AIndex;
        return 0xFFFD;
    }
    for (int i = 1; i < LLength; ++i) {
        if ((LByte(AIndex + i) & 0xC0) != 0x80) {
            ++AIndex;
            return 0xFFFD;
        }
        LCode = (LCode << 6) | (LByte(AIndex + i) & 0x3F);
    }
    AIndex += LLength;
    if (LCode < LSmallest || LCode > 0x10FFFF || (LCode >= 0xD800 && LCode <= 0xDFFF))
        return 0xFFFD;
    return LCode;
}

void AppendEscapedString(std::string& AOut, const std::string& AText)
{
    AOut += '"';
    size_t LIndex = 0;
    while (LIndex < AText.size()) {
        // Copy runs of plain ASCII at once; most of a cache's text is such runs.
        size_t LRunEnd = LIndex;
        while (LRunEnd < AText.size()) {
            const auto LByte = static_cast<unsigned char>(AText[LRunEnd]);
            if (LByte < 0x20 || LByte >= 0x80 || LByte == '"' || LByte == '\\' || LByte == '/')
                break;
            ++LRunEnd;
        }
        AOut.append(AText, LIndex, LRunEnd - LIndex);
        LIndex = LRunEnd;
        if (LIndex >= AText.size())
            break;
        const char32_t LCode = NextCodePoint(AText, LIndex);
        switch (LCode) {
            case U'"':
                AOut += "\\\"";
                break;
            case U'\\':
                AOut += "\\\\";
                break;
            case U'/':
                AOut += "\\/";
                break;
            case U'\b':
                AOut += "\\b";
                break;
            case U'\t':
                AOut += "\\t";
                break;
            case U'\n':
                AOut += "\\n";
                break;
            case U'\f':
                AOut += "\\f";
                break;
            case U'\r':
                AOut += "\\r";
                break;
            default:
                if (LCode < 0x20 || (LCode >= 0x80 && LCode <= 0xFFFF)) {
                    AppendUnicodeEscape(AOut, LCode);
                } else if (LCode > 0xFFFF) {
                    const char32_t LRest = LCode - 0x10000;
                    AppendUnicodeEscape(AOut, 0xD800 + (LRest >> 10));
                    AppendUnicodeEscape(AOut, 0xDC00 + (LRest & 0x3FF));
                } else {
                    AOut += static_cast<char>(LCode);
                }
        }
    }
    AOut += '"';
}

void AppendNumber(std::string& AOut, double AValue)
{
    if (!std::isfinite(AValue)) {
        AOut += "null";
        return;
    }
    // Whole numbers are written without a fraction, as integers would be.
    if (AValue == std::trunc(AValue) && std::fabs(AValue) < 1e15) {
        AOut += std::to_string(static_cast<long long>(AValue));
        return;
    }
    char LBuffer[32];
    const auto LResult = std::to_chars(LBuffer, LBuffer + sizeof LBuffer, AValue);
    AOut.append(LBuffer, LResult.ptr);
}

void AppendCompact(std::string& AOut, const TJson& AValue)
{
    switch (AValue.type()) {
        case TJson::value_t::object: {
            AOut += '{';
            bool LFirst = true;
            for (const auto& [LKey, LMember] : AValue.items()) {
                if (!LFirst)
                    AOut += ',';
                LFirst = false;
                AppendEscapedString(AOut, LKey);
                AOut += ':';
                AppendCompact(AOut, LMember);
            }
            AOut += '}';
            break;
        }
        case TJson::value_t::array: {
            AOut += '[';
            bool LFirst = true;
            for (const auto& LItem : AValue) {
                if (!LFirst)
                    AOut += ',';
                LFirst = false;
                AppendCompact(AOut, LItem);
            }
            AOut += ']';
            break;
        }
        case TJson::value_t::string:
            AppendEscapedString(AOut, AValue.get_ref<const std::string&>());
            break;
        case TJson::value_t::boolean:
            AOut += AValue.get<bool>() ? "true" : "false";
            break;
        case TJson::value_t::number_integer:
            AOut += std::to_string(AValue.get<std::int64_t>());
            break;
        case TJson::value_t::number_unsigned:
            AOut += std::to_string(AValue.get<std::uint64_t>());
            break;
        case TJson::value_t::number_float:
            AppendNumber(AOut, AValue.get<double>());
            break;
        default:
            AOut += "null";
            break;
    }
}

const TJson* Member(const TJson* AObject, const char* AName)
{
    if (AObject == nullptr || !AObject->is_object())
        return nullptr;
    const auto LIt = AObject->find(AName);
    return LIt == AObject->end() ? nullptr : &*LIt;
}

int ReadDigits(const QString& AText, qsizetype& APos, int ACount)
{
    if (APos + ACount > AText.size())
        throw ConversionError(QStringLiteral("Invalid ISO 8601 date and time: %1").arg(AText));
    int LValue = 0;
    for (int i = 0; i < ACount; ++i) {
        const QChar LChar = AText.at(APos + i);
        if (!LChar.isDigit() || LChar.unicode() > '9')
            throw ConversionError(QStringLiteral("Invalid ISO 8601 date and time: %1").arg(AText));
        LValue = LValue * 10 + (LChar.unicode() - '0');
    }
    APos += ACount;
    return LValue;
}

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
            if (LChar == '\\')
                ++i;
            else if (LChar == '"')
                LInString = false;
        } else if (LChar == '"') {
            LInString = true;
        } else if (LChar == '[' || LChar == '{') {
            LDeepest = std::max(LDeepest, ++LDepth);
        } else if (LChar == ']' || LChar == '}') {
            --LDepth;
        }
    }
    return LDeepest;
}

}  // namespace

std::string JsonToCompactText(const TJson& AValue)
{
    std::string LOut;
    AppendCompact(LOut, AValue);
    return LOut;
}

std::optional<TJson> ParseJsonText(std::string_view AText)
{
    if (JsonNestingDepth(AText) > MaxJsonNesting)
        return std::nullopt;
    TJson LResult = TJson::parse(AText.begin(), AText.end(), nullptr, false);
    if (LResult.is_discarded())
        return std::nullopt;
    return LResult;
}

std::optional<QString> JsonValueText(const TJson& AValue)
{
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

QString JsonStr(const TJson* AObject, const char* AName, const QString& ADefault)
{
    const TJson* LMember = Member(AObject, AName);
    if (LMember == nullptr || LMember->is_null())
        return ADefault;
    return JsonValueText(*LMember).value_or(ADefault);
}

bool JsonBool(const TJson* AObject, const char* AName, bool ADefault)
{
    const TJson* LMember = Member(AObject, AName);
    if (LMember == nullptr)
        return ADefault;
    if (LMember->is_boolean())
        return LMember->get<bool>();
    const std::optional<QString> LText = JsonValueText(*LMember);
    if (!LText)
        return ADefault;
    return LText->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || *LText == QLatin1String("1");
}

qint32 JsonInt(const TJson* AObject, const char* AName, qint32 ADefault)
{
    const TJson* LMember = Member(AObject, AName);
    if (LMember == nullptr || LMember->is_null())
        return ADefault;
    bool LOk = false;
    const qint32 LValue = JsonValueText(*LMember).value_or(QString()).toInt(&LOk);
    return LOk ? LValue : ADefault;
}

double JsonFloat(const TJson* AObject, const char* AName, double ADefault)
{
    const TJson* LMember = Member(AObject, AName);
    if (LMember == nullptr || LMember->is_null())
        return ADefault;
    if (LMember->is_number())
        return LMember->get<double>();
    const QString LText = JsonValueText(*LMember).value_or(QString()).trimmed();
    // QLocale::c() takes "1,250" as 1250; a comma in a stored number is a fault, not a thousands separator.
    if (LText.contains(QLatin1Char(',')))
        return ADefault;
    bool LOk = false;
    const double LValue = QLocale::c().toDouble(LText, &LOk);
    return LOk && std::isfinite(LValue) ? LValue : ADefault;
}

TDateTime JsonUtcDateTime(const TJson* AObject, const char* AName, TDateTime ADefault)
{
    const QString LText = JsonStr(AObject, AName);
    if (LText.isEmpty())
        return ADefault;
    try {
        return LText.contains(QLatin1Char('T')) ? ParseIsoDateTimeUtc(LText) : ParseIsoDate(LText);
    } catch (const Error&) {
        return ADefault;
    }
}

TDateTime JsonLocalDateTime(const TJson* AObject, const char* AName, TDateTime ADefault)
{
    const TDateTime LValue = JsonUtcDateTime(AObject, AName, ADefault);
    if (LValue > 0 && JsonStr(AObject, AName).contains(QLatin1Char('T')))
        return UtcToLocal(LValue);
    return LValue;
}

const TJson* JsonObjectMember(const TJson* AObject, const char* AName)
{
    const TJson* LMember = Member(AObject, AName);
    return LMember != nullptr && LMember->is_object() ? LMember : nullptr;
}

const TJson* JsonArrayMember(const TJson* AObject, const char* AName)
{
    const TJson* LMember = Member(AObject, AName);
    return LMember != nullptr && LMember->is_array() ? LMember : nullptr;
}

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
    const bool LHasSeconds =
        LTimeExtended ? Accept(LText, LPos, QLatin1Char(':')) : (LPos < LText.size() && LText.at(LPos).isDigit());
    if (LHasSeconds) {
        LSecond = ReadDigits(LText, LPos, 2);
        if (Accept(LText, LPos, QLatin1Char('.')) || Accept(LText, LPos, QLatin1Char(','))) {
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
        if (Accept(LText, LPos, QLatin1Char(':')) || (LPos < LText.size()))
            LOffsetMins = ReadDigits(LText, LPos, 2);
        if (LOffsetHours > 23 || LOffsetMins > 59)
            throw ConversionError(QStringLiteral("Invalid ISO 8601 date and time: %1").arg(AText));
        LOffsetMinutes = LSign * (LOffsetHours * 60 + LOffsetMins);
    }
    if (LPos != LText.size())
        throw ConversionError(QStringLiteral("Invalid ISO 8601 date and time: %1").arg(AText));
    const TDateTime LWall = EncodeDateTime(LYear, LMonth, LDay, LHour, LMinute, LSecond, LMilli);
    return FromUnixMSecs(ToUnixMSecs(LWall) - static_cast<qint64>(LOffsetMinutes) * 60000);
}

namespace {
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
    const char* LEnd = WriteIsoDate(LBuffer, DecodeDateTime(DateOf(AValue)));
    return QString::fromLatin1(LBuffer, LEnd - LBuffer);
}

}  // namespace tallomir

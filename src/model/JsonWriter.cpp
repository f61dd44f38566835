#include "model/JsonWriter.h"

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
char32_t NextCodePoint(std::string_view AText, size_t& AIndex)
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

void AppendEscapedCodePoint(std::string& AOut, char32_t ACode)
{
    switch (ACode) {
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
            if (ACode < 0x20 || (ACode >= 0x80 && ACode <= 0xFFFF)) {
                AppendUnicodeEscape(AOut, ACode);
            } else if (ACode > 0xFFFF) {
                const char32_t LRest = ACode - 0x10000;
                AppendUnicodeEscape(AOut, 0xD800 + (LRest >> 10));
                AppendUnicodeEscape(AOut, 0xDC00 + (LRest & 0x3FF));
            } else {
                AOut += static_cast<char>(ACode);
            }
    }
}

void AppendEscapedString(std::string& AOut, std::string_view AText)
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
        AOut.append(AText.substr(LIndex, LRunEnd - LIndex));
        LIndex = LRunEnd;
        if (LIndex >= AText.size())
            break;
        AppendEscapedCodePoint(AOut, NextCodePoint(AText, LIndex));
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

// The same text as AppendEscapedString of the UTF-8 form, without making the UTF-8 form: a unit below U+0080
// is itself or its escape, every other unit its own escape (a valid pair gives the pair's two escapes). A lone
// surrogate is written as "?", as QString::toUtf8 writes it.
void AppendEscapedUtf16(std::string& AOut, const QString& AText)
{
    AOut += '"';
    const QChar* LUnits = AText.constData();
    const qsizetype LSize = AText.size();
    for (qsizetype LIndex = 0; LIndex < LSize; ++LIndex) {
        const char16_t LUnit = LUnits[LIndex].unicode();
        if (LUnit >= 0x20 && LUnit < 0x80 && LUnit != u'"' && LUnit != u'\\' && LUnit != u'/') {
            AOut += static_cast<char>(LUnit);
        } else if (QChar::isHighSurrogate(LUnit) && LIndex + 1 < LSize && LUnits[LIndex + 1].isLowSurrogate()) {
            AppendUnicodeEscape(AOut, LUnit);
            AppendUnicodeEscape(AOut, LUnits[++LIndex].unicode());
        } else if (QChar::isSurrogate(LUnit)) {
            AOut += '?';
        } else {
            AppendEscapedCodePoint(AOut, LUnit);
        }
    }
    AOut += '"';
}

}  // namespace

void TJsonWriter::Separate()
{
    if (FNeedComma)
        FText += ',';
    FNeedComma = true;
}

void TJsonWriter::Open(char ABracket)
{
    Separate();
    FText += ABracket;
    FNeedComma = false;
}

void TJsonWriter::Close(char ABracket)
{
    FText += ABracket;
    FNeedComma = true;
}

void TJsonWriter::Key(std::string_view AName)
{
    Separate();
    AppendEscapedString(FText, AName);
    FText += ':';
    FNeedComma = false;
}

void TJsonWriter::String(std::string_view AText)
{
    Separate();
    AppendEscapedString(FText, AText);
}

void TJsonWriter::String(const QString& AText)
{
    Separate();
    AppendEscapedUtf16(FText, AText);
}

void TJsonWriter::Bool(bool AValue)
{
    Separate();
    FText += AValue ? "true" : "false";
}

void TJsonWriter::Number(double AValue)
{
    Separate();
    AppendNumber(FText, AValue);
}

void TJsonWriter::Raw(std::string_view AJson)
{
    Separate();
    FText += AJson;
}

}  // namespace tallomir

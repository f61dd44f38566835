#pragma once

#include "model/DateTime.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tallomir {

// Keeps member order: stored files list members in the order the records add them.
using TJson = nlohmann::ordered_json;

// The compact text of stored files: no blanks, and pure ASCII ("/" and every UTF-16 unit from U+0080 escaped).
std::string JsonToCompactText(const TJson& AValue);
// Deeper nesting of arrays and objects than any document of ours or of Google's; a deeper text is refused, as
// the readers and the writer walk a document recursively.
inline constexpr int MaxJsonNesting = 64;

// Never raises; nullopt for text that is not JSON or nests deeper than MaxJsonNesting.
std::optional<TJson> ParseJsonText(std::string_view AText);

// A value as text: a string's own text, the JSON text of a number, boolean or null; nullopt for an array or
// an object, which never stand for a text.
std::optional<QString> JsonValueText(const TJson& AValue);

QString JsonToQString(const std::string& AText);

// One member as the member readers see it, whichever parser read the text; the readers' rules live once, in the
// overloads below that take it.
struct TJsonScalar {
    enum class TKind { Missing, Null, Boolean, Number, String, Structured };
    TKind Kind = TKind::Missing;
    bool Boolean = false;
    double Number = 0;
    // JsonValueText of the member: nullopt when missing or structured.
    std::optional<QString> Text;
    // The member itself when it is an array or an object.
    std::optional<TJson> Structured;

    static TJsonScalar Of(const TJson* AMember);
};
std::string QStringToJson(const QString& AText);

// Member readers. A null AObject, a non-object, a missing member or an array or object member gives the default;
// none of them raises.
QString JsonStr(const TJson* AObject, const char* AName, const QString& ADefault = {});
bool JsonBool(const TJson* AObject, const char* AName, bool ADefault);
qint32 JsonInt(const TJson* AObject, const char* AName, qint32 ADefault);
double JsonFloat(const TJson* AObject, const char* AName, double ADefault);
// A text with "T" is an ISO 8601 instant (no zone designator means UTC); otherwise a date-only text.
TDateTime JsonUtcDateTime(const TJson* AObject, const char* AName, TDateTime ADefault);
// As JsonUtcDateTime, then an instant (text with "T") is turned into local time; date-only texts stay as they are.
TDateTime JsonLocalDateTime(const TJson* AObject, const char* AName, TDateTime ADefault);

QString JsonStr(const TJsonScalar& AValue, const QString& ADefault = {});
bool JsonBool(const TJsonScalar& AValue, bool ADefault);
qint32 JsonInt(const TJsonScalar& AValue, qint32 ADefault);
double JsonFloat(const TJsonScalar& AValue, double ADefault);
TDateTime JsonUtcDateTime(const TJsonScalar& AValue, TDateTime ADefault);
TDateTime JsonLocalDateTime(const TJsonScalar& AValue, TDateTime ADefault);

// The member named AName, or nullptr when AObject is null, no object, or has no such member.
const TJson* JsonMember(const TJson* AObject, std::string_view AName);
// The member as an object or array, or nullptr.
const TJson* JsonObjectMember(const TJson* AObject, const char* AName);
const TJson* JsonArrayMember(const TJson* AObject, const char* AName);

// yyyy-mm-dd: characters 1-4, 6-7 and 9-10; 0 for a short text or a part that is 0 or no number.
// Raises ConversionError for numbers that form no real date.
TDate ParseIsoDate(const QString& AText);
// ISO 8601 combined date and time to the UTC instant; raises ConversionError when it cannot be read.
TDateTime ParseIsoDateTimeUtc(const QString& AText);
// yyyy-mm-ddThh:nn:ssZ of a value that already is UTC; converts nothing.
QString UtcToIsoText(TDateTime AUtc);
// yyyy-mm-dd of the value's day.
QString DateToIsoText(TDateTime AValue);

}  // namespace tallomir

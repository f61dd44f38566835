/*
 * Unit tests for the JSON layer: the compact writer's byte-exact escaping and member order, the
 * parser's refusal of malformed or too deeply nested text, the typed readers that fall back to a
 * default, and the ISO date readers and writers. Most reader tests parse a fixture through the
 * Parse helper, then query the resulting TJson with JsonStr, JsonInt, JsonFloat, JsonBool or the
 * date readers. Writer tests compare whole output strings, and several feed the output back to
 * ParseJsonText to prove that what is written can be read again.
 */
#include "model/Error.h"
#include "model/Json.h"

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// Parses fixture text and records a failure that shows the text when parsing fails. It then
// returns an empty TJson instead of calling value() on nothing, so the test goes on and reports
// its own expectations.
TJson Parse(const char* AText)
{
    auto LParsed = ParseJsonText(AText);
    EXPECT_TRUE(LParsed.has_value()) << AText;
    return LParsed.value_or(TJson());
}

TEST(JsonWriter, EscapesAreByteExact)
{
    struct TCase {
        std::string Input;
        std::string Expected;
    };
    // The NUL case is built with an explicit length of 5, so the byte at index 3 stays in the
    // string; a plain literal would end the string there.
    const TCase LCases[] = {
        {"plain", R"("plain")"},
        {"a\"b\\c/d", R"("a\"b\\c\/d")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001F")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x7f", "\"\x7f\""},
        {"\xc3\xa9", R"("\u00E9")"},                // é
        {"\xe2\x80\xa2", R"("\u2022")"},            // bullet
        {"\xef\xbb\xbf", R"("\uFEFF")"},            // BOM inside a string
        {"\xf0\x9f\x98\x80", R"("\uD83D\uDE00")"},  // outside the basic plane: two escapes
        {"https://x.org/a b", R"("https:\/\/x.org\/a b")"},
    };
    // The raw input is streamed on failure, so the failing case can be found.
    for (const auto& LCase : LCases)
        EXPECT_EQ(JsonToCompactText(TJson(LCase.Input)), LCase.Expected) << LCase.Input;
}

TEST(JsonWriter, CompactDocumentKeepsMemberOrder)
{
    TJson LObject = TJson::object();
    LObject["zeta"] = 1;
    LObject["alpha"] = TJson::array({true, false, nullptr, -5, 12.5, 14.0});
    LObject["k\xc3\xa9y"] = TJson::object();
    LObject["s"] = "v";
    EXPECT_EQ(JsonToCompactText(LObject), R"({"zeta":1,"alpha":[true,false,null,-5,12.5,14],"k\u00E9y":{},"s":"v"})");
}

TEST(JsonWriter, OutputIsAsciiAndReadsBack)
{
    const std::string LText = "Caf\xc3\xa9 \xe2\x80\xa2 \xf0\x9f\x98\x80 \"/\\\n";
    // The text mixes quote, slash, backslash, newline and characters inside and outside the basic
    // plane. Every written byte must then be below 0x80, and reading it back must give exactly the
    // original bytes, with the surrogate pair joined again.
    const std::string LWritten = JsonToCompactText(TJson::array({LText}));
    for (const char LChar : LWritten)
        EXPECT_LT(static_cast<unsigned char>(LChar), 0x80);
    const auto LBack = ParseJsonText(LWritten);
    ASSERT_TRUE(LBack.has_value());
    EXPECT_EQ((*LBack)[0].get<std::string>(), LText);
}

// Malformed UTF-8 of every kind: what the writer makes of it must read back, so each becomes U+FFFD.
TEST(JsonWriter, CharactersThatCannotBeWrittenBecomeReplacementCharacters)
{
    struct TCase {
        std::string Input;
        std::string Expected;
        const char* Why;
    };
    const TCase LCases[] = {
        {"a\xed\xa0\x80z", R"("a\uFFFDz")", "high surrogate"},
        {"\xed\xbf\xbf", R"("\uFFFD")", "low surrogate"},
        {"\xed\xa0\xbd\xed\xb8\x80", R"("\uFFFD\uFFFD")", "surrogate pair in CESU form"},
        {"\xf4\x90\x80\x80", R"("\uFFFD")", "above U+10FFFF"},
        {"\xf7\xbf\xbf\xbf", R"("\uFFFD")", "far above U+10FFFF"},
        {"\xc0\xaf", R"("\uFFFD")", "overlong slash"},
        {"\xe0\x80\xa2", R"("\uFFFD")", "overlong three bytes"},
        {"\xf0\x80\x80\xa2", R"("\uFFFD")", "overlong four bytes"},
        {"\xf4\x8f\xbf\xbf", R"("\uDBFF\uDFFF")", "U+10FFFF itself is fine"},
    };
    for (const auto& LCase : LCases) {
        const std::string LWritten = JsonToCompactText(TJson(LCase.Input));
        EXPECT_EQ(LWritten, LCase.Expected) << LCase.Why;
        // Reading back matters because the parser refuses a lone surrogate escape, as
        // InvalidTextGivesNothing shows. Passing a surrogate through would make the output
        // unreadable.
        EXPECT_TRUE(ParseJsonText(LWritten).has_value()) << LCase.Why;
    }
}

// Wraps AInner in ADepth opening and ADepth closing brackets. For example, Nested(3) gives
// [[[1]]], which is three arrays deep.
std::string Nested(int ADepth, const std::string& AInner = "1")
{
    return std::string(static_cast<size_t>(ADepth), '[') + AInner + std::string(static_cast<size_t>(ADepth), ']');
}

// Readers and the writer walk documents recursively; a hostile file or server must not overflow the stack.
TEST(JsonParser, NestingDeeperThanTheBoundIsUnreadable)
{
    // The bound is inclusive: exactly MaxJsonNesting levels parse, and one level more is refused.
    EXPECT_TRUE(ParseJsonText(Nested(MaxJsonNesting)).has_value());
    EXPECT_FALSE(ParseJsonText(Nested(MaxJsonNesting + 1)).has_value());
    EXPECT_FALSE(ParseJsonText(Nested(100000)).has_value());
    // Deep nesting is refused under an object member too, not only at the top level.
    EXPECT_FALSE(ParseJsonText("{\"a\":" + Nested(100000) + "}").has_value());
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(ParseJsonText("[\"" + std::string(1000, '[') + "\\\"{{\"]").has_value());
}

TEST(JsonReaders, ContainerWhereTextBelongsGivesTheDefault)
{
    // Each of a, o and e holds an array or an object, never a scalar. Every reader must return its
    // default instead of converting the container, and this includes the empty array e.
    const TJson LObject = Parse(R"({"a":[[["deep"]]],"o":{"x":1},"e":[]})");
    for (const char* LName : {"a", "o", "e"}) {
        EXPECT_EQ(JsonStr(&LObject, LName, QStringLiteral("d")), QStringLiteral("d")) << LName;
        EXPECT_EQ(JsonInt(&LObject, LName, 7), 7) << LName;
        EXPECT_DOUBLE_EQ(JsonFloat(&LObject, LName, 1.5), 1.5) << LName;
        EXPECT_TRUE(JsonBool(&LObject, LName, true)) << LName;
        EXPECT_EQ(JsonUtcDateTime(&LObject, LName, 3), 3) << LName;
    }
}

TEST(JsonParser, InvalidTextGivesNothing)
{
    // Empty and blank text, unfinished objects, a cut-off literal, a trailing comma and a lone
    // high-surrogate escape are all refused. A bare null and an empty array are accepted, so the
    // top-level value need not be an object.
    for (const char* LText : {"", " ", "{", "{\"a\":}", "nul", "[1,]", "\"\\uD800\""})
        EXPECT_FALSE(ParseJsonText(LText).has_value()) << LText;
    EXPECT_TRUE(ParseJsonText("null").has_value());
    EXPECT_TRUE(ParseJsonText("[]").has_value());
}

TEST(JsonReaders, StrBoolIntFloat)
{
    const TJson LObject =
        Parse(R"({"s":"text","n":12,"f":12.5,"t":true,"fl":false,"nul":null,"TRUE":"TRUE","True":"True","one":"1",)"
              R"("numOne":1,"yes":"yes","zero":"0","numZero":0,"i15":"15","f15":15.0,"empty":"","pt":"2.5","bad":"x",)"
              R"("thousands":"1,250","comma":"12,5","spaced":" 3.25 "})");
    const TJson* O = &LObject;

    EXPECT_EQ(JsonStr(O, "s"), QStringLiteral("text"));
    // JsonStr turns numbers and booleans into their text; only null, a missing member and a null
    // object pointer give the default.
    EXPECT_EQ(JsonStr(O, "n"), QStringLiteral("12"));
    EXPECT_EQ(JsonStr(O, "t"), QStringLiteral("true"));
    EXPECT_EQ(JsonStr(O, "nul", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(JsonStr(O, "missing", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(JsonStr(nullptr, "s", QStringLiteral("d")), QStringLiteral("d"));

    struct TBoolCase {
        const char* Name;
        bool Default;
        bool Expected;
    };
    // True is read in any letter case, and "1" and 1 count as true, but "yes" does not. Any member
    // that is present, including null, "0" and 0, reads as true or false whatever the default is.
    // Only a missing member returns the default.
    const TBoolCase LBools[] = {
        {"t", false, true},       {"fl", true, false},     {"TRUE", false, true},   {"True", false, true},
        {"one", false, true},     {"numOne", false, true}, {"yes", true, false},    {"zero", true, false},
        {"numZero", true, false}, {"nul", true, false},    {"missing", true, true}, {"missing", false, false},
    };
    for (const auto& LCase : LBools)
        EXPECT_EQ(JsonBool(O, LCase.Name, LCase.Default), LCase.Expected) << LCase.Name;

    // JsonInt takes only integers and integer text. 15.0 is refused even though it is whole, and
    // so are 12.5, true and empty text.
    EXPECT_EQ(JsonInt(O, "n", 7), 12);
    EXPECT_EQ(JsonInt(O, "i15", 7), 15);
    EXPECT_EQ(JsonInt(O, "f15", 7), 7);
    EXPECT_EQ(JsonInt(O, "f", 7), 7);
    EXPECT_EQ(JsonInt(O, "t", 7), 7);
    EXPECT_EQ(JsonInt(O, "empty", 7), 7);
    EXPECT_EQ(JsonInt(O, "missing", 7), 7);

    // JsonFloat reads numbers and dot-decimal text, and blanks around the text are allowed. A
    // comma is refused both as a decimal separator and as a thousands separator, and the default
    // comes back.
    EXPECT_DOUBLE_EQ(JsonFloat(O, "f", 1), 12.5);
    EXPECT_DOUBLE_EQ(JsonFloat(O, "n", 1), 12);
    EXPECT_DOUBLE_EQ(JsonFloat(O, "pt", 1), 2.5);
    EXPECT_DOUBLE_EQ(JsonFloat(O, "bad", 1), 1);
    EXPECT_DOUBLE_EQ(JsonFloat(O, "thousands", 1), 1);
    EXPECT_DOUBLE_EQ(JsonFloat(O, "comma", 1), 1);
    EXPECT_DOUBLE_EQ(JsonFloat(O, "spaced", 1), 3.25);
    EXPECT_DOUBLE_EQ(JsonFloat(O, "missing", 1), 1);
}

TEST(JsonReaders, NonObjectIsTreatedAsMissing)
{
    // A top-level array is not searched, so no member s is found even though its first element has
    // one.
    const TJson LArray = Parse(R"([{"s":"x"}])");
    EXPECT_EQ(JsonStr(&LArray, "s", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(JsonInt(&LArray, "s", 3), 3);
}

TEST(JsonDates, UtcReadingWithAndWithoutT)
{
    const TJson LObject =
        Parse(R"({"z":"2024-03-10T08:00:00Z","off":"2024-03-10T09:00:00+01:00","noZone":"2024-03-10T08:00:00",)"
              R"("frac":"2024-03-10T08:00:00.250Z","basic":"20240310T080000Z","date":"2024-03-10","bad":"2024-02-30",)"
              R"("soon":"soon","badT":"2024-03-10Tnoon","empty":""})");
    const TJson* O = &LObject;
    // Each of the next instants is 08:00 UTC written differently: with Z, as 09:00 at +01:00, with
    // no zone (read as UTC), and in basic form without separators.
    const TDateTime L0800 = EncodeDateTime(2024, 3, 10, 8, 0, 0);
    EXPECT_DOUBLE_EQ(JsonUtcDateTime(O, "z", -1), L0800);
    EXPECT_DOUBLE_EQ(JsonUtcDateTime(O, "off", -1), L0800);
    EXPECT_DOUBLE_EQ(JsonUtcDateTime(O, "noZone", -1), L0800);
    EXPECT_DOUBLE_EQ(JsonUtcDateTime(O, "basic", -1), L0800);
    // Milliseconds are kept. The result therefore goes through floating-point fractions of a day
    // and is compared with a tolerance.
    EXPECT_NEAR(JsonUtcDateTime(O, "frac", -1), EncodeDateTime(2024, 3, 10, 8, 0, 0, 250), 1e-9);
    // A date-only text gives midnight of that day.
    EXPECT_DOUBLE_EQ(JsonUtcDateTime(O, "date", -1), EncodeDate(2024, 3, 10));
    // An impossible day, a non-time after T, empty text and a missing member all give the default.
    for (const char* LName : {"bad", "badT", "empty", "missing"})
        EXPECT_DOUBLE_EQ(JsonUtcDateTime(O, LName, -1), -1) << LName;
    // A short text without "T" is a date-only text that reads as no date.
    EXPECT_DOUBLE_EQ(JsonUtcDateTime(O, "soon", -1), 0);

    // Local reading converts instants (Europe/Rome is UTC+1 in March before the switch) but not dates.
    EXPECT_DOUBLE_EQ(JsonLocalDateTime(O, "z", 0), EncodeDateTime(2024, 3, 10, 9, 0, 0));
    // Date-only text is not shifted by the zone, unlike the Z instant above.
    EXPECT_DOUBLE_EQ(JsonLocalDateTime(O, "date", 0), EncodeDate(2024, 3, 10));
    // An impossible date gives the default here as well.
    EXPECT_DOUBLE_EQ(JsonLocalDateTime(O, "bad", 0), 0);
}

TEST(JsonDates, ParseIsoDateRules)
{
    // Only the date part is read: a time after it is ignored, and the separators between the
    // fields are not checked.
    EXPECT_DOUBLE_EQ(ParseIsoDate(QStringLiteral("2024-03-10")), EncodeDate(2024, 3, 10));
    EXPECT_DOUBLE_EQ(ParseIsoDate(QStringLiteral("2024-03-10T08:00:00Z")), EncodeDate(2024, 3, 10));
    EXPECT_DOUBLE_EQ(ParseIsoDate(QStringLiteral("2024x03y10")), EncodeDate(2024, 3, 10));
    // Text that is too short, a zero year, month or day, and non-digit fields give 0 without
    // throwing.
    for (const char* LText : {"", "2024-03-1", "0000-03-10", "2024-00-10", "2024-03-00", "10/03/2024", "abcd-ef-gh"})
        EXPECT_DOUBLE_EQ(ParseIsoDate(QString::fromLatin1(LText)), 0) << LText;
    // Fields that are digits but out of range, such as month 13 and 30 February, throw
    // ConversionError instead of returning 0.
    EXPECT_THROW(ParseIsoDate(QStringLiteral("2024-13-01")), ConversionError);
    EXPECT_THROW(ParseIsoDate(QStringLiteral("2024-02-30")), ConversionError);
}

TEST(JsonDates, UtcTextHasNoFraction)
{
    EXPECT_EQ(UtcToIsoText(EncodeDateTime(2024, 3, 9, 23, 0, 0)), QStringLiteral("2024-03-09T23:00:00Z"));
    // Milliseconds are dropped, not rounded: 5.999 seconds is written as 05.
    EXPECT_EQ(UtcToIsoText(EncodeDateTime(2024, 3, 9, 23, 0, 5, 999)), QStringLiteral("2024-03-09T23:00:05Z"));
    // The time is dropped even at 23:30, without rolling over to the next day.
    EXPECT_EQ(DateToIsoText(EncodeDateTime(2024, 3, 9, 23, 30, 0)), QStringLiteral("2024-03-09"));
}

}  // namespace
}  // namespace tallomir

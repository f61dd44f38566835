/*
 * Table-driven checks of colour parsing, hex formatting and URL encoding; ParseColorDef is
 * expected to return its default exactly when TryParseColor fails.
 */
#include "model/Color.h"
#include "model/UrlEncode.h"

#include <gtest/gtest.h>

namespace tallomir {
namespace {

TEST(Color, ReadingTexts)
{
    struct TCase {
        QString Text;
        bool Ok;
        TAlphaColor Expected;
    };
    // Whitespace and a missing # are accepted; six digits get alpha FF, eight keep their own, #F00
    // gives 0x00000F00 with no alpha added, sixteen digits keep the low 32 bits (...90ABCDEF), and
    // seventeen digits or non-hex characters fail.
    const TCase LCases[] = {
        {QStringLiteral(" #2f8cff "), true, 0xFF2F8CFF},
        {QStringLiteral("\t#2F8CFF\r\n"), true, 0xFF2F8CFF},
        {QStringLiteral("2F8CFF"), true, 0xFF2F8CFF},
        {QStringLiteral("#802F8CFF"), true, 0x802F8CFF},
        {QStringLiteral("#F00"), true, 0x00000F00},
        {QStringLiteral("#1234567890ABCDEF"), true, 0x90ABCDEF},
        {QString(), false, 0},
        {QStringLiteral("#"), false, 0},
        {QStringLiteral("red"), false, 0},
        {QStringLiteral("#GG0000"), false, 0},
        {QStringLiteral("#12345678901234567"), false, 0},
        {QStringLiteral("#\u00E90000"), false, 0},
    };
    for (const auto& LCase : LCases) {
        TAlphaColor LColor = 0;
        EXPECT_EQ(TryParseColor(LCase.Text, LColor), LCase.Ok) << LCase.Text.toStdString();
        if (LCase.Ok) {
            EXPECT_EQ(LColor, LCase.Expected) << LCase.Text.toStdString();
        }
        EXPECT_EQ(ParseColorDef(LCase.Text, 0x12345678), LCase.Ok ? LCase.Expected : 0x12345678u);
    }
}

TEST(Color, HexDropsAlphaAndIsUpperCase)
{
    // The 0x80 alpha is dropped and the low 24 bits print as six upper-case digits.
    EXPECT_EQ(ColorToHex(0x802F8CFF), QStringLiteral("#2F8CFF"));
    EXPECT_EQ(ColorToHex(0xFF00000A), QStringLiteral("#00000A"));
    EXPECT_EQ(ColorToHex(0xFFabcdef), QStringLiteral("#ABCDEF"));
}

TEST(UrlEncode, ExactCharacterSet)
{
    struct TCase {
        QString Text;
        QString Expected;
    };
    // Letters, digits and @!$'()*-._ pass through and space becomes +; anything else, ~ included,
    // becomes %XX per UTF-8 byte, so é takes two escapes and the emoji four.
    const TCase LCases[] = {
        {QStringLiteral("AZaz09@!$'()*-._"), QStringLiteral("AZaz09@!$'()*-._")},
        {QStringLiteral("a b"), QStringLiteral("a+b")},
        {QStringLiteral("https://x.org/c.ics?a=1&b=~"),
         QStringLiteral("https%3A%2F%2Fx.org%2Fc.ics%3Fa%3D1%26b%3D%7E")},
        {QStringLiteral("+,;#%"), QStringLiteral("%2B%2C%3B%23%25")},
        {QStringLiteral("\u00E9"), QStringLiteral("%C3%A9")},
        {QString::fromUtf8("\xf0\x9f\x98\x80"), QStringLiteral("%F0%9F%98%80")},
        {QString(), QString()},
    };
    for (const auto& LCase : LCases)
        EXPECT_EQ(UrlEncode(LCase.Text), LCase.Expected) << LCase.Text.toStdString();
}

}  // namespace
}  // namespace tallomir

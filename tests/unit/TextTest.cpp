#include "model/Text.h"

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// What a feed, a title or a server writes must not start a line of its own in the log, turn a line around or
// reach a terminal as an escape sequence.
TEST(Text, LayoutControlsAreEscapedOrRemoved)
{
    struct TCase {
        QString Input;
        QString Escaped;
        QString Removed;
    };
    const TCase LCases[] = {
        {QStringLiteral("plain \u00E9\u20AC\tTab"), QStringLiteral("plain \u00E9\u20AC\tTab"),
         QStringLiteral("plain \u00E9\u20AC\tTab")},
        {QStringLiteral("a\r\n12:00:00  forged"), QStringLiteral("a\\x0D\\x0A12:00:00  forged"),
         QStringLiteral("a12:00:00  forged")},
        {QStringLiteral("\x1B[31mred\x1B[0m"), QStringLiteral("\\x1B[31mred\\x1B[0m"), QStringLiteral("[31mred[0m")},
        {QStringLiteral("invoice\u202Efdp.exe"), QStringLiteral("invoice\\u202Efdp.exe"),
         QStringLiteral("invoicefdp.exe")},
        {QString(QChar(0x7F)) + QChar(0x85) + QChar(0x9F) + QChar(0xA0), QStringLiteral("\\x7F\\x85\\x9F\u00A0"),
         QStringLiteral("\u00A0")},
        {QStringLiteral("\u2028\u2029\u200E\u200F\u061C\u2066\u2069\u202A"),
         QStringLiteral("\\u2028\\u2029\\u200E\\u200F\\u061C\\u2066\\u2069\\u202A"), QString()},
        {QString(QChar(0)), QStringLiteral("\\x00"), QString()},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Escaped.toStdString());
        EXPECT_EQ(EscapeLayoutControls(LCase.Input), LCase.Escaped);
        EXPECT_EQ(WithoutLayoutControls(LCase.Input), LCase.Removed);
    }
}

}  // namespace
}  // namespace tallomir

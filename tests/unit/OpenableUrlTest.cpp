#include "controller/OpenableUrl.h"

#include <gtest/gtest.h>

namespace tallomir {

TEST(OpenableUrl, OnlyWellFormedWebAddressesWithAHost)
{
    struct TCase {
        const char* Url;
        bool Expected;
    };
    const TCase LCases[] = {
        {"https://calendar.google.com/calendar/u/0/r/day/2026/3/5", true},
        {"https://calendar.google.com/calendar/u/0/r/eventedit?dates=20260305T090000/20260305T100000", true},
        {"https://calendar.google.com/calendar/u/0/r/eventedit/ev+1%2F%C3%A9?cid=team@x.org", true},
        {"HTTP://Example.org/", true},
        {"http://127.0.0.1:8080/#download", true},
        {"https://www.google.com/calendar/event?eid=ZXYx", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"FILE:///etc/passwd", false},
        {"/etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JaVaScRiPt:alert(1)", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"mailto:ada@example.org", false},
        {"webcal://example.org/cal.ics", false},
        {"tallomir-evil:run", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {" https://example.org/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/%zz", false},
        {"httpx://example.org/", false},
    };
    for (const auto& LCase : LCases)
        EXPECT_EQ(IsOpenableUrl(QString::fromUtf8(LCase.Url)), LCase.Expected) << LCase.Url;
}

}  // namespace tallomir

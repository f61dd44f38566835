#include "controller/LogRedaction.h"

#include <gtest/gtest.h>

namespace tallomir {
namespace {

TEST(LogRedaction, Table)
{
    struct TCase {
        const char* Input;
        const char* Expected;
    };
    const TCase LCases[] = {
        {"Sync: found 3 calendars", "Sync: found 3 calendars"},
        {"", ""},
        {"see https://calendar.google.com/calendar/r/day/2025/1/2",
         "see https://calendar.google.com/calendar/r/day/2025/1/2"},
        {"https://bob:hunter2@x.org/a.ics", "https://***:***@x.org/a.ics"},
        {"https://tokenonly@x.org", "https://***@x.org"},
        {"https://u:p@ss@x.org:8443/p", "https://***:***@x.org:8443/p"},
        {"http://x.org/feed.ics?key=abc&user=me", "http://x.org/feed.ics?key=***&user=***"},
        {"http://x.org/?s3cr3t&a=&&b=1", "http://x.org/?***&a=***&&b=***"},
        {"http://x.org/?a=1;b=2", "http://x.org/?a=***"},
        {"http://x.org/p#frag", "http://x.org/p#***"},
        {"http://x.org/p?q=1#frag?x=y", "http://x.org/p?q=***#***"},
        {"https://x.org/#", "https://x.org/#***"},
        {"https://calendar.google.com/calendar/ical/me%40x.org/private-0123abcd/basic.ics",
         "https://calendar.google.com/calendar/ical/me%40x.org/private-***/basic.ics"},
        {"https://x.org/PRIVATE-abc", "https://x.org/PRIVATE-***"},
        {"https://x.org/notprivate-abc/private", "https://x.org/notprivate-abc/private"},
        {"HTTPS://U:P@X.ORG/?K=V", "HTTPS://***:***@X.ORG/?K=***"},
        // The address ends at a blank or a quote; the text after it stays.
        {"ICS: synchronizing feed \"https://x.org/a?t=1\" [https://x.org/a?t=1] for range",
         "ICS: synchronizing feed \"https://x.org/a?t=***\" [https://x.org/a?t=*** for range"},
        {"a https://x.org/?t=1 b http://y.org/#z c", "a https://x.org/?t=*** b http://y.org/#*** c"},
        {"<https://x.org/?t=1>", "<https://x.org/?t=***>"},
        {"Error transferring https://x.org/a?t=1 - server replied: Not Found",
         "Error transferring https://x.org/a?t=*** - server replied: Not Found"},
        {"https://x.org/?t=a\tb", "https://x.org/?t=***\tb"},
        // Not an address: no "//" after the scheme, or another scheme.
        {"http: nothing httpx://a?b=c ftp://u:p@x.org/?k=v", "http: nothing httpx://a?b=c ftp://u:p@x.org/?k=v"},
        {"xhttps://u:p@x.org", "xhttps://***:***@x.org"},
        {"https://", "https://"},
        {"https://x.org/è?ò=ü", "https://x.org/è?ò=***"},
    };
    for (const TCase& LCase : LCases)
        EXPECT_EQ(RedactUrls(QString::fromUtf8(LCase.Input)), QString::fromUtf8(LCase.Expected)) << LCase.Input;
}

}  // namespace
}  // namespace tallomir

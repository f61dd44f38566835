#include "sources/ICSFeedAddress.h"
#include "sources/ICSLog.h"

#include <gtest/gtest.h>

using namespace tallomir;

// Publishing services keep the secret of a shared calendar in the path or the query; a log line keeps the server.
TEST(ICSLog, FeedAddressKeepsSchemeHostAndPortOnly)
{
    const std::pair<const char*, const char*> LCases[] = {
        {"https://outlook.office365.com/owa/calendar/a@b.org/S3cret/calendar.ics",
         "https://outlook.office365.com/\u2026"},
        {"https://p23-caldav.icloud.com/published/2/S3cret", "https://p23-caldav.icloud.com/\u2026"},
        {"https://cloud.example.org:8443/remote.php/dav/public-calendars/S3cret?export",
         "https://cloud.example.org:8443/\u2026"},
        {"http://user:pass@example.org/cal.ics#frag", "http://example.org/\u2026"},
        {" https://example.org ", "https://example.org/\u2026"},
        {"http://[::1]:8080/x", "http://[::1]:8080/\u2026"},
        {"not an address", "\u2026"},
        {"", "\u2026"},
    };
    for (const auto& [LUrl, LExpected] : LCases) {
        SCOPED_TRACE(LUrl);
        EXPECT_EQ(FeedAddressForLog(QString::fromUtf8(LUrl)), QString::fromUtf8(LExpected));
    }
}

TEST(ICSLog, FeedNamesAndTextsForLogLines)
{
    const QString LUrl = QStringLiteral("https://example.org/private/S3cret.ics");
    EXPECT_EQ(FeedNameForLog(QStringLiteral("School"), LUrl), "School");
    EXPECT_EQ(FeedNameForLog(LUrl, LUrl), QString::fromUtf8("https://example.org/\u2026"));
    EXPECT_EQ(FeedNameForLog(QStringLiteral(" \t"), LUrl), QString::fromUtf8("https://example.org/\u2026"));
    EXPECT_EQ(HideFeedAddress(QStringLiteral("ICS: \"HTTPS://EXAMPLE.ORG/private/S3cret.ics\" -> 2 events"), LUrl),
              QString::fromUtf8("ICS: \"https://example.org/\u2026\" -> 2 events"));
    EXPECT_EQ(HideFeedAddress(QStringLiteral("nothing to hide"), LUrl), "nothing to hide");

    const QString LEllipsis(QChar(0x2026));
    EXPECT_EQ(QuotedFeedText(u"short"), "short");
    EXPECT_EQ(QuotedFeedText(QString(MaxQuotedFeedChars, u'a')), QString(MaxQuotedFeedChars, u'a'));
    EXPECT_EQ(QuotedFeedText(QString(MaxQuotedFeedChars + 1, u'a')), QString(MaxQuotedFeedChars, u'a') + LEllipsis);
    // Not cut between the two halves of a character.
    const QString LEmoji = QString(MaxQuotedFeedChars - 1, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + "tail";
    EXPECT_EQ(QuotedFeedText(LEmoji), QString(MaxQuotedFeedChars - 1, u'a') + LEllipsis);
}

// A feed given no name is named by its address, and that name shows in the tray, notifications and hints: the last
// segment only when it reads as words, never a publishing service's key.
TEST(ICSLog, DefaultFeedNamesNeverCarryTheKey)
{
    const std::pair<const char*, const char*> LCases[] = {
        {"https://example.org/cal/team.ics", "example.org/team.ics"},
        {"https://example.org/holidays-2026.ics?key=S3cret", "example.org/holidays-2026.ics"},
        {"webcal://example.org/SchoolHolidays.ics", "example.org/SchoolHolidays.ics"},
        {"https://example.org/", "example.org"},
        {"https://p52-caldav.icloud.com/published/2/MTIzNDU2Nzg5MDEyMzQ1Nj3kZ", "p52-caldav.icloud.com"},
        {"https://cloud.example.org/remote.php/dav/public-calendars/N3xtS3cret?export", "cloud.example.org"},
        {"https://cloud.example.org/remote.php/dav/public-calendars/aBcDeFgHiJkLmNoP", "cloud.example.org"},
        {"https://cal.example.org/feeds/0a1b2c3d4e5f", "cal.example.org"},
        {"https://cal.example.org/feeds/12345678", "cal.example.org"},
        {"https://cal.example.org/feeds/averyveryverylongwordthatnobodywrites", "cal.example.org"},
        {"https://cal.example.org/feeds/a%2Bb%3Dc", "cal.example.org"},
        {"https://calendar.google.com/calendar/ical/me%40x.org/private-0123abcd/basic.ics",
         "calendar.google.com/basic.ics"},
        {"https://example.org/private-0123abcd", "example.org"},
    };
    for (const auto& [LUrl, LExpected] : LCases) {
        SCOPED_TRACE(LUrl);
        EXPECT_EQ(ICSFeedNameFromAddress(QString::fromUtf8(LUrl)), QString::fromUtf8(LExpected));
    }
    // A name an earlier version made is still taken for the address, not for a name the user chose.
    const QString LUrl = QStringLiteral("https://cloud.example.org/public-calendars/N3xtS3cret");
    EXPECT_EQ(LegacyICSFeedNameFromAddress(LUrl), QStringLiteral("cloud.example.org/N3xtS3cret"));
    EXPECT_EQ(FeedNameForLog(LegacyICSFeedNameFromAddress(LUrl), LUrl),
              QString::fromUtf8("https://cloud.example.org/\u2026"));
}

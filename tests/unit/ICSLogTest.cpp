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

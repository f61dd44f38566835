#pragma once

#include "sources/ICSParser.h"

#include <QString>
#include <QStringView>

#include <utility>

namespace tallomir {

// A feed is outside input: one with thousands of bad blocks would otherwise write thousands of lines, and one
// with a megabyte-long line would write it whole.
inline constexpr int MaxICSContentLogLines = 20;
inline constexpr qsizetype MaxQuotedFeedChars = 200;

// Feed text quoted in a log line: cut after MaxQuotedFeedChars characters, with an ellipsis.
QString QuotedFeedText(QStringView AText);

// A feed address as log lines write it: scheme, host and port, the rest (where publishing services keep their
// secret) replaced by an ellipsis, and user information dropped.
QString FeedAddressForLog(const QString& AUrl);

// AText with every occurrence of the feed's address AUrl (letter case aside) written as FeedAddressForLog does.
QString HideFeedAddress(const QString& AText, const QString& AUrl);

// The name of a feed in log lines: its display name, unless that is blank, its address or the name made from its
// address (whose last path segment may be a publishing service's secret), in which case the address as
// FeedAddressForLog writes it.
QString FeedNameForLog(const QString& ADisplayName, const QString& AUrl);

// The lines about a feed's content that was skipped or could not be read (dates, starts, zones, rules), which a
// feed can make as many of as it has blocks: the first MaxICSContentLogLines are logged, the rest only counted.
// The lines about recurrences cut short need no count: the feed's allowances bound them.
class TICSContentLog {
public:
    // True when the next such line is to be logged; false when it is counted as left out.
    bool Admit();
    // One line that says how many were left out, when any were.
    void LogLeftOut(const QString& AFeedName, const TICSLogProc& ALog) const;
    // True the first time only: events with too many reminders are told of once per feed.
    bool FirstAlarmsCut() { return !std::exchange(FAlarmsCut, true); }

private:
    bool FAlarmsCut = false;
    int FLogged = 0;
    qint64 FLeftOut = 0;
};

}  // namespace tallomir

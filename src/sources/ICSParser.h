#pragma once

#include "model/DateTime.h"
#include "model/Records.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace tallomir {

// Receives one log line; may be empty, and then nothing is logged.
using TICSLogProc = std::function<void(const QString& ALine)>;

inline void LogICS(const TICSLogProc& ALog, const QString& ALine)
{
    if (ALog)
        ALog(ALine);
}

// Where a logical line lies in a feed's UTF-8 bytes.
struct TICSLineSpan {
    qsizetype Start = 0;
    qsizetype End = 0;  // the last continuation's end for a folded line
    bool Folded = false;
};

// The logical lines of a feed, kept as places in the feed's UTF-8 bytes, which they share. A line is decoded
// only when it is read, into a buffer the reader reuses, so unfolding a feed allocates nothing per line and never
// holds a decoded copy of the feed.
class TICSLines {
public:
    qsizetype Count() const { return static_cast<qsizetype>(FLines.size()); }
    // The line decoded into ABuffer, as it reads in the whole feed decoded.
    QStringView Line(qsizetype AIndex, QString& ABuffer) const;
    QString Line(qsizetype AIndex) const;

private:
    friend TICSLines UnfoldLines(const QByteArray& AText);

    QByteArray FText;
    std::vector<TICSLineSpan> FLines;
};

// Lines end at CR, LF or CR LF; a line that starts with a space or a tab continues the one before it, without
// that first character. Linear in the text, however many lines a value is folded over.
TICSLines UnfoldLines(const QByteArray& AText);
// The lines of a text already decoded.
TICSLines UnfoldLines(const QString& AText);

// How many logical lines UnfoldLines finds in AText, without keeping them.
qsizetype CountICSLines(QByteArrayView AText);
qsizetype CountICSLines(const QString& AText);

// The name a feed goes by in log lines and as CalendarName: AName unless it is blank, else AFallback.
QString ICSFeedName(const QString& AName, const QString& AFallback);

enum class TICSProperty {
    Other,
    Summary,
    Description,
    Location,
    Uid,
    Url,
    Status,
    DtStart,
    DtEnd,
    RRule,
    RDate,
    ExDate,
    RecurrenceId,
    Duration,
    Action,
    Trigger,
};

// One trimmed content line split where its value starts: at the first colon outside a double-quoted parameter
// value (a parameter may quote ":", ";" and ","), or at the first colon when a quote is left open. The name is
// the part before the first semicolon.
struct TICSContentLine {
    TICSProperty Property = TICSProperty::Other;
    QStringView Parameters;  // after the name's semicolon, up to the colon; empty when there are none
    QStringView Value;       // after the colon
};

// False for a line without a colon, which is no property line.
bool SplitContentLine(QStringView ALine, TICSContentLine& AResult);
// The property a name stands for, without regard to letter case.
TICSProperty PropertyOfName(QStringView AName);
// Parameters are separated by semicolons outside double quotes.
// True when one parameter equals VALUE=DATE without regard to letter case.
bool HasDateValueType(QStringView AParameters);
// The value of the parameter named AUpperName (TZID, ...) in any letter case; empty when it is absent.
// Quotes around the value are removed.
QStringView ParameterValue(QStringView AParameters, std::string_view AUpperName);

// The value of a content line, as SplitContentLine finds it; empty when there is no colon.
QStringView ValueAfterColon(QStringView ALine);
// \n and \N become CR LF, \, \; and \\ lose their backslash: five replace-all passes in that order.
QString UnescapeText(QStringView AValue);

// The date of a value of the feed grammar (see ScanICSDateTime) at local midnight; 0 for any other text and when
// the year, month or day is 0. Raises ConversionError for numbers that form no date (month 13, 30 February).
TDateTime ParseICSDate(QStringView AValue);
// The date or date-time value of a whole content line (the whole text when it has no colon).
// A trailing Z on a date-time means UTC, converted to local time; any other time is taken as local wall-clock time,
// and a date is local midnight. 0 and ConversionError as for ParseICSDate, out-of-range times raising too.
TDateTime ParseICSDateTime(QStringView ALine);

// What only the recurrence step and DURATION read, as whole trimmed content lines: the last DTSTART, RRULE,
// RECURRENCE-ID and DURATION win, every RDATE and EXDATE counts. Few blocks have any of them, so they are kept
// apart.
struct TICSRecurrenceLines {
    // The DTSTART line and its TZID as written; kept once the block is known to recur or to end by its DURATION.
    QString StartLine;
    QString StartTzid;
    QString RRuleLine;
    QString RecurrenceIdLine;
    QString DurationLine;
    std::vector<QString> RDateLines;
    std::vector<QString> ExDateLines;
};

// One VEVENT block while it is read, with what the recurrence step needs kept beside the event, so that step
// works from the blocks and never reads the text again.
struct TICSEventBlock {
    std::unique_ptr<TGoogleEventInfo> Event = std::make_unique<TGoogleEventInfo>();
    bool AllDay = false;
    // The end was written and readable; otherwise it is derived from the start once the start's zone is known.
    bool HasEnd = false;
    // Null while the block has none of the recurrence lines.
    std::unique_ptr<TICSRecurrenceLines> Lines;

    TICSRecurrenceLines& RecurrenceLines();
    bool Recurs() const { return Lines && (!Lines->RRuleLine.isEmpty() || !Lines->RDateLines.empty()); }
    // Without an end of its own, the block's DURATION, if it can be read, gives its end.
    bool EndsByDuration() const { return !HasEnd && Lines && !Lines->DurationLine.isEmpty(); }
    bool HasRecurrenceId() const { return Lines && !Lines->RecurrenceIdLine.isEmpty(); }
};

class TICSContentLog;
class TICSZones;

// What a parse keeps of a feed: the kept blocks in feed order with their times in local time, the feed's zones,
// the UID and RECURRENCE-ID line of every cancelled block (it removes that occurrence of a recurring event), and
// the count of the lines about its skipped or unreadable content, which every step of its reading shares.
struct TICSFeed {
    TICSFeed();
    TICSFeed(TICSFeed&&) noexcept;
    TICSFeed& operator=(TICSFeed&&) noexcept;
    ~TICSFeed();

    QString Name;
    std::vector<TICSEventBlock> Blocks;
    std::vector<std::pair<QString, QString>> CancelledInstances;
    std::unique_ptr<TICSZones> Zones;
    std::shared_ptr<TICSContentLog> ContentLog;
};

// Applies the closing rules: true when the block's event is kept, false when it is skipped (cancelled, or
// without a usable start; the latter is logged as the feed's content log admits). A kept event without an end
// gets the default one.
bool CloseEventBlock(TICSEventBlock& ABlock, const QString& AFeedName, TICSContentLog& AContentLog,
                     const TICSLogProc& ALog);

// The walk of a feed's downloaded bytes, read as UTF-8, with the counters and log lines of a parse; nothing is
// expanded yet. Only the values kept are decoded, each on its own; they read as in the whole feed decoded.
TICSFeed ReadICSFeed(const QByteArray& AFeed, const QString& ACalendarId, const QString& ACalendarName,
                     const QString& ACalendarColor, const TICSLogProc& ALog);
// The same for a text already decoded.
TICSFeed ReadICSFeed(const QString& AText, const QString& ACalendarId, const QString& ACalendarName,
                     const QString& ACalendarColor, const TICSLogProc& ALog);

// The name the calendar gives itself (X-WR-CALNAME outside its components), unescaped and trimmed, and cut as
// quoted feed text is (QuotedFeedText); empty when it gives none.
QString ICSCalendarName(const QByteArray& AFeed);
QString ICSCalendarName(const QString& AText);

// The events of a feed's text, one per valid VEVENT in feed order, with the counters and log lines of a parse
// (the count of content lines left out last).
TEventList ParseICSEvents(const QByteArray& AFeed, const QString& ACalendarId, const QString& ACalendarName,
                          const QString& ACalendarColor, const TICSLogProc& ALog);
TEventList ParseICSEvents(const QString& AText, const QString& ACalendarId, const QString& ACalendarName,
                          const QString& ACalendarColor, const TICSLogProc& ALog);

}  // namespace tallomir

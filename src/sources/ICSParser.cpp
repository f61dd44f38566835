#include "sources/ICSParser.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Text.h"
#include "sources/ICSTimeZones.h"

#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tallomir {

namespace {

const QString EventForegroundColor = QStringLiteral("#FFFFFF");

// iCalendar names are ASCII; comparing them in ASCII keeps a dotless i or a Kelvin sign from matching.
bool EqualsUpperAscii(QStringView AText, std::string_view AUpper)
{
    if (AText.size() != static_cast<qsizetype>(AUpper.size()))
        return false;
    for (size_t LIndex = 0; LIndex < AUpper.size(); ++LIndex) {
        char16_t LChar = AText[static_cast<qsizetype>(LIndex)].unicode();
        if (LChar >= u'a' && LChar <= u'z')
            LChar = static_cast<char16_t>(LChar - (u'a' - u'A'));
        if (LChar != static_cast<char16_t>(AUpper[LIndex]))
            return false;
    }
    return true;
}

// The first CR or LF at or after AFrom, or ASize. Eight characters a step where SSE2 is there: this scan reads
// every character of a feed, and lines are some seventy characters long.
qsizetype FindLineBreak(const QChar* AData, qsizetype AFrom, qsizetype ASize)
{
    const auto* LData = reinterpret_cast<const char16_t*>(AData);
    qsizetype LIndex = AFrom;
#if defined(__SSE2__)
    const __m128i LCr = _mm_set1_epi16(u'\r');
    const __m128i LLf = _mm_set1_epi16(u'\n');
    for (; LIndex + 8 <= ASize; LIndex += 8) {
        const __m128i LChunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(LData + LIndex));
        const int LMask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(LChunk, LCr), _mm_cmpeq_epi16(LChunk, LLf)));
        if (LMask != 0)
            return LIndex + __builtin_ctz(static_cast<unsigned>(LMask)) / 2;
    }
#endif
    while (LIndex < ASize && LData[LIndex] != u'\r' && LData[LIndex] != u'\n')
        ++LIndex;
    return LIndex;
}

bool IsFoldContinuation(QChar AChar)
{
    return AChar == u' ' || AChar == u'\t';
}

// Walks the physical lines of a text; a text that ends with a line break has no empty line after it.
class TPhysicalLines {
public:
    explicit TPhysicalLines(const QString& AText) : FData(AText.constData()), FSize(AText.size()) {}

    bool Next(QStringView& ALine)
    {
        if (FPos >= FSize)
            return false;
        const qsizetype LStart = FPos;
        qsizetype LIndex = FindLineBreak(FData, FPos, FSize);
        ALine = QStringView(FData + LStart, LIndex - LStart);
        if (LIndex < FSize)
            LIndex += (FData[LIndex] == u'\r' && LIndex + 1 < FSize && FData[LIndex + 1] == u'\n') ? 2 : 1;
        FPos = LIndex;
        return true;
    }

    // The next line exists, is not empty and starts with a blank.
    bool ContinuationFollows() const { return FPos < FSize && IsFoldContinuation(FData[FPos]); }

private:
    const QChar* FData;
    qsizetype FSize;
    qsizetype FPos = 0;
};

// The spans of a text's logical lines, one after another.
class TLineSpans {
public:
    explicit TLineSpans(const QString& AText) : FText(AText.constData()), FPhysical(AText) {}

    bool Next(TICSLineSpan& ASpan)
    {
        QStringView LLine;
        if (!FPhysical.Next(LLine))
            return false;
        ASpan.Start = LLine.data() - FText;
        ASpan.End = ASpan.Start + LLine.size();
        ASpan.Folded = FPhysical.ContinuationFollows();
        QStringView LPiece;
        while (FPhysical.ContinuationFollows() && FPhysical.Next(LPiece))
            ASpan.End = (LPiece.data() - FText) + LPiece.size();
        return true;
    }

private:
    const QChar* FText;
    TPhysicalLines FPhysical;
};

// Whole numbers: an optional sign and ASCII digits; anything else is no number and counts as 0.
int PartNumber(QStringView AText)
{
    qsizetype LIndex = 0;
    bool LNegative = false;
    if (!AText.isEmpty() && (AText[0] == u'+' || AText[0] == u'-')) {
        LNegative = AText[0] == u'-';
        LIndex = 1;
    }
    if (LIndex >= AText.size())
        return 0;
    int LValue = 0;
    for (; LIndex < AText.size(); ++LIndex) {
        const char16_t LChar = AText[LIndex].unicode();
        if (LChar < u'0' || LChar > u'9')
            return 0;
        LValue = LValue * 10 + (LChar - u'0');
    }
    return LNegative ? -LValue : LValue;
}

// yyyymmdd from the first 8 characters; false when a part is 0 or not a number (no date is meant).
bool ReadDateParts(QStringView AText, TDateParts& AParts)
{
    AParts.Year = PartNumber(AText.sliced(0, 4));
    AParts.Month = PartNumber(AText.sliced(4, 2));
    AParts.Day = PartNumber(AText.sliced(6, 2));
    return AParts.Year != 0 && AParts.Month != 0 && AParts.Day != 0;
}

// A run of ACount backslashes after the \\ pass: each pair becomes one, an odd one stays.
void AppendBackslashes(QString& AOut, qsizetype ACount)
{
    for (qsizetype LIndex = ACount / 2 + ACount % 2; LIndex > 0; --LIndex)
        AOut.append(u'\\');
}

struct TPropertyName {
    std::string_view Name;
    TICSProperty Property;
};

constexpr TPropertyName PropertyNames[] = {
    {"SUMMARY", TICSProperty::Summary},   {"DESCRIPTION", TICSProperty::Description},
    {"LOCATION", TICSProperty::Location}, {"UID", TICSProperty::Uid},
    {"URL", TICSProperty::Url},           {"STATUS", TICSProperty::Status},
    {"DTSTART", TICSProperty::DtStart},   {"DTEND", TICSProperty::DtEnd},
    {"RRULE", TICSProperty::RRule},       {"RDATE", TICSProperty::RDate},
    {"EXDATE", TICSProperty::ExDate},     {"RECURRENCE-ID", TICSProperty::RecurrenceId},
    {"DURATION", TICSProperty::Duration},
};

// Reads one date property into the block; logs a value that gives no date.
void ApplyDateProperty(TICSEventBlock& ABlock, const TICSContentLine& AContent, QStringView ALine,
                       const QString& AFeedName, const TICSLogProc& ALog)
{
    const bool LIsStart = AContent.Property == TICSProperty::DtStart;
    TDateTime LValue = 0;
    if (HasDateValueType(AContent.Parameters)) {
        if (LIsStart)
            ABlock.AllDay = true;
        LValue = ParseICSDate(AContent.Value);
    } else {
        LValue = ParseICSDateTime(ALine);
    }
    (LIsStart ? ABlock.Event->StartAt : ABlock.Event->EndAt) = LValue;
    (LIsStart ? ABlock.StartTzid : ABlock.EndTzid) = ParameterValue(AContent.Parameters, "TZID").toString();
    if (LValue == 0 && !AContent.Value.isEmpty())
        LogICS(ALog, FormatText(LIsStart ? AppTexts.LogIcsUnreadableDtStartFmt : AppTexts.LogIcsUnreadableDtEndFmt,
                                {AFeedName, ALine}));
}

// Nearly every event says one of these; sharing the text spares an allocation per event.
QString StatusText(QStringView AValue)
{
    static const QString LConfirmed = QStringLiteral("CONFIRMED");
    static const QString LTentative = QStringLiteral("TENTATIVE");
    if (AValue == LConfirmed)
        return LConfirmed;
    if (AValue == LTentative)
        return LTentative;
    return AValue.toString();
}

void ApplyProperty(TICSEventBlock& ABlock, const TICSContentLine& AContent, QStringView ALine, const QString& AFeedName,
                   const TICSLogProc& ALog)
{
    TGoogleEventInfo& LEvent = *ABlock.Event;
    switch (AContent.Property) {
        case TICSProperty::Summary:
            LEvent.Title = UnescapeText(AContent.Value);
            break;
        case TICSProperty::Description:
            LEvent.Notes = UnescapeText(AContent.Value);
            break;
        case TICSProperty::Location:
            LEvent.Location = UnescapeText(AContent.Value);
            break;
        case TICSProperty::Uid:
            LEvent.EventId = AContent.Value.toString();
            break;
        case TICSProperty::Url:
            LEvent.HtmlLink = AContent.Value.toString();
            break;
        case TICSProperty::Status:
            LEvent.Visibility = StatusText(AContent.Value);
            break;
        case TICSProperty::DtStart:
        case TICSProperty::DtEnd:
            ApplyDateProperty(ABlock, AContent, ALine, AFeedName, ALog);
            break;
        case TICSProperty::RRule:
            ABlock.RRuleLine = ALine.toString();
            break;
        case TICSProperty::RDate:
            ABlock.RDateLines.push_back(ALine.toString());
            break;
        case TICSProperty::ExDate:
            ABlock.ExDateLines.push_back(ALine.toString());
            break;
        case TICSProperty::RecurrenceId:
            ABlock.RecurrenceIdLine = ALine.toString();
            break;
        case TICSProperty::Duration:
            ABlock.DurationLine = ALine.toString();
            break;
        case TICSProperty::Other:
            break;
    }
}

}  // namespace

TICSLines UnfoldLines(const QString& AText)
{
    TICSLines LResult;
    LResult.FText = AText.constData();
    // Feeds average well over 40 characters a line; the guess only saves regrowth.
    LResult.FLines.reserve(static_cast<size_t>(AText.size() / 40));
    TLineSpans LSpans(AText);
    TICSLineSpan LSpan;
    while (LSpans.Next(LSpan))
        LResult.FLines.push_back(LSpan);
    return LResult;
}

QStringView ICSLineAt(const QChar* AText, const TICSLineSpan& ASpan, QString& ABuffer)
{
    const QStringView LText(AText + ASpan.Start, ASpan.End - ASpan.Start);
    if (!ASpan.Folded)
        return LText;
    // Inside a folded line every break is followed by the one blank that marks the continuation.
    ABuffer.resize(0);
    ABuffer.reserve(LText.size());
    qsizetype LFrom = 0;
    for (qsizetype LIndex = FindLineBreak(LText.data(), 0, LText.size()); LIndex < LText.size();
         LIndex = FindLineBreak(LText.data(), LIndex + 1, LText.size())) {
        ABuffer.append(LText.sliced(LFrom, LIndex - LFrom));
        if (LText[LIndex] == u'\r' && LIndex + 1 < LText.size() && LText[LIndex + 1] == u'\n')
            ++LIndex;
        ++LIndex;
        LFrom = LIndex + 1;
    }
    ABuffer.append(LText.sliced(LFrom));
    return ABuffer;
}

QStringView TICSLines::Line(qsizetype AIndex, QString& ABuffer) const
{
    return ICSLineAt(FText, FLines[static_cast<size_t>(AIndex)], ABuffer);
}

QString TICSLines::Line(qsizetype AIndex) const
{
    QString LBuffer;
    return Line(AIndex, LBuffer).toString();
}

QString ICSFeedName(const QString& AName, const QString& AFallback)
{
    return TrimControl(QStringView(AName)).isEmpty() ? AFallback : AName;
}

TICSProperty PropertyOfName(QStringView AName)
{
    for (const TPropertyName& LEntry : PropertyNames)
        if (EqualsUpperAscii(AName, LEntry.Name))
            return LEntry.Property;
    return TICSProperty::Other;
}

bool SplitContentLine(QStringView ALine, TICSContentLine& AResult)
{
    const qsizetype LColon = ALine.indexOf(u':');
    if (LColon < 0)
        return false;
    const QStringView LHead = ALine.first(LColon);
    const qsizetype LSemicolon = LHead.indexOf(u';');
    AResult.Property = PropertyOfName(LSemicolon < 0 ? LHead : LHead.first(LSemicolon));
    AResult.Parameters = LSemicolon < 0 ? QStringView() : LHead.sliced(LSemicolon + 1);
    AResult.Value = ALine.sliced(LColon + 1);
    return true;
}

bool HasDateValueType(QStringView AParameters)
{
    if (AParameters.isEmpty())
        return false;
    for (QStringView LPart : AParameters.tokenize(u';'))
        if (EqualsUpperAscii(LPart, "VALUE=DATE"))
            return true;
    return false;
}

QStringView ParameterValue(QStringView AParameters, std::string_view AUpperName)
{
    if (AParameters.isEmpty())
        return {};
    for (QStringView LPart : AParameters.tokenize(u';')) {
        const qsizetype LEquals = LPart.indexOf(u'=');
        if (LEquals < 0 || !EqualsUpperAscii(LPart.first(LEquals), AUpperName))
            continue;
        QStringView LValue = LPart.sliced(LEquals + 1);
        if (LValue.size() >= 2 && LValue.front() == u'"' && LValue.back() == u'"')
            LValue = LValue.sliced(1, LValue.size() - 2);
        return LValue;
    }
    return {};
}

QStringView ValueAfterColon(QStringView ALine)
{
    const qsizetype LColon = ALine.indexOf(u':');
    return LColon < 0 ? QStringView() : ALine.sliced(LColon + 1);
}

QString UnescapeText(QStringView AValue)
{
    // One scan that gives what the five replace-all passes (\n, \N, \, and \; then \\) give: in a run of
    // backslashes before n, N, a comma or a semicolon, the last backslash goes with that character in the first
    // passes; whatever backslashes remain are halved by the last pass. Nothing a pass writes can form a pattern
    // of a later pass, because the character after the run (or its replacement) always stays between runs.
    qsizetype LSlash = AValue.indexOf(u'\\');
    if (LSlash < 0)
        return AValue.toString();
    const QStringView LText = AValue;
    QString LResult;
    LResult.reserve(AValue.size());
    qsizetype LFrom = 0;
    while (LSlash >= 0) {
        LResult.append(LText.sliced(LFrom, LSlash - LFrom));
        qsizetype LEnd = LSlash;
        while (LEnd < LText.size() && LText[LEnd] == u'\\')
            ++LEnd;
        const qsizetype LRun = LEnd - LSlash;
        const char16_t LNext = LEnd < LText.size() ? LText[LEnd].unicode() : u'\0';
        if (LNext == u'n' || LNext == u'N') {
            AppendBackslashes(LResult, LRun - 1);
            LResult.append(u"\r\n");
            ++LEnd;
        } else if (LNext == u',' || LNext == u';') {
            AppendBackslashes(LResult, LRun - 1);
            LResult.append(QChar(LNext));
            ++LEnd;
        } else {
            AppendBackslashes(LResult, LRun);
        }
        LFrom = LEnd;
        LSlash = LFrom < LText.size() ? AValue.indexOf(u'\\', LFrom) : -1;
    }
    LResult.append(LText.sliced(LFrom));
    return LResult;
}

TDateTime ParseICSDate(QStringView AValue)
{
    TDateParts LParts;
    if (AValue.size() < 8 || !ReadDateParts(AValue, LParts))
        return 0;
    return EncodeDate(LParts.Year, LParts.Month, LParts.Day);
}

TDateTime ParseICSDateTime(QStringView ALine)
{
    const qsizetype LColon = ALine.indexOf(u':');
    QStringView LText = LColon < 0 ? ALine : ALine.sliced(LColon + 1);
    const bool LIsUtc = LText.endsWith(u'Z');
    if (LIsUtc)
        LText.chop(1);
    if (LText.size() == 8)
        return ParseICSDate(LText);
    if (LText.size() < 15)
        return 0;
    TDateParts LParts;
    if (!ReadDateParts(LText, LParts))
        return 0;
    const TDateTime LValue = EncodeDateTime(LParts.Year, LParts.Month, LParts.Day, PartNumber(LText.sliced(9, 2)),
                                            PartNumber(LText.sliced(11, 2)), PartNumber(LText.sliced(13, 2)));
    return LIsUtc ? UtcToLocal(LValue) : LValue;
}

TICSFeed::TICSFeed() = default;
TICSFeed::TICSFeed(TICSFeed&&) noexcept = default;
TICSFeed& TICSFeed::operator=(TICSFeed&&) noexcept = default;
TICSFeed::~TICSFeed() = default;

bool CloseEventBlock(TICSEventBlock& ABlock, const QString& AFeedName, const TICSLogProc& ALog)
{
    TGoogleEventInfo& LEvent = *ABlock.Event;
    LEvent.AllDay = ABlock.AllDay;
    if (LEvent.Title.isEmpty())
        LEvent.Title = AppTexts.EventUntitled;
    if (EqualsUpperAscii(TrimControl(QStringView(LEvent.Visibility)), "CANCELLED"))
        return false;
    if (!(LEvent.StartAt > 0)) {
        LogICS(ALog, FormatText(AppTexts.LogIcsSkippedInvalidDtStartFmt, {AFeedName, LEvent.EventId, LEvent.Title}));
        return false;
    }
    ABlock.HasEnd = LEvent.EndAt != 0;
    if (!ABlock.HasEnd)
        LEvent.EndAt = LEvent.AllDay ? LEvent.StartAt + 1 : LEvent.StartAt + 1.0 / 24;
    return true;
}

namespace {

// A time with a TZID is that zone's wall-clock time; dates, UTC times and floating times keep the reading the
// walk gave them.
void ApplyZone(TICSZones& AZones, const QString& ATzid, QStringView ALine, TDateTime& AValue)
{
    TICSWallClock LWall;
    if (ATzid.isEmpty() || AValue == 0 || !ReadICSWallClock(ValueAfterColon(ALine), LWall) || LWall.IsDate ||
        LWall.IsUtc)
        return;
    AValue = AZones.Zone(ATzid).ToLocal(LWall);
}

// Where a kept block's last DTSTART and DTEND lines lie in the feed's text; a start of -1 for none.
struct TDateLines {
    TICSLineSpan Start{-1, -1, false};
    TICSLineSpan End{-1, -1, false};
};

// Zones may follow the events that name them, so times with a TZID are read again once the walk is over.
void ApplyZones(TICSFeed& AFeed, const QString& AText, const std::vector<TDateLines>& ADateLines)
{
    QString LBuffer;
    const auto LLine = [&](const TICSLineSpan& ASpan) {
        return ASpan.Start < 0 ? QStringView() : TrimControl(ICSLineAt(AText.constData(), ASpan, LBuffer));
    };
    for (size_t LIndex = 0; LIndex < AFeed.Blocks.size(); ++LIndex) {
        TICSEventBlock& LBlock = AFeed.Blocks[LIndex];
        TGoogleEventInfo& LEvent = *LBlock.Event;
        if (LBlock.AllDay)
            continue;
        if (!LBlock.StartTzid.isEmpty())
            ApplyZone(*AFeed.Zones, LBlock.StartTzid, LLine(ADateLines[LIndex].Start), LEvent.StartAt);
        if (!LBlock.HasEnd)
            LEvent.EndAt = LEvent.StartAt + 1.0 / 24;
        else if (!LBlock.EndTzid.isEmpty())
            ApplyZone(*AFeed.Zones, LBlock.EndTzid, LLine(ADateLines[LIndex].End), LEvent.EndAt);
    }
}

bool IsBeginOrEnd(QStringView ALine, std::string_view AUpperKeyword)
{
    return ALine.size() > static_cast<qsizetype>(AUpperKeyword.size()) &&
           EqualsUpperAscii(ALine.first(static_cast<qsizetype>(AUpperKeyword.size())), AUpperKeyword);
}

}  // namespace

TICSFeed ReadICSFeed(const QString& AText, const QString& ACalendarId, const QString& ACalendarName,
                     const QString& ACalendarColor, const TICSLogProc& ALog)
{
    TICSFeed LFeed;
    LFeed.Name = ICSFeedName(ACalendarName, ACalendarId);
    const QString& LFeedName = LFeed.Name;
    LFeed.Zones = std::make_unique<TICSZones>(LFeedName, ALog);
    if (TrimControl(QStringView(AText)).isEmpty()) {
        LogICS(ALog, FormatText(AppTexts.LogIcsEmptyFeedFmt, {LFeedName}));
        return LFeed;
    }
    // A quick first pass counts the lines for the log and the events, so that every block is placed once.
    qsizetype LLineCount = 0;
    size_t LEventGuess = 0;
    {
        TLineSpans LSpans(AText);
        TICSLineSpan LSpan;
        while (LSpans.Next(LSpan)) {
            ++LLineCount;
            if (LSpan.End - LSpan.Start >= 12 &&
                EqualsUpperAscii(QStringView(AText.constData() + LSpan.Start, 12), "BEGIN:VEVENT"))
                ++LEventGuess;
        }
    }
    LogICS(ALog, FormatText(AppTexts.LogIcsParsingFmt, {LFeedName, LLineCount}));

    int LBlockCount = 0;
    int LValidCount = 0;
    int LSkippedCount = 0;
    std::optional<TICSEventBlock> LBlock;
    TDateLines LBlockDateLines;
    std::vector<TDateLines> LDateLines;
    LFeed.Blocks.reserve(LEventGuess);
    LDateLines.reserve(LEventGuess);

    // Depth of components nested inside the open event (VALARM, ...): their lines are not the event's.
    int LNesting = 0;
    // A VTIMEZONE outside events: its lines, BEGIN to END, and its TZID.
    std::optional<QString> LZoneText;
    QString LZoneId;
    TICSContentLine LContent;
    QString LBuffer;
    QString LStartBuffer;
    TLineSpans LSpans(AText);
    TICSLineSpan LSpan;
    while (LSpans.Next(LSpan)) {
        const QStringView LLine = TrimControl(ICSLineAt(AText.constData(), LSpan, LBuffer));
        if (LLine.isEmpty())
            continue;
        if (EqualsUpperAscii(LLine, "BEGIN:VEVENT")) {
            if (LBlock)
                ++LSkippedCount;
            ++LBlockCount;
            LBlock.emplace();
            LBlockDateLines = {};
            LNesting = 0;
            LZoneText.reset();
            LBlock->Event->CalendarId = ACalendarId;
            LBlock->Event->CalendarName = LFeedName;
            LBlock->Event->CalendarColor = ACalendarColor;
            LBlock->Event->CalendarForegroundColor = EventForegroundColor;
        } else if (EqualsUpperAscii(LLine, "END:VEVENT")) {
            if (!LBlock)
                continue;
            if (CloseEventBlock(*LBlock, LFeedName, ALog)) {
                if (LBlock->Recurs() && LBlockDateLines.Start.Start >= 0)
                    LBlock->StartLine =
                        TrimControl(ICSLineAt(AText.constData(), LBlockDateLines.Start, LStartBuffer)).toString();
                LFeed.Blocks.push_back(std::move(*LBlock));
                LDateLines.push_back(LBlockDateLines);
                ++LValidCount;
            } else {
                if (!LBlock->RecurrenceIdLine.isEmpty())
                    LFeed.CancelledInstances.emplace_back(LBlock->Event->EventId, LBlock->RecurrenceIdLine);
                ++LSkippedCount;
            }
            LBlock.reset();
        } else if (LBlock) {
            if (IsBeginOrEnd(LLine, "BEGIN:"))
                ++LNesting;
            else if (IsBeginOrEnd(LLine, "END:") && LNesting > 0)
                --LNesting;
            else if (LNesting == 0 && SplitContentLine(LLine, LContent)) {
                ApplyProperty(*LBlock, LContent, LLine, LFeedName, ALog);
                if (LContent.Property == TICSProperty::DtStart)
                    LBlockDateLines.Start = LSpan;
                else if (LContent.Property == TICSProperty::DtEnd)
                    LBlockDateLines.End = LSpan;
            }
        } else if (EqualsUpperAscii(LLine, "BEGIN:VTIMEZONE")) {
            LZoneText.emplace(LLine.toString());
            LZoneId.clear();
        } else if (LZoneText) {
            LZoneText->append(u"\r\n");
            LZoneText->append(LLine);
            if (EqualsUpperAscii(LLine, "END:VTIMEZONE")) {
                LFeed.Zones->AddVTimezone(LZoneId, std::move(*LZoneText));
                LZoneText.reset();
            } else if (LZoneId.isEmpty() && SplitContentLine(LLine, LContent) &&
                       EqualsUpperAscii(LLine.first(std::min<qsizetype>(LLine.size(), 5)), "TZID:")) {
                LZoneId = LContent.Value.toString();
            }
        }
    }
    if (LBlock)
        ++LSkippedCount;
    ApplyZones(LFeed, AText, LDateLines);
    LogICS(ALog, FormatText(AppTexts.LogIcsParsingCompletedFmt, {LFeedName, LBlockCount, LValidCount, LSkippedCount}));
    return LFeed;
}

TEventList ParseICSEvents(const QString& AText, const QString& ACalendarId, const QString& ACalendarName,
                          const QString& ACalendarColor, const TICSLogProc& ALog)
{
    TICSFeed LFeed = ReadICSFeed(AText, ACalendarId, ACalendarName, ACalendarColor, ALog);
    TEventList LResult;
    LResult.reserve(LFeed.Blocks.size());
    for (TICSEventBlock& LBlock : LFeed.Blocks)
        LResult.push_back(std::move(LBlock.Event));
    return LResult;
}

}  // namespace tallomir

#include "sources/ICSParser.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Text.h"

#include <optional>
#include <string_view>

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
        qsizetype LIndex = FPos;
        while (LIndex < FSize && FData[LIndex] != u'\r' && FData[LIndex] != u'\n')
            ++LIndex;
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

// Delphi-style whole numbers: an optional sign and ASCII digits; anything else is no number and counts as 0.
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

// Replaces every backslash followed by ASecond, left to right, like one replace-all pass.
void ReplaceEscape(QString& AText, char16_t ASecond, QStringView AReplacement)
{
    const char16_t LPattern[2] = {u'\\', ASecond};
    const QStringView LFind(LPattern, 2);
    qsizetype LMatch = AText.indexOf(LFind);
    if (LMatch < 0)
        return;
    QString LResult;
    LResult.reserve(AText.size());
    qsizetype LFrom = 0;
    while (LMatch >= 0) {
        LResult.append(QStringView(AText).sliced(LFrom, LMatch - LFrom));
        LResult.append(AReplacement);
        LFrom = LMatch + 2;
        LMatch = AText.indexOf(LFind, LFrom);
    }
    LResult.append(QStringView(AText).sliced(LFrom));
    AText = std::move(LResult);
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

void ApplyProperty(TICSEventBlock& ABlock, const TICSContentLine& AContent, QStringView ALine, const QString& AFeedName,
                   const TICSLogProc& ALog)
{
    TGoogleEventInfo& LEvent = *ABlock.Event;
    switch (AContent.Property) {
        case TICSProperty::Summary:
            LEvent.Title = UnescapeText(AContent.Value.toString());
            break;
        case TICSProperty::Description:
            LEvent.Notes = UnescapeText(AContent.Value.toString());
            break;
        case TICSProperty::Location:
            LEvent.Location = UnescapeText(AContent.Value.toString());
            break;
        case TICSProperty::Uid:
            LEvent.EventId = AContent.Value.toString();
            break;
        case TICSProperty::Url:
            LEvent.HtmlLink = AContent.Value.toString();
            break;
        case TICSProperty::Status:
            LEvent.Visibility = AContent.Value.toString();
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
    // Feeds average well over 40 characters a line; the guess only saves regrowth.
    LResult.FLines.reserve(static_cast<size_t>(AText.size() / 40));
    TPhysicalLines LPhysical(AText);
    std::vector<QStringView> LPieces;
    QStringView LLine;
    while (LPhysical.Next(LLine)) {
        if (!LPhysical.ContinuationFollows()) {
            LResult.FLines.push_back(LLine);
            continue;
        }
        // Gather the whole fold first, so the joined line is allocated once.
        LPieces.clear();
        qsizetype LLength = LLine.size();
        QStringView LPiece;
        while (LPhysical.ContinuationFollows() && LPhysical.Next(LPiece)) {
            LPieces.push_back(LPiece.sliced(1));
            LLength += LPiece.size() - 1;
        }
        QString LJoined;
        LJoined.reserve(LLength);
        LJoined.append(LLine);
        for (QStringView LPart : LPieces)
            LJoined.append(LPart);
        LResult.FJoined.push_back(std::move(LJoined));
        LResult.FLines.emplace_back(LResult.FJoined.back());
    }
    return LResult;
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

QString UnescapeText(QString AValue)
{
    if (!AValue.contains(u'\\'))
        return AValue;
    static const QString LLineBreak = QStringLiteral("\r\n");
    ReplaceEscape(AValue, u'n', LLineBreak);
    ReplaceEscape(AValue, u'N', LLineBreak);
    ReplaceEscape(AValue, u',', u",");
    ReplaceEscape(AValue, u';', u";");
    ReplaceEscape(AValue, u'\\', u"\\");
    return AValue;
}

TDateTime ParseICSDate(QStringView AValue)
{
    if (AValue.size() < 8)
        return 0;
    const int LYear = PartNumber(AValue.sliced(0, 4));
    const int LMonth = PartNumber(AValue.sliced(4, 2));
    const int LDay = PartNumber(AValue.sliced(6, 2));
    if (LYear == 0 || LMonth == 0 || LDay == 0)
        return 0;
    return EncodeDate(LYear, LMonth, LDay);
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
    const int LYear = PartNumber(LText.sliced(0, 4));
    const int LMonth = PartNumber(LText.sliced(4, 2));
    const int LDay = PartNumber(LText.sliced(6, 2));
    if (LYear == 0 || LMonth == 0 || LDay == 0)
        return 0;
    const TDateTime LValue = EncodeDateTime(LYear, LMonth, LDay, PartNumber(LText.sliced(9, 2)),
                                            PartNumber(LText.sliced(11, 2)), PartNumber(LText.sliced(13, 2)));
    return LIsUtc ? UtcToLocal(LValue) : LValue;
}

std::unique_ptr<TGoogleEventInfo> CloseEventBlock(TICSEventBlock& ABlock, const QString& AFeedName,
                                                  const TICSLogProc& ALog)
{
    TGoogleEventInfo& LEvent = *ABlock.Event;
    LEvent.AllDay = ABlock.AllDay;
    if (LEvent.Title.isEmpty())
        LEvent.Title = AppTexts.EventUntitled;
    if (EqualsUpperAscii(TrimControl(QStringView(LEvent.Visibility)), "CANCELLED"))
        return nullptr;
    if (!(LEvent.StartAt > 0)) {
        LogICS(ALog, FormatText(AppTexts.LogIcsSkippedInvalidDtStartFmt, {AFeedName, LEvent.EventId, LEvent.Title}));
        return nullptr;
    }
    if (LEvent.EndAt == 0)
        LEvent.EndAt = LEvent.AllDay ? LEvent.StartAt + 1 : LEvent.StartAt + 1.0 / 24;
    return std::move(ABlock.Event);
}

TEventList ParseICSEvents(const QString& AText, const QString& ACalendarId, const QString& ACalendarName,
                          const QString& ACalendarColor, const TICSLogProc& ALog)
{
    TEventList LResult;
    const QString LFeedName = ICSFeedName(ACalendarName, ACalendarId);
    if (TrimControl(QStringView(AText)).isEmpty()) {
        LogICS(ALog, FormatText(AppTexts.LogIcsEmptyFeedFmt, {LFeedName}));
        return LResult;
    }
    const TICSLines LLines = UnfoldLines(AText);
    LogICS(ALog, FormatText(AppTexts.LogIcsParsingFmt, {LFeedName, LLines.Count()}));

    int LBlockCount = 0;
    int LValidCount = 0;
    int LSkippedCount = 0;
    std::optional<TICSEventBlock> LBlock;
    TICSContentLine LContent;
    for (QStringView LRawLine : LLines) {
        const QStringView LLine = TrimControl(LRawLine);
        if (LLine.isEmpty())
            continue;
        if (EqualsUpperAscii(LLine, "BEGIN:VEVENT")) {
            if (LBlock)
                ++LSkippedCount;
            ++LBlockCount;
            LBlock.emplace();
            LBlock->Event->CalendarId = ACalendarId;
            LBlock->Event->CalendarName = LFeedName;
            LBlock->Event->CalendarColor = ACalendarColor;
            LBlock->Event->CalendarForegroundColor = EventForegroundColor;
        } else if (EqualsUpperAscii(LLine, "END:VEVENT")) {
            if (!LBlock)
                continue;
            if (std::unique_ptr<TGoogleEventInfo> LEvent = CloseEventBlock(*LBlock, LFeedName, ALog)) {
                LResult.push_back(std::move(LEvent));
                ++LValidCount;
            } else {
                ++LSkippedCount;
            }
            LBlock.reset();
        } else if (LBlock && SplitContentLine(LLine, LContent)) {
            ApplyProperty(*LBlock, LContent, LLine, LFeedName, ALog);
        }
    }
    if (LBlock)
        ++LSkippedCount;
    LogICS(ALog, FormatText(AppTexts.LogIcsParsingCompletedFmt, {LFeedName, LBlockCount, LValidCount, LSkippedCount}));
    return LResult;
}

}  // namespace tallomir

#include "sources/ICSParser.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/MeetingLink.h"
#include "model/Text.h"
#include "sources/ICSAlarm.h"
#include "sources/ICSDateTime.h"
#include "sources/ICSLog.h"
#include "sources/ICSTimeZones.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tallomir {

namespace {

const QString EventForegroundColor = QStringLiteral("#FFFFFF");

// The code unit at AIndex: a UTF-16 unit, or a byte of UTF-8.
inline char16_t UnitAt(QStringView AText, qsizetype AIndex)
{
    return AText[AIndex].unicode();
}
inline char16_t UnitAt(QByteArrayView AText, qsizetype AIndex)
{
    return static_cast<unsigned char>(AText[AIndex]);
}

// iCalendar names are ASCII; comparing them in ASCII keeps a dotless i or a Kelvin sign from matching. On UTF-8
// bytes the same: no byte of a longer character is ASCII.
template <class TView>
bool EqualsUpperAscii(TView AText, std::string_view AUpper)
{
    if (AText.size() != static_cast<qsizetype>(AUpper.size()))
        return false;
    for (size_t LIndex = 0; LIndex < AUpper.size(); ++LIndex) {
        char16_t LChar = UnitAt(AText, static_cast<qsizetype>(LIndex));
        if (LChar >= u'a' && LChar <= u'z')
            LChar = static_cast<char16_t>(LChar - (u'a' - u'A'));
        if (LChar != static_cast<char16_t>(AUpper[LIndex]))
            return false;
    }
    return true;
}

// The first CR or LF at or after AFrom, or ASize. Sixteen bytes a step where SSE2 is there: this scan reads
// every byte of a feed, and lines are some seventy bytes long.
qsizetype FindLineBreak(const char* AData, qsizetype AFrom, qsizetype ASize)
{
    qsizetype LIndex = AFrom;
#if defined(__SSE2__)
    const __m128i LCr = _mm_set1_epi8('\r');
    const __m128i LLf = _mm_set1_epi8('\n');
    for (; LIndex + 16 <= ASize; LIndex += 16) {
        const __m128i LChunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AData + LIndex));
        const int LMask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(LChunk, LCr), _mm_cmpeq_epi8(LChunk, LLf)));
        if (LMask != 0)
            return LIndex + __builtin_ctz(static_cast<unsigned>(LMask));
    }
#endif
    while (LIndex < ASize && AData[LIndex] != '\r' && AData[LIndex] != '\n')
        ++LIndex;
    return LIndex;
}

bool IsFoldContinuation(char AByte)
{
    return AByte == ' ' || AByte == '\t';
}

// Walks the physical lines of a text; a text that ends with a line break has no empty line after it.
class TPhysicalLines {
public:
    explicit TPhysicalLines(QByteArrayView AText) : FData(AText.data()), FSize(AText.size()) {}

    bool Next(QByteArrayView& ALine)
    {
        if (FPos >= FSize)
            return false;
        const qsizetype LStart = FPos;
        qsizetype LIndex = FindLineBreak(FData, FPos, FSize);
        ALine = QByteArrayView(FData + LStart, LIndex - LStart);
        if (LIndex < FSize)
            LIndex += (FData[LIndex] == '\r' && LIndex + 1 < FSize && FData[LIndex + 1] == '\n') ? 2 : 1;
        FPos = LIndex;
        return true;
    }

    // The next line exists, is not empty and starts with a blank.
    bool ContinuationFollows() const { return FPos < FSize && IsFoldContinuation(FData[FPos]); }

private:
    const char* FData;
    qsizetype FSize;
    qsizetype FPos = 0;
};

// The spans of a text's logical lines, one after another.
class TLineSpans {
public:
    explicit TLineSpans(QByteArrayView AText) : FText(AText.data()), FPhysical(AText) {}

    bool Next(TICSLineSpan& ASpan)
    {
        QByteArrayView LLine;
        if (!FPhysical.Next(LLine))
            return false;
        ASpan.Start = LLine.data() - FText;
        ASpan.End = ASpan.Start + LLine.size();
        ASpan.Folded = FPhysical.ContinuationFollows();
        QByteArrayView LPiece;
        while (FPhysical.ContinuationFollows() && FPhysical.Next(LPiece))
            ASpan.End = (LPiece.data() - FText) + LPiece.size();
        return true;
    }

private:
    const char* FText;
    TPhysicalLines FPhysical;
};

// Calls AVisit with each physical piece of a line's span, each continuation without its blank.
template <class TVisit>
void ForEachPiece(const char* AText, const TICSLineSpan& ASpan, TVisit AVisit)
{
    const QByteArrayView LText(AText + ASpan.Start, ASpan.End - ASpan.Start);
    if (!ASpan.Folded) {
        AVisit(LText);
        return;
    }
    // Inside a folded line every break is followed by the one blank that marks the continuation.
    qsizetype LFrom = 0;
    for (qsizetype LIndex = FindLineBreak(LText.data(), 0, LText.size()); LIndex < LText.size();
         LIndex = FindLineBreak(LText.data(), LIndex + 1, LText.size())) {
        AVisit(LText.sliced(LFrom, LIndex - LFrom));
        if (LText[LIndex] == '\r' && LIndex + 1 < LText.size() && LText[LIndex + 1] == '\n')
            ++LIndex;
        ++LIndex;
        LFrom = LIndex + 1;
    }
    AVisit(LText.sliced(LFrom));
}

// A logical line's bytes as a view into the text, or, when it is folded, joined into ABuffer and viewed there.
QByteArrayView LineBytes(const char* AText, const TICSLineSpan& ASpan, QByteArray& ABuffer)
{
    if (!ASpan.Folded)
        return QByteArrayView(AText + ASpan.Start, ASpan.End - ASpan.Start);
    ABuffer.resize(0);
    ABuffer.reserve(ASpan.End - ASpan.Start);
    ForEachPiece(AText, ASpan, [&ABuffer](QByteArrayView APiece) { ABuffer.append(APiece); });
    return QByteArrayView(ABuffer);
}

// The longest line the walk compares whole ("BEGIN:VTIMEZONE").
constexpr qsizetype LongestKeyword = 15;

// The trimmed bytes of a logical line as far as the walk needs them to tell what the line is: the whole line, or,
// for a folded line whose first piece alone is longer than every keyword, that piece, which the line starts with.
// Folded lines are mostly long texts, and are not joined only to be told apart.
QByteArrayView LineHead(const char* AText, const TICSLineSpan& ASpan, QByteArray& ABuffer)
{
    if (ASpan.Folded) {
        const QByteArrayView LText(AText + ASpan.Start, ASpan.End - ASpan.Start);
        const QByteArrayView LFirst = TrimControl(LText.first(FindLineBreak(LText.data(), 0, LText.size())));
        if (LFirst.size() > LongestKeyword)
            return LFirst;
    }
    return TrimControl(LineBytes(AText, ASpan, ABuffer));
}

// A logical line decoded into ABuffer. Each physical piece is decoded on its own and a mark of byte order inside
// the feed is a character, so the line reads as it does in the whole feed decoded and then unfolded.
QStringView LineText(const char* AText, const TICSLineSpan& ASpan, QString& ABuffer)
{
    QStringDecoder LDecoder(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // A byte never gives more than one UTF-16 unit, and every piece but the last has a break and a blank after it.
    ABuffer.resize(LDecoder.requiredSpace(ASpan.End - ASpan.Start));
    QChar* LOut = ABuffer.data();
    ForEachPiece(AText, ASpan, [&](QByteArrayView APiece) { LOut = LDecoder.appendToBuffer(LOut, APiece); });
    ABuffer.truncate(LOut - ABuffer.constData());
    return ABuffer;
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
    {"DURATION", TICSProperty::Duration}, {"ACTION", TICSProperty::Action},
    {"TRIGGER", TICSProperty::Trigger},
};

constexpr qsizetype MaxKnownNameSize = static_cast<qsizetype>(
    std::max_element(std::begin(PropertyNames), std::end(PropertyNames), [](const auto& ALeft, const auto& ARight) {
        return ALeft.Name.size() < ARight.Name.size();
    })->Name.size());
// A line's head is long enough to find any of the names in.
static_assert(LongestKeyword > MaxKnownNameSize);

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

template <class TView>
TICSProperty PropertyOf(TView AName)
{
    if (AName.isEmpty())
        return TICSProperty::Other;
    // Every line asks, and most names are none of these: the length and the first letter rule out nearly all.
    const char16_t LFirst = UnitAt(AName, 0) & ~char16_t(0x20);
    for (const TPropertyName& LEntry : PropertyNames)
        if (static_cast<qsizetype>(LEntry.Name.size()) == AName.size() && LEntry.Name[0] == LFirst &&
            EqualsUpperAscii(AName, LEntry.Name))
            return LEntry.Property;
    return TICSProperty::Other;
}

// The property of a trimmed line's bytes, named by what comes before its first colon or semicolon; Other for a
// line with neither. Lines of other properties need not be decoded at all.
TICSProperty PropertyOfLine(QByteArrayView ALine)
{
    const qsizetype LSize = std::min<qsizetype>(ALine.size(), MaxKnownNameSize + 1);
    for (qsizetype LIndex = 0; LIndex < LSize; ++LIndex)
        if (ALine[LIndex] == ':' || ALine[LIndex] == ';')
            return PropertyOf(ALine.first(LIndex));
    return TICSProperty::Other;
}

}  // namespace

qsizetype CountICSLines(QByteArrayView AText)
{
    qsizetype LCount = 0;
    TLineSpans LSpans(AText);
    TICSLineSpan LSpan;
    while (LSpans.Next(LSpan))
        ++LCount;
    return LCount;
}

qsizetype CountICSLines(const QString& AText)
{
    return CountICSLines(QByteArrayView(AText.toUtf8()));
}

TICSLines UnfoldLines(const QByteArray& AText)
{
    TICSLines LResult;
    LResult.FText = AText;
    const QByteArrayView LText = WithoutUtf8Bom(AText);
    const qsizetype LOffset = LText.data() - AText.constData();
    // Feeds average well over 40 bytes a line; the guess only saves regrowth.
    LResult.FLines.reserve(static_cast<size_t>(LText.size() / 40));
    TLineSpans LSpans(LText);
    TICSLineSpan LSpan;
    while (LSpans.Next(LSpan)) {
        LSpan.Start += LOffset;
        LSpan.End += LOffset;
        LResult.FLines.push_back(LSpan);
    }
    return LResult;
}

TICSLines UnfoldLines(const QString& AText)
{
    return UnfoldLines(AText.toUtf8());
}

QStringView TICSLines::Line(qsizetype AIndex, QString& ABuffer) const
{
    return LineText(FText.constData(), FLines[static_cast<size_t>(AIndex)], ABuffer);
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
    return PropertyOf(AName);
}

namespace {

// Where the value of a content line starts: after the first colon that is not inside a double-quoted parameter
// value. Also the first semicolon before it, which ends the name. A quote left open gives the first colon, as
// for a line written without quotes.
struct TLineHead {
    qsizetype Colon = -1;
    qsizetype Semicolon = -1;
};

// Inlined: every line of a feed asks.
Q_ALWAYS_INLINE TLineHead FindLineHead(QStringView ALine)
{
    // The name and its parameters are short, and most lines have no parameters: one scan for the end of the
    // name, and quotes looked at only among parameters.
    const char16_t* LData = ALine.utf16();
    const qsizetype LSize = ALine.size();
    TLineHead LHead;
    qsizetype LIndex = 0;
    while (LIndex < LSize && LData[LIndex] != u':' && LData[LIndex] != u';')
        ++LIndex;
    if (LIndex == LSize)
        return LHead;
    if (LData[LIndex] == u':') {
        LHead.Colon = LIndex;
        return LHead;
    }
    LHead.Semicolon = LIndex;
    bool LQuoted = false;
    qsizetype LFirstColon = -1;
    for (++LIndex; LIndex < LSize; ++LIndex) {
        const char16_t LChar = LData[LIndex];
        if (LChar == u'"') {
            LQuoted = !LQuoted;
        } else if (LChar == u':') {
            if (!LQuoted) {
                LHead.Colon = LIndex;
                return LHead;
            }
            if (LFirstColon < 0)
                LFirstColon = LIndex;
        }
    }
    LHead.Colon = LFirstColon;
    return LHead;
}

// Calls AVisit with each parameter of AParameters: they are separated by semicolons outside double quotes.
template <typename TVisit>
void ForEachParameter(QStringView AParameters, TVisit AVisit)
{
    const char16_t* LData = AParameters.utf16();
    bool LQuoted = false;
    qsizetype LStart = 0;
    for (qsizetype LIndex = 0; LIndex < AParameters.size(); ++LIndex) {
        if (LData[LIndex] == u'"') {
            LQuoted = !LQuoted;
        } else if (LData[LIndex] == u';' && !LQuoted) {
            if (AVisit(AParameters.sliced(LStart, LIndex - LStart)))
                return;
            LStart = LIndex + 1;
        }
    }
    AVisit(AParameters.sliced(LStart));
}

}  // namespace

bool SplitContentLine(QStringView ALine, TICSContentLine& AResult)
{
    const TLineHead LFound = FindLineHead(ALine);
    if (LFound.Colon < 0)
        return false;
    const QStringView LHead = ALine.first(LFound.Colon);
    AResult.Property = PropertyOfName(LFound.Semicolon < 0 ? LHead : LHead.first(LFound.Semicolon));
    AResult.Parameters = LFound.Semicolon < 0 ? QStringView() : LHead.sliced(LFound.Semicolon + 1);
    AResult.Value = ALine.sliced(LFound.Colon + 1);
    return true;
}

bool HasDateValueType(QStringView AParameters)
{
    bool LFound = false;
    if (!AParameters.isEmpty())
        ForEachParameter(AParameters, [&](QStringView APart) {
            LFound = EqualsUpperAscii(APart, "VALUE=DATE");
            return LFound;
        });
    return LFound;
}

QStringView ParameterValue(QStringView AParameters, std::string_view AUpperName)
{
    QStringView LResult;
    if (AParameters.isEmpty())
        return LResult;
    ForEachParameter(AParameters, [&](QStringView APart) {
        const qsizetype LEquals = APart.indexOf(u'=');
        if (LEquals < 0 || !EqualsUpperAscii(APart.first(LEquals), AUpperName))
            return false;
        LResult = APart.sliced(LEquals + 1);
        if (LResult.size() >= 2 && LResult.front() == u'"' && LResult.back() == u'"')
            LResult = LResult.sliced(1, LResult.size() - 2);
        return true;
    });
    return LResult;
}

QStringView ValueAfterColon(QStringView ALine)
{
    const qsizetype LColon = FindLineHead(ALine).Colon;
    return LColon < 0 ? QStringView() : ALine.sliced(LColon + 1);
}

QString UnescapeText(QStringView AValue)
{
    // One scan that gives what the five replace-all passes (\n, \N, \, and \; then \\) give: in a run of
    // backslashes before n, N, a comma or a semicolon, the last backslash goes with that character in the first
    // passes; whatever backslashes remain are halved by the last pass. Nothing a pass writes can form a pattern
    // of a later pass, because the character after the run (or its replacement) always stays between runs.
    // No escape gets longer, so the result is written straight into a string of the value's length.
    const char16_t* LIn = AValue.utf16();
    const qsizetype LSize = AValue.size();
    QString LResult(LSize, Qt::Uninitialized);
    char16_t* const LStart = reinterpret_cast<char16_t*>(LResult.data());
    char16_t* LOut = LStart;
    const auto LBackslashes = [&LOut](qsizetype ACount) {
        for (qsizetype LIndex = ACount / 2 + ACount % 2; LIndex > 0; --LIndex)
            *LOut++ = u'\\';
    };
    qsizetype LIndex = 0;
    while (LIndex < LSize) {
        if (LIn[LIndex] != u'\\') {
            *LOut++ = LIn[LIndex++];
            continue;
        }
        qsizetype LEnd = LIndex;
        while (LEnd < LSize && LIn[LEnd] == u'\\')
            ++LEnd;
        const qsizetype LRun = LEnd - LIndex;
        const char16_t LNext = LEnd < LSize ? LIn[LEnd] : u'\0';
        if (LNext == u'n' || LNext == u'N') {
            LBackslashes(LRun - 1);
            *LOut++ = u'\r';
            *LOut++ = u'\n';
            ++LEnd;
        } else if (LNext == u',' || LNext == u';') {
            LBackslashes(LRun - 1);
            *LOut++ = LNext;
            ++LEnd;
        } else {
            LBackslashes(LRun);
        }
        LIndex = LEnd;
    }
    LResult.truncate(LOut - LStart);
    return LResult;
}

TDateTime ParseICSDate(QStringView AValue)
{
    TICSWallClock LWall;
    if (ScanICSDateTime(AValue, LWall) == TICSValueShape::None || LWall.Year == 0 || LWall.Month == 0 || LWall.Day == 0)
        return 0;
    return EncodeDate(LWall.Year, LWall.Month, LWall.Day);
}

TDateTime ParseICSDateTime(QStringView ALine)
{
    const qsizetype LColon = FindLineHead(ALine).Colon;
    const QStringView LText = LColon < 0 ? ALine : ALine.sliced(LColon + 1);
    TICSWallClock LWall;
    const TICSValueShape LShape = ScanICSDateTime(LText, LWall);
    if (LShape == TICSValueShape::None || LWall.Year == 0 || LWall.Month == 0 || LWall.Day == 0)
        return 0;
    // A date is midnight local time, Z or not.
    if (LShape == TICSValueShape::Date)
        return EncodeDate(LWall.Year, LWall.Month, LWall.Day);
    const TDateTime LValue = EncodeDateTime(LWall.Year, LWall.Month, LWall.Day, LWall.Hour, LWall.Minute, LWall.Second);
    return LWall.IsUtc ? UtcToLocal(LValue) : LValue;
}

TICSFeed::TICSFeed() = default;
TICSFeed::TICSFeed(TICSFeed&&) noexcept = default;
TICSFeed& TICSFeed::operator=(TICSFeed&&) noexcept = default;
TICSFeed::~TICSFeed() = default;

bool CloseEventBlock(TICSEventBlock& ABlock, const QString& AFeedName, TICSContentLog& AContentLog,
                     const TICSLogProc& ALog)
{
    TGoogleEventInfo& LEvent = *ABlock.Event;
    LEvent.AllDay = ABlock.AllDay;
    if (LEvent.Title.isEmpty())
        LEvent.Title = AppTexts.EventUntitled;
    if (EqualsUpperAscii(TrimControl(QStringView(LEvent.Visibility)), "CANCELLED"))
        return false;
    if (!(LEvent.StartAt > 0)) {
        if (AContentLog.Admit())
            LogICS(ALog, FormatText(AppTexts.LogIcsSkippedInvalidDtStartFmt,
                                    {AFeedName, QuotedFeedText(LEvent.EventId), QuotedFeedText(LEvent.Title)}));
        return false;
    }
    LEvent.MeetingLink = MeetingLinkOfTexts(LEvent.Location, LEvent.Notes);
    ABlock.HasEnd = LEvent.EndAt != 0;
    if (!ABlock.HasEnd)
        LEvent.EndAt = LEvent.AllDay ? LEvent.StartAt + 1 : LEvent.StartAt + 1.0 / 24;
    if (LEvent.Reminders &&
        KeepEarliestReminders(*LEvent.Reminders, ToUnixMSecs(LocalToUtc(LEvent.StartAt)),
                              ToUnixMSecs(LocalToUtc(LEvent.EndAt))) &&
        AContentLog.FirstAlarmsCut())
        LogICS(ALog, FormatText(AppTexts.LogIcsAlarmsCutFmt, {AFeedName, static_cast<qsizetype>(MaxEventReminders)}));
    return true;
}

TICSRecurrenceLines& TICSEventBlock::RecurrenceLines()
{
    if (!Lines)
        Lines = std::make_unique<TICSRecurrenceLines>();
    return *Lines;
}

namespace {

// The TZIDs a walk meets: each name as one string that every event naming it shares, with its zone when the zone
// database knows it. Most feeds name one or two zones over and over, so the last few are found without
// building a string.
class TWalkZones {
public:
    struct TEntry {
        QString Name;
        const TICSZone* Zone = nullptr;  // null: only the end of the walk can tell
    };

    explicit TWalkZones(TICSZones& AZones) : FZones(AZones) {}

    const TEntry& Find(QStringView ATzid)
    {
        // The most recent first; a name met again moves to the front, a new one pushes out the oldest.
        for (auto LEntry = FRecent.begin(); LEntry != FRecent.end(); ++LEntry)
            if (LEntry->Name == ATzid) {
                std::rotate(FRecent.begin(), LEntry, LEntry + 1);
                return FRecent.front();
            }
        const QString LName = ATzid.toString();
        auto LFound = FAll.constFind(LName);
        if (LFound == FAll.constEnd())
            LFound = FAll.insert(LName, TEntry{LName, FZones.KnownZone(LName)});
        if (FRecent.size() == RecentCount)
            FRecent.pop_back();
        FRecent.insert(FRecent.begin(), *LFound);
        return FRecent.front();
    }

private:
    static constexpr size_t RecentCount = 4;
    TICSZones& FZones;
    std::vector<TEntry> FRecent;
    QHash<QString, TEntry> FAll;
};

// A time whose TZID the zone database does not know: a VTIMEZONE further on may define it, so it is read again
// once the walk is over.
struct TDeferredTime {
    size_t Block = 0;
    bool IsStart = false;
    QString Tzid;
    TICSLineSpan Span;
};

bool IsBeginOrEnd(QByteArrayView ALine, std::string_view AUpperKeyword)
{
    return ALine.size() > static_cast<qsizetype>(AUpperKeyword.size()) &&
           EqualsUpperAscii(ALine.first(static_cast<qsizetype>(AUpperKeyword.size())), AUpperKeyword);
}

// One walk over a feed's text: blocks are built in place at the end of the feed's list and dropped from there
// when they are skipped.
// A VALARM of an event, while its lines are read. At namespace scope: some compilers judge a nested class with
// member initializers not default-constructible until the enclosing class is complete.
struct TAlarmLines {
    bool Shown = false;
    bool Readable = false;
    TEventReminder Reminder;
    QString TriggerLine;
};

class TFeedReader {
public:
    TFeedReader(QByteArrayView AText, TICSFeed& AFeed, const QString& ACalendarId, const QString& ACalendarColor,
                const TICSLogProc& ALog)
        : FText(AText),
          FFeed(AFeed),
          FCalendarId(ACalendarId),
          FCalendarColor(ACalendarColor),
          FLog(ALog),
          FZoneNames(*AFeed.Zones)
    {
    }

    void Walk()
    {
        TICSContentLine LContent;
        QByteArray LBytesBuffer;
        QString LBuffer;
        TLineSpans LSpans(FText);
        TICSLineSpan LSpan;
        // Only the lines the walk keeps something of are decoded.
        const auto LText = [&] { return TrimControl(LineText(FText.data(), LSpan, LBuffer)); };
        while (LSpans.Next(LSpan)) {
            ++FLineCount;
            const QByteArrayView LBytes = LineHead(FText.data(), LSpan, LBytesBuffer);
            if (LBytes.isEmpty())
                continue;
            if (EqualsUpperAscii(LBytes, "BEGIN:VEVENT")) {
                BeginEvent();
            } else if (EqualsUpperAscii(LBytes, "END:VEVENT")) {
                if (FOpen)
                    EndEvent();
            } else if (FOpen) {
                if (IsBeginOrEnd(LBytes, "BEGIN:")) {
                    if (FNesting == 0 && EqualsUpperAscii(LBytes, "BEGIN:VALARM"))
                        FAlarm.emplace();
                    ++FNesting;
                } else if (IsBeginOrEnd(LBytes, "END:") && FNesting > 0) {
                    if (--FNesting == 0 && FAlarm)
                        EndAlarm();
                } else if (FNesting == 0) {
                    const TICSProperty LProperty = PropertyOfLine(LBytes);
                    if (LProperty != TICSProperty::Other && LProperty != TICSProperty::Action &&
                        LProperty != TICSProperty::Trigger) {
                        const QStringView LLine = LText();
                        if (SplitContentLine(LLine, LContent))
                            EventProperty(LContent, LLine, LSpan);
                    }
                } else if (FNesting == 1 && FAlarm) {
                    const TICSProperty LProperty = PropertyOfLine(LBytes);
                    if (LProperty == TICSProperty::Action || LProperty == TICSProperty::Trigger) {
                        const QStringView LLine = LText();
                        if (SplitContentLine(LLine, LContent))
                            AlarmProperty(LContent, LLine);
                    }
                }
            } else if (FZoneText || EqualsUpperAscii(LBytes, "BEGIN:VTIMEZONE")) {
                ZoneLine(LText(), LContent);
            }
        }
        if (FOpen) {
            ++FSkippedCount;
            DropOpenBlock();
        }
    }

    // Every zone is known once the walk is over; the times that waited for one are read again from the text.
    void ApplyDeferredZones()
    {
        // Block by block, each start before its end: the order in which unknown zones are logged.
        std::stable_sort(
            FDeferred.begin(), FDeferred.end(), [](const TDeferredTime& ALeft, const TDeferredTime& ARight) {
                return ALeft.Block != ARight.Block ? ALeft.Block < ARight.Block : ALeft.IsStart && !ARight.IsStart;
            });
        QString LBuffer;
        for (const TDeferredTime& LTime : FDeferred) {
            TICSEventBlock& LBlock = FFeed.Blocks[LTime.Block];
            if (LBlock.AllDay)
                continue;
            TICSWallClock LWall;
            const QStringView LLine = TrimControl(LineText(FText.data(), LTime.Span, LBuffer));
            if (!ReadICSWallClock(ValueAfterColon(LLine), LWall))
                continue;
            TGoogleEventInfo& LEvent = *LBlock.Event;
            const TDateTime LValue = FFeed.Zones->Zone(LTime.Tzid).ToLocal(LWall);
            if (!LTime.IsStart) {
                LEvent.EndAt = LValue;
                continue;
            }
            LEvent.StartAt = LValue;
            if (!LBlock.HasEnd)
                LEvent.EndAt = LValue + 1.0 / 24;
        }
    }

    // Once every zone is known: a block without an end of its own ends when its DURATION says. Its days are
    // counted on the wall clock of the start's zone, its hours to seconds from the instant that gives; an
    // all-day block takes the whole days. A negative or unreadable duration, or one that ends after the
    // calendar's last day, leaves the default end.
    void ApplyDurations()
    {
        // The day after 9999-12-31.
        constexpr TDateTime PastLastDay = 2958466;
        for (TICSEventBlock& LBlock : FFeed.Blocks) {
            if (!LBlock.EndsByDuration())
                continue;
            TICSDuration LDuration;
            if (!ReadICSDuration(ValueAfterColon(LBlock.Lines->DurationLine).trimmed(), LDuration) ||
                LDuration.Negative)
                continue;
            TGoogleEventInfo& LEvent = *LBlock.Event;
            TICSWallClock LStart;
            TDateTime LDay = 0;
            if (!ReadICSWallClock(ValueAfterColon(LBlock.Lines->StartLine), LStart) ||
                !TryEncodeDate(LStart.Year, LStart.Month, LStart.Day, LDay) || LDay + LDuration.Days >= PastLastDay)
                continue;
            if (LBlock.AllDay) {
                if (LDuration.Days > 0)
                    LEvent.EndAt = LEvent.StartAt + static_cast<double>(LDuration.Days);
                continue;
            }
            LStart.IsDate = false;
            const TICSZone& LZone = FFeed.Zones->ZoneOf(LStart, LBlock.Lines->StartTzid);
            TICSWallClock LEndWall = WallOf(LDay + static_cast<double>(LDuration.Days));
            LEndWall.Hour = LStart.Hour;
            LEndWall.Minute = LStart.Minute;
            LEndWall.Second = LStart.Second;
            TDateTime LEnd = LZone.ToLocal(LEndWall);
            if (LDuration.Seconds > 0)
                LEnd = UtcToLocal(LocalToUtc(LEnd) + static_cast<double>(LDuration.Seconds) / SecsPerDay);
            if (LEnd > 0 && LEnd < PastLastDay)
                LEvent.EndAt = LEnd;
        }
    }

    qsizetype LineCount() const { return FLineCount; }
    int BlockCount() const { return FBlockCount; }
    int ValidCount() const { return FValidCount; }
    int SkippedCount() const { return FSkippedCount; }

private:
    TICSEventBlock& Block() { return FFeed.Blocks.back(); }

    void BeginEvent()
    {
        if (FOpen) {
            ++FSkippedCount;
            DropOpenBlock();
        }
        ++FBlockCount;
        FOpen = true;
        FNesting = 0;
        FStartSpan.reset();
        FEndAsWritten.reset();
        FZoneText.reset();
        FAlarm.reset();
        TGoogleEventInfo& LEvent = *FFeed.Blocks.emplace_back().Event;
        LEvent.CalendarId = FCalendarId;
        LEvent.CalendarName = FFeed.Name;
        LEvent.CalendarColor = FCalendarColor;
        LEvent.CalendarForegroundColor = EventForegroundColor;
    }

    void EndEvent()
    {
        FOpen = false;
        TICSEventBlock& LBlock = Block();
        // All-day blocks keep their times as written.
        if (LBlock.AllDay && FEndAsWritten)
            LBlock.Event->EndAt = *FEndAsWritten;
        if (!CloseEventBlock(LBlock, FFeed.Name, *FFeed.ContentLog, FLog)) {
            if (LBlock.HasRecurrenceId())
                FFeed.CancelledInstances.emplace_back(LBlock.Event->EventId, LBlock.Lines->RecurrenceIdLine);
            ++FSkippedCount;
            DropOpenBlock();
            return;
        }
        if ((LBlock.Recurs() || LBlock.EndsByDuration()) && FStartSpan) {
            QString LBuffer;
            TICSRecurrenceLines& LLines = *LBlock.Lines;
            LLines.StartLine = TrimControl(LineText(FText.data(), *FStartSpan, LBuffer)).toString();
            TICSContentLine LContent;
            if (SplitContentLine(LLines.StartLine, LContent))
                LLines.StartTzid = ParameterValue(LContent.Parameters, "TZID").toString();
        }
        ++FValidCount;
    }

    void DropOpenBlock()
    {
        const size_t LIndex = FFeed.Blocks.size() - 1;
        while (!FDeferred.empty() && FDeferred.back().Block == LIndex)
            FDeferred.pop_back();
        FFeed.Blocks.pop_back();
    }

    void EventProperty(const TICSContentLine& AContent, QStringView ALine, const TICSLineSpan& ASpan)
    {
        TICSEventBlock& LBlock = Block();
        TGoogleEventInfo& LEvent = *LBlock.Event;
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
                DateProperty(AContent, ALine, ASpan);
                break;
            case TICSProperty::RRule:
                LBlock.RecurrenceLines().RRuleLine = ALine.toString();
                break;
            case TICSProperty::RDate:
                LBlock.RecurrenceLines().RDateLines.push_back(ALine.toString());
                break;
            case TICSProperty::ExDate:
                LBlock.RecurrenceLines().ExDateLines.push_back(ALine.toString());
                break;
            case TICSProperty::RecurrenceId:
                LBlock.RecurrenceLines().RecurrenceIdLine = ALine.toString();
                break;
            case TICSProperty::Duration:
                LBlock.RecurrenceLines().DurationLine = ALine.toString();
                break;
            case TICSProperty::Action:
            case TICSProperty::Trigger:
            case TICSProperty::Other:
                break;
        }
    }

    // Inside a VALARM of the open event: only its action and trigger matter.
    void AlarmProperty(const TICSContentLine& AContent, QStringView ALine)
    {
        if (AContent.Property == TICSProperty::Action) {
            FAlarm->Shown = IsShownAlarmAction(AContent.Value);
        } else if (AContent.Property == TICSProperty::Trigger) {
            FAlarm->Readable = ParseICSTrigger(AContent.Parameters, AContent.Value, FAlarm->Reminder);
            FAlarm->TriggerLine = ALine.toString();
        }
    }

    // A shown alarm with a readable trigger becomes one of the event's reminders; an unreadable trigger is logged.
    void EndAlarm()
    {
        const TAlarmLines LAlarm = std::move(*FAlarm);
        FAlarm.reset();
        if (!LAlarm.Shown)
            return;
        if (!LAlarm.Readable) {
            if (FFeed.ContentLog->Admit())
                LogICS(FLog, FormatText(AppTexts.LogIcsUnreadableTriggerFmt,
                                        {FFeed.Name, QuotedFeedText(LAlarm.TriggerLine)}));
            return;
        }
        TEventReminders& LReminders = Block().Event->Reminders;
        if (!LReminders)
            LReminders.emplace();
        if (std::find(LReminders->begin(), LReminders->end(), LAlarm.Reminder) == LReminders->end())
            LReminders->push_back(LAlarm.Reminder);
    }

    // Reads one date property into the block; logs a value that gives no date. A time with a TZID is that
    // zone's wall-clock time; dates, UTC times and floating times keep the reading given here.
    void DateProperty(const TICSContentLine& AContent, QStringView ALine, const TICSLineSpan& ASpan)
    {
        TICSEventBlock& LBlock = Block();
        const bool LIsStart = AContent.Property == TICSProperty::DtStart;
        TDateTime LValue = 0;
        if (HasDateValueType(AContent.Parameters)) {
            if (LIsStart)
                LBlock.AllDay = true;
            LValue = ParseICSDate(AContent.Value);
        } else {
            LValue = ParseICSDateTime(ALine);
        }
        if (LValue == 0 && !AContent.Value.isEmpty() && FFeed.ContentLog->Admit())
            LogICS(FLog, FormatText(LIsStart ? AppTexts.LogIcsUnreadableDtStartFmt : AppTexts.LogIcsUnreadableDtEndFmt,
                                    {FFeed.Name, QuotedFeedText(ALine)}));
        // The last line of each kind wins, with its zone; the open block's deferred times are the last ones.
        const size_t LIndex = FFeed.Blocks.size() - 1;
        for (size_t LBack = FDeferred.size(); LBack > 0 && FDeferred[LBack - 1].Block == LIndex; --LBack)
            if (FDeferred[LBack - 1].IsStart == LIsStart) {
                FDeferred.erase(FDeferred.begin() + static_cast<std::ptrdiff_t>(LBack - 1));
                break;
            }
        if (LIsStart)
            FStartSpan = ASpan;
        else
            FEndAsWritten.reset();
        const QStringView LTzid = ParameterValue(AContent.Parameters, "TZID");
        TICSWallClock LWall;
        if (!LTzid.isEmpty() && LValue != 0 && !LBlock.AllDay && ReadICSWallClock(AContent.Value, LWall) &&
            !LWall.IsDate && !LWall.IsUtc) {
            const TWalkZones::TEntry& LZone = FZoneNames.Find(LTzid);
            if (!LZone.Zone) {
                FDeferred.push_back({LIndex, LIsStart, LZone.Name, ASpan});
            } else {
                if (!LIsStart)
                    FEndAsWritten = LValue;
                LValue = LZone.Zone->ToLocal(LWall);
            }
        }
        (LIsStart ? LBlock.Event->StartAt : LBlock.Event->EndAt) = LValue;
    }

    // A VTIMEZONE outside events: its lines, BEGIN to END, kept under its TZID.
    void ZoneLine(QStringView ALine, TICSContentLine& AContent)
    {
        if (EqualsUpperAscii(ALine, "BEGIN:VTIMEZONE")) {
            FZoneText.emplace(ALine.toString());
            FZoneId.clear();
        } else if (FZoneText) {
            FZoneText->append(u"\r\n");
            FZoneText->append(ALine);
            if (EqualsUpperAscii(ALine, "END:VTIMEZONE")) {
                FFeed.Zones->AddVTimezone(FZoneId, std::move(*FZoneText));
                FZoneText.reset();
            } else if (FZoneId.isEmpty() && SplitContentLine(ALine, AContent) &&
                       EqualsUpperAscii(ALine.first(std::min<qsizetype>(ALine.size(), 5)), "TZID:")) {
                FZoneId = AContent.Value.toString();
            }
        }
    }

    QByteArrayView FText;
    TICSFeed& FFeed;
    const QString& FCalendarId;
    const QString& FCalendarColor;
    const TICSLogProc& FLog;
    TWalkZones FZoneNames;
    std::vector<TDeferredTime> FDeferred;
    qsizetype FLineCount = 0;
    int FBlockCount = 0;
    int FValidCount = 0;
    int FSkippedCount = 0;

    // The open block, the last of the feed's list.
    bool FOpen = false;
    // Depth of components nested inside the open event (VALARM, ...): their lines are not the event's.
    int FNesting = 0;
    std::optional<TICSLineSpan> FStartSpan;
    // An end converted from its zone, as written; an all-day block keeps this.
    std::optional<TDateTime> FEndAsWritten;

    std::optional<QString> FZoneText;
    QString FZoneId;

    // The VALARM open in the open event.
    std::optional<TAlarmLines> FAlarm;
};

}  // namespace

TICSFeed ReadICSFeed(const QByteArray& AFeed, const QString& ACalendarId, const QString& ACalendarName,
                     const QString& ACalendarColor, const TICSLogProc& ALog)
{
    const QByteArrayView LText = WithoutUtf8Bom(AFeed);
    TICSFeed LFeed;
    LFeed.Name = ICSFeedName(ACalendarName, ACalendarId);
    LFeed.ContentLog = std::make_shared<TICSContentLog>();
    LFeed.Zones = std::make_unique<TICSZones>(LFeed.Name, ALog, LFeed.ContentLog);
    if (TrimControl(LText).isEmpty()) {
        LogICS(ALog, FormatText(AppTexts.LogIcsEmptyFeedFmt, {LFeed.Name}));
        return LFeed;
    }
    // The line that opens the parse gives the number of lines, which the walk counts as it goes; only when
    // something must be logged before the walk is over (or it ends early) is the text counted on its own.
    std::optional<qsizetype> LWalkedLines;
    bool LOpened = false;
    const auto LOpen = [&] {
        if (LOpened || !ALog)
            return;
        LOpened = true;
        const qsizetype LLineCount = LWalkedLines ? *LWalkedLines : CountICSLines(LText);
        LogICS(ALog, FormatText(AppTexts.LogIcsParsingFmt, {LFeed.Name, LLineCount}));
    };
    TICSLogProc LWalkLog;
    if (ALog)
        LWalkLog = [&](const QString& ALine) {
            LOpen();
            ALog(ALine);
        };
    TFeedReader LReader(LText, LFeed, ACalendarId, ACalendarColor, LWalkLog);
    try {
        LReader.Walk();
    } catch (...) {
        LOpen();
        throw;
    }
    LWalkedLines = LReader.LineCount();
    LOpen();
    LReader.ApplyDeferredZones();
    LReader.ApplyDurations();
    LogICS(ALog, FormatText(AppTexts.LogIcsParsingCompletedFmt,
                            {LFeed.Name, LReader.BlockCount(), LReader.ValidCount(), LReader.SkippedCount()}));
    return LFeed;
}

TICSFeed ReadICSFeed(const QString& AText, const QString& ACalendarId, const QString& ACalendarName,
                     const QString& ACalendarColor, const TICSLogProc& ALog)
{
    return ReadICSFeed(AText.toUtf8(), ACalendarId, ACalendarName, ACalendarColor, ALog);
}

QString ICSCalendarName(const QByteArray& AFeed)
{
    const TICSLines LLines = UnfoldLines(AFeed);
    QString LBuffer;
    // 1 inside the VCALENDAR; an event's or a zone's lines are deeper.
    int LDepth = 0;
    for (qsizetype LIndex = 0; LIndex < LLines.Count(); ++LIndex) {
        const QStringView LLine = TrimControl(LLines.Line(LIndex, LBuffer));
        if (LLine.startsWith(u"BEGIN:", Qt::CaseInsensitive)) {
            ++LDepth;
        } else if (LLine.startsWith(u"END:", Qt::CaseInsensitive)) {
            --LDepth;
        } else if (LDepth <= 1 && LLine.size() > 12 && LLine.startsWith(u"X-WR-CALNAME", Qt::CaseInsensitive) &&
                   (LLine[12] == u':' || LLine[12] == u';')) {
            const QString LName = TrimControl(WithoutLayoutControls(UnescapeText(ValueAfterColon(LLine))));
            // The feed chooses it, and it names the subscription in the list and in every log line.
            if (!LName.isEmpty())
                return QuotedFeedText(LName);
        }
    }
    return QString();
}

QString ICSCalendarName(const QString& AText)
{
    return ICSCalendarName(AText.toUtf8());
}

TEventList ParseICSEvents(const QByteArray& AFeed, const QString& ACalendarId, const QString& ACalendarName,
                          const QString& ACalendarColor, const TICSLogProc& ALog)
{
    TICSFeed LFeed = ReadICSFeed(AFeed, ACalendarId, ACalendarName, ACalendarColor, ALog);
    LFeed.ContentLog->LogLeftOut(LFeed.Name, ALog);
    TEventList LResult;
    LResult.reserve(LFeed.Blocks.size());
    for (TICSEventBlock& LBlock : LFeed.Blocks)
        LResult.push_back(std::move(LBlock.Event));
    return LResult;
}

TEventList ParseICSEvents(const QString& AText, const QString& ACalendarId, const QString& ACalendarName,
                          const QString& ACalendarColor, const TICSLogProc& ALog)
{
    return ParseICSEvents(AText.toUtf8(), ACalendarId, ACalendarName, ACalendarColor, ALog);
}

}  // namespace tallomir

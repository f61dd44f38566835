#include "sources/ICSRecurrence.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "sources/ICSLog.h"
#include "sources/ICSTimeZones.h"
#include "sources/ICalHandle.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace tallomir {

namespace {

// Two readings of one instant differ by rounding only.
constexpr double SameInstant = 0.5 / SecsPerDay;
constexpr qint64 DaySeconds = static_cast<qint64>(SecsPerDay);

// An EXDATE or RECURRENCE-ID value: the local time it names, and how it is written.
struct TInstant {
    TDateTime At = 0;
    TICSWallClock Wall;
};

// The occurrences of one series that EXDATEs and overrides take out, looked up in logarithmic time: a feed may list
// tens of thousands of them for a rule of minutes. A value matches by instant when it and the series are
// date-times, and by day when either is a date, both days read in the series' zone.
class TTakenOut {
public:
    TTakenOut(const TICSZone& AZone, bool ADateSeries) : FZone(AZone), FDateSeries(ADateSeries) {}

    void Add(const TInstant& AValue)
    {
        if (AValue.Wall.IsDate || (FDateSeries && IsMidnight(AValue.Wall)))
            FDays.push_back(EncodeDate(AValue.Wall.Year, AValue.Wall.Month, AValue.Wall.Day));
        else if (FDateSeries)
            FDays.push_back(DateOf(AValue.At));
        else
            FTimes.push_back(AValue.At);
        FSorted = false;
    }

    bool Contains(TDateTime AStart)
    {
        if (!FSorted) {
            std::sort(FDays.begin(), FDays.end());
            std::sort(FTimes.begin(), FTimes.end());
            FSorted = true;
        }
        if (!FDays.empty() && std::binary_search(FDays.begin(), FDays.end(), SeriesDay(AStart)))
            return true;
        const auto LAfter = std::upper_bound(FTimes.begin(), FTimes.end(), AStart - SameInstant);
        return LAfter != FTimes.end() && *LAfter < AStart + SameInstant;
    }

private:
    // Servers that keep dates as instants write a date as its midnight, in UTC or in a zone: against a series of
    // dates that midnight names its date wherever the reader is.
    static bool IsMidnight(const TICSWallClock& AWall)
    {
        return AWall.Hour == 0 && AWall.Minute == 0 && AWall.Second == 0;
    }

    // The day of an occurrence on the series' wall clock; a series of dates is read in local time.
    TDate SeriesDay(TDateTime AStart) const
    {
        if (FDateSeries || &FZone == &LocalICSZone())
            return DateOf(AStart);
        const TICSWallClock LWall = FZone.WallAtUtc(ToUnixMSecs(LocalToUtc(AStart)) / 1000);
        TDateTime LDay = 0;
        return TryEncodeDate(LWall.Year, LWall.Month, LWall.Day, LDay) ? LDay : DateOf(AStart);
    }

    const TICSZone& FZone;
    bool FDateSeries;
    std::vector<TDate> FDays;
    std::vector<TDateTime> FTimes;
    bool FSorted = true;
};

// Every value of a content line (comma-separated; a period gives its start) read in its own zone.
template <typename TVisit>
void ForEachValue(TICSZones& AZones, const QString& ALine, TVisit AVisit)
{
    TICSContentLine LContent;
    if (!SplitContentLine(ALine, LContent))
        return;
    const QString LTzid = ParameterValue(LContent.Parameters, "TZID").toString();
    for (QStringView LValue : LContent.Value.tokenize(u',')) {
        const qsizetype LSlash = LValue.indexOf(u'/');
        TICSWallClock LWall;
        if (!ReadICSWallClock((LSlash < 0 ? LValue : LValue.first(LSlash)).trimmed(), LWall))
            continue;
        AVisit(TInstant{AZones.ZoneOf(LWall, LTzid).ToLocal(LWall), LWall});
    }
}

// The rule walks wall-clock times of the start's zone; an UNTIL in UTC is turned into that zone's wall clock
// first, and an UNTIL of the other value type into the start's type.
void AlignUntil(icalrecurrencetype& ARule, const TICSWallClock& AStart, const TICSZone& AZone)
{
    if (icaltime_is_null_time(ARule.until))
        return;
    icaltimetype& LUntil = ARule.until;
    if (icaltime_is_utc(LUntil) && !AStart.IsUtc && !LUntil.is_date) {
        TICSWallClock LWall = AZone.WallAtUtc(static_cast<qint64>(icaltime_as_timet(LUntil)));
        LWall.IsDate = AStart.IsDate;
        LUntil = ICalTime(LWall);
    } else if (AStart.IsDate && !LUntil.is_date) {
        LUntil.is_date = 1;
        LUntil.zone = nullptr;
    } else if (!AStart.IsDate && LUntil.is_date) {
        LUntil.is_date = 0;
        LUntil.hour = 23;
        LUntil.minute = 59;
        LUntil.second = 59;
    }
    if (AStart.IsUtc)
        LUntil.zone = nullptr;
}

// Occurrences after the range are never shown: an UNTIL just past it spares libical's search for the next one,
// which for a rare rule (29 February, every hour) runs through years of steps. A zone's wall clock is less than a
// day from local time.
void EndNearTheRange(icalrecurrencetype& ARule, bool AIsDate, TDate ATo)
{
    TICSWallClock LEnd = WallOf(ATo + 2);
    LEnd.IsDate = AIsDate;
    const icaltimetype LTime = ICalTime(LEnd);
    if (icaltime_is_null_time(ARule.until) || icaltime_compare(LTime, ARule.until) < 0)
        ARule.until = LTime;
}

// True when the rule names days of the month that none of its months has (30 February, 31 April): it gives no
// occurrence, and libical would search centuries of its steps to find that out.
bool NoMonthHoldsTheDays(const icalrecurrencetype& ARule)
{
    static constexpr int DaysIn[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ARule.rscale != nullptr || ARule.by_month_day[0] == ICAL_RECURRENCE_ARRAY_MAX ||
        ARule.by_month[0] == ICAL_RECURRENCE_ARRAY_MAX)
        return false;
    int LLongest = 0;
    for (int LIndex = 0; LIndex < ICAL_BY_MONTH_SIZE && ARule.by_month[LIndex] != ICAL_RECURRENCE_ARRAY_MAX; ++LIndex) {
        const int LMonth = icalrecurrencetype_month_month(ARule.by_month[LIndex]);
        if (LMonth < 1 || LMonth > 12)
            return false;
        LLongest = std::max(LLongest, DaysIn[LMonth - 1]);
    }
    for (int LIndex = 0; LIndex < ICAL_BY_MONTHDAY_SIZE && ARule.by_month_day[LIndex] != ICAL_RECURRENCE_ARRAY_MAX;
         ++LIndex) {
        const int LDay = std::abs(ARule.by_month_day[LIndex]);
        if (LDay == 0 || LDay > 31 || LDay <= LLongest)
            return false;
    }
    return true;
}

// The seconds between libical's steps through a rule, up to weeks; 0 for months and years, whose steps the walk's
// own count bounds.
qint64 StepSeconds(const icalrecurrencetype& ARule)
{
    static constexpr qint64 Units[] = {1, 60, 3600, DaySeconds, 7 * DaySeconds};
    static_assert(ICAL_SECONDLY_RECURRENCE == 0 && ICAL_WEEKLY_RECURRENCE == 4);
    if (ARule.freq < ICAL_SECONDLY_RECURRENCE || ARule.freq > ICAL_WEEKLY_RECURRENCE)
        return 0;
    return Units[ARule.freq] * std::max<qint64>(ARule.interval, 1);
}

bool SameWallClock(const TICSWallClock& ALeft, const TICSWallClock& ARight)
{
    return ALeft.Year == ARight.Year && ALeft.Month == ARight.Month && ALeft.Day == ARight.Day &&
           ALeft.Hour == ARight.Hour && ALeft.Minute == ARight.Minute && ALeft.Second == ARight.Second;
}

// A wall-clock reading as seconds from the calendar's day 0, and back.
bool SecondOfWall(const TICSWallClock& AWall, qint64& ASecond)
{
    TDateTime LDay = 0;
    if (!TryEncodeDate(AWall.Year, AWall.Month, AWall.Day, LDay))
        return false;
    ASecond = static_cast<qint64>(LDay) * DaySeconds + AWall.Hour * 3600 + AWall.Minute * 60 + AWall.Second;
    return true;
}

TICSWallClock WallAtSecond(qint64 ASecond, bool AIsDate)
{
    const qint64 LDay = ASecond >= 0 ? ASecond / DaySeconds : (ASecond - DaySeconds + 1) / DaySeconds;
    const qint64 LSecond = ASecond - LDay * DaySeconds;
    TICSWallClock LWall = WallOf(static_cast<TDateTime>(LDay));
    LWall.Hour = AIsDate ? 0 : static_cast<int>(LSecond / 3600);
    LWall.Minute = AIsDate ? 0 : static_cast<int>(LSecond / 60 % 60);
    LWall.Second = AIsDate ? 0 : static_cast<int>(LSecond % 60);
    LWall.IsDate = AIsDate;
    return LWall;
}

// The last step of a rule of hours, minutes or seconds before ADay, counted in whole intervals from the start as
// libical counts them (wall clock without gaps): a walk from there keeps the rule's phase, and its first
// occurrence, which libical gives whatever the rule says, falls before ADay. A date start is taken only with
// steps that divide a day, so the day before is in phase.
TICSWallClock InPhaseBefore(const icalrecurrencetype& ARule, const TICSWallClock& AStart, TDateTime ADay)
{
    if (AStart.IsDate)
        return WallAtSecond(static_cast<qint64>(ADay - 1) * DaySeconds, true);
    const qint64 LStep = StepSeconds(ARule);
    qint64 LStart = 0;
    SecondOfWall(AStart, LStart);
    const qint64 LBefore = static_cast<qint64>(ADay) * DaySeconds - 1;
    return WallAtSecond(LStart + (LBefore - LStart) / LStep * LStep, false);
}

// Between two occurrences libical steps through every unit of the rule, and a rule of seconds that names a day
// once a month takes seconds of work a call: its walk is kept to AAllowed steps from AWalkStart by an UNTIL. True
// when that ends the walk sooner than the rule and the range would.
bool KeepWalkTo(icalrecurrencetype& ARule, const TICSWallClock& AWalkStart, int AAllowed)
{
    // The day after 9999-12-31, the calendar's last: a walk reaching it is not kept.
    static constexpr qint64 LastSecond = 2958466 * DaySeconds;
    const qint64 LStep = StepSeconds(ARule);
    qint64 LStart = 0;
    if (LStep == 0 || !SecondOfWall(AWalkStart, LStart) || LStart + AAllowed * LStep >= LastSecond)
        return false;
    const icaltimetype LEnd = ICalTime(WallAtSecond(LStart + AAllowed * LStep, AWalkStart.IsDate));
    if (icaltime_compare(LEnd, ARule.until) >= 0)
        return false;
    ARule.until = LEnd;
    return true;
}

// The steps a walk from AWalkStart took: its calls to libical, or the units of the rule it went through up to
// AReached when that is more.
qint64 StepsWalked(const icalrecurrencetype& ARule, const TICSWallClock& AWalkStart, const TICSWallClock& AReached,
                   int ACalls)
{
    const qint64 LStep = StepSeconds(ARule);
    qint64 LStart = 0;
    qint64 LReached = 0;
    if (LStep == 0 || !SecondOfWall(AWalkStart, LStart) || !SecondOfWall(AReached, LReached))
        return ACalls;
    return std::max<qint64>(ACalls, (LReached - LStart) / LStep);
}

class TExpander {
public:
    TExpander(TICSFeed& AFeed, TDate AFromDate, TDate AToDate, const TICSLogProc& ALog)
        : FFeed(AFeed), FFrom(AFromDate), FTo(AToDate), FLog(ALog)
    {
        icalerror_set_errors_are_fatal(0);
        for (const TICSEventBlock& LBlock : FFeed.Blocks)
            if (LBlock.HasRecurrenceId())
                AddOverride(LBlock.Event->EventId, LBlock.Lines->RecurrenceIdLine);
        for (const auto& [LUid, LLine] : FFeed.CancelledInstances)
            AddOverride(LUid, LLine);
    }

    TEventList Run()
    {
        TEventList LResult;
        for (TICSEventBlock& LBlock : FFeed.Blocks) {
            if (!LBlock.Recurs() || LBlock.HasRecurrenceId() || !Expand(LBlock, LResult))
                LResult.push_back(std::move(LBlock.Event));
        }
        LogICS(FLog, FormatText(AppTexts.LogIcsRecurrenceExpandedFmt, {FFeed.Name, FExpanded, FOccurrences}));
        FFeed.Blocks.clear();
        return LResult;
    }

private:
    void AddOverride(const QString& AUid, const QString& ALine)
    {
        ForEachValue(*FFeed.Zones, ALine, [&](const TInstant& AInstant) { FOverrides[AUid].push_back(AInstant); });
    }

    // The starts the rule gives up to the end of the range, leaving out most of those whose occurrence (ALength
    // long) ends before it, and stopping once more of them are shown (AShown) than a block, or what is left of
    // the feed's allowance, may show; false when libical refuses the rule.
    template <typename TShown>
    bool RuleStarts(const TICSEventBlock& ABlock, const TICSWallClock& AStart, const TICSZone& AZone, TDateTime ALength,
                    TShown AShown, std::vector<TDateTime>& AStarts)
    {
        // A zone's wall clock is less than a day from local time: a wall-clock day this far before the range
        // cannot reach it, and its conversion, the costly part of a step, is skipped.
        const double LFirstUsefulDay = FFrom - std::ceil(ALength) - 2;
        const QByteArray LText = ValueAfterColon(ABlock.Lines->RRuleLine).toUtf8();
        icalrecurrencetype LRule = icalrecurrencetype_from_string(LText.constData());
        // libical refuses COUNT with UNTIL; it must still once COUNT is taken out below.
        if (LRule.freq == ICAL_NO_RECURRENCE || (LRule.count != 0 && !icaltime_is_null_time(LRule.until)))
            return false;
        // The start, already among the starts, is the only one.
        if (NoMonthHoldsTheDays(LRule))
            return true;
        // COUNT is counted here, so that an UNTIL can always end libical's walk.
        const int LCount = LRule.count;
        LRule.count = 0;
        AlignUntil(LRule, AStart, AZone);
        EndNearTheRange(LRule, AStart.IsDate, FTo);
        // Without COUNT the walk may begin near the range: a rule that started years ago costs the same as a new
        // one. With COUNT every occurrence from the start counts, so the walk begins there.
        enum class TWalkFrom { Start, Day, Phase } LFrom = TWalkFrom::Start;
        TICSWallClock LWalkStart = AStart;
        TDateTime LStartDay = 0;
        if (LCount == 0 && TryEncodeDate(AStart.Year, AStart.Month, AStart.Day, LStartDay) &&
            LFirstUsefulDay > LStartDay + 1) {
            if (LRule.freq >= ICAL_DAILY_RECURRENCE) {
                // The first useful day is a whole day: its wall clock is midnight.
                LFrom = TWalkFrom::Day;
                LWalkStart = WallAtSecond(static_cast<qint64>(LFirstUsefulDay) * DaySeconds, AStart.IsDate);
            } else if (!AStart.IsDate || DaySeconds % StepSeconds(LRule) == 0) {
                // libical's set_start loses the phase of these rules; a rule begun at one of its own steps keeps it.
                LFrom = TWalkFrom::Phase;
                LWalkStart = InPhaseBefore(LRule, AStart, LFirstUsefulDay);
            }
        }
        const int LAllowed = std::min(MaxRecurrenceSteps, FStepsLeft);
        const bool LKept = KeepWalkTo(LRule, LWalkStart, LAllowed);
        // The rule is judged from its own start, wherever the walk begins.
        TICalIterator LIterator(icalrecur_iterator_new(LRule, ICalTime(AStart)));
        if (!LIterator)
            return false;
        if (LFrom == TWalkFrom::Day) {
            // libical refuses the start when the rule has no occurrence from there on.
            const icaltimetype LDay = ICalTime(LWalkStart);
            if (icaltime_compare(LDay, LRule.until) > 0 || !icalrecur_iterator_set_start(LIterator.get(), LDay))
                return true;
        } else if (LFrom == TWalkFrom::Phase) {
            LIterator.reset(icalrecur_iterator_new(LRule, ICalTime(LWalkStart)));
            if (!LIterator)
                return false;
        }
        int LShownCount = 0;
        const int LShownLimit = std::min(MaxRecurrenceOccurrences, FOccurrencesLeft);
        bool LInOrder = true;
        bool LCut = false;
        TICSWallClock LReached = LWalkStart;
        int LStep = 0;
        // The start counts as the first occurrence whether or not the rule gives it; libical gives it first
        // when it does.
        for (int LCounted = 1; LCount == 0 || LCounted < LCount; ++LStep) {
            if (LStep >= LAllowed) {
                LCut = true;
                break;
            }
            const icaltimetype LNext = icalrecur_iterator_next(LIterator.get());
            if (icaltime_is_null_time(LNext)) {
                LReached = ICalWallClock(LRule.until, AStart.IsDate);
                LCut = LKept;
                break;
            }
            LReached = ICalWallClock(LNext, AStart.IsDate);
            if (SameWallClock(LReached, AStart))
                continue;
            ++LCounted;
            TDateTime LWallDay = 0;
            if (!TryEncodeDate(LReached.Year, LReached.Month, LReached.Day, LWallDay))
                break;
            if (LWallDay < LFirstUsefulDay)
                continue;
            const TDateTime LStart = AZone.ToLocal(LReached);
            if (DateOf(LStart) > FTo)
                break;
            // Once more distinct starts are shown than may be shown, a later start can no longer be among
            // them (RDATEs only add); one more than the limit keeps the cut logged. A date start may give one day
            // several times, and a rule whose starts ever go back is walked to the end.
            LInOrder = LInOrder && (AStarts.empty() || LStart > AStarts.back() - SameInstant);
            const bool LNew = AStarts.empty() || std::fabs(LStart - AStarts.back()) >= SameInstant;
            AStarts.push_back(LStart);
            if (LInOrder && LNew && AShown(LStart) && ++LShownCount > LShownLimit)
                break;
        }
        FStepsLeft -= static_cast<int>(std::min<qint64>(LAllowed, StepsWalked(LRule, LWalkStart, LReached, LStep)));
        if (LCut && LAllowed < MaxRecurrenceSteps)
            LogFeedStepsSpent();
        else if (LCut)
            // At most MaxFeedRecurrenceSteps / MaxRecurrenceSteps of these: the feed's steps bound them.
            LogICS(FLog, FormatText(AppTexts.LogIcsRecurrenceStepsCutFmt,
                                    {FFeed.Name, QuotedFeedText(ABlock.Event->EventId), MaxRecurrenceSteps}));
        return true;
    }

    bool Expand(TICSEventBlock& ABlock, TEventList& AResult)
    {
        const TGoogleEventInfo& LMaster = *ABlock.Event;
        const TICSRecurrenceLines& LLines = *ABlock.Lines;
        TICSWallClock LStart;
        if (!ReadICSWallClock(ValueAfterColon(LLines.StartLine), LStart)) {
            LogContent(AppTexts.LogIcsUnreadableRRuleFmt, {FFeed.Name, QuotedFeedText(LMaster.EventId)});
            return false;
        }
        LStart.IsDate = ABlock.AllDay;
        const TICSZone& LZone = FFeed.Zones->ZoneOf(LStart, LLines.StartTzid);
        const TDateTime LLength = Length(ABlock);
        TTakenOut LTakenOut(LZone, LStart.IsDate);
        for (const QString& LLine : LLines.ExDateLines)
            ForEachValue(*FFeed.Zones, LLine, [&](const TInstant& AInstant) { LTakenOut.Add(AInstant); });
        const auto LFound = FOverrides.constFind(LMaster.EventId);
        if (LFound != FOverrides.constEnd())
            for (const TInstant& LOverride : *LFound)
                LTakenOut.Add(LOverride);
        const auto LShown = [&](TDateTime AAt) { return DateOf(AAt + LLength) >= FFrom && !LTakenOut.Contains(AAt); };
        std::vector<TDateTime> LStarts;
        // The feed's steps or occurrences are spent: the block is shown as if it did not recur.
        if (FOccurrencesLeft <= 0) {
            LogFeedOccurrencesSpent();
            return false;
        }
        if (!LLines.RRuleLine.isEmpty() && FStepsLeft <= 0) {
            LogFeedStepsSpent();
            return false;
        }
        // The start is an occurrence whatever the rule and its UNTIL say.
        if (DateOf(LMaster.StartAt) <= FTo)
            LStarts.push_back(LMaster.StartAt);
        if (!LLines.RRuleLine.isEmpty() && !RuleStarts(ABlock, LStart, LZone, LLength, LShown, LStarts)) {
            LogContent(AppTexts.LogIcsUnreadableRRuleFmt, {FFeed.Name, QuotedFeedText(LMaster.EventId)});
            return false;
        }
        // An RDATE before the calendar's first day (1899-12-30) is no start, as for DTSTART.
        for (const QString& LLine : LLines.RDateLines)
            ForEachValue(*FFeed.Zones, LLine, [&](const TInstant& AInstant) {
                if (AInstant.At > 0 && DateOf(AInstant.At) <= FTo)
                    LStarts.push_back(AInstant.At);
            });
        std::sort(LStarts.begin(), LStarts.end());

        ++FExpanded;
        int LCount = 0;
        TDateTime LPrevious = -1;
        for (const TDateTime LAt : LStarts) {
            if (std::fabs(LAt - LPrevious) < SameInstant)
                continue;
            LPrevious = LAt;
            if (!LShown(LAt))
                continue;
            if (LCount >= MaxRecurrenceOccurrences) {
                // At most MaxFeedOccurrences / MaxRecurrenceOccurrences of these.
                LogICS(FLog, FormatText(AppTexts.LogIcsRecurrenceOccurrencesCutFmt,
                                        {FFeed.Name, QuotedFeedText(LMaster.EventId), MaxRecurrenceOccurrences}));
                break;
            }
            if (LCount >= FOccurrencesLeft) {
                LogFeedOccurrencesSpent();
                break;
            }
            auto LEvent = std::make_unique<TGoogleEventInfo>(LMaster);
            LEvent->StartAt = LAt;
            LEvent->EndAt = LAt + LLength;
            AResult.push_back(std::move(LEvent));
            ++LCount;
        }
        FOccurrences += LCount;
        FOccurrencesLeft -= LCount;
        return true;
    }

    void LogContent(const QString& AFormat, std::initializer_list<TTextArg> AArgs)
    {
        if (FFeed.ContentLog->Admit())
            LogICS(FLog, FormatText(AFormat, AArgs));
    }

    void LogFeedOccurrencesSpent()
    {
        if (!FOccurrencesSpentLogged)
            LogICS(FLog, FormatText(AppTexts.LogIcsFeedOccurrencesCutFmt, {FFeed.Name, MaxFeedOccurrences}));
        FOccurrencesSpentLogged = true;
    }

    void LogFeedStepsSpent()
    {
        if (!FStepsSpentLogged)
            LogICS(FLog, FormatText(AppTexts.LogIcsFeedRecurrenceStepsCutFmt, {FFeed.Name, MaxFeedRecurrenceSteps}));
        FStepsSpentLogged = true;
    }

    // DTEND - DTSTART, else DURATION, else the default the closing rules gave.
    static TDateTime Length(const TICSEventBlock& ABlock)
    {
        const TGoogleEventInfo& LEvent = *ABlock.Event;
        TICSDuration LDuration;
        if (ABlock.EndsByDuration() &&
            ReadICSDuration(ValueAfterColon(ABlock.Lines->DurationLine).trimmed(), LDuration) && !LDuration.Negative)
            return static_cast<double>(LDuration.Days) + static_cast<double>(LDuration.Seconds) / SecsPerDay;
        return std::max(0.0, LEvent.EndAt - LEvent.StartAt);
    }

    TICSFeed& FFeed;
    TDate FFrom;
    TDate FTo;
    const TICSLogProc& FLog;
    QHash<QString, std::vector<TInstant>> FOverrides;
    int FExpanded = 0;
    int FOccurrences = 0;
    int FStepsLeft = MaxFeedRecurrenceSteps;
    bool FStepsSpentLogged = false;
    int FOccurrencesLeft = MaxFeedOccurrences;
    bool FOccurrencesSpentLogged = false;
};

}  // namespace

TEventList ExpandICSEvents(TICSFeed& AFeed, TDate AFromDate, TDate AToDate, const TICSLogProc& ALog)
{
    return TExpander(AFeed, AFromDate, AToDate, ALog).Run();
}

}  // namespace tallomir

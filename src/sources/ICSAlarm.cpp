/*
 * Turns a VALARM's TRIGGER into a reminder and decides which alarm actions count. An instant
 * becomes an At reminder in UTC. A duration becomes a signed offset in seconds, anchored to the
 * start or the end of the event.
 */
#include "sources/ICSAlarm.h"

#include "sources/ICSDateTime.h"
#include "sources/ICSParser.h"
#include "sources/ICSTimeZones.h"

namespace tallomir {

namespace {

// A reminder further away than this is a feed's mistake, not a wish.
constexpr qint64 MaxOffsetSeconds = 366LL * 86400;

// Each nominal day counts as 86400 seconds here. For example, -P1DT2H30M gives 86400 + 9000 =
// 95400 and then -95400. The bound applies to the magnitude, so a trigger that far before or after
// the event is refused either way.
bool ParseDuration(QStringView AValue, qint64& ASeconds)
{
    TICSDuration LDuration;
    if (!ReadICSDuration(AValue, LDuration))
        return false;
    const qint64 LSeconds = LDuration.Days * 86400 + LDuration.Seconds;
    if (LSeconds > MaxOffsetSeconds)
        return false;
    ASeconds = LDuration.Negative ? -LSeconds : LSeconds;
    return true;
}

}  // namespace

bool ParseICSTrigger(QStringView AParameters, QStringView AValue, TEventReminder& AReminder)
{
    const QStringView LValue = AValue.trimmed();
    const QStringView LValueType = ParameterValue(AParameters, "VALUE");
    if (LValueType.compare(u"DATE-TIME", Qt::CaseInsensitive) == 0) {
        // An instant is written in UTC; a floating time is read as local time, as event times are.
        TICSWallClock LWall;
        if (!ReadICSWallClock(LValue, LWall) || LWall.IsDate)
            return false;
        const TDateTime LWritten =
            EncodeDateTime(LWall.Year, LWall.Month, LWall.Day, LWall.Hour, LWall.Minute, LWall.Second);
        // An At reminder carries no offset; its instant is the third field.
        AReminder = {TReminderAnchor::At, 0, LWall.IsUtc ? LWritten : LocalToUtc(LWritten)};
        return true;
    }
    // No VALUE, or DURATION, means a duration; any other value type is refused.
    if (!LValueType.isEmpty() && LValueType.compare(u"DURATION", Qt::CaseInsensitive) != 0)
        return false;
    const QStringView LRelated = ParameterValue(AParameters, "RELATED");
    const bool LFromEnd = LRelated.compare(u"END", Qt::CaseInsensitive) == 0;
    // A RELATED value other than START or END is refused rather than treated as START.
    if (!LRelated.isEmpty() && !LFromEnd && LRelated.compare(u"START", Qt::CaseInsensitive) != 0)
        return false;
    qint64 LSeconds = 0;
    if (!ParseDuration(LValue, LSeconds))
        return false;
    AReminder = {LFromEnd ? TReminderAnchor::End : TReminderAnchor::Start, LSeconds, 0};
    return true;
}

// Surrounding blanks are ignored; EMAIL and every other action are not shown.
bool IsShownAlarmAction(QStringView AAction)
{
    const QStringView LAction = AAction.trimmed();
    return LAction.compare(u"DISPLAY", Qt::CaseInsensitive) == 0 || LAction.compare(u"AUDIO", Qt::CaseInsensitive) == 0;
}

}  // namespace tallomir

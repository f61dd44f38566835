#include "sources/ICSAlarm.h"

#include "sources/ICSParser.h"
#include "sources/ICSTimeZones.h"

#include <QRegularExpression>

namespace tallomir {

namespace {

// A reminder further away than this is a feed's mistake, not a wish.
constexpr qint64 MaxOffsetSeconds = 366LL * 86400;

bool ParseDuration(QStringView AValue, qint64& ASeconds)
{
    static const QRegularExpression LDuration(
        QStringLiteral(
            R"(^([+-]?)P(?:(\d{1,6})W|(?:(\d{1,6})D)?(?:T(?:(\d{1,6})H)?(?:(\d{1,8})M)?(?:(\d{1,9})S)?)?)$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch LMatch = LDuration.match(AValue);
    // "P" and "PT" alone match the expression but name no length.
    if (!LMatch.hasMatch() || AValue.endsWith(u'P', Qt::CaseInsensitive) || AValue.endsWith(u'T', Qt::CaseInsensitive))
        return false;
    const auto LPart = [&LMatch](int AGroup) { return LMatch.capturedView(AGroup).toLongLong(); };
    const qint64 LSeconds = LPart(2) * 7 * 86400 + LPart(3) * 86400 + LPart(4) * 3600 + LPart(5) * 60 + LPart(6);
    if (LSeconds > MaxOffsetSeconds)
        return false;
    ASeconds = LMatch.capturedView(1) == u"-" ? -LSeconds : LSeconds;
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
        AReminder = {TReminderAnchor::At, 0, LWall.IsUtc ? LWritten : LocalToUtc(LWritten)};
        return true;
    }
    if (!LValueType.isEmpty() && LValueType.compare(u"DURATION", Qt::CaseInsensitive) != 0)
        return false;
    const QStringView LRelated = ParameterValue(AParameters, "RELATED");
    const bool LFromEnd = LRelated.compare(u"END", Qt::CaseInsensitive) == 0;
    if (!LRelated.isEmpty() && !LFromEnd && LRelated.compare(u"START", Qt::CaseInsensitive) != 0)
        return false;
    qint64 LSeconds = 0;
    if (!ParseDuration(LValue, LSeconds))
        return false;
    AReminder = {LFromEnd ? TReminderAnchor::End : TReminderAnchor::Start, LSeconds, 0};
    return true;
}

bool IsShownAlarmAction(QStringView AAction)
{
    const QStringView LAction = AAction.trimmed();
    return LAction.compare(u"DISPLAY", Qt::CaseInsensitive) == 0 || LAction.compare(u"AUDIO", Qt::CaseInsensitive) == 0;
}

}  // namespace tallomir

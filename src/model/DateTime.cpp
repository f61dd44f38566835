#include "model/DateTime.h"

#include "model/Error.h"

#include <QTimeZone>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace tallomir {

namespace {

qint64 FloorDiv(qint64 A, qint64 B)
{
    qint64 LQuotient = A / B;
    if ((A % B != 0) && ((A < 0) != (B < 0)))
        --LQuotient;
    return LQuotient;
}

const QDate& BaseDate()
{
    static const QDate LBase(1899, 12, 30);
    return LBase;
}

struct TOffsetInfo {
    int Offset = 0;
    bool IsDst = false;
};

// The local zone's offset at a UTC instant. Conversions come in long runs inside one daylight-saving period (a
// cache of events), so each thread remembers the period of its last answer and the zone it came from: TZ, and
// the system's zone (/etc/localtime, re-pointed when the user moves), which is looked at again once a second
// because reading it costs file-system calls.
class TLocalOffsets {
public:
    TOffsetInfo At(qint64 AUtcSecs)
    {
        // getenv, not qgetenv: this runs per conversion and must not allocate.
        const char* LZoneEnv = std::getenv("TZ");
        const std::string_view LZoneName = LZoneEnv != nullptr ? LZoneEnv : "";
        const qint64 LNow =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        bool LChanged = !FHaveZone || LZoneName != FZoneName || (LZoneEnv != nullptr) != FZoneSet;
        if (!LChanged && LNow >= FNextSystemCheck) {
            FNextSystemCheck = LNow + SystemZoneCheckMs;
            LChanged = QTimeZone::systemTimeZoneId() != FSystemZoneId;
        }
        if (LChanged) {
            FZoneName = LZoneName;
            FZoneSet = LZoneEnv != nullptr;
            FSystemZoneId = QTimeZone::systemTimeZoneId();
            FNextSystemCheck = LNow + SystemZoneCheckMs;
            FZone = QTimeZone::systemTimeZone();
            FHasDaylightTime = FZone.isValid() && FZone.hasDaylightTime();
            FHaveZone = true;
            FFrom = 1;
            FUntil = 0;
        }
        if (AUtcSecs >= FFrom && AUtcSecs < FUntil)
            return FInfo;
        if (!FZone.isValid())
            return FromLocalTime(AUtcSecs);
        const QDateTime LAt = QDateTime::fromSecsSinceEpoch(AUtcSecs, QTimeZone::utc());
        FInfo = {FZone.offsetFromUtc(LAt), FZone.isDaylightTime(LAt)};
        const QTimeZone::OffsetData LPrevious = FZone.previousTransition(LAt.addSecs(1));
        const QTimeZone::OffsetData LNext = FZone.nextTransition(LAt);
        FFrom = LPrevious.atUtc.isValid() ? LPrevious.atUtc.toSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        FUntil = LNext.atUtc.isValid() ? LNext.atUtc.toSecsSinceEpoch() : std::numeric_limits<qint64>::max();
        // Transitions that do not bracket the instant are not trusted; and in a zone with daylight time, "no next
        // transition" means the rules ran out (Antarctica/Troll after 2038), not that the offset never changes.
        if (AUtcSecs < FFrom || AUtcSecs >= FUntil || (!LNext.atUtc.isValid() && FHasDaylightTime)) {
            FFrom = 1;
            FUntil = 0;
        }
        return FInfo;
    }

private:
    // Zones that QTimeZone cannot name (a POSIX rule in TZ) go through the C library, one instant at a time.
    static TOffsetInfo FromLocalTime(qint64 AUtcSecs)
    {
        const QDateTime LLocal = QDateTime::fromSecsSinceEpoch(AUtcSecs, Qt::LocalTime);
        return {LLocal.offsetFromUtc(), LLocal.isDaylightTime()};
    }

    static constexpr qint64 SystemZoneCheckMs = 1000;

    std::string FZoneName;
    bool FZoneSet = false;
    QByteArray FSystemZoneId;
    qint64 FNextSystemCheck = 0;
    QTimeZone FZone;
    bool FHasDaylightTime = false;
    bool FHaveZone = false;
    qint64 FFrom = 1;
    qint64 FUntil = 0;
    TOffsetInfo FInfo;
};

TOffsetInfo LocalOffsetInfoAtUtc(qint64 AUtcSecs)
{
    thread_local TLocalOffsets LOffsets;
    return LOffsets.At(AUtcSecs);
}

int LocalOffsetAtUtc(qint64 AUtcSecs)
{
    return LocalOffsetInfoAtUtc(AUtcSecs).Offset;
}

bool IsLocalDaylightTimeAtUtc(qint64 AUtcSecs)
{
    return LocalOffsetInfoAtUtc(AUtcSecs).IsDst;
}

}  // namespace

bool TryEncodeDate(int AYear, int AMonth, int ADay, TDateTime& AResult)
{
    if (AYear < 1 || AYear > 9999 || !QDate::isValid(AYear, AMonth, ADay))
        return false;
    AResult = static_cast<double>(BaseDate().daysTo(QDate(AYear, AMonth, ADay)));
    return true;
}

TDateTime EncodeDate(int AYear, int AMonth, int ADay)
{
    TDateTime LResult = 0;
    if (!TryEncodeDate(AYear, AMonth, ADay, LResult))
        throw ConversionError(QStringLiteral("Invalid argument to date encode"));
    return LResult;
}

TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMilliSecond)
{
    if (AHour < 0 || AHour > 23 || AMinute < 0 || AMinute > 59 || ASecond < 0 || ASecond > 59 || AMilliSecond < 0 ||
        AMilliSecond > 999)
        throw ConversionError(QStringLiteral("Invalid argument to time encode"));
    const qint64 LMSecs = ((AHour * 60LL + AMinute) * 60 + ASecond) * 1000 + AMilliSecond;
    return EncodeDate(AYear, AMonth, ADay) + static_cast<double>(LMSecs) / MSecsPerDay;
}

TDateParts DecodeDateTime(TDateTime AValue)
{
    const qint64 LTotal = std::llround(AValue * MSecsPerDay);
    const qint64 LDays = FloorDiv(LTotal, MSecsPerDay);
    qint64 LMSecOfDay = LTotal - LDays * MSecsPerDay;
    const QDate LDate = BaseDate().addDays(LDays);
    TDateParts LParts;
    LParts.Year = LDate.year();
    LParts.Month = LDate.month();
    LParts.Day = LDate.day();
    LParts.DayOfWeek = LDate.dayOfWeek() % 7 + 1;
    LParts.MilliSecond = static_cast<int>(LMSecOfDay % 1000);
    LMSecOfDay /= 1000;
    LParts.Second = static_cast<int>(LMSecOfDay % 60);
    LMSecOfDay /= 60;
    LParts.Minute = static_cast<int>(LMSecOfDay % 60);
    LParts.Hour = static_cast<int>(LMSecOfDay / 60);
    return LParts;
}

TDate DateOf(TDateTime AValue)
{
    return std::trunc(AValue);
}

bool IsSameDay(TDateTime ALeft, TDateTime ARight)
{
    return DateOf(ALeft) == DateOf(ARight);
}

qint64 ToUnixMSecs(TDateTime AValue)
{
    return std::llround((AValue - UnixDateDelta) * MSecsPerDay);
}

TDateTime FromUnixMSecs(qint64 AMSecs)
{
    // Split into whole days and the rest so that exact dates stay exact doubles.
    const qint64 LDays = FloorDiv(AMSecs, MSecsPerDay);
    const qint64 LRest = AMSecs - LDays * MSecsPerDay;
    return UnixDateDelta + static_cast<double>(LDays) + static_cast<double>(LRest) / MSecsPerDay;
}

QDateTime ToQDateTimeAsUtc(TDateTime AValue)
{
    return QDateTime::fromMSecsSinceEpoch(ToUnixMSecs(AValue), QTimeZone::utc());
}

TDateTime FromQDateTimeWallClock(const QDateTime& AValue)
{
    const QDateTime LWall(AValue.date(), AValue.time(), QTimeZone::utc());
    return FromUnixMSecs(LWall.toMSecsSinceEpoch());
}

TDateTime FromQDate(const QDate& ADate)
{
    return static_cast<double>(BaseDate().daysTo(ADate));
}

TDateTime LocalToUtc(TDateTime ALocal)
{
    const qint64 LLocalMSecs = ToUnixMSecs(ALocal);
    const qint64 LLocalSecs = FloorDiv(LLocalMSecs, 1000);
    // Offsets that can be in force near this wall-clock time: before, at and after it.
    const int LCandidates[] = {LocalOffsetAtUtc(LLocalSecs - 86400), LocalOffsetAtUtc(LLocalSecs),
                               LocalOffsetAtUtc(LLocalSecs + 86400)};
    // Far from any change of offset there is only one reading.
    if (LCandidates[0] == LCandidates[2] && LocalOffsetAtUtc(LLocalSecs - LCandidates[0]) == LCandidates[0])
        return FromUnixMSecs(LLocalMSecs - static_cast<qint64>(LCandidates[0]) * 1000);
    bool LFound = false;
    qint64 LBestSecs = 0;
    bool LBestIsDst = true;
    for (const int LOffset : LCandidates) {
        const qint64 LUtcSecs = LLocalSecs - LOffset;
        if (LocalOffsetAtUtc(LUtcSecs) != LOffset)
            continue;
        const bool LIsDst = IsLocalDaylightTimeAtUtc(LUtcSecs);
        // Of two valid readings prefer standard time, then the later instant.
        if (!LFound || (LBestIsDst && !LIsDst) || (LBestIsDst == LIsDst && LUtcSecs > LBestSecs)) {
            LFound = true;
            LBestSecs = LUtcSecs;
            LBestIsDst = LIsDst;
        }
    }
    const qint64 LOffsetSecs = LFound ? LLocalSecs - LBestSecs : LCandidates[0];
    return FromUnixMSecs(LLocalMSecs - LOffsetSecs * 1000);
}

TDateTime UtcToLocal(TDateTime AUtc)
{
    const qint64 LUtcMSecs = ToUnixMSecs(AUtc);
    return FromUnixMSecs(LUtcMSecs + static_cast<qint64>(LocalOffsetAtUtc(FloorDiv(LUtcMSecs, 1000))) * 1000);
}

}  // namespace tallomir

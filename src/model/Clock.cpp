/*
 * Holds the process clock in one static shared pointer that starts as the system clock; every form
 * of now comes from its CurrentUtc, as epoch milliseconds turned into a TDateTime, then local
 * time, then the day.
 */
#include "model/Clock.h"

#include <QTimeZone>

#include <atomic>

namespace tallomir {

QDateTime TClock::CurrentUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

namespace {
std::shared_ptr<const TClock>& ClockSlot()
{
    static std::shared_ptr<const TClock> LClock = std::make_shared<TClock>();
    return LClock;
}
}  // namespace

namespace Clock {

void Set(std::shared_ptr<const TClock> AClock)
{
    // A null argument installs a fresh system clock, so the slot is never null and CurrentUtc
    // needs no check.
    ClockSlot() = AClock ? std::move(AClock) : std::make_shared<TClock>();
}

QDateTime CurrentUtc()
{
    return ClockSlot()->CurrentUtc();
}

TDateTime NowUtc()
{
    return FromUnixMSecs(CurrentUtc().toMSecsSinceEpoch());
}

TDateTime Now()
{
    return UtcToLocal(NowUtc());
}

TDate Today()
{
    return DateOf(Now());
}

}  // namespace Clock
}  // namespace tallomir

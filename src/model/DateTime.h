#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtGlobal>

namespace tallomir {

// Days since 1899-12-30, the fraction being the time of day. Local time unless the name ends in Utc.
using TDateTime = double;
// A TDateTime with no fraction.
using TDate = double;
// 32-bit ARGB, alpha in the top byte.
using TAlphaColor = quint32;

inline constexpr qint64 MSecsPerDay = 86400000;
inline constexpr double SecsPerDay = 86400.0;
// TDateTime of 1970-01-01 00:00.
inline constexpr double UnixDateDelta = 25569.0;

struct TDateParts {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MilliSecond = 0;
    // 1 = Sunday ... 7 = Saturday
    int DayOfWeek = 7;
};

// Raises ConversionError for numbers that form no real date or time.
TDateTime EncodeDate(int AYear, int AMonth, int ADay);
TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMilliSecond = 0);
bool TryEncodeDate(int AYear, int AMonth, int ADay, TDateTime& AResult);

// Splits a value into its calendar parts, rounded to the millisecond.
TDateParts DecodeDateTime(TDateTime AValue);

// Whole-day part, fraction cut off (not rounded).
TDate DateOf(TDateTime AValue);
bool IsSameDay(TDateTime ALeft, TDateTime ARight);

// Milliseconds since 1970-01-01 of the same wall-clock reading; no zone is involved.
qint64 ToUnixMSecs(TDateTime AValue);
TDateTime FromUnixMSecs(qint64 AMSecs);

QDateTime ToQDateTimeAsUtc(TDateTime AValue);
TDateTime FromQDateTimeWallClock(const QDateTime& AValue);
TDateTime FromQDate(const QDate& ADate);

// Local wall-clock time -> UTC, using the offset in force at that local time. An hour that occurs twice
// (end of daylight-saving time) is taken as standard time. A local time inside the hour skipped when
// daylight-saving time begins does not exist; it is read with the offset in force before the skip, so
// 02:30 on a spring-forward night becomes the instant that the clock shows as 03:30.
TDateTime LocalToUtc(TDateTime ALocal);
// UTC -> local wall-clock time, using the zone's rules at that instant.
TDateTime UtcToLocal(TDateTime AUtc);

}  // namespace tallomir

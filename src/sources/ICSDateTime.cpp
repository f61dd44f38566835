/*
 * Reads feed dates and durations in two steps. ScanICSDateTime checks only the shape and fills the
 * fields. ReadICSWallClock adds range and calendar checks on top of it. ReadICSDuration turns a
 * DURATION into nominal days and exact seconds.
 */
#include "sources/ICSDateTime.h"

#include "model/DateTime.h"

#include <QRegularExpression>

namespace tallomir {

namespace {

// Accepts ASCII digits only, so signs, blanks and other scripts' digits fail.
bool ReadDigits(QStringView AText, int& AValue)
{
    AValue = 0;
    for (QChar LChar : AText) {
        if (LChar < u'0' || LChar > u'9')
            return false;
        AValue = AValue * 10 + (LChar.unicode() - u'0');
    }
    return true;
}

}  // namespace

TICSValueShape ScanICSDateTime(QStringView AValue, TICSWallClock& AResult)
{
    AResult = TICSWallClock();
    QStringView LText = AValue;
    // The Z is removed before the length test, so 20240101T090000Z is checked as 15 characters.
    if (LText.endsWith(u'Z')) {
        AResult.IsUtc = true;
        LText.chop(1);
    }
    TICSValueShape LShape = TICSValueShape::Date;
    // A date-time is exactly eight date digits, a T at index 8 and six time digits; any other
    // length except 8 is no date.
    if (LText.size() == 15 && LText[8] == u'T') {
        LShape = TICSValueShape::DateTime;
        if (!ReadDigits(LText.sliced(9, 2), AResult.Hour) || !ReadDigits(LText.sliced(11, 2), AResult.Minute) ||
            !ReadDigits(LText.sliced(13, 2), AResult.Second))
            return TICSValueShape::None;
    } else if (LText.size() != 8) {
        return TICSValueShape::None;
    }
    if (!ReadDigits(LText.sliced(0, 4), AResult.Year) || !ReadDigits(LText.sliced(4, 2), AResult.Month) ||
        !ReadDigits(LText.sliced(6, 2), AResult.Day))
        return TICSValueShape::None;
    // A bare date with a Z is midnight UTC, which zones turn into another local time.
    AResult.IsDate = LShape == TICSValueShape::Date && !AResult.IsUtc;
    return LShape;
}

bool ReadICSWallClock(QStringView AValue, TICSWallClock& AResult)
{
    if (ScanICSDateTime(AValue, AResult) == TICSValueShape::None)
        return false;
    TDateTime LUnused = 0;
    // Second may be 60 to let a leap second through; TryEncodeDate rejects days such as February
    // 30.
    return AResult.Hour < 24 && AResult.Minute < 60 && AResult.Second < 61 && AResult.Year > 0 &&
           TryEncodeDate(AResult.Year, AResult.Month, AResult.Day, LUnused);
}

bool ReadICSDuration(QStringView AValue, TICSDuration& AResult)
{
    // Weeks stand alone; otherwise days and time parts are each optional. The digit limits keep
    // every part well inside qint64.
    static const QRegularExpression LDuration(
        QStringLiteral(
            R"(^([+-]?)P(?:(\d{1,6})W|(?:(\d{1,6})D)?(?:T(?:(\d{1,6})H)?(?:(\d{1,8})M)?(?:(\d{1,9})S)?)?)$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch LMatch = LDuration.match(AValue);
    // "P" and "PT" alone match the expression but name no length.
    if (!LMatch.hasMatch() || AValue.endsWith(u'P', Qt::CaseInsensitive) || AValue.endsWith(u'T', Qt::CaseInsensitive))
        return false;
    const auto LPart = [&LMatch](int AGroup) { return LMatch.capturedView(AGroup).toLongLong(); };
    AResult.Negative = LMatch.capturedView(1) == u"-";
    // For example, P2W gives 14 days, and PT1H30M gives 0 days and 5400 seconds.
    AResult.Days = LPart(2) * 7 + LPart(3);
    AResult.Seconds = LPart(4) * 3600 + LPart(5) * 60 + LPart(6);
    return true;
}

}  // namespace tallomir

#include "display/NextEventText.h"

#include "display/EventDayGroups.h"
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"

#include <cmath>

namespace tallomir {

namespace {

constexpr double MinutesPerDay = 24 * 60;
// The countdown shows in the last hour only, so the tray is not woken every minute all day.
constexpr int CountdownMinutes = 60;

// Ties go to the order of the list: all-day first, then start, then title.
bool Before(const TGoogleEventInfo* ALeft, const TGoogleEventInfo* ARight)
{
    return ARight == nullptr || CompareDayEvents(*ALeft, *ARight) < 0;
}

QString ClockTime(TDateTime AValue, TDateTime ANow)
{
    if (IsSameDay(AValue, ANow))
        return LocalizedTimeText(AValue);
    return LocalizedFormatDateTime(QStringLiteral("ddd ") + AppFormatSettings.ShortTimeFormat, AValue);
}

}  // namespace

TNextEventLine NextEventLine(const TEventRefs& AEvents, TDateTime ANow)
{
    const TDateTime LMidnight = DateOf(ANow) + 1;
    TNextEventLine LResult;
    LResult.NextChange = LMidnight;
    const auto LChangeAt = [&](TDateTime AValue) {
        if (AValue > ANow && AValue < LResult.NextChange)
            LResult.NextChange = AValue;
    };
    const TGoogleEventInfo* LCurrent = nullptr;
    const TGoogleEventInfo* LNext = nullptr;
    for (const TGoogleEventInfo* LEvent : AEvents) {
        if (LEvent->AllDay || LEvent->EndAt <= ANow)
            continue;
        LChangeAt(LEvent->StartAt);
        LChangeAt(LEvent->EndAt);
        if (LEvent->StartAt <= ANow) {
            // The one that began last is the one the user is most likely in.
            if (!LCurrent || LEvent->StartAt > LCurrent->StartAt ||
                (LEvent->StartAt == LCurrent->StartAt && Before(LEvent, LCurrent)))
                LCurrent = LEvent;
        } else if (LEvent->StartAt < LMidnight && (!LNext || LEvent->StartAt < LNext->StartAt ||
                                                   (LEvent->StartAt == LNext->StartAt && Before(LEvent, LNext)))) {
            LNext = LEvent;
        }
    }
    if (LCurrent) {
        LResult.Text = FormatText(AppTexts.TrayNowFmt, {LCurrent->Title, ClockTime(LCurrent->EndAt, ANow)});
        // The next one too, even minutes away: the user in a meeting wants to know what follows it.
        if (LNext)
            LResult.Text += QStringLiteral(" \u00B7 ") +
                            FormatText(AppTexts.TrayNextFmt, {LocalizedTimeText(LNext->StartAt), LNext->Title});
        return LResult;
    }
    if (!LNext) {
        LResult.Text = AppTexts.TrayNoMoreEventsToday;
        return LResult;
    }
    const QString LStart = LocalizedTimeText(LNext->StartAt);
    const int LMinutesLeft = static_cast<int>(std::ceil((LNext->StartAt - ANow) * MinutesPerDay - 1e-6));
    if (LMinutesLeft > CountdownMinutes) {
        LResult.Text = FormatText(AppTexts.TrayNextFmt, {LStart, LNext->Title});
        LChangeAt(LNext->StartAt - CountdownMinutes / MinutesPerDay);
        return LResult;
    }
    LResult.Text = FormatText(AppTexts.TrayNextInMinutesFmt, {LStart, LNext->Title, LMinutesLeft});
    // The countdown shows one less once a whole minute fewer is left.
    LChangeAt(LNext->StartAt - (LMinutesLeft - 1) / MinutesPerDay);
    return LResult;
}

}  // namespace tallomir

/*
 * Turns an event's times and an account into the texts the windows show, built from the user's
 * localized formats and the application's texts.
 */
#include "display/DisplayTexts.h"

#include "i18n/Localization.h"

namespace tallomir {

QString DisplayTime(const TGoogleEventInfo& AEvent)
{
    if (AEvent.AllDay)
        return AppTexts.AllDay;
    // Only the calendar days are compared: an event from 22:00 to 01:00 the next day gets its day
    // and month on both ends.
    if (DateOf(AEvent.StartAt) != DateOf(AEvent.EndAt)) {
        const QString LFormat = AppFormatSettings.DayMonthFormat + u' ' + AppFormatSettings.ShortTimeFormat;
        return LocalizedFormatDateTime(LFormat, AEvent.StartAt) + QStringLiteral(" - ") +
               LocalizedFormatDateTime(LFormat, AEvent.EndAt);
    }
    return LocalizedTimeText(AEvent.StartAt) + QStringLiteral(" - ") + LocalizedTimeText(AEvent.EndAt);
}

QString DisplayName(const TGoogleToken& AToken)
{
    // The e-mail address wins over the name when both are set.
    if (!AToken.UserEmail.isEmpty())
        return AToken.UserEmail;
    if (!AToken.UserName.isEmpty())
        return AToken.UserName;
    return AppTexts.GoogleAccountDefault;
}

}  // namespace tallomir

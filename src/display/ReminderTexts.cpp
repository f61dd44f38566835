/*
 * Builds the plain texts for reminders: a notification body from an event's time, calendar and
 * location, and the settings' name for a default reminder choice.
 */
#include "display/ReminderTexts.h"

#include "display/DisplayTexts.h"
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"

namespace tallomir {

QString ReminderBody(const TGoogleEventInfo& AEvent, TDate ATodayLocal)
{
    QString LWhen = DisplayTime(AEvent);
    // When the event starts on another day than ATodayLocal, its date goes before the time, e.g.
    // "Tue 9 Mar" with the English names.
    if (DateOf(AEvent.StartAt) != ATodayLocal)
        LWhen = LocalizedFormatDateTime(QStringLiteral("ddd d mmm"), AEvent.StartAt) + u' ' + LWhen;
    QString LResult = AEvent.CalendarName.isEmpty() ? LWhen : LWhen + QStringLiteral(" · ") + AEvent.CalendarName;
    if (!AEvent.Location.isEmpty())
        LResult += u'\n' + AEvent.Location;
    return LResult;
}

QString DefaultReminderChoiceText(qint32 AMinutes)
{
    // Zero and negative minutes both read as no reminder.
    return AMinutes <= 0 ? AppTexts.ReminderNone : FormatText(AppTexts.ReminderMinutesFmt, {AMinutes});
}

}  // namespace tallomir

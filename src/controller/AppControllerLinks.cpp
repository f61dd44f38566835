// Google Calendar web pages and other addresses, opened in the user's browser.
#include "controller/AppController.h"
#include "controller/OpenableUrl.h"
#include "i18n/Localization.h"
#include "model/UrlEncode.h"
#include "platform/DesktopOpener.h"
#include "sources/Endpoints.h"

namespace tallomir {

namespace {

// A refused address can be anything a feed holds; the log keeps a readable start of it.
constexpr qsizetype MaxLoggedUrlLength = 200;

}  // namespace

void TAppController::OpenUrl(const QString& AUrl)
{
    if (!IsOpenableUrl(AUrl)) {
        DoLog(AppTexts.LogOpenUrlRefused + AUrl.left(MaxLoggedUrlLength));
        return;
    }
    // Whether a browser came up is not known here, and nothing would be done about it.
    OpenWithDesktop(AUrl);
}

void TAppController::OpenDayInGoogleCalendar(TDate ADate)
{
    const TDateParts LDay = DecodeDateTime(DateOf(ADate));
    OpenUrl(Endpoints::GoogleCalendarWebBase() +
            QString::asprintf("/calendar/u/0/r/day/%d/%d/%d", LDay.Year, LDay.Month, LDay.Day));
}

void TAppController::OpenNewEventInGoogleCalendar(TDate ADate)
{
    // A proposal from 09:00 to 10:00 local time; without a zone designator Google reads the user's own zone.
    const TDateParts LDay = DecodeDateTime(DateOf(ADate));
    const QString LDate = QString::asprintf("%04d%02d%02d", LDay.Year, LDay.Month, LDay.Day);
    OpenUrl(Endpoints::GoogleCalendarWebBase() + QStringLiteral("/calendar/u/0/r/eventedit?dates=") + LDate +
            QStringLiteral("T090000/") + LDate + QStringLiteral("T100000"));
}

void TAppController::OpenEventEditInGoogleCalendar(const TGoogleEventInfo* AEvent)
{
    if (!AEvent)
        return;
    if (!AEvent->EventId.isEmpty() && !AEvent->CalendarId.isEmpty())
        OpenUrl(Endpoints::GoogleCalendarWebBase() + QStringLiteral("/calendar/u/0/r/eventedit/") +
                UrlEncode(AEvent->EventId) + QStringLiteral("?cid=") + UrlEncode(AEvent->CalendarId));
    else
        OpenEventInGoogleCalendar(AEvent);
}

void TAppController::OpenEventInGoogleCalendar(const TGoogleEventInfo* AEvent)
{
    if (!AEvent)
        return;
    if (!AEvent->HtmlLink.isEmpty())
        OpenUrl(AEvent->HtmlLink);
    else
        OpenDayInGoogleCalendar(DateOf(AEvent->StartAt));
}

void TAppController::OpenMeetingLink(const TGoogleEventInfo* AEvent)
{
    if (AEvent && !AEvent->MeetingLink.isEmpty())
        OpenUrl(AEvent->MeetingLink);
}

}  // namespace tallomir

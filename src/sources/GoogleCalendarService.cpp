/*
 * Reads the user's calendar list and the events of a date range from the Google Calendar API v3,
 * following page tokens until Google stops sending them. Each fetch asks the factory for one HTTP
 * client and uses it for every page of every listing in that call. GetJson turns each answer into
 * a JSON object or raises Error, and TPageWalk carries and bounds the page token of one listing.
 * FetchEvents looks up each event's calendar in the TCalendarList it is given, taking that
 * calendar's name, colours and default reminders from it.
 */
#include "sources/GoogleCalendarService.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Json.h"
#include "model/UrlEncode.h"
#include "sources/Endpoints.h"
#include "sources/GoogleEventItem.h"

#include <set>

namespace tallomir {

namespace {

// The id comparison ignores case and the first match wins. Null means the calendar is not in the
// list, and FetchEvents then leaves the name and colours empty.
const TGoogleCalendarInfo* FindCalendarById(const TCalendarList& ACalendars, const QString& AId)
{
    for (const auto& LCalendar : ACalendars)
        if (LCalendar->Id.compare(AId, Qt::CaseInsensitive) == 0)
            return LCalendar.get();
    return nullptr;
}

std::unique_ptr<TGoogleCalendarInfo> CalendarFromApi(const TJson& AItem)
{
    auto LCalendar = std::make_unique<TGoogleCalendarInfo>();
    LCalendar->Id = JsonStr(&AItem, "id");
    // The summary is the fallback, used when JsonStr finds no summaryOverride.
    LCalendar->Summary = JsonStr(&AItem, "summaryOverride", JsonStr(&AItem, "summary"));
    LCalendar->BackgroundColor = JsonStr(&AItem, "backgroundColor");
    LCalendar->ForegroundColor = JsonStr(&AItem, "foregroundColor");
    LCalendar->Primary = JsonBool(&AItem, "primary", false);
    // Google leaves "selected" out when it is false.
    LCalendar->Selected = JsonBool(&AItem, "selected", false);
    LCalendar->Hidden = JsonBool(&AItem, "hidden", false);
    LCalendar->AccessRole = JsonStr(&AItem, "accessRole");
    LCalendar->DefaultReminders = GoogleDefaultReminders(AItem);
    return LCalendar;
}

// The pages of one listing. The server decides when a listing ends; one that hands out a token it gave before,
// or never stops giving new ones, would keep the synchronization running and growing.
class TPageWalk {
public:
    QString Parameter() const
    {
        // Empty before the first Next, so the first request carries no pageToken. Every later
        // request appends the URL-encoded token from the previous page.
        return FToken.isEmpty() ? QString() : QStringLiteral("&pageToken=") + UrlEncode(FToken);
    }

    // Called after each page read. False when ANextToken ends the listing; raises Error when it repeats or the
    // listing would grow past the bound.
    bool Next(const QString& ANextToken)
    {
        // The page is counted before the checks. With a bound of 1000, page 1000 ending with an
        // empty token stops normally, but a non-empty token there raises, so at most 1000 pages
        // are ever read.
        ++FPagesRead;
        if (ANextToken.isEmpty())
            return false;
        if (FPagesRead >= TGoogleCalendarService::MaxPagesPerListing)
            throw Error(FormatText(AppTexts.GoogleApiTooManyPagesFmt, {TGoogleCalendarService::MaxPagesPerListing}));
        // Only tokens handed out by Google are recorded, because the first page has none. A token
        // seen earlier in this listing raises instead of looping forever.
        if (!FSeen.insert(ANextToken).second)
            throw Error(AppTexts.GoogleApiRepeatedPageToken);
        FToken = ANextToken;
        return true;
    }

private:
    QString FToken;
    std::set<QString> FSeen;
    int FPagesRead = 0;
};

}  // namespace

// Every client the factory makes gets these fixed time-outs, the default body-size limit and the
// shared cancel token.
TGoogleCalendarService::TGoogleCalendarService(std::shared_ptr<const THttpCancelToken> ACancel)
    : FHttpClient(ConnectTimeoutMs, ResponseTimeoutMs, DeadlineMs, THttpClient::DefaultMaxBodyBytes, std::move(ACancel))
{
}

TGoogleCalendarService::~TGoogleCalendarService() = default;

void TGoogleCalendarService::ResetHttpClient()
{
    FHttpClient.Reset();
}

void TGoogleCalendarService::SetHttpTimeouts(int AConnectTimeoutMs, int AResponseTimeoutMs)
{
    FHttpClient.SetTimeouts(AConnectTimeoutMs, AResponseTimeoutMs);
}

TJson TGoogleCalendarService::GetJson(THttpClient& AClient, const QString& AUrl, const QString& AAccessToken) const
{
    // The request fails as a whole on a non-2xx status only through the checks below, so the body
    // is always parsed first.
    const THttpResponse LResponse =
        AClient.Get(AUrl, {{QByteArrayLiteral("Authorization"), (QStringLiteral("Bearer ") + AAccessToken).toUtf8()}});
    std::optional<TJson> LJson = ParseJsonText(LResponse.Text().toStdString());
    // A body that is not a JSON object raises, even with status 200. The status goes into the
    // message.
    if (!LJson || !LJson->is_object())
        throw Error(FormatText(AppTexts.GoogleApiInvalidResponseFmt, {LResponse.Status}));
    // Google's error object says more than the status, so it is read first.
    if (const TJson* LError = JsonObjectMember(&*LJson, "error"); LError != nullptr && LError->is_object())
        throw Error(FormatText(
            AppTexts.GoogleApiErrorFmt,
            {JsonInt(LError, "code", LResponse.Status), JsonStr(LError, "message", AppTexts.GoogleApiUnknownError)}));
    if (LResponse.Status < 200 || LResponse.Status > 299)
        throw Error(FormatText(AppTexts.GoogleApiHttpFmt, {LResponse.Status}));
    return std::move(*LJson);
}

TCalendarList TGoogleCalendarService::FetchCalendars(const TGoogleToken& AToken) const
{
    // The client lives only for this call and serves every page.
    const std::unique_ptr<THttpClient> LClient = FHttpClient.NewClient();
    TCalendarList LResult;
    TPageWalk LPages;
    TJson LAnswer;
    // The do-while always requests the first page. It repeats while Next accepts the nextPageToken
    // of the answer just read.
    do {
        const QString LUrl = Endpoints::GoogleCalendarApiBase() +
                             QStringLiteral("/calendar/v3/users/me/calendarList?maxResults=250") + LPages.Parameter();
        LAnswer = GetJson(*LClient, LUrl, AToken.AccessToken);
        // A page without an items array adds nothing. Entries that are not objects are skipped.
        if (const TJson* LItems = JsonArrayMember(&LAnswer, "items"))
            for (const TJson& LItem : *LItems)
                if (LItem.is_object())
                    LResult.push_back(CalendarFromApi(LItem));
    } while (LPages.Next(JsonStr(&LAnswer, "nextPageToken")));
    return LResult;
}

TEventList TGoogleCalendarService::FetchEvents(const TGoogleToken& AToken, const QStringList& AVisibleCalendarIds,
                                               const TCalendarList& ACalendars, TDateTime AFromDate,
                                               TDateTime AToDate) const
{
    // The window runs from the local midnight starting the first day to the one ending the last day.
    const QString LTimeRange = QStringLiteral("&timeMin=") + UrlEncode(FormatUtcIso(DateOf(AFromDate))) +
                               QStringLiteral("&timeMax=") + UrlEncode(FormatUtcIso(DateOf(AToDate) + 1));
    const std::unique_ptr<THttpClient> LClient = FHttpClient.NewClient();
    TEventList LResult;
    // Calendars are read one after another. An Error on any page propagates, and the events
    // already gathered are lost with LResult.
    for (const QString& LCalendarId : AVisibleCalendarIds) {
        const TGoogleCalendarInfo* LCalendar = FindCalendarById(ACalendars, LCalendarId);
        // A new walk for each calendar, so the page bound and the repeat check apply per calendar.
        TPageWalk LPages;
        TJson LAnswer;
        do {
            const QString LUrl = Endpoints::GoogleCalendarApiBase() + QStringLiteral("/calendar/v3/calendars/") +
                                 UrlEncode(LCalendarId) +
                                 QStringLiteral(
                                     "/events?singleEvents=true&orderBy=startTime&maxResults=2500"
                                     "&showDeleted=false") +
                                 LTimeRange + LPages.Parameter();
            LAnswer = GetJson(*LClient, LUrl, AToken.AccessToken);
            if (const TJson* LItems = JsonArrayMember(&LAnswer, "items")) {
                for (const TJson& LItem : *LItems) {
                    TDateTime LStart = 0, LEnd = 0;
                    bool LAllDay = false, LEndAllDay = false;
                    // Events lacking a readable start or end are dropped silently. An ill-formed
                    // date or time raises from ReadEventTime and ends the whole fetch.
                    if (!LItem.is_object() || !ReadEventTime(LItem, "start", LStart, LAllDay) ||
                        !ReadEventTime(LItem, "end", LEnd, LEndAllDay))
                        continue;
                    auto LEvent = std::make_unique<TGoogleEventInfo>();
                    LEvent->EventId = JsonStr(&LItem, "id");
                    LEvent->CalendarId = LCalendarId;
                    if (LCalendar != nullptr) {
                        LEvent->CalendarName = LCalendar->DisplayName();
                        LEvent->CalendarColor = LCalendar->BackgroundColor;
                        LEvent->CalendarForegroundColor = LCalendar->ForegroundColor;
                    }
                    LEvent->Title = JsonStr(&LItem, "summary", AppTexts.EventUntitled);
                    LEvent->Location = JsonStr(&LItem, "location");
                    LEvent->Notes = JsonStr(&LItem, "description");
                    LEvent->HtmlLink = JsonStr(&LItem, "htmlLink");
                    LEvent->Visibility = JsonStr(&LItem, "visibility");
                    LEvent->MeetingLink = GoogleMeetingLink(LItem);
                    LEvent->Reminders = GoogleReminders(
                        LItem, LCalendar != nullptr ? LCalendar->DefaultReminders : std::vector<TEventReminder>());
                    LEvent->StartAt = LStart;
                    LEvent->EndAt = LEnd;
                    LEvent->AllDay = LAllDay;
                    LResult.push_back(std::move(LEvent));
                }
            }
        } while (LPages.Next(JsonStr(&LAnswer, "nextPageToken")));
    }
    return LResult;
}

bool TGoogleCalendarService::ReadEventTime(const TJson& AEvent, const char* AMember, TDateTime& AValue, bool& AAllDay)
{
    // The outputs are reset first, so a false result always leaves 0 and not all-day.
    AValue = 0;
    AAllDay = false;
    const auto LMember = AEvent.find(AMember);
    if (LMember == AEvent.end())
        return false;
    const TJson* LTime = &*LMember;
    // When both are present, dateTime wins over date. It is UTC text converted to local time,
    // while a date is taken as a local day and marks the event all-day.
    if (const QString LDateTime = JsonStr(LTime, "dateTime"); !LDateTime.isEmpty()) {
        AValue = UtcToLocal(ParseIsoDateTimeUtc(LDateTime));
        return true;
    }
    if (const QString LDate = JsonStr(LTime, "date"); !LDate.isEmpty()) {
        AValue = ParseIsoDate(LDate);
        AAllDay = true;
        return true;
    }
    return false;
}

bool TGoogleCalendarService::InFetchedDays(const TGoogleEventInfo& AEvent, TDate AFromDate, TDate AToDate)
{
    const TDate LFrom = DateOf(AFromDate);
    // The event is kept when it starts before the midnight after the last day and either ends
    // after the first midnight or starts at or after it. With days 3..5 May, an event from 2 May
    // 23:00 to 3 May 01:00 is kept. A zero-length event at 3 May 00:00 is kept by the second test.
    // One ending exactly at 3 May 00:00 is not.
    return AEvent.StartAt < DateOf(AToDate) + 1 && (AEvent.EndAt > LFrom || AEvent.StartAt >= LFrom);
}

QString TGoogleCalendarService::FormatUtcIso(TDateTime ALocal)
{
    // The local time is converted to UTC with the offset in force at that moment, then formatted.
    return UtcToIsoText(LocalToUtc(ALocal));
}

}  // namespace tallomir

#pragma once

#include "model/Records.h"
#include "model/StoredRecords.h"
#include "sources/HttpClient.h"
#include "sources/HttpClientFactory.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace tallomir {

// Reads the user's calendar list and the events of a range of days from the Google Calendar API v3, with an
// access token the caller has already made valid. Read-only, no user interface, no logging. Runs on the
// synchronization task's thread; each fetch uses an HTTP client of its own created on that thread.
class TGoogleCalendarService {
public:
    static constexpr int ConnectTimeoutMs = 15000;
    static constexpr int ResponseTimeoutMs = 30000;
    // A page holds at most 2,500 events; one that takes longer than this is not coming.
    static constexpr int DeadlineMs = 60000;
    // Pages of one listing (a calendar list, or one calendar's events): 250 calendars or 2500 events a page.
    static constexpr int MaxPagesPerListing = 1000;

    // ACancel, when given, is the shutdown switch: once set, every request fails at once.
    explicit TGoogleCalendarService(std::shared_ptr<const THttpCancelToken> ACancel = nullptr);
    ~TGoogleCalendarService();
    TGoogleCalendarService(const TGoogleCalendarService&) = delete;
    TGoogleCalendarService& operator=(const TGoogleCalendarService&) = delete;

    // Back to the fixed time-outs; the next request starts on a fresh connection. Only while no fetch runs.
    void ResetHttpClient();
    // For tests; ResetHttpClient restores the fixed values.
    void SetHttpTimeouts(int AConnectTimeoutMs, int AResponseTimeoutMs);

    // Every page of the calendar list, in Google's order. Raises Error on any failure, a page token that comes
    // back within one listing and a listing of more than MaxPagesPerListing pages among them.
    TCalendarList FetchCalendars(const TGoogleToken& AToken) const;
    // The events touching the local days AFromDate..AToDate of each calendar of AVisibleCalendarIds, calendar
    // after calendar, in Google's order; names and colours come from ACalendars. Raises Error on any failure.
    TEventList FetchEvents(const TGoogleToken& AToken, const QStringList& AVisibleCalendarIds,
                           const TCalendarList& ACalendars, TDateTime AFromDate, TDateTime AToDate) const;

    // Whether FetchEvents over AFromDate..AToDate would return AEvent, were it still in its calendar: it ends after
    // the first day's midnight (or starts at it) and starts before the midnight ending the last day.
    static bool InFetchedDays(const TGoogleEventInfo& AEvent, TDate AFromDate, TDate AToDate);
    // The value of an event's "start" or "end": false when the member is missing or holds neither a
    // dateTime nor a date. Raises ConversionError for a value that is no real date or time.
    static bool ReadEventTime(const TJson& AEvent, const char* AMember, TDateTime& AValue, bool& AAllDay);
    // A local time as UTC text yyyy-mm-ddThh:nn:ssZ, with the offset in force at that moment.
    static QString FormatUtcIso(TDateTime ALocal);

private:
    TJson GetJson(THttpClient& AClient, const QString& AUrl, const QString& AAccessToken) const;

    THttpClientFactory FHttpClient;
};

}  // namespace tallomir

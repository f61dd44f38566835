#pragma once

#include "model/DateTime.h"
#include "model/Records.h"
#include "model/StoredRecords.h"
#include "sources/HttpClient.h"
#include "sources/ICSParser.h"

#include <QString>

#include <memory>

namespace tallomir {

class THttpCancelToken;

// Turns a subscribed ICS feed into events. Stateless; runs on the ICS synchronization task, and every step is
// reported through the log procedure with the feed's name.
class TICSService {
public:
    static constexpr int ConnectTimeoutMs = 15000;
    static constexpr int ResponseTimeoutMs = 30000;
    // Generous for a big feed on a slow line; a server that trickles bytes is let go here.
    static constexpr int DeadlineMs = 120000;
    // A feed is held in memory whole; a URL that points at a video or a disk image must not exhaust it.
    static constexpr qint64 MaxFeedBytes = 64LL * 1024 * 1024;

    // The feed's bytes, read as UTF-8 whatever charset the server declares. Raises ICSFeedError on an HTTP
    // status outside 200-299 (logged) and on a body over MaxFeedBytes, and with the HTTP client's error on a network
    // failure or when the whole download takes longer than ADeadlineMs. A cancel token, when given, stops the download
    // from another thread (shutdown) with an HttpError. Log lines and errors write the address with its path hidden.
    static QByteArray DownloadICS(const QString& AUrl, const TICSLogProc& ALog,
                                  std::shared_ptr<const THttpCancelToken> ACancel = {}, int ADeadlineMs = DeadlineMs);

    // The Add dialog's look at an address before it is subscribed: the name the calendar gives itself, empty when
    // none. Raises like DownloadICS, and ICSFeedError when the answer is no calendar (a blank one included).
    static QString CheckFeed(const QString& AUrl, const TICSLogProc& ALog,
                             std::shared_ptr<const THttpCancelToken> ACancel = {}, int ADeadlineMs = DeadlineMs);

    // One event per valid VEVENT, in feed order; the name falls back to the id when blank. Raises
    // ConversionError when a date or time part is a number out of range.
    static TEventList ParseEvents(const QByteArray& AFeed, const QString& ACalendarId, const QString& ACalendarName,
                                  const QString& ACalendarColor, const TICSLogProc& ALog);
    // The same for a text already decoded.
    static TEventList ParseEvents(const QString& AText, const QString& ACalendarId, const QString& ACalendarName,
                                  const QString& ACalendarColor, const TICSLogProc& ALog);

    // Whether AEvent touches the whole days AFromDate..AToDate, as FetchICSEvents keeps them.
    static bool InFetchedDays(const TGoogleEventInfo& AEvent, TDate AFromDate, TDate AToDate);
    // The subscription's events that touch AFromDate..AToDate (whole days), in the reverse of feed order.
    // Raises when the download or the parse fails, and ICSFeedError when a non-blank answer is no calendar. No log line
    // writes the feed's address whole, not even as the feed's name: publishing services keep the secret of a shared
    // calendar in its path.
    static TEventList FetchICSEvents(const TICSSubscription& ASubscription, TDate AFromDate, TDate AToDate,
                                     const TICSLogProc& ALog, std::shared_ptr<const THttpCancelToken> ACancel = {},
                                     int ADeadlineMs = DeadlineMs);
};

}  // namespace tallomir

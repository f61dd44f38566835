#include "sources/ICSService.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/CalendarIds.h"
#include "model/Error.h"
#include "model/Text.h"
#include "sources/ICSFeedAddress.h"
#include "sources/ICSFeedBounds.h"
#include "sources/ICSFeedFailure.h"
#include "sources/ICSLog.h"
#include "sources/ICSRecurrence.h"

namespace tallomir {

namespace {

ICSFeedError NotACalendar(const QString& AUrl)
{
    return ICSFeedError({TICSFeedFailure::TKind::NotACalendar, 0},
                        FormatText(AppTexts.IcsNotACalendarFmt, {FeedAddressForLog(AUrl)}));
}

// The length of AFeed decoded, in UTF-16 units, without decoding a big feed whole: in valid UTF-8 every byte
// but a continuation starts a character, and those of four bytes take two units.
qsizetype DecodedLength(QByteArrayView AFeed)
{
    if (!AFeed.isValidUtf8())
        return QString::fromUtf8(AFeed).size();
    const QByteArrayView LText = WithoutUtf8Bom(AFeed);
    qsizetype LLength = 0;
    for (const char LByte : LText) {
        const auto LUnit = static_cast<unsigned char>(LByte);
        LLength += (LUnit & 0xC0) != 0x80;
        LLength += LUnit >= 0xF0;
    }
    return LLength;
}

}  // namespace

QByteArray TICSService::DownloadICS(const QString& AUrl, const TICSLogProc& ALog,
                                    std::shared_ptr<const THttpCancelToken> ACancel, int ADeadlineMs)
{
    const QString LAddress = FeedAddressForLog(AUrl);
    LogICS(ALog, AppTexts.LogIcsStartingDownload + LAddress);
    THttpResponse LResponse;
    try {
        THttpClient LClient(ConnectTimeoutMs, ResponseTimeoutMs, MaxFeedBytes);
        LClient.SetDeadline(ADeadlineMs);
        if (ACancel)
            LClient.SetCancelToken(std::move(ACancel));
        LResponse = LClient.Get(AUrl);
    } catch (const HttpBodyTooLargeError&) {
        throw ICSFeedError({TICSFeedFailure::TKind::TooLarge, 0}, FormatText(AppTexts.IcsFeedTooLargeFmt, {LAddress}));
    } catch (const HttpError& AError) {
        // The client names a malformed address whole.
        throw HttpError(HideFeedAddress(QString::fromUtf8(AError.what()), AUrl));
    }
    if (LResponse.Status < 200 || LResponse.Status > 299) {
        LogICS(ALog, FormatText(AppTexts.LogIcsDownloadFailedFmt, {LAddress, LResponse.Status}));
        throw ICSFeedError(TICSFeedFailure::OfStatus(LResponse.Status),
                           FormatText(AppTexts.IcsDownloadHttpErrorFmt, {LResponse.Status, LAddress}));
    }
    LogICS(ALog, FormatText(AppTexts.LogIcsDownloadCompletedFmt,
                            {LAddress, LResponse.Status, DecodedLength(LResponse.Body)}));
    return std::move(LResponse.Body);
}

QString TICSService::CheckFeed(const QString& AUrl, const TICSLogProc& ALog,
                               std::shared_ptr<const THttpCancelToken> ACancel, int ADeadlineMs)
{
    const QByteArray LFeed = DownloadICS(AUrl, ALog, std::move(ACancel), ADeadlineMs);
    if (!LooksLikeICalendar(LFeed))
        throw NotACalendar(AUrl);
    return ICSCalendarName(LFeed);
}

TEventList TICSService::ParseEvents(const QByteArray& AFeed, const QString& ACalendarId, const QString& ACalendarName,
                                    const QString& ACalendarColor, const TICSLogProc& ALog)
{
    return ParseICSEvents(AFeed, ACalendarId, ACalendarName, ACalendarColor, ALog);
}

TEventList TICSService::ParseEvents(const QString& AText, const QString& ACalendarId, const QString& ACalendarName,
                                    const QString& ACalendarColor, const TICSLogProc& ALog)
{
    return ParseICSEvents(AText, ACalendarId, ACalendarName, ACalendarColor, ALog);
}

bool TICSService::InFetchedDays(const TGoogleEventInfo& AEvent, TDate AFromDate, TDate AToDate)
{
    return DateOf(AEvent.StartAt) <= AToDate && DateOf(AEvent.EndAt) >= AFromDate;
}

TEventList TICSService::FetchICSEvents(const TICSSubscription& ASubscription, TDate AFromDate, TDate AToDate,
                                       const TICSLogProc& ALog, std::shared_ptr<const THttpCancelToken> ACancel,
                                       int ADeadlineMs)
{
    TEventList LResult;
    const QString LCalendarId = ICSCalendarId(ASubscription.Url);
    const QString LFeedName = ICSFeedName(ASubscription.DisplayName, ASubscription.Url);
    // The feed's name is its address when it was given none, or a name made from the address, which ends in the
    // address's last segment: that may be the secret. Both are worked out once, not for every line.
    TICSLogProc LLog;
    if (ALog)
        LLog = [&ALog, &ASubscription, LShown = FeedAddressForLog(ASubscription.Url),
                LMadeName = ICSFeedNameFromAddress(ASubscription.Url)](const QString& ALine) {
            QString LLine = HideFeedAddress(ALine, ASubscription.Url);
            if (!LMadeName.isEmpty())
                LLine.replace(LMadeName, LShown);
            ALog(LLine);
        };
    const QString LDatePattern = QStringLiteral("dd/mm/yyyy");
    LogICS(LLog, FormatText(AppTexts.LogIcsSynchronizingFeedFmt, {LFeedName, FeedAddressForLog(ASubscription.Url),
                                                                  LocalizedFormatDateTime(LDatePattern, AFromDate),
                                                                  LocalizedFormatDateTime(LDatePattern, AToDate)}));
    TICSFeed LFeed;
    {
        const QByteArray LBytes = DownloadICS(ASubscription.Url, LLog, std::move(ACancel), ADeadlineMs);
        // A portal's or a server's page served with 200 would otherwise empty the calendar. A blank answer
        // stays an empty feed.
        if (!TrimControl(WithoutUtf8Bom(LBytes)).isEmpty() && !LooksLikeICalendar(LBytes))
            throw NotACalendar(ASubscription.Url);
        LFeed = ReadICSFeed(LBytes, LCalendarId, LFeedName, ASubscription.Color, LLog);
    }
    TEventList LParsed = ExpandICSEvents(LFeed, AFromDate, AToDate, LLog);
    LFeed.ContentLog->LogLeftOut(LFeed.Name, LLog);
    // Taken from the last to the first: the result holds the feed's events in reverse order.
    for (auto LIt = LParsed.rbegin(); LIt != LParsed.rend(); ++LIt) {
        if (InFetchedDays(**LIt, AFromDate, AToDate))
            LResult.push_back(std::move(*LIt));
    }
    BoundFeedEvents(LResult, LFeedName, LLog);
    LogICS(LLog, FormatText(AppTexts.LogIcsEventsInRangeFmt, {LFeedName, static_cast<qsizetype>(LResult.size()),
                                                              static_cast<qsizetype>(LParsed.size())}));
    return LResult;
}

}  // namespace tallomir

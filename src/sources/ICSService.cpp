#include "sources/ICSService.h"

#include "controller/CalendarIds.h"
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Error.h"

namespace tallomir {

QString TICSService::DownloadICS(const QString& AUrl, const TICSLogProc& ALog,
                                 std::shared_ptr<const THttpCancelToken> ACancel)
{
    LogICS(ALog, AppTexts.LogIcsStartingDownload + AUrl);
    THttpResponse LResponse;
    try {
        THttpClient LClient(ConnectTimeoutMs, ResponseTimeoutMs, MaxFeedBytes);
        if (ACancel)
            LClient.SetCancelToken(std::move(ACancel));
        LResponse = LClient.Get(AUrl);
    } catch (const HttpBodyTooLargeError&) {
        throw Error(FormatText(AppTexts.IcsFeedTooLargeFmt, {AUrl}));
    }
    if (LResponse.Status < 200 || LResponse.Status > 299) {
        LogICS(ALog, FormatText(AppTexts.LogIcsDownloadFailedFmt, {AUrl, LResponse.Status}));
        throw Error(FormatText(AppTexts.IcsDownloadHttpErrorFmt, {LResponse.Status, AUrl}));
    }
    QString LText = LResponse.Text();
    // The bytes are not needed any more; a big feed should not be held twice while it is parsed.
    LResponse.Body = QByteArray();
    LogICS(ALog, FormatText(AppTexts.LogIcsDownloadCompletedFmt, {AUrl, LResponse.Status, LText.size()}));
    return LText;
}

TEventList TICSService::ParseEvents(const QString& AText, const QString& ACalendarId, const QString& ACalendarName,
                                    const QString& ACalendarColor, const TICSLogProc& ALog)
{
    return ParseICSEvents(AText, ACalendarId, ACalendarName, ACalendarColor, ALog);
}

TEventList TICSService::FetchICSEvents(const TICSSubscription& ASubscription, TDate AFromDate, TDate AToDate,
                                       const TICSLogProc& ALog, std::shared_ptr<const THttpCancelToken> ACancel)
{
    TEventList LResult;
    const QString LCalendarId = ICSCalendarId(ASubscription.Url);
    const QString LFeedName = ICSFeedName(ASubscription.DisplayName, ASubscription.Url);
    const QString LDatePattern = QStringLiteral("dd/mm/yyyy");
    LogICS(ALog, FormatText(AppTexts.LogIcsSynchronizingFeedFmt,
                            {LFeedName, ASubscription.Url, LocalizedFormatDateTime(LDatePattern, AFromDate),
                             LocalizedFormatDateTime(LDatePattern, AToDate)}));
    TEventList LParsed;
    {
        const QString LText = DownloadICS(ASubscription.Url, ALog, std::move(ACancel));
        LParsed = ParseEvents(LText, LCalendarId, LFeedName, ASubscription.Color, ALog);
    }
    // Taken from the last to the first: the result holds the feed's events in reverse order.
    for (auto LIt = LParsed.rbegin(); LIt != LParsed.rend(); ++LIt) {
        const TGoogleEventInfo& LEvent = **LIt;
        if (DateOf(LEvent.StartAt) <= AToDate && DateOf(LEvent.EndAt) >= AFromDate)
            LResult.push_back(std::move(*LIt));
    }
    LogICS(ALog, FormatText(AppTexts.LogIcsEventsInRangeFmt, {LFeedName, static_cast<qsizetype>(LResult.size()),
                                                              static_cast<qsizetype>(LParsed.size())}));
    return LResult;
}

}  // namespace tallomir

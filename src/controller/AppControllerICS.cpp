// ICS subscriptions and their synchronization: one background task that hands each feed's events to the GUI
// thread as soon as the feed is parsed.
#include "controller/AppController.h"
#include "controller/BackgroundTasks.h"
#include "controller/TaskFailure.h"
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/CalendarIds.h"
#include "model/CalendarPalette.h"
#include "model/Clock.h"
#include "model/Text.h"
#include "sources/ICSFeedAddress.h"
#include "sources/ICSFeedFailure.h"
#include "sources/ICSLog.h"
#include "sources/ICSService.h"

#include <algorithm>

namespace tallomir {

namespace {

// The item of AList nearest its end that APredicate accepts; rend() when none does.
template <class TList, class TPredicate>
auto FindLast(TList& AList, TPredicate APredicate)
{
    return std::find_if(AList.rbegin(), AList.rend(), APredicate);
}

}  // namespace

struct TAppController::TICSSyncResult {
    struct TOutcome {
        QString Url;
        TICSFeedFailure Failure;
    };

    bool Success = true;
    QString Message;
    TDate FromDate = 0;
    TDate ToDate = 0;
    qsizetype VisibleCount = 0;
    qsizetype EventCount = 0;
    qsizetype HiddenCount = 0;
    // One per feed downloaded, merged or not.
    std::vector<TOutcome> Outcomes;
};

QString TAppController::CheckedICSUrl(const QString& AInput) const
{
    const QString LUrl = ICSFeedUrlFromInput(AInput);
    if (LUrl.isEmpty())
        throw Error(AppTexts.IcsEnterValidUrl);
    if (!LUrl.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !LUrl.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw Error(AppTexts.IcsUrlMustStart);
    for (const auto& LExisting : FSettings->ICSSubscriptions)
        if (TrimControl(LExisting->Url).compare(LUrl, Qt::CaseInsensitive) == 0)
            throw Error(AppTexts.IcsAlreadySubscribed);
    return LUrl;
}

void TAppController::CheckICSFeedAsync(const QString& AUrl, TICSCheckProc ACallback)
{
    FTasks->Start([this, AUrl, ACallback = std::move(ACallback)] {
        TICSFeedFailure LFailure;
        QString LName;
        try {
            LName = TICSService::CheckFeed(
                AUrl, [this](const QString& AText) { DoLog(AText); }, FTasks->CancelToken());
        } catch (...) {
            LFailure = TICSFeedFailure::OfCurrentException();
        }
        FTasks->PostToGui([ACallback, LFailure, LName] {
            if (ACallback)
                ACallback(LFailure, LName);
        });
    });
}

void TAppController::AddICSSubscription(const QString& AUrl, const QString& ADisplayName, const QString& AColor)
{
    const QString LUrl = CheckedICSUrl(AUrl);
    auto LSubscription = std::make_unique<TICSSubscription>();
    LSubscription->Url = LUrl;
    const QString LName = TrimControl(WithoutLayoutControls(ADisplayName));
    LSubscription->DisplayName = LName.isEmpty() ? ICSFeedNameFromAddress(LUrl) : LName;
    const QString LColor = TrimControl(AColor);
    if (LColor.isEmpty()) {
        // Feeds told apart at a glance: each new one takes a colour no feed has yet.
        QStringList LUsed;
        for (const auto& LExisting : FSettings->ICSSubscriptions)
            LUsed.append(LExisting->Color);
        LSubscription->Color = NextPaletteColor(LUsed);
    } else {
        LSubscription->Color = LColor;
    }
    const QString LDisplayName = LSubscription->DisplayName;
    const QString LCalendarId = ICSCalendarId(LUrl);
    const QString LOldVisibility = FSettings->CalendarVisibility.Value(LCalendarId);

    FCache->Calendars.push_back(ICSCalendarEntry(*LSubscription));
    const TGoogleCalendarInfo* LEntry = FCache->Calendars.back().get();
    FSettings->ICSSubscriptions.push_back(std::move(LSubscription));
    FSettings->CalendarVisibility.SetValue(LCalendarId, QStringLiteral("True"));
    // Its events are in no day yet. Not put back on a failure below: the days load again, which costs only time.
    FCache->LoadedDays.Clear();
    try {
        SaveSettings();
        SaveCacheIfEnabled();
    } catch (...) {
        // A raised error means nothing changed: the window shows it and the user may try again.
        FSettings->ICSSubscriptions.pop_back();
        std::erase_if(FCache->Calendars, [LEntry](const auto& ACalendar) { return ACalendar.get() == LEntry; });
        FSettings->CalendarVisibility.SetValue(LCalendarId, LOldVisibility);
        // The settings file already holds the subscription when only the cache could not be written.
        try {
            SaveSettings();
        } catch (...) {
        }
        throw;
    }
    DoLog(AppTexts.LogIcsSubscribed + FeedNameForLog(LDisplayName, LUrl));
}

void TAppController::RenameICSSubscription(const QString& ACalendarId, const QString& ADisplayName)
{
    for (const auto& LSubscription : FSettings->ICSSubscriptions) {
        if (!SameCalendarId(ICSCalendarId(LSubscription->Url), ACalendarId))
            continue;
        const QString LName = TrimControl(WithoutLayoutControls(ADisplayName));
        SetICSDisplayName(*LSubscription, LName.isEmpty() ? ICSFeedNameFromAddress(LSubscription->Url) : LName);
        SaveSettings();
        SaveCacheIfEnabled();
        return;
    }
}

void TAppController::SetICSDisplayName(TICSSubscription& ASubscription, const QString& AName)
{
    const QString LCalendarId = ICSCalendarId(ASubscription.Url);
    ASubscription.DisplayName = AName;
    for (const auto& LCalendar : FCache->Calendars)
        if (SameCalendarId(LCalendar->Id, LCalendarId))
            LCalendar->Summary = AName;
    for (const auto& LEvent : FCache->Events)
        if (SameCalendarId(LEvent->CalendarId, LCalendarId))
            LEvent->CalendarName = AName;
}

void TAppController::RenameLegacyDefaultFeedNames()
{
    // Earlier versions named a feed by the last segment of its address, which may be the secret that opens it;
    // the name shows in the tray, in notifications and in hints. A name the user chose stays.
    for (const auto& LSubscription : FSettings->ICSSubscriptions) {
        const QString LNew = ICSFeedNameFromAddress(LSubscription->Url);
        if (LSubscription->DisplayName == LegacyICSFeedNameFromAddress(LSubscription->Url) &&
            LSubscription->DisplayName != LNew)
            SetICSDisplayName(*LSubscription, LNew);
    }
}

QString TAppController::FailedSourcesText() const
{
    QStringList LFailed;
    for (const auto& LSubscription : FSettings->ICSSubscriptions)
        if (!LSubscription->LastFailure.isEmpty())
            LFailed.append(
                LSubscription->DisplayName + QStringLiteral(" (") +
                TICSFeedFailure::FromCode(LSubscription->LastFailure, LSubscription->LastFailureStatus).Text() + u')');
    return LFailed.isEmpty() ? QString() : FormatText(AppTexts.SourcesNotUpdatedFmt, {LFailed.join(u"; ")});
}

void TAppController::RemoveCalendar(const QString& ACalendarId)
{
    auto& LSubscriptions = FSettings->ICSSubscriptions;
    const auto LSubscription = FindLast(LSubscriptions, [&](const auto& ASubscription) {
        return SameCalendarId(ICSCalendarId(ASubscription->Url), ACalendarId);
    });
    if (LSubscription != LSubscriptions.rend()) {
        DoLog(AppTexts.LogIcsRemoved + FeedNameForLog((*LSubscription)->DisplayName, (*LSubscription)->Url));
        LSubscriptions.erase(std::next(LSubscription).base());
    }
    auto& LCalendars = FCache->Calendars;
    const auto LCalendar =
        FindLast(LCalendars, [&](const auto& ACalendar) { return SameCalendarId(ACalendar->Id, ACalendarId); });
    if (LCalendar != LCalendars.rend())
        LCalendars.erase(std::next(LCalendar).base());
    RemoveCachedEventsOfCalendar(ACalendarId);
    // An empty value deletes the line; the colour line stays for a calendar that comes back.
    FSettings->CalendarVisibility.SetValue(ACalendarId, QString());
    SaveSettings();
    SaveCacheIfEnabled();
}

void TAppController::SyncICSAsync(TDate AFromDate, TDate AToDate, TAsyncStatusProc ACallback)
{
    if (SyncInProgress()) {
        Report(ACallback, false, AppTexts.SyncAlreadyInProgress);
        return;
    }
    if (FSettings->ICSSubscriptions.empty()) {
        DoLog(AppTexts.LogIcsNoSubscribed);
        Report(ACallback, true, AppTexts.IcsNoSubscribed);
        return;
    }
    FICSInProgress = true;
    NotifyStatusChanged();
    try {
        // The task reads only these copies: the user may add, remove or hide feeds while it runs.
        auto LVisibility = std::make_shared<const TNameValueList>(FSettings->CalendarVisibility);
        auto LSubscriptions = std::make_shared<const TICSSubscriptionList>(FSettings->ICSSubscriptions);
        FTasks->Start([this, LVisibility, LSubscriptions, AFromDate, AToDate, ACallback = std::move(ACallback)] {
            auto LResult = std::make_shared<TICSSyncResult>();
            LResult->FromDate = AFromDate;
            LResult->ToDate = AToDate;
            RunICSSync(*LResult, *LSubscriptions, *LVisibility, AFromDate, AToDate);
            FTasks->PostToGui([this, LResult, ACallback] { CompleteICSSync(*LResult, ACallback); });
        });
    } catch (...) {
        FICSInProgress = false;
        throw;
    }
}

void TAppController::RunICSSync(TICSSyncResult& AResult, const TICSSubscriptionList& ASubscriptions,
                                const TNameValueList& AVisibility, TDate AFromDate, TDate AToDate)
{
    const TICSLogProc LLog = [this](const QString& AText) { DoLog(AText); };
    try {
        for (const auto& LSubscription : ASubscriptions) {
            // At shutdown the completion step is dropped: no use in failing the remaining feeds one by one.
            if (FTasks->CancelToken()->IsCancelled())
                return;
            const QString LCalendarId = ICSCalendarId(LSubscription->Url);
            const QString LName = FeedNameForLog(LSubscription->DisplayName, LSubscription->Url);
            if (!CalendarVisibleIn(AVisibility, LCalendarId, true)) {
                ++AResult.HiddenCount;
                DoLog(FormatText(AppTexts.LogIcsDisabledFmt, {LName}));
                // False only at shutdown: the completion step would be dropped anyway.
                if (!FTasks->RunOnGuiAndWait([&] { RemoveCachedEventsOfCalendar(LCalendarId); }))
                    return;
                continue;
            }
            ++AResult.VisibleCount;
            DoLog(FormatText(AppTexts.LogIcsStartingSyncFmt, {LName}));
            try {
                TEventList LEvents =
                    TICSService::FetchICSEvents(*LSubscription, AFromDate, AToDate, LLog, FTasks->CancelToken());
                const auto LCount = static_cast<qsizetype>(LEvents.size());
                DoLog(FormatText(AppTexts.LogIcsValidEventsFmt, {LCount, LName}));
                AResult.EventCount += LCount;
                const auto LMerge = [&] {
                    ReplaceCachedEventsOfCalendar(LCalendarId, LName, LEvents, [&](const TGoogleEventInfo& AEvent) {
                        return TICSService::InFetchedDays(AEvent, AFromDate, AToDate);
                    });
                    NotifyStatusChanged();
                };
                if (!FTasks->RunOnGuiAndWait(LMerge))
                    return;
                AResult.Outcomes.push_back({LSubscription->Url, {}});
            } catch (...) {
                // This feed's cached events stay as they were; the next feeds still run.
                AResult.Outcomes.push_back({LSubscription->Url, TICSFeedFailure::OfCurrentException()});
                const QString LError = CurrentFailureMessage();
                DoLog(FormatText(AppTexts.LogIcsSyncErrorFmt, {LName, LError}));
                AResult.Success = false;
                if (!AResult.Message.isEmpty())
                    AResult.Message += QStringLiteral("; ");
                AResult.Message += LName + QStringLiteral(": ") + LError;
            }
        }
        if (AResult.Success)
            AResult.Message =
                FormatText(AppTexts.IcsSyncSummaryFmt, {AResult.VisibleCount, AResult.EventCount, AResult.HiddenCount});
    } catch (...) {
        AResult.Success = false;
        AResult.Message = CurrentFailureMessage();
    }
}

void TAppController::CompleteICSSync(const TICSSyncResult& AResult, const TAsyncStatusProc& ACallback)
{
    FICSInProgress = false;
    bool LSuccess = AResult.Success;
    QString LMessage = AResult.Message;
    if (!LMessage.isEmpty())
        DoLog(AppTexts.LogIcsSyncPrefix + LMessage);
    // Matched by address: the user may have removed or renamed a feed while it was downloaded.
    const TDateTime LNowUtc = Clock::NowUtc();
    // A feed that failed keeps what it had; the days count as loaded when any feed brought them.
    if (std::any_of(AResult.Outcomes.begin(), AResult.Outcomes.end(),
                    [](const auto& AOutcome) { return AOutcome.Failure.Kind == TICSFeedFailure::TKind::None; }))
        FCache->LoadedDays.Add(AResult.FromDate, AResult.ToDate);
    for (const auto& LOutcome : AResult.Outcomes)
        for (const auto& LSubscription : FSettings->ICSSubscriptions)
            if (LSubscription->Url == LOutcome.Url) {
                if (LOutcome.Failure.Kind == TICSFeedFailure::TKind::None)
                    LSubscription->LastSuccessUtc = LNowUtc;
                LSubscription->LastFailure = LOutcome.Failure.Code();
                LSubscription->LastFailureStatus = LOutcome.Failure.Status;
            }
    // The feeds are merged in memory; a file that cannot be written is still reported.
    ApplyGuarded(
        [this, &AResult] {
            if (!AResult.Outcomes.empty())
                SaveSettings();
            SaveCacheIfEnabled();
        },
        AppTexts.LogIcsSyncPrefix, LSuccess, LMessage);
    RecomputeReminders();
    FLastStatus = LMessage;
    NotifyStatusChanged();
    Report(ACallback, LSuccess, LMessage);
}

void TAppController::ReplaceCachedEventsOfCalendar(const QString& ACalendarId, const QString& AName,
                                                   TEventList& AEvents,
                                                   const std::function<bool(const TGoogleEventInfo&)>& AFetched)
{
    std::erase_if(FCache->Events, [&](const auto& AEvent) {
        return SameCalendarId(AEvent->CalendarId, ACalendarId) && AFetched(*AEvent);
    });
    KeepCacheBound(AEvents, FCache->Events.size(), AName);
    FCache->Events.reserve(FCache->Events.size() + AEvents.size());
    for (auto& LEvent : AEvents) {
        LEvent->CalendarId = ACalendarId;
        FCache->Events.push_back(std::move(LEvent));
    }
    AEvents.clear();
}

}  // namespace tallomir

// Google sign-in, sign-out and synchronization: background tasks whose results the GUI thread applies.
#include "controller/AppController.h"
#include "controller/BackgroundTasks.h"
#include "controller/TaskFailure.h"
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/CalendarIds.h"
#include "model/Clock.h"
#include "sources/GoogleAuth.h"
#include "sources/GoogleCalendarService.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace tallomir {

struct TAppController::TSyncResult {
    // The controller's token when the task started; null when it had none.
    std::shared_ptr<TGoogleToken> TaskToken;
    bool Success = false;
    TSyncOutcome Outcome = TSyncOutcome::None;
    QString Message;
    TCalendarList Calendars;
    TEventList Events;
    TDate FromDate = 0;
    TDate ToDate = 0;
    // The stored token, loaded because the controller had none when the task started.
    std::shared_ptr<TGoogleToken> LoadedToken;
};

void TAppController::Report(const TAsyncStatusProc& ACallback, bool ASuccess, const QString& AMessage)
{
    if (ACallback)
        ACallback(ASuccess, AMessage);
}

std::unique_ptr<TGoogleCalendarInfo> TAppController::ICSCalendarEntry(const TICSSubscription& ASubscription)
{
    auto LEntry = std::make_unique<TGoogleCalendarInfo>();
    LEntry->Id = ICSCalendarId(ASubscription.Url);
    LEntry->Summary = ASubscription.DisplayName;
    LEntry->BackgroundColor = ASubscription.Color;
    LEntry->ForegroundColor = QStringLiteral("#FFFFFF");
    LEntry->CalendarType = TCalendarType::ctICS;
    LEntry->SourceUrl = ASubscription.Url;
    LEntry->Selected = true;
    return LEntry;
}

void TAppController::LoginAsync(TAsyncStatusProc ACallback)
{
    if (FAuthInProgress || FLogoutInProgress) {
        Report(ACallback, false, AppTexts.AuthAlreadyInProgress);
        return;
    }
    FAuthInProgress = true;
    FLoginCancelled = false;
    FLastStatus = AppTexts.AuthOpeningBrowserStatus;
    NotifyStatusChanged();
    FTasks->Start([this, ACallback = std::move(ACallback)] {
        DoLog(AppTexts.LogOAuthOpeningBrowser);
        std::shared_ptr<TGoogleToken> LToken;
        bool LSuccess = false;
        QString LMessage;
        try {
            LToken = FAuthManager->Authenticate();
            if (LToken) {
                LSuccess = true;
                LMessage = AppTexts.AuthCompleted;
                DoLog(AppTexts.LogOAuthSucceeded);
            } else {
                LMessage = AppTexts.AuthNotCompleted;
                DoLog(AppTexts.LogOAuthNotCompleted);
            }
        } catch (...) {
            LMessage = CurrentFailureMessage();
            DoLog(AppTexts.LogOAuthErrorPrefix + LMessage);
        }
        FTasks->PostToGui(
            [this, LToken, LSuccess, LMessage, ACallback] { CompleteLogin(LToken, LSuccess, LMessage, ACallback); });
    });
}

void TAppController::CompleteLogin(const std::shared_ptr<TGoogleToken>& AToken, bool ASuccess, QString AMessage,
                                   const TAsyncStatusProc& ACallback)
{
    FAuthInProgress = false;
    if (FLoginCancelled && !ASuccess)
        AMessage = AppTexts.AuthSignInCancelled;
    FLoginCancelled = false;
    if (ASuccess) {
        ReplaceToken(AToken);
        FGoogleOutcome = TSyncOutcome::None;
        // The account's calendars are not in the cache yet, whatever days the feeds have brought.
        FCache->LoadedDays.Clear();
        ApplyDefaultVisibility(FCache->Calendars);
        // The sign-in itself holds (the token is stored); a settings file that cannot be written is reported.
        ApplyGuarded([this] { SaveSettings(); }, AppTexts.LogOAuthErrorPrefix, ASuccess, AMessage);
    }
    FLastStatus = AMessage;
    NotifyStatusChanged();
    Report(ACallback, ASuccess, AMessage);
}

void TAppController::CancelLogin()
{
    if (!FAuthInProgress)
        return;
    FLoginCancelled = true;
    FAuthManager->CancelSignIn();
}

void TAppController::LogoutAsync(TAsyncStatusProc ACallback)
{
    if (FAuthInProgress || FLogoutInProgress) {
        Report(ACallback, false, AppTexts.AuthAlreadyInProgress);
        return;
    }
    // Signed out here at once; a revoke endpoint that answers slowly or never only delays the log line.
    std::optional<TGoogleToken> LToken;
    {
        const std::lock_guard LGuard(FTokenLock);
        if (FToken)
            LToken = *FToken;
    }
    ReplaceToken(nullptr);
    FGoogleOutcome = TSyncOutcome::None;
    FLogoutInProgress = true;
    FLastStatus = AppTexts.AuthSigningOut;
    NotifyStatusChanged();
    FTasks->Start([this, LToken, ACallback = std::move(ACallback)] {
        bool LSuccess = true;
        QString LMessage = AppTexts.AuthDisconnected;
        try {
            FAuthManager->Logout(LToken ? &*LToken : nullptr);
        } catch (...) {
            LSuccess = false;
            LMessage = CurrentFailureMessage();
            DoLog(AppTexts.LogOAuthErrorPrefix + LMessage);
        }
        FTasks->PostToGui([this, LSuccess, LMessage, ACallback] {
            FLogoutInProgress = false;
            FLastStatus = LMessage;
            NotifyStatusChanged();
            Report(ACallback, LSuccess, LMessage);
        });
    });
}

void TAppController::SyncAsync(TDate AFromDate, TDate AToDate, TAsyncStatusProc ACallback)
{
    if (SyncInProgress()) {
        Report(ACallback, false, AppTexts.SyncAlreadyInProgress);
        return;
    }
    if (!IsConfigured()) {
        Report(ACallback, false, AppTexts.SyncConfigureOAuth);
        return;
    }
    auto LVisibility = std::make_shared<const TNameValueList>(FSettings->CalendarVisibility);
    FSyncInProgress = true;
    FLastStatus = AppTexts.SyncGoogleInProgress;
    NotifyStatusChanged();
    FTasks->Start([this, LVisibility, LToken = CurrentToken(), AFromDate, AToDate, ACallback = std::move(ACallback)] {
        auto LResult = std::make_shared<TSyncResult>();
        LResult->TaskToken = LToken;
        LResult->FromDate = AFromDate;
        LResult->ToDate = AToDate;
        RunGoogleSync(*LResult, LToken, *LVisibility, AFromDate, AToDate);
        FTasks->PostToGui([this, LResult, ACallback] { CompleteGoogleSync(*LResult, ACallback); });
    });
}

void TAppController::RunGoogleSync(TSyncResult& AResult, const std::shared_ptr<TGoogleToken>& AToken,
                                   const TNameValueList& AVisibility, TDate AFromDate, TDate AToDate)
{
    try {
        DoLog(AppTexts.LogSyncCheckingToken);
        // A refresh talks to Google, so it works on a copy: the GUI thread never waits on the lock for the
        // network. The refreshed fields then go back into the object the GUI thread shows.
        std::unique_ptr<TGoogleToken> LToken;
        {
            const std::lock_guard LGuard(FTokenLock);
            if (AToken)
                LToken = std::make_unique<TGoogleToken>(*AToken);
        }
        const bool LValid = FAuthManager->EnsureValidToken(LToken);
        if (LToken) {
            const std::lock_guard LGuard(FTokenLock);
            if (AToken)
                *AToken = *LToken;
            else
                AResult.LoadedToken = std::make_shared<TGoogleToken>(*LToken);
        }
        if (!LValid || !LToken) {
            // A sign-in that Google no longer honours is one to renew; none at all was never made.
            if (LToken && LToken->IsAuthenticated())
                AResult.Outcome = TSyncOutcome::SignInExpired;
            throw Error(AppTexts.SyncConnectBeforeSynchronizing);
        }
        DoLog(AppTexts.LogSyncValidToken);
        DoLog(AppTexts.LogSyncFetchingCalendars);
        AResult.Calendars = FCalendarService->FetchCalendars(*LToken);
        DoLog(FormatText(AppTexts.LogSyncFoundCalendarsFmt, {static_cast<qsizetype>(AResult.Calendars.size())}));
        const QStringList LIds = VisibleCalendarIds(AResult.Calendars, AVisibility);
        DoLog(FormatText(AppTexts.LogSyncVisibleCalendarsFmt, {LIds.size()}));
        DoLog(AppTexts.LogSyncFetchingEvents);
        AResult.Events = FCalendarService->FetchEvents(*LToken, LIds, AResult.Calendars, AFromDate, AToDate);
        DoLog(FormatText(AppTexts.LogSyncFoundEventsFmt, {static_cast<qsizetype>(AResult.Events.size())}));
        AResult.Success = true;
        AResult.Message = FormatText(
            AppTexts.SyncSynchronizedCalendarsEventsFmt,
            {static_cast<qsizetype>(AResult.Calendars.size()), static_cast<qsizetype>(AResult.Events.size())});
    } catch (...) {
        AResult.Success = false;
        if (AResult.Outcome == TSyncOutcome::None)
            AResult.Outcome = CurrentFailureOutcome();
        AResult.Message = CurrentFailureMessage();
        DoLog(AppTexts.LogSyncErrorPrefix + AResult.Message);
    }
}

void TAppController::CompleteGoogleSync(TSyncResult& AResult, const TAsyncStatusProc& ACallback)
{
    FSyncInProgress = false;
    bool LSuccess = AResult.Success;
    QString LMessage = AResult.Message;
    ApplyGuarded([&] { ApplySyncResult(AResult); }, AppTexts.LogSyncErrorPrefix, LSuccess, LMessage);
    FGoogleOutcome = LSuccess ? TSyncOutcome::Succeeded : WorseOutcome(AResult.Outcome, TSyncOutcome::Failed);
    RecomputeReminders();
    FLastStatus = LMessage;
    NotifyStatusChanged();
    Report(ACallback, LSuccess, LMessage);
}

void TAppController::ApplySyncResult(TSyncResult& AResult)
{
    FollowTokenOfSync(AResult);
    if (AResult.Success) {
        ApplyDefaultVisibility(AResult.Calendars);
        // The days outside the range keep what earlier synchronizations brought, unless their calendar is gone
        // from the account; the feeds' events and the tasks stay as they are.
        QSet<QString> LFetchedCalendars;
        for (const auto& LCalendar : AResult.Calendars)
            LFetchedCalendars.insert(LCalendar->Id.toLower());
        std::erase_if(FCache->Events, [&](const auto& AEvent) {
            return !IsICSCalendarId(AEvent->CalendarId) && !SameCalendarId(AEvent->CalendarId, OrlaniCalendarId) &&
                   (!LFetchedCalendars.contains(AEvent->CalendarId.toLower()) ||
                    TGoogleCalendarService::InFetchedDays(*AEvent, AResult.FromDate, AResult.ToDate));
        });
        ReplaceCachedCalendars(AResult.Calendars);
        FCache->Events.reserve(FCache->Events.size() + AResult.Events.size());
        for (auto& LEvent : AResult.Events)
            FCache->Events.push_back(std::move(LEvent));
        AResult.Events.clear();
        FCache->LoadedDays.Add(AResult.FromDate, AResult.ToDate);
        for (const auto& LSubscription : FSettings->ICSSubscriptions)
            FCache->Calendars.push_back(ICSCalendarEntry(*LSubscription));
        FCache->LastSyncUtc = Clock::NowUtc();
        FCache->LastSyncMessage = AResult.Message;
        ApplyCalendarColors();
        SaveSettings();
        SaveCacheIfEnabled();
    } else {
        // The calendars and events fetched before a failure are thrown away with AResult.
        FCache->LastSyncMessage = AResult.Message;
        SaveCacheIfEnabled();
    }
}

void TAppController::ApplyGuarded(const std::function<void()>& AApply, const QString& ALogPrefix, bool& ASuccess,
                                  QString& AMessage)
{
    try {
        AApply();
    } catch (const std::exception&) {
        // A file that cannot be written: the failure is reported, never success.
        ASuccess = false;
        AMessage = CurrentFailureMessage();
        DoLog(ALogPrefix + AMessage);
    }
}

void TAppController::FollowTokenOfSync(TSyncResult& AResult)
{
    const std::shared_ptr<TGoogleToken> LCurrent = CurrentToken();
    // The controller had no token when the task began: the one the task loaded from storage becomes its token,
    // unless a sign-in finished meanwhile.
    if (!AResult.TaskToken) {
        if (AResult.LoadedToken && !LCurrent)
            ReplaceToken(AResult.LoadedToken);
        return;
    }
    if (AResult.TaskToken == LCurrent)
        return;
    // A sign-out or a sign-in replaced the token while the task refreshed the old one, which the refresh saved:
    // the stored token follows the controller's again, so a signed-out user stays signed out after a restart.
    if (!LCurrent) {
        FStorage->ClearToken();
        return;
    }
    TGoogleToken LCopy;
    {
        const std::lock_guard LGuard(FTokenLock);
        LCopy = *LCurrent;
    }
    FStorage->SaveToken(LCopy);
}

void TAppController::ComputeSyncRangeForMonth(TDate AMonthDate, TDate& AFromDate, TDate& AToDate) const
{
    const TDateParts LParts = DecodeDateTime(AMonthDate);
    const TDate LFirst = EncodeDate(LParts.Year, LParts.Month, 1);
    const int LWeekday = DecodeDateTime(LFirst).DayOfWeek;
    // Kept in 0..6 whatever the stored first day of the week holds.
    const int LBack = ((LWeekday - FirstDayOfWeekFor(FSettings->FirstDayOfWeek)) % 7 + 7) % 7;
    AFromDate = LFirst - LBack;
    AToDate = AFromDate + std::max(FSettings->EventListDays, 7) + 41;
}

}  // namespace tallomir

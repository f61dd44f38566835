// Start-up and shutdown of the controller, its saves of settings and OAuth client, and the two status texts.
#include "controller/AppController.h"
#include "controller/BackgroundTasks.h"
#include "controller/ReminderNotifier.h"
#include "display/DisplayTexts.h"
#include "i18n/Localization.h"
#include "model/CalendarIds.h"
#include "model/Clock.h"
#include "model/Text.h"
#include "platform/AppPaths.h"
#include "platform/ClockChanges.h"
#include "sources/Endpoints.h"
#include "sources/GoogleAuth.h"
#include "sources/GoogleCalendarService.h"
#include "storage/FileLogger.h"

#include <algorithm>

namespace tallomir {

namespace {

constexpr int MinRedirectPort = 1024;
constexpr int MaxRedirectPort = 65535;

QString LogFolder()
{
    const QString LDocuments = DocumentsFolder();
    const QString LLogs = QStringLiteral("Tallomir/logs");
    return LDocuments.isEmpty() ? LLogs : LDocuments + QLatin1Char('/') + LLogs;
}

}  // namespace

// The order of steps matters: the tasks object comes first because the auth manager and the
// calendar service take its cancel token, and storage comes before everything it loads. Feed names
// are renamed only after settings and cache are loaded, since SetICSDisplayName changes the
// subscriptions, the cached calendars and the cached events.
TAppController::TAppController() : FTasks(std::make_unique<TBackgroundTasks>())
{
    FFileLogger = std::make_unique<TFileLogger>(LogFolder());
    FStorage =
        std::make_unique<TAppStorage>(QStringLiteral("tallomir"), [this](const QString& AText) { DoLog(AText); });
    FAuthManager = std::make_unique<TGoogleAuthManager>(FStorage.get(), FTasks->CancelToken(),
                                                        [this](const QString& AText) { DoLog(AText); });
    FCalendarService = std::make_unique<TGoogleCalendarService>(FTasks->CancelToken());
    FSettings = FStorage->LoadSettings();
    FOAuthConfig = FStorage->LoadOAuthConfig();

    // A build without a client of its own leaves the user's registered client in google_oauth.json alone.
    const QString LBuildClientId = Endpoints::OAuthClientId();
    if (!LBuildClientId.isEmpty()) {
        FOAuthConfig->ClientId = LBuildClientId;
        FOAuthConfig->ClientSecret = Endpoints::OAuthClientSecret();
        // The program must start even when the folder cannot be written; the build's client is in memory.
        try {
            FStorage->SaveOAuthConfig(*FOAuthConfig);
        } catch (const std::exception& E) {
            DoLog(QString::fromUtf8(E.what()));
        }
    }

    FCache = FStorage->LoadCache();
    RenameLegacyDefaultFeedNames();
    // FToken may stay null here; a Google sync started without a token stores the token its task
    // obtains in LoadedToken, and FollowTokenOfSync adopts it if no sign-in finished meanwhile.
    FToken = FAuthManager->LoadStoredToken();
    FStorage->ApplyWindowsStartup(FSettings->StartWithWindows);
    // A stored date of 0 counts as none, so the window opens on today.
    if (FSettings->LastSelectedDate == 0)
        FSettings->LastSelectedDate = Clock::Today();
    DoLog(AppTexts.LogAppStartedAuthStatus + AuthStatusText());
}

TAppController::~TAppController()
{
    // Ends a sign-in's wait for the browser and every download, drops the completion steps still pending and
    // lets the tasks finish while the objects they use still exist.
    if (FAuthManager)
        FAuthManager->CancelSignIn();
    FTasks->Shutdown();
}

void TAppController::SaveOAuthConfig()
{
    FStorage->SaveOAuthConfig(*FOAuthConfig);
}

void TAppController::UpdateOAuthConfig(const QString& AClientId, const QString& AClientSecret, int APort)
{
    FOAuthConfig->ClientId = TrimControl(AClientId);
    FOAuthConfig->ClientSecret = TrimControl(AClientSecret);
    // std::clamp keeps the port in MinRedirectPort..MaxRedirectPort: 80 becomes 1024, 70000
    // becomes 65535.
    FOAuthConfig->RedirectPort = std::clamp(APort, MinRedirectPort, MaxRedirectPort);
    SaveOAuthConfig();
}

void TAppController::PersistWindowState(float ALeft, float ATop, float AWidth, float AHeight)
{
    FSettings->WindowLeft = ALeft;
    FSettings->WindowTop = ATop;
    FSettings->WindowWidth = AWidth;
    FSettings->WindowHeight = AHeight;
    FSettings->HasSavedWindowBounds = true;
    SaveSettings();
}

// Hands out the shared pointer under the lock, so a background task keeps a live object even after
// ReplaceToken swaps FToken. Its fields are still read and written under FTokenLock, as
// RunGoogleSync does.
std::shared_ptr<TGoogleToken> TAppController::CurrentToken() const
{
    const std::lock_guard LGuard(FTokenLock);
    return FToken;
}

// A null AToken leaves the controller without a token, as LogoutAsync does before its revoke task
// starts.
void TAppController::ReplaceToken(std::shared_ptr<TGoogleToken> AToken)
{
    std::shared_ptr<TGoogleToken> LOld;
    {
        const std::lock_guard LGuard(FTokenLock);
        LOld = std::exchange(FToken, std::move(AToken));
    }
    // A task holding the old object keeps it; otherwise it is freed here, outside the lock.
}

// A token object alone is not enough: one that is present but not authenticated counts as signed
// out.
bool TAppController::IsAuthenticated() const
{
    const std::lock_guard LGuard(FTokenLock);
    return FToken && FToken->IsAuthenticated();
}

// True for any one source: a Google sign-in, at least one ICS feed, or the OrlaniIntegration
// setting.
bool TAppController::HasSourcesToSync() const
{
    return IsAuthenticated() || !FSettings->ICSSubscriptions.empty() || FSettings->OrlaniIntegration;
}

// Either a Google sync stamped LastSyncUtc or some feed has a LastSuccessUtc; both at 0 means
// nothing was ever synchronized.
bool TAppController::HasSynchronized() const
{
    return FCache->LastSyncUtc > 0 ||
           std::any_of(FSettings->ICSSubscriptions.begin(), FSettings->ICSSubscriptions.end(),
                       [](const auto& ASubscription) { return ASubscription->LastSuccessUtc > 0; });
}

bool TAppController::DaysLoaded(TDate AFirst, TDate ALast) const
{
    return FCache->LoadedDays.Covers(AFirst, ALast);
}

void TAppController::NotifyStatusChanged()
{
    if (FOnStatusChanged)
        FOnStatusChanged();
}

// The last success is the latest of the Google time and every feed's time, hidden feeds included.
// The outcome folds the Google outcome with each visible feed's outcome through WorseOutcome: an
// unreachable feed gives Offline, any other failure gives Failed, and a feed that never succeeded
// or failed gives None.
TSyncFreshness TAppController::Freshness() const
{
    TSyncFreshness LResult;
    LResult.Updating = SyncInProgress();
    LResult.LastSuccessUtc = FCache->LastSyncUtc;
    LResult.Outcome = FGoogleOutcome;
    // A hidden feed is not downloaded, so its last failure says nothing about the data on show.
    for (const auto& LSubscription : FSettings->ICSSubscriptions) {
        LResult.LastSuccessUtc = std::max(LResult.LastSuccessUtc, LSubscription->LastSuccessUtc);
        if (!CalendarVisible(ICSCalendarId(LSubscription->Url), true))
            continue;
        TSyncOutcome LFeed = TSyncOutcome::None;
        if (!LSubscription->LastFailure.isEmpty())
            LFeed = TICSFeedFailure::FromCode(LSubscription->LastFailure, LSubscription->LastFailureStatus).Kind ==
                            TICSFeedFailure::TKind::Unreachable
                        ? TSyncOutcome::Offline
                        : TSyncOutcome::Failed;
        else if (LSubscription->LastSuccessUtc > 0)
            LFeed = TSyncOutcome::Succeeded;
        LResult.Outcome = WorseOutcome(LResult.Outcome, LFeed);
    }
    return LResult;
}

// Checked in priority order: a sign-in or sign-out under way, then an authenticated token, then
// whether OAuth is configured. An authenticated token for which IsExpired holds with the
// RefreshSafetySeconds margin shows the needs-refresh text instead of the account name.
QString TAppController::AuthStatusText() const
{
    if (FAuthInProgress)
        return AppTexts.AuthStatusInProgress;
    if (FLogoutInProgress)
        return AppTexts.AuthSigningOut;
    {
        const std::lock_guard LGuard(FTokenLock);
        if (FToken && FToken->IsAuthenticated())
            return FToken->IsExpired(TGoogleAuthManager::RefreshSafetySeconds)
                       ? AppTexts.AuthStatusNeedsRefresh
                       : AppTexts.AuthStatusConnectedAs + DisplayName(*FToken);
    }
    return IsConfigured() ? AppTexts.AuthStatusNotConnected : AppTexts.AuthStatusConfigureOAuth;
}

// A Google sync time, with its message, outranks FLastStatus. FLastStatus shows only while
// LastSyncUtc is 0, for example after syncs that only touched ICS feeds, since CompleteICSSync
// never sets LastSyncUtc.
QString TAppController::SyncStatusText() const
{
    if (SyncInProgress())
        return AppTexts.SyncStatusInProgress;
    if (FCache->LastSyncUtc > 0) {
        QString LText = AppTexts.SyncStatusLastSync + LocalizedDateTimeText(UtcToLocal(FCache->LastSyncUtc));
        if (!FCache->LastSyncMessage.isEmpty())
            LText += QStringLiteral(" - ") + FCache->LastSyncMessage;
        return LText;
    }
    return FLastStatus.isEmpty() ? AppTexts.SyncStatusNoSyncRun : FLastStatus;
}

}  // namespace tallomir

// The Orlani tasks refresh, the recovery after a system wake and the update check in the background.
#include "controller/AppController.h"
#include "controller/BackgroundTasks.h"
#include "controller/TaskFailure.h"
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/CalendarIds.h"
#include "sources/Endpoints.h"
#include "sources/GoogleAuth.h"
#include "sources/GoogleCalendarService.h"
#include "sources/OrlaniService.h"
#include "update/UpdateHelper.h"

#include <QPointer>

namespace tallomir {

void TAppController::RefreshOrlaniEvents(TDate AFromDate, TDate AToDate)
{
    // Called from the windows' handlers and timers: nothing may escape into the event loop.
    try {
        // Without tasks to drop, the stored cache is already right: a start or a synchronization does not
        // write it once more.
        if (!FSettings->OrlaniIntegration) {
            if (RemoveCachedEventsOfCalendar(OrlaniCalendarId))
                SaveCacheIfEnabled();
            return;
        }
        const QString LPath = TOrlaniService::DefaultPath();
        if (!TOrlaniService::TasksFileExists()) {
            DoLog(AppTexts.LogOrlaniTasksNotFound + LPath);
            if (RemoveCachedEventsOfCalendar(OrlaniCalendarId))
                SaveCacheIfEnabled();
            return;
        }
        DoLog(AppTexts.LogOrlaniLoadingTasks + LPath);
        // A file that cannot be read raises here, before the cached tasks are touched.
        TEventList LEvents = TOrlaniService::LoadEvents(AFromDate, AToDate);
        const auto LCount = static_cast<qsizetype>(LEvents.size());
        ReplaceCachedEventsOfCalendar(
            OrlaniCalendarId, QStringLiteral("tasks.tsv"), LEvents,
            [&](const TGoogleEventInfo& AEvent) { return TOrlaniService::InLoadedDays(AEvent, AFromDate, AToDate); });
        // With other sources the days wait for them; the file alone is read at once.
        if (!IsAuthenticated() && FSettings->ICSSubscriptions.empty())
            FCache->LoadedDays.Add(AFromDate, AToDate);
        SaveCacheIfEnabled();
        DoLog(FormatText(AppTexts.LogOrlaniLoadedCachedFmt, {LCount}));
    } catch (...) {
        DoLog(AppTexts.LogOrlaniErrorPrefix + CurrentFailureMessage());
    }
}

void TAppController::OnSystemWake()
{
    // These lines are the same in every language.
    DoLog(QStringLiteral("System wake detected, refreshing token and network clients..."));
    RecomputeReminders();
    if (FAuthInProgress || SyncInProgress()) {
        // A running task uses the clients and the token; it keeps them until it ends.
        DoLog(QStringLiteral("Wake recovery skipped because authentication or synchronization is already running."));
        return;
    }
    try {
        FAuthManager->ResetHttpClient();
        FCalendarService->ResetHttpClient();
        ReplaceToken(FAuthManager->LoadStoredToken());
        DoLog(QStringLiteral("Token and network clients refreshed after system wake; live cache kept in memory."));
    } catch (...) {
        DoLog(QStringLiteral("Error refreshing state after system wake: ") + CurrentFailureMessage());
    }
}

void TAppController::CheckForUpdatesAsync(bool AForce)
{
    if (!Endpoints::HasUpdateSite())
        return;
    // The question is answered on the GUI thread after the task has ended, possibly after the controller is gone.
    const QPointer<QObject> LAlive = FLifetime.get();
    TUpdateOpenUrlProc LOpenUrl = [this, LAlive](const QString& AUrl) {
        if (LAlive)
            OpenUrl(AUrl);
    };
    FTasks->Start([this, AForce, LOpenUrl = std::move(LOpenUrl)] {
        try {
            UpdateCheck([this](const QString& AText) { DoLog(AText); }, LOpenUrl, AForce);
        } catch (...) {
            DoLog(AppTexts.LogUpdateErrorPrefix + CurrentFailureMessage());
        }
    });
}

}  // namespace tallomir

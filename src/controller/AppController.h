#pragma once

#include "model/Records.h"
#include "model/StoredRecords.h"
#include "model/SyncFreshness.h"
#include "sources/ICSFeedFailure.h"
#include "storage/AppStorage.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace tallomir {

class TBackgroundTasks;
class TClockChanges;
class TFileLogger;
class TGoogleAuthManager;
class TGoogleCalendarService;
class TReminderNotifier;
class TReminderScheduler;

// Completion callback of every background operation: success flag and message. Always called on the GUI thread.
using TAsyncStatusProc = std::function<void(bool ASuccess, const QString& AMessage)>;
// The outcome of an address's check before it is subscribed: why it failed (None when it did not) and the name
// the calendar gives itself. Called on the GUI thread.
using TICSCheckProc = std::function<void(const TICSFeedFailure& AFailure, const QString& ACalendarName)>;
// One activity-log entry, "hh:nn:ss  message".
using TLogProc = std::function<void(const QString& ALine)>;
// Whatever the status texts and the calendars' rows say may have changed. Called on the GUI thread.
using TStatusProc = std::function<void()>;

// The one owner of the program's stored state. Lives on the GUI thread; every method here runs there.
// The lists it hands out point into the cache and stay valid only until the cache next changes.
class TAppController {
public:
    // Starts from the stored files of the application folder "tallomir" with the build's OAuth client, and
    // writes the daily log to Documents/Tallomir/logs.
    TAppController();
    // Saves nothing. Tasks still running are cancelled and their completion steps never run.
    ~TAppController();
    TAppController(const TAppController&) = delete;
    TAppController& operator=(const TAppController&) = delete;

    TAppSettings& Settings() { return *FSettings; }
    TGoogleOAuthConfig& OAuthConfig() { return *FOAuthConfig; }
    const TCalendarList& Calendars() const { return FCache->Calendars; }
    const TEventList& Events() const { return FCache->Events; }
    TICSSubscriptionList& ICSSubscriptions() { return FSettings->ICSSubscriptions; }
    bool IsAuthenticated() const;
    bool IsConfigured() const;
    bool SyncInProgress() const { return FSyncInProgress || FICSInProgress; }
    bool AuthInProgress() const { return FAuthInProgress; }
    bool LogoutInProgress() const { return FLogoutInProgress; }
    // Signed in, or a feed subscribed, or the task file read: a synchronization has something to do.
    bool HasSourcesToSync() const;
    // A Google synchronization has succeeded, or a feed has been merged, at some time.
    bool HasSynchronized() const;
    // Every day from AFirst to ALast has been brought into the cache by a synchronization since the sources
    // last changed (a sign-in, a new feed); what the cache says of them is what the sources said.
    bool DaysLoaded(TDate AFirst, TDate ALast) const;

    // Today when no date is stored; otherwise the stored day without its time.
    TDate SelectedDate() const;
    void SetSelectedDate(TDate AValue);

    bool CalendarVisible(const QString& ACalendarId, bool ADefault) const;
    void SetCalendarVisible(const QString& ACalendarId, bool AVisible);
    // Stores the user's colour for a calendar and paints its cached calendar entries and events with it.
    void UpdateCalendarColor(const QString& ACalendarId, const QString& AColorHex);

    // Every cached event whose calendar is visible (no visibility line counts as visible), in cache order.
    TEventRefs VisibleEventsForDisplay() const;
    // Every cached calendar, visible or not, in cache order.
    TCalendarRefs AllCalendarsForDisplay() const;

    // Also makes the start-up entry follow StartWithWindows.
    void SaveSettings();
    void SaveOAuthConfig();
    // Blanks around the id and the secret are removed; the port is forced into 1024..65535.
    void UpdateOAuthConfig(const QString& AClientId, const QString& AClientSecret, int APort);
    void PersistWindowState(float ALeft, float ATop, float AWidth, float AHeight);

    QString AuthStatusText() const;
    QString SyncStatusText() const;
    // When the data on show was synchronized and how the latest attempts of Google and the visible feeds ended.
    TSyncFreshness Freshness() const;

    // The activity log in memory keeps the newest entries only: the program runs for weeks, and a feed or a
    // server can make lines faster than anyone reads them. The daily log file keeps every one.
    static constexpr int MaxLogLines = 5000;
    // Every activity-log entry kept, each followed by CR LF; any thread.
    QString LogText() const;
    void FlushLogs();
    // Called on the GUI thread with each new entry while set.
    const TLogProc& OnLog() const { return FOnLog; }
    void SetOnLog(TLogProc AProc);
    // Called when a sign-in or a synchronization starts or ends, and when a feed's events are merged; one
    // listener, set while the settings window lives.
    void SetOnStatusChanged(TStatusProc AProc) { FOnStatusChanged = std::move(AProc); }

    // Google sign-in in the browser, in the background. ACallback may be empty.
    void LoginAsync(TAsyncStatusProc ACallback);
    // Ends a sign-in that waits for the browser; its callback then reports "Sign-in cancelled.". Nothing when
    // no sign-in runs.
    void CancelLogin();
    // Forgets the token at once and revokes it at Google in the background; the cached events stay. ACallback
    // (may be empty) hears when the revocation is over. Refused while a sign-in or a sign-out runs.
    void LogoutAsync(TAsyncStatusProc ACallback);
    // Replaces the cached Google calendars and events with those of the local days AFromDate..AToDate.
    void SyncAsync(TDate AFromDate, TDate AToDate, TAsyncStatusProc ACallback);
    // The days a month view shows: from the week start on or before the 1st, for at least 48 days.
    void ComputeSyncRangeForMonth(TDate AMonthDate, TDate& AFromDate, TDate& AToDate) const;

    // The address to subscribe for what the user typed (blanks removed, webcal read as http). Raises Error with
    // the text to show when it is blank, not http(s) or already subscribed.
    QString CheckedICSUrl(const QString& AInput) const;
    // Downloads the address once in the background, to say before subscribing whether it is a calendar.
    void CheckICSFeedAsync(const QString& AUrl, TICSCheckProc ACallback);
    // Subscribes an ICS feed (nothing is downloaded). Raises Error as CheckedICSUrl does, or when it cannot be
    // saved; nothing changes then. Without a name it is named after its address; without a colour it takes the
    // first palette colour no feed has.
    void AddICSSubscription(const QString& AUrl, const QString& ADisplayName, const QString& AColor);
    // A blank name gives the name after the address again. Nothing for an identifier of no subscription.
    void RenameICSSubscription(const QString& ACalendarId, const QString& ADisplayName);
    // "Not updated: Team (not found (404)); ..." for the feeds whose last attempt failed; empty when none did.
    QString FailedSourcesText() const;
    // Removes a calendar of either kind with its events and visibility line; its colour line stays.
    void RemoveCalendar(const QString& ACalendarId);
    // Downloads every visible subscription and replaces its cached events, feed by feed; empties hidden ones.
    void SyncICSAsync(TDate AFromDate, TDate AToDate, TAsyncStatusProc ACallback);

    // Reloads the Orlani tasks of the local days AFromDate..AToDate into the cache; reads the file here.
    void RefreshOrlaniEvents(TDate AFromDate, TDate AToDate);
    // After a system wake: fresh network clients and the stored token, unless a sign-in or sync runs.
    void OnSystemWake();
    // Google Calendar web pages, opened in the browser. A null event opens nothing.
    void OpenDayInGoogleCalendar(TDate ADate);
    void OpenNewEventInGoogleCalendar(TDate ADate);
    void OpenEventEditInGoogleCalendar(const TGoogleEventInfo* AEvent);
    void OpenEventInGoogleCalendar(const TGoogleEventInfo* AEvent);
    // The event's video meeting; nothing when it has none.
    void OpenMeetingLink(const TGoogleEventInfo* AEvent);
    // The update check in the background; AForce skips the one-launch-in-ten sampling.
    void CheckForUpdatesAsync(bool AForce);

    // Reminders of the visible events from now on, as desktop notifications on the session bus, else through
    // ABalloon (the tray icon's message; may be empty). Until this is called nothing reminds.
    void StartReminders(std::function<void(const QString& ATitle, const QString& ABody)> ABalloon);

private:
    friend class TAppControllerTestAccess;

    // Cache operations of the synchronizations; none of them saves unless its name says so.
    void ApplyDefaultVisibility(const TCalendarList& AList);
    QStringList VisibleCalendarIds(const TCalendarList& AList, const TNameValueList& ASnapshot) const;
    // Moves the items of AList into the cache, freeing the old ones; AList is left empty.
    void ReplaceCachedCalendars(TCalendarList& AList);
    void ReplaceCachedEvents(TEventList& AList);
    // Whether there was any.
    bool RemoveCachedEventsOfCalendar(const QString& ACalendarId);
    // Re-applies the user's colours to the cached calendars and events after a synchronization.
    void ApplyCalendarColors();
    void PaintCachedCalendar(const QString& ACalendarId, const QString& AColor);
    void SaveCacheIfEnabled();
    // The cache's calendar entry of an ICS subscription.
    static std::unique_ptr<TGoogleCalendarInfo> ICSCalendarEntry(const TICSSubscription& ASubscription);
    // The subscription's name, and its calendar's and events' in the cache; nothing saved.
    void SetICSDisplayName(TICSSubscription& ASubscription, const QString& AName);
    // Feeds still named as earlier versions named them when given no name take today's name.
    void RenameLegacyDefaultFeedNames();

    // Appends one activity-log entry; any thread. Every http(s) address in AMsg is redacted first.
    void DoLog(const QString& AMsg);

    // The token object and its fields are guarded by FTokenLock: a synchronization task refreshes it while the
    // GUI thread reads it or replaces it.
    std::shared_ptr<TGoogleToken> CurrentToken() const;
    void ReplaceToken(std::shared_ptr<TGoogleToken> AToken);

    struct TSyncResult;
    // The body of the synchronization task; fills AResult, raises nothing.
    void RunGoogleSync(TSyncResult& AResult, const std::shared_ptr<TGoogleToken>& AToken,
                       const TNameValueList& AVisibility, TDate AFromDate, TDate AToDate);
    void CompleteGoogleSync(TSyncResult& AResult, const TAsyncStatusProc& ACallback);
    void ApplySyncResult(TSyncResult& AResult);
    // Runs AApply in a completion step; its failure becomes the step's result and a log line with ALogPrefix.
    void ApplyGuarded(const std::function<void()>& AApply, const QString& ALogPrefix, bool& ASuccess,
                      QString& AMessage);
    // After a synchronization: the controller's token and the stored one agree again.
    void FollowTokenOfSync(TSyncResult& AResult);
    void CompleteLogin(const std::shared_ptr<TGoogleToken>& AToken, bool ASuccess, QString AMessage,
                       const TAsyncStatusProc& ACallback);
    struct TICSSyncResult;
    // The body of the ICS synchronization task; merges each feed through a GUI-thread step, raises nothing.
    void RunICSSync(TICSSyncResult& AResult, const TICSSubscriptionList& ASubscriptions,
                    const TNameValueList& AVisibility, TDate AFromDate, TDate AToDate);
    void CompleteICSSync(const TICSSyncResult& AResult, const TAsyncStatusProc& ACallback);
    // Replaces the cached events of one calendar that AFetched accepts (those a fetch of the same days would have
    // returned) by AEvents, appended at the end and given that calendar's id; its other events stay. AEvents is
    // left empty. AName names the source in the log.
    void ReplaceCachedEventsOfCalendar(const QString& ACalendarId, const QString& AName, TEventList& AEvents,
                                       const std::function<bool(const TGoogleEventInfo&)>& AFetched);
    // Cuts AEvents (of the source AName) to what fits beside AOthers events in TSyncCache::MaxEvents, logged.
    void KeepCacheBound(TEventList& AEvents, size_t AOthers, const QString& AName);
    void NotifyStatusChanged();
    // Hands an http(s) address to the desktop's browser; anything else is refused and logged. GUI thread.
    void OpenUrl(const QString& AUrl);

    // Reminders look again at events, options, clock and zone once the running step is over; nothing before
    // StartReminders.
    void RecomputeReminders(int ADelayMs = 0);

    // Calls ACallback when there is one.
    static void Report(const TAsyncStatusProc& ACallback, bool ASuccess, const QString& AMessage);

    // Declared in creation order; members are freed in the reverse order, which is the order of shutdown.
    std::unique_ptr<TFileLogger> FFileLogger;
    mutable std::mutex FLogLock;
    QStringList FLogLines;
    std::unique_ptr<TAppStorage> FStorage;
    std::unique_ptr<TGoogleAuthManager> FAuthManager;
    std::unique_ptr<TGoogleCalendarService> FCalendarService;
    std::unique_ptr<TAppSettings> FSettings;
    std::unique_ptr<TGoogleOAuthConfig> FOAuthConfig;
    std::unique_ptr<TSyncCache> FCache;
    mutable std::mutex FTokenLock;
    // Shared with a running synchronization, which keeps its reference alive; null after a sign-out.
    std::shared_ptr<TGoogleToken> FToken;
    bool FSyncInProgress = false;
    bool FICSInProgress = false;
    bool FAuthInProgress = false;
    bool FLogoutInProgress = false;
    // The user ended the running sign-in.
    bool FLoginCancelled = false;
    QString FLastStatus;
    // Of this run's latest Google synchronization; None before one and after a sign-in or sign-out.
    TSyncOutcome FGoogleOutcome = TSyncOutcome::None;
    TLogProc FOnLog;
    TStatusProc FOnStatusChanged;
    // Read by DoLog on any thread; FOnLog itself only on the GUI thread.
    std::atomic_bool FHasOnLog{false};
    // Gone with the controller: a step that may run after it (the update question's answer) checks it first.
    std::unique_ptr<QObject> FLifetime = std::make_unique<QObject>();
    std::unique_ptr<TReminderScheduler> FReminders;
    std::unique_ptr<TReminderNotifier> FReminderNotifier;
    std::unique_ptr<TClockChanges> FClockChanges;
    // Freed first: its shutdown cancels and ends the tasks while everything they use still exists.
    std::unique_ptr<TBackgroundTasks> FTasks;
};

}  // namespace tallomir

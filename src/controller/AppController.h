#pragma once

#include "model/Records.h"
#include "model/StoredRecords.h"
#include "storage/AppStorage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tallomir {

// Completion callback of every background operation: success flag and message.
using TAsyncStatusProc = std::function<void(bool ASuccess, const QString& AMessage)>;

// The one owner of the program's stored state. Lives on the GUI thread; every method here runs there.
// The lists it hands out point into the cache and stay valid only until the cache next changes.
class TAppController {
public:
    explicit TAppController(std::unique_ptr<TAppStorage> AStorage);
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

    void SaveSettings();

private:
    friend class TAppControllerTestAccess;

    // Cache operations of the synchronizations; none of them saves unless its name says so.
    void ApplyDefaultVisibility(const TCalendarList& AList);
    QStringList VisibleCalendarIds(const TCalendarList& AList, const TNameValueList& ASnapshot) const;
    // Moves the items of AList into the cache, freeing the old ones; AList is left empty.
    void ReplaceCachedCalendars(TCalendarList& AList);
    void ReplaceCachedEvents(TEventList& AList);
    void RemoveCachedEventsOfCalendar(const QString& ACalendarId);
    // Re-applies the user's colours to the cached calendars and events after a synchronization.
    void ApplyCalendarColors();
    void PaintCachedCalendar(const QString& ACalendarId, const QString& AColor);
    void SaveCacheIfEnabled();

    std::unique_ptr<TAppStorage> FStorage;
    std::unique_ptr<TAppSettings> FSettings;
    std::unique_ptr<TGoogleOAuthConfig> FOAuthConfig;
    std::unique_ptr<TSyncCache> FCache;
    // Shared with a running synchronization, which keeps its reference alive; null only after a sign-out.
    std::shared_ptr<TGoogleToken> FToken;
    bool FSyncInProgress = false;
    bool FICSInProgress = false;
    bool FAuthInProgress = false;
    QString FLastStatus;
};

}  // namespace tallomir

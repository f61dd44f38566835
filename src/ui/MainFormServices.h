#pragma once

#include "controller/AppController.h"
#include "model/DateTime.h"
#include "model/Records.h"

#include <memory>

namespace tallomir {

class TAppController;

// The operations the main window starts in other parts of the program: the controller's synchronizations,
// links and wake recovery, and the settings window. One seam, so that the window's own rules (which click opens
// what, when a synchronization starts) can be checked without a browser or a Google account.
class TMainFormServices {
public:
    virtual ~TMainFormServices() = default;

    virtual void SyncAsync(TDate AFromDate, TDate AToDate, TAsyncStatusProc ACallback) = 0;
    virtual void SyncICSAsync(TDate AFromDate, TDate AToDate, TAsyncStatusProc ACallback) = 0;
    virtual void RefreshOrlaniEvents(TDate AFromDate, TDate AToDate) = 0;
    virtual void OnSystemWake() = 0;
    virtual void CheckForUpdatesAsync(bool AManual) = 0;
    virtual void OpenDayInGoogleCalendar(TDate ADate) = 0;
    virtual void OpenNewEventInGoogleCalendar(TDate ADate) = 0;
    virtual void OpenEventInGoogleCalendar(const TGoogleEventInfo& AEvent) = 0;
    virtual void OpenEventEditInGoogleCalendar(const TGoogleEventInfo& AEvent) = 0;
    virtual void OpenMeeting(const TGoogleEventInfo& AEvent) = 0;

    // The settings window: made on first use, lives until BeginShutdownSettings.
    virtual bool SettingsFormExists() const = 0;
    // Makes the window when there is none; AOnStateChanged runs after the user changed what the list shows.
    virtual void EnsureSettingsForm(std::function<void()> AOnStateChanged) = 0;
    // Gives the window its light or dark sheet and restyles it; nothing when it does not exist.
    virtual void StyleSettingsForm(bool ALight) = 0;
    virtual void ShowSettingsForm() = 0;
    // The settings window's dialog for a feed's address, as its "Add ICS" opens it.
    virtual void StartSubscribing() = 0;
    // Ends the window for good: its shutdown step, close, free.
    virtual void BeginShutdownSettings() = 0;
};

// The real operations, on the given controller (not owned).
std::unique_ptr<TMainFormServices> CreateControllerServices(TAppController& AController);

}  // namespace tallomir

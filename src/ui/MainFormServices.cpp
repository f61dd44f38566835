/*
 * Implements the main window's services on the app controller. Each synchronization and link call
 * is forwarded unchanged, with event references passed on as pointers and callbacks moved on. The
 * settings window lives here as a unique_ptr that EnsureSettingsForm fills once. The styling,
 * showing and subscribing calls do nothing until it exists, and BeginShutdownSettings ends it, so
 * a later EnsureSettingsForm would make a new one.
 */
#include "ui/MainFormServices.h"

#include "ui/SettingsForm.h"

namespace tallomir {

namespace {

// Forwards to the controller and owns the settings window, which is made on first use.
class TControllerServices final : public TMainFormServices {
public:
    explicit TControllerServices(TAppController& AController) : FController(AController) {}

    void SyncAsync(TDate AFromDate, TDate AToDate, TAsyncStatusProc ACallback) override
    {
        FController.SyncAsync(AFromDate, AToDate, std::move(ACallback));
    }
    void SyncICSAsync(TDate AFromDate, TDate AToDate, TAsyncStatusProc ACallback) override
    {
        FController.SyncICSAsync(AFromDate, AToDate, std::move(ACallback));
    }
    void RefreshOrlaniEvents(TDate AFromDate, TDate AToDate) override
    {
        FController.RefreshOrlaniEvents(AFromDate, AToDate);
    }
    void OnSystemWake() override { FController.OnSystemWake(); }
    void CheckForUpdatesAsync(bool AForce) override { FController.CheckForUpdatesAsync(AForce); }
    void OpenDayInGoogleCalendar(TDate ADate) override { FController.OpenDayInGoogleCalendar(ADate); }
    void OpenNewEventInGoogleCalendar(TDate ADate) override { FController.OpenNewEventInGoogleCalendar(ADate); }
    void OpenEventInGoogleCalendar(const TGoogleEventInfo& AEvent) override
    {
        FController.OpenEventInGoogleCalendar(&AEvent);
    }
    void OpenEventEditInGoogleCalendar(const TGoogleEventInfo& AEvent) override
    {
        FController.OpenEventEditInGoogleCalendar(&AEvent);
    }
    void OpenMeeting(const TGoogleEventInfo& AEvent) override { FController.OpenMeetingLink(&AEvent); }

    bool SettingsFormExists() const override { return FSettingsForm != nullptr; }
    void EnsureSettingsForm(std::function<void()> AOnStateChanged) override
    {
        if (FSettingsForm)
            return;
        // The window gets no parent and the controller's address. Its callback ignores the QObject
        // it is given and runs the stored notification only when one was passed, so an empty
        // std::function is never called.
        FSettingsForm =
            std::make_unique<TSettingsForm>(nullptr, &FController, [LNotify = std::move(AOnStateChanged)](QObject*) {
                if (LNotify)
                    LNotify();
            });
    }
    void StyleSettingsForm(bool ALight) override
    {
        if (!FSettingsForm)
            return;
        FSettingsForm->SetStyleBook(ALight ? &FSettingsForm->LightStyle : &FSettingsForm->DarkStyle);
        FSettingsForm->ForceStyledRefresh();
    }
    void ShowSettingsForm() override
    {
        if (!FSettingsForm)
            return;
        FSettingsForm->show();
        FSettingsForm->raise();
        FSettingsForm->activateWindow();
    }
    void StartSubscribing() override
    {
        if (FSettingsForm)
            FSettingsForm->StartSubscribing();
    }
    void BeginShutdownSettings() override
    {
        if (!FSettingsForm)
            return;
        // BeginShutdown comes before close and reset; after the reset SettingsFormExists reports
        // false and the other calls do nothing.
        FSettingsForm->BeginShutdown();
        FSettingsForm->close();
        FSettingsForm.reset();
    }

private:
    // Not owned: the controller must outlive these services.
    TAppController& FController;
    std::unique_ptr<TSettingsForm> FSettingsForm;
};

}  // namespace

std::unique_ptr<TMainFormServices> CreateControllerServices(TAppController& AController)
{
    return std::make_unique<TControllerServices>(AController);
}

}  // namespace tallomir

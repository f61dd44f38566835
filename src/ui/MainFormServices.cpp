#include "ui/MainFormServices.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tallomir {

namespace {

// Forwards to the controller. The operations whose controller side is not in this build yet answer at once
// (the chain still ends in a redraw) or do nothing; they are wired when that side lands.
class TControllerServices final : public TMainFormServices {
public:
    explicit TControllerServices(TAppController& AController) : FController(AController) {}

    void SyncAsync(TDate AFromDate, TDate AToDate, TAsyncStatusProc ACallback) override
    {
        FController.SyncAsync(AFromDate, AToDate, std::move(ACallback));
    }
    void SyncICSAsync(TDate, TDate, TAsyncStatusProc ACallback) override { AnswerLater(std::move(ACallback)); }
    void RefreshOrlaniEvents(TDate, TDate) override {}
    void OnSystemWake() override {}
    void CheckForUpdatesAsync(bool) override {}
    void OpenDayInGoogleCalendar(TDate) override {}
    void OpenNewEventInGoogleCalendar(TDate) override {}
    void OpenEventInGoogleCalendar(const TGoogleEventInfo&) override {}
    void OpenEventEditInGoogleCalendar(const TGoogleEventInfo&) override {}

    bool SettingsFormExists() const override { return false; }
    void EnsureSettingsForm(std::function<void()>) override {}
    void StyleSettingsForm(bool) override {}
    void ShowSettingsForm() override {}
    void BeginShutdownSettings() override {}

private:
    // Completion callbacks always run later on the GUI thread, never inside the call that started the work.
    static void AnswerLater(TAsyncStatusProc ACallback)
    {
        if (!ACallback)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [LCallback = std::move(ACallback)] { LCallback(true, QString()); },
            Qt::QueuedConnection);
    }

    TAppController& FController;
};

}  // namespace

std::unique_ptr<TMainFormServices> CreateControllerServices(TAppController& AController)
{
    return std::make_unique<TControllerServices>(AController);
}

}  // namespace tallomir

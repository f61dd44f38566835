// Reminders of the visible events: when they fall due, what the profile remembers of them, how they show.
#include "controller/AppController.h"
#include "controller/ReminderNotifier.h"
#include "i18n/Localization.h"
#include "platform/ClockChanges.h"

#include <QDBusConnection>

namespace tallomir {

namespace {

// The conversions between local time and UTC look at the system's zone again at most once a second.
constexpr int ZoneSettleMs = 1100;

}  // namespace

void TAppController::StartReminders(std::function<void(const QString& ATitle, const QString& ABody)> ABalloon)
{
    if (FReminders)
        return;
    TReminderNotifier::TActions LNotifierActions;
    LNotifierActions.Open = [this](const TGoogleEventInfo& AEvent) { OpenEventInGoogleCalendar(&AEvent); };
    LNotifierActions.Join = [this](const TGoogleEventInfo& AEvent) { OpenMeetingLink(&AEvent); };
    LNotifierActions.Snooze = [this](const TReminderScheduler::TNotice& ANotice) { FReminders->Snooze(ANotice); };
    LNotifierActions.Log = [this](const QString& ALine) { DoLog(ALine); };
    FReminderNotifier = std::make_unique<TReminderNotifier>(QDBusConnection::sessionBus(), std::move(LNotifierActions));
    FReminderNotifier->SetBalloon(std::move(ABalloon));

    TReminderScheduler::TActions LActions;
    LActions.Events = [this] { return VisibleEventsForDisplay(); };
    LActions.Options = [this] { return TReminderOptions{FSettings->ShowReminders, FSettings->DefaultReminderMinutes}; };
    LActions.Save = [this](const TShownReminders& AShown) { FStorage->SaveShownReminders(AShown); };
    LActions.Failed = [this](const QString& AMessage) { DoLog(AppTexts.LogRemindersErrorPrefix + AMessage); };
    LActions.Log = [this](const QString& AText) { DoLog(AText); };
    LActions.Show = [this](std::vector<TReminderScheduler::TNotice> ANotices) {
        FReminderNotifier->Show(std::move(ANotices));
    };
    FReminders = std::make_unique<TReminderScheduler>(FStorage->LoadShownReminders(), std::move(LActions));

    FClockChanges = std::make_unique<TClockChanges>();
    QObject::connect(FClockChanges.get(), &TClockChanges::Changed, FReminders.get(),
                     [this] { RecomputeReminders(ZoneSettleMs); });
    // Once the start is over and the tray icon is in place, for a reminder that fell due while the program was
    // not running.
    RecomputeReminders();
}

void TAppController::RecomputeReminders(int ADelayMs)
{
    if (FReminders)
        FReminders->RecomputeAfter(ADelayMs);
}

}  // namespace tallomir

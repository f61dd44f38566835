/*
 * Decides when reminders show and hands them out. Recompute asks the caller for events and
 * options, lets ScanReminders find what is due and not yet in FShown, records each due key, wakes
 * the snoozes whose time has passed, saves when anything changed, sets the single-shot timer to
 * the earliest next instant, then caps the batch with LimitRate and passes it to Show. Snooze adds
 * an entry to FShown and runs Recompute again. FShown and FRecentMSecs carry state from one call
 * to the next.
 */
#include "controller/ReminderScheduler.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Clock.h"
#include "model/Error.h"

#include <algorithm>
#include <utility>

namespace tallomir {

TReminderScheduler::TReminderScheduler(std::unique_ptr<TShownReminders> AShown, TActions AActions, QObject* AParent)
    : QObject(AParent), FShown(std::move(AShown)), FActions(std::move(AActions))
{
    FTimer.setSingleShot(true);
    // The wait is measured from now to an instant: a coarse timer may fire up to 5 % of a long wait early.
    FTimer.setTimerType(Qt::PreciseTimer);
    // Each expiry runs Recompute, which sets the timer again.
    connect(&FTimer, &QTimer::timeout, this, &TReminderScheduler::Recompute);
}

void TReminderScheduler::Recompute()
{
    const qint64 LNow = Clock::CurrentUtc().toMSecsSinceEpoch();
    const TEventRefs LEvents = FActions.Events();
    const TReminderOptions LOptions = FActions.Options();

    const TReminderScan LScan =
        ScanReminders(LEvents, LOptions, LNow, [this](const QString& AKey) { return FShown->Contains(AKey); });
    std::vector<TNotice> LNotices;
    for (const TReminderDue& LDue : LScan.Due) {
        // Recorded before showing, so a notice LimitRate drops later still counts as shown.
        FShown->Add(LDue.Key, LDue.DueMSecs);
        LNotices.push_back({*LDue.Event, LDue.StartMSecs, LDue.Key});
    }
    // Snoozes still waiting stay in front and the woken ones follow LWoken in their old order; one
    // ending exactly now is woken.
    const auto LWoken = std::stable_partition(FShown->Snoozed.begin(), FShown->Snoozed.end(),
                                              [LNow](const auto& ASnoozed) { return ASnoozed.UntilMSecs > LNow; });
    const bool LSnoozesEnded = LWoken != FShown->Snoozed.end();
    // With reminders turned off, woken snoozes are erased without showing.
    if (LOptions.Show)
        for (auto LIt = LWoken; LIt != FShown->Snoozed.end(); ++LIt)
            LNotices.push_back({LIt->Event, LIt->StartMSecs, LIt->Key});
    FShown->Snoozed.erase(LWoken, FShown->Snoozed.end());

    // Nothing new and no snooze ended leaves FShown unchanged, so nothing is saved.
    if (!LNotices.empty() || LSnoozesEnded) {
        FShown->Prune(LNow);
        Save();
    }

    std::optional<qint64> LNext = LScan.NextDueMSecs;
    for (const auto& LSnoozed : FShown->Snoozed)
        if (!LNext || LSnoozed.UntilMSecs < *LNext)
            LNext = LSnoozed.UntilMSecs;
    // Example: a reminder three days away gives a wait clamped to 86400000 ms, after which
    // Recompute finds nothing due and waits again; an instant already past gives 0 and fires at
    // once.
    if (LNext)
        FTimer.start(static_cast<int>(std::clamp<qint64>(*LNext - LNow, 0, MaxWaitMSecs)));
    else
        FTimer.stop();

    LimitRate(LNotices, LNow);
    if (!LNotices.empty())
        FActions.Show(std::move(LNotices));
}

void TReminderScheduler::LimitRate(std::vector<TNotice>& ANotices, qint64 ANowMSecs)
{
    constexpr qint64 MinuteMSecs = 60 * 1000;
    // A time exactly one minute old already leaves the window.
    while (!FRecentMSecs.empty() && FRecentMSecs.front() <= ANowMSecs - MinuteMSecs)
        FRecentMSecs.pop_front();
    // The flood counts as over only when the window is empty and this batch fits.
    if (FRecentMSecs.empty() && ANotices.size() <= MaxNoticesPerMinute)
        FRateCutLogged = false;
    // The window never holds more than MaxNoticesPerMinute, since only what fits is added.
    // Example: seven in the last minute and a batch of five give room 3, so two are dropped and
    // the cut is logged once.
    const size_t LRoom = MaxNoticesPerMinute - FRecentMSecs.size();
    if (ANotices.size() > LRoom) {
        // What is dropped counts as shown: it is not tried again.
        ANotices.resize(LRoom);
        if (!std::exchange(FRateCutLogged, true) && FActions.Log)
            FActions.Log(FormatText(AppTexts.LogRemindersRateCutFmt, {static_cast<qsizetype>(MaxNoticesPerMinute)}));
    }
    // Every notice kept is counted at this instant.
    FRecentMSecs.insert(FRecentMSecs.end(), ANotices.size(), ANowMSecs);
}

void TReminderScheduler::Snooze(const TNotice& ANotice)
{
    // The key and start are kept so the woken snooze shows the same notice again.
    FShown->Snoozed.push_back(
        {ANotice.Key, Clock::CurrentUtc().toMSecsSinceEpoch() + SnoozeMSecs, ANotice.StartMSecs, ANotice.Event});
    Save();
    // Recompute sets the timer again, which may now wait for this snooze.
    Recompute();
}

void TReminderScheduler::Save()
{
    try {
        FActions.Save(*FShown);
    } catch (const Error& AError) {
        // What has shown stays remembered for this run; only a restart could repeat it.
        FActions.Failed(AError.Message());
    }
}

}  // namespace tallomir

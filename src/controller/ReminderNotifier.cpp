/*
 * Turns due reminder notices into desktop notifications with Open, Join and Snooze actions, and
 * hands the user's choice back to the caller's actions. Show decides which notices get a
 * notification of their own and folds the rest into one summary. Send passes each notification to
 * the service and, once an id comes back, keeps its notice in FOpen under that id. ActionInvoked
 * and the service's Closed signal take entries out of FOpen again. When the service gives no id,
 * the tray balloon shows the text instead.
 */
#include "controller/ReminderNotifier.h"

#include "display/ReminderTexts.h"
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Clock.h"

#include <algorithm>

namespace tallomir {

namespace {

// Show sends these keys with the actions, and the service reports the chosen one back to
// ActionInvoked, which compares against the same strings.
const QString ActionOpen = QStringLiteral("open");
const QString ActionJoin = QStringLiteral("join");
const QString ActionSnooze = QStringLiteral("snooze");

}  // namespace

TReminderNotifier::TReminderNotifier(const QDBusConnection& ABus, TActions AActions, QObject* AParent)
    : QObject(AParent), FService(ABus, this), FActions(std::move(AActions))
{
    connect(&FService, &TDesktopNotifications::ActionInvoked, this, &TReminderNotifier::ActionInvoked);
    // A notification closed without an action leaves no entry behind.
    connect(&FService, &TDesktopNotifications::Closed, this, [this](quint32 AId) { FOpen.erase(AId); });
}

void TReminderNotifier::Show(std::vector<TReminderScheduler::TNotice> ANotices)
{
    const TDate LToday = Clock::Today();
    // A meeting always has a notification of its own: its Join cannot be offered from a summary. The others fill
    // what is left of the few shown at once; one more than that is shown too rather than summed up alone.
    const auto LIsMeeting = [](const TReminderScheduler::TNotice& ANotice) {
        return !ANotice.Event.MeetingLink.isEmpty();
    };
    const size_t LMeetings = static_cast<size_t>(std::count_if(ANotices.begin(), ANotices.end(), LIsMeeting));
    const size_t LOthers = ANotices.size() - LMeetings;
    // Example with MaxAtOnce 3: one meeting and three others give two slots, and 3 <= 2 + 1, so
    // all four show alone; with four others, two show alone and two are folded; with four meetings
    // the slots are 0 and a single other still shows alone.
    size_t LOtherSlots = size_t(MaxAtOnce) > LMeetings ? size_t(MaxAtOnce) - LMeetings : 0;
    if (LOthers <= LOtherSlots + 1)
        LOtherSlots = LOthers;
    // Pointers into ANotices, which lives until Show returns; Send copies what it must keep.
    std::vector<const TReminderScheduler::TNotice*> LFolded;
    // The order of ANotices is kept: the first non-meetings take the slots, the later ones are
    // folded.
    for (const TReminderScheduler::TNotice& LNotice : ANotices) {
        if (!LIsMeeting(LNotice)) {
            if (LOtherSlots == 0) {
                LFolded.push_back(&LNotice);
                continue;
            }
            --LOtherSlots;
        }
        TDesktopNotification LNotification{
            LNotice.Event.Title, ReminderBody(LNotice.Event, LToday), {ActionOpen, AppTexts.ReminderActionOpen}};
        if (!LNotice.Event.MeetingLink.isEmpty())
            LNotification.Actions << ActionJoin << AppTexts.ReminderActionJoin;
        LNotification.Actions << ActionSnooze << AppTexts.ReminderActionSnooze;
        Send(LNotification, &LNotice);
    }
    if (LFolded.empty())
        return;
    QStringList LTitles;
    for (size_t LIndex = 0; LIndex < LFolded.size() && LTitles.size() < MaxTitlesInSummary; ++LIndex)
        LTitles << LFolded[LIndex]->Event.Title;
    // The ellipsis marks only titles that were cut: seven folded give five titles and "…".
    if (LFolded.size() > size_t(MaxTitlesInSummary))
        LTitles << QStringLiteral("…");
    // The summary has no actions and passes no notice, so it never enters FOpen.
    Send({FormatText(AppTexts.ReminderMoreFmt, {static_cast<qsizetype>(LFolded.size())}), LTitles.join(u'\n'), {}},
         nullptr);
}

void TReminderNotifier::Send(const TDesktopNotification& ANotification, const TReminderScheduler::TNotice* ANotice)
{
    // Copied because ANotice points into Show's vector, which may be gone when the service
    // answers.
    std::optional<TReminderScheduler::TNotice> LNotice;
    if (ANotice)
        LNotice = *ANotice;
    FService.Notify(ANotification, [this, ANotification, LNotice](quint32 AId, const QString& AError) {
        // An id of 0 means the service did not take the notification; AError says why.
        if (AId != 0) {
            if (LNotice)
                FOpen.emplace(AId, *LNotice);
            return;
        }
        // The missing service is logged once per notifier, but every notification still falls back
        // to the balloon.
        if (!FLoggedNoService) {
            FLoggedNoService = true;
            FActions.Log(FormatText(AppTexts.LogRemindersNoServiceFmt, {AError}));
        }
        // FBalloon is empty while there is no tray icon; the reminder then shows nowhere.
        if (FBalloon)
            FBalloon(ANotification.Summary, ANotification.Body);
    });
}

void TReminderNotifier::ActionInvoked(quint32 AId, const QString& AActionKey)
{
    // Ids not in FOpen, such as the summary's or one already acted on, are ignored.
    const auto LIt = FOpen.find(AId);
    if (LIt == FOpen.end())
        return;
    // Acted on is done with: the service closes it, and nothing repeats it but a snooze.
    const TReminderScheduler::TNotice LNotice = std::move(LIt->second);
    FOpen.erase(LIt);
    if (AActionKey == ActionOpen)
        FActions.Open(LNotice.Event);
    else if (AActionKey == ActionJoin)
        FActions.Join(LNotice.Event);
    else if (AActionKey == ActionSnooze)
        FActions.Snooze(LNotice);
}

}  // namespace tallomir

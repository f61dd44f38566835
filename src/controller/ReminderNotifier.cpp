#include "controller/ReminderNotifier.h"

#include "display/ReminderTexts.h"
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Clock.h"

namespace tallomir {

namespace {

const QString ActionOpen = QStringLiteral("open");
const QString ActionJoin = QStringLiteral("join");
const QString ActionSnooze = QStringLiteral("snooze");

}  // namespace

TReminderNotifier::TReminderNotifier(const QDBusConnection& ABus, TActions AActions, QObject* AParent)
    : QObject(AParent), FService(ABus, this), FActions(std::move(AActions))
{
    connect(&FService, &TDesktopNotifications::ActionInvoked, this, &TReminderNotifier::ActionInvoked);
    connect(&FService, &TDesktopNotifications::Closed, this, [this](quint32 AId) { FOpen.erase(AId); });
}

void TReminderNotifier::Show(std::vector<TReminderScheduler::TNotice> ANotices)
{
    const TDate LToday = Clock::Today();
    const size_t LSingles = ANotices.size() <= size_t(MaxAtOnce) + 1 ? ANotices.size() : size_t(MaxAtOnce);
    for (size_t LIndex = 0; LIndex < LSingles; ++LIndex) {
        const TReminderScheduler::TNotice& LNotice = ANotices[LIndex];
        TDesktopNotification LNotification{
            LNotice.Event.Title, ReminderBody(LNotice.Event, LToday), {ActionOpen, AppTexts.ReminderActionOpen}};
        if (!LNotice.Event.MeetingLink.isEmpty())
            LNotification.Actions << ActionJoin << AppTexts.ReminderActionJoin;
        LNotification.Actions << ActionSnooze << AppTexts.ReminderActionSnooze;
        Send(LNotification, &LNotice);
    }
    if (LSingles == ANotices.size())
        return;
    QStringList LTitles;
    for (size_t LIndex = LSingles; LIndex < ANotices.size() && LTitles.size() < MaxTitlesInSummary; ++LIndex)
        LTitles << ANotices[LIndex].Event.Title;
    if (ANotices.size() - LSingles > size_t(MaxTitlesInSummary))
        LTitles << QStringLiteral("…");
    Send({FormatText(AppTexts.ReminderMoreFmt, {static_cast<qsizetype>(ANotices.size() - LSingles)}),
          LTitles.join(u'\n'),
          {}},
         nullptr);
}

void TReminderNotifier::Send(const TDesktopNotification& ANotification, const TReminderScheduler::TNotice* ANotice)
{
    std::optional<TReminderScheduler::TNotice> LNotice;
    if (ANotice)
        LNotice = *ANotice;
    FService.Notify(ANotification, [this, ANotification, LNotice](quint32 AId, const QString& AError) {
        if (AId != 0) {
            if (LNotice)
                FOpen.emplace(AId, *LNotice);
            return;
        }
        if (!FLoggedNoService) {
            FLoggedNoService = true;
            FActions.Log(FormatText(AppTexts.LogRemindersNoServiceFmt, {AError}));
        }
        if (FBalloon)
            FBalloon(ANotification.Summary, ANotification.Body);
    });
}

void TReminderNotifier::ActionInvoked(quint32 AId, const QString& AActionKey)
{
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

#include "model/ReminderSchedule.h"

#include <QSet>

#include <algorithm>

namespace tallomir {

namespace {

// Calls AVisit(event, due, start, reminder) for every reminder of every event.
template <typename TVisit>
void ForEachReminder(const TEventRefs& AEvents, const TReminderOptions& AOptions, TVisit AVisit)
{
    if (!AOptions.Show)
        return;
    for (const TGoogleEventInfo* LEvent : AEvents) {
        const std::vector<TEventReminder> LReminders = EffectiveReminders(*LEvent, AOptions);
        if (LReminders.empty())
            continue;
        const qint64 LStart = ToUnixMSecs(LocalToUtc(LEvent->StartAt));
        const qint64 LEnd = ToUnixMSecs(LocalToUtc(LEvent->EndAt));
        for (const TEventReminder& LReminder : LReminders)
            AVisit(*LEvent, LReminder.DueUnixMSecs(LStart, LEnd), LStart, LEnd, LReminder);
    }
}

QString KeyOf(const TGoogleEventInfo& AEvent, qint64 AStartMSecs, const TEventReminder& AReminder)
{
    // A fixed instant is one reminder however many occurrences of a recurring event carry it.
    const QString LOccurrence =
        AReminder.Anchor == TReminderAnchor::At ? QStringLiteral("*") : QString::number(AStartMSecs / 1000);
    return AEvent.CalendarId + u'\n' + AEvent.EventId + u'\n' + LOccurrence + u'\n' + AReminder.Key();
}

}  // namespace

std::vector<TEventReminder> EffectiveReminders(const TGoogleEventInfo& AEvent, const TReminderOptions& AOptions)
{
    if (!AOptions.Show || AEvent.IsOrlani)
        return {};
    if (AEvent.Reminders)
        return *AEvent.Reminders;
    if (AOptions.DefaultMinutes > 0 && !AEvent.AllDay)
        return {TEventReminder::BeforeStart(qint64(AOptions.DefaultMinutes) * 60)};
    return {};
}

std::vector<TReminderDue> DueReminders(const TEventRefs& AEvents, const TReminderOptions& AOptions, qint64 ANowMSecs,
                                       const std::function<bool(const QString& AKey)>& AShown)
{
    std::vector<TReminderDue> LResult;
    QSet<QString> LTaken;
    ForEachReminder(
        AEvents, AOptions,
        [&](const TGoogleEventInfo& AEvent, qint64 ADue, qint64 AStart, qint64 AEnd, const TEventReminder& AReminder) {
            // A reminder due before its event's end says nothing once the event is over.
            const bool LEventOver = AEnd <= ANowMSecs && ADue < AEnd;
            if (ADue > ANowMSecs || ADue <= ANowMSecs - ReminderCatchUpMSecs || LEventOver)
                return;
            QString LKey = KeyOf(AEvent, AStart, AReminder);
            if (AShown(LKey) || LTaken.contains(LKey))
                return;
            LTaken.insert(LKey);
            LResult.push_back({&AEvent, ADue, AStart, std::move(LKey)});
        });
    std::stable_sort(LResult.begin(), LResult.end(), [](const TReminderDue& ALeft, const TReminderDue& ARight) {
        return ALeft.DueMSecs < ARight.DueMSecs;
    });
    return LResult;
}

std::optional<qint64> NextReminderDue(const TEventRefs& AEvents, const TReminderOptions& AOptions, qint64 ANowMSecs)
{
    std::optional<qint64> LNext;
    ForEachReminder(AEvents, AOptions,
                    [&](const TGoogleEventInfo&, qint64 ADue, qint64, qint64, const TEventReminder&) {
                        if (ADue > ANowMSecs && (!LNext || ADue < *LNext))
                            LNext = ADue;
                    });
    return LNext;
}

}  // namespace tallomir

#include "model/ReminderSchedule.h"

#include <QSet>

#include <algorithm>

namespace tallomir {

namespace {

// Calls AVisit(event, due, start, reminder) for every reminder of every event. Runs over the whole cache after
// every sync and settings save, so it copies no reminder list and converts an end only for a reminder that needs it.
qint64 EndMSecs(const TGoogleEventInfo& AEvent)
{
    return ToUnixMSecs(LocalToUtc(AEvent.EndAt));
}

template <typename TVisit>
void ForEachReminder(const TEventRefs& AEvents, const TReminderOptions& AOptions, TVisit AVisit)
{
    if (!AOptions.Show)
        return;
    const TEventReminder LDefault = TEventReminder::BeforeStart(qint64(AOptions.DefaultMinutes) * 60);
    for (const TGoogleEventInfo* LEvent : AEvents) {
        const TEventReminder* LFirst = &LDefault;
        const TEventReminder* LLast = &LDefault + 1;
        if (LEvent->IsOrlani) {
            continue;
        } else if (LEvent->Reminders) {
            LFirst = LEvent->Reminders->data();
            LLast = LFirst + LEvent->Reminders->size();
        } else if (AOptions.DefaultMinutes <= 0 || LEvent->AllDay) {
            continue;
        }
        if (LFirst == LLast)
            continue;
        const qint64 LStart = ToUnixMSecs(LocalToUtc(LEvent->StartAt));
        for (const TEventReminder* LReminder = LFirst; LReminder != LLast; ++LReminder) {
            const qint64 LEnd = LReminder->Anchor == TReminderAnchor::End ? EndMSecs(*LEvent) : 0;
            AVisit(*LEvent, LReminder->DueUnixMSecs(LStart, LEnd), LStart, *LReminder);
        }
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

TReminderScan ScanReminders(const TEventRefs& AEvents, const TReminderOptions& AOptions, qint64 ANowMSecs,
                            const std::function<bool(const QString& AKey)>& AShown)
{
    TReminderScan LResult;
    QSet<QString> LTaken;
    ForEachReminder(AEvents, AOptions,
                    [&](const TGoogleEventInfo& AEvent, qint64 ADue, qint64 AStart, const TEventReminder& AReminder) {
                        if (ADue > ANowMSecs) {
                            if (!LResult.NextDueMSecs || ADue < *LResult.NextDueMSecs)
                                LResult.NextDueMSecs = ADue;
                            return;
                        }
                        if (ADue <= ANowMSecs - ReminderCatchUpMSecs)
                            return;
                        // A reminder due before its event's end says nothing once the event is over.
                        const qint64 LEnd = EndMSecs(AEvent);
                        if (LEnd <= ANowMSecs && ADue < LEnd)
                            return;
                        QString LKey = KeyOf(AEvent, AStart, AReminder);
                        if (AShown(LKey) || LTaken.contains(LKey))
                            return;
                        LTaken.insert(LKey);
                        LResult.Due.push_back({&AEvent, ADue, AStart, std::move(LKey)});
                    });
    std::stable_sort(LResult.Due.begin(), LResult.Due.end(), [](const TReminderDue& ALeft, const TReminderDue& ARight) {
        return ALeft.DueMSecs < ARight.DueMSecs;
    });
    return LResult;
}

}  // namespace tallomir

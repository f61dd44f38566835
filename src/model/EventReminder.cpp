/*
 * Turns reminders into due instants, keys and JSON. Start and End reminders are offsets in seconds
 * added to an occurrence bound in milliseconds; At reminders carry their own UTC instant. The JSON
 * form stores either "at" as ISO text or "offset" with "related":"end" for End, and reading it
 * back rebuilds the same anchor while skipping entries it cannot read.
 */
#include "model/EventReminder.h"

#include <algorithm>

namespace tallomir {

qint64 TEventReminder::DueUnixMSecs(qint64 AStartUnixMSecs, qint64 AEndUnixMSecs) const
{
    switch (Anchor) {
        case TReminderAnchor::Start:
            return AStartUnixMSecs + OffsetSeconds * 1000;
        case TReminderAnchor::End:
            return AEndUnixMSecs + OffsetSeconds * 1000;
        case TReminderAnchor::At:
            break;
    }
    // At ignores both bounds and turns its stored UTC TDateTime into epoch milliseconds.
    return ToUnixMSecs(AtUtc);
}

bool KeepEarliestReminders(std::vector<TEventReminder>& AReminders, qint64 AStartUnixMSecs, qint64 AEndUnixMSecs)
{
    if (AReminders.size() <= MaxEventReminders)
        return false;
    // Stable, so reminders due at the same instant keep their given order and the same ones
    // survive the cut each time.
    std::stable_sort(AReminders.begin(), AReminders.end(), [=](const TEventReminder& A, const TEventReminder& B) {
        return A.DueUnixMSecs(AStartUnixMSecs, AEndUnixMSecs) < B.DueUnixMSecs(AStartUnixMSecs, AEndUnixMSecs);
    });
    AReminders.resize(MaxEventReminders);
    return true;
}

QString TEventReminder::Key() const
{
    switch (Anchor) {
        case TReminderAnchor::Start:
            return QString::number(OffsetSeconds);
        case TReminderAnchor::End:
            return QStringLiteral("end") + QString::number(OffsetSeconds);
        case TReminderAnchor::At:
            break;
    }
    // Whole seconds since the epoch, so an At reminder at 1970-01-01T00:01:00 keys as "at60".
    return QStringLiteral("at") + QString::number(ToUnixMSecs(AtUtc) / 1000);
}

TJson RemindersToJSON(const std::vector<TEventReminder>& AReminders)
{
    TJson LArray = TJson::array();
    for (const TEventReminder& LReminder : AReminders) {
        TJson LObject = TJson::object();
        if (LReminder.Anchor == TReminderAnchor::At) {
            LObject["at"] = QStringToJson(UtcToIsoText(LReminder.AtUtc));
        } else {
            LObject["offset"] = LReminder.OffsetSeconds;
            if (LReminder.Anchor == TReminderAnchor::End)
                LObject["related"] = "end";
        }
        LArray.push_back(std::move(LObject));
    }
    return LArray;
}

TEventReminders RemindersFromJSON(const TJson* AArray)
{
    if (AArray == nullptr || !AArray->is_array())
        return std::nullopt;
    std::vector<TEventReminder> LResult;
    for (const TJson& LEntry : *AArray) {
        if (!LEntry.is_object())
            continue;
        // An entry with a readable "at" is a fixed reminder; zero, meaning missing or unreadable,
        // falls through to the offset form.
        if (const TDateTime LAt = JsonUtcDateTime(&LEntry, "at", 0); LAt != 0) {
            LResult.push_back({TReminderAnchor::At, 0, LAt});
            continue;
        }
        const auto LOffset = LEntry.find("offset");
        // The offset must be a JSON integer; 900.0 or "900" is skipped.
        if (LOffset == LEntry.end() || !LOffset->is_number_integer())
            continue;
        // Anything other than "related":"end" anchors the offset at the start.
        const bool LFromEnd = JsonStr(&LEntry, "related") == u"end";
        LResult.push_back({LFromEnd ? TReminderAnchor::End : TReminderAnchor::Start, LOffset->get<qint64>(), 0});
    }
    return LResult;
}

}  // namespace tallomir

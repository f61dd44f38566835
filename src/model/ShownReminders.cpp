/*
 * Saves and restores the record of reminders already shown and those snoozed, as a JSON object
 * with a "shown" array of key and due pairs and a "snoozed" array that also carries each event.
 * Shown entries live in a hash from key to due instant, which Prune trims against the current
 * time. FromJSON skips entries it cannot use instead of failing.
 */
#include "model/ShownReminders.h"

#include <algorithm>

namespace tallomir {

namespace {

// A null or non-object AObject, a missing member or a member that is not an integer (a fraction, a
// text) all give 0.
qint64 JsonMSecs(const TJson* AObject, const char* AName)
{
    const TJson* LMember =
        AObject != nullptr && AObject->is_object() && AObject->contains(AName) ? &(*AObject)[AName] : nullptr;
    return LMember != nullptr && LMember->is_number_integer() ? LMember->get<qint64>() : 0;
}

}  // namespace

void TShownReminders::Prune(qint64 ANowMSecs)
{
    // The comparison is strict: with a now of 1,000,000,000,000 an entry due at 999,827,200,000
    // (now minus KeepMSecs) stays, and one a millisecond earlier goes.
    FShown.removeIf([ANowMSecs](const auto& AEntry) { return AEntry.value() < ANowMSecs - KeepMSecs; });
}

std::unique_ptr<TShownReminders> TShownReminders::FromJSON(const TJson* AObject)
{
    auto LResult = std::make_unique<TShownReminders>();
    if (const TJson* LShown = JsonArrayMember(AObject, "shown"))
        for (const TJson& LEntry : *LShown)
            if (const QString LKey = JsonStr(&LEntry, "key"); !LKey.isEmpty())
                LResult->Add(LKey, JsonMSecs(&LEntry, "due"));
    if (const TJson* LSnoozed = JsonArrayMember(AObject, "snoozed"))
        for (const TJson& LEntry : *LSnoozed) {
            TSnoozed LItem;
            LItem.Key = JsonStr(&LEntry, "key");
            LItem.UntilMSecs = JsonMSecs(&LEntry, "until");
            LItem.StartMSecs = JsonMSecs(&LEntry, "start");
            const TJson* LEvent = JsonObjectMember(&LEntry, "event");
            // An entry needs a key, a nonzero until instant and an event object; a missing start
            // stays 0.
            if (LItem.Key.isEmpty() || LItem.UntilMSecs == 0 || LEvent == nullptr)
                continue;
            LItem.Event = *TGoogleEventInfo::FromJSON(LEvent);
            LResult->Snoozed.push_back(std::move(LItem));
        }
    return LResult;
}

TJson TShownReminders::ToJSON() const
{
    // In the order they fell due, so that the file reads the same for the same state.
    std::vector<std::pair<qint64, QString>> LOrdered;
    LOrdered.reserve(static_cast<size_t>(FShown.size()));
    for (auto LIt = FShown.cbegin(); LIt != FShown.cend(); ++LIt)
        LOrdered.emplace_back(LIt.value(), LIt.key());
    // Pairs sort by due and then by key, so ties still come out in one order whatever order the
    // hash yields.
    std::sort(LOrdered.begin(), LOrdered.end());
    TJson LShown = TJson::array();
    for (const auto& [LDue, LKey] : LOrdered)
        LShown.push_back({{"key", QStringToJson(LKey)}, {"due", LDue}});
    TJson LSnoozed = TJson::array();
    for (const TSnoozed& LItem : Snoozed)
        LSnoozed.push_back({{"key", QStringToJson(LItem.Key)},
                            {"until", LItem.UntilMSecs},
                            {"start", LItem.StartMSecs},
                            {"event", LItem.Event.ToJSON()}});
    return {{"shown", std::move(LShown)}, {"snoozed", std::move(LSnoozed)}};
}

}  // namespace tallomir

#include "sources/GoogleEventItem.h"

#include "model/MeetingLink.h"

namespace tallomir {

namespace {

// Google accepts up to four weeks before the start.
constexpr qint64 MaxReminderMinutes = 40320;

std::vector<TEventReminder> PopupReminders(const TJson* AList)
{
    std::vector<TEventReminder> LResult;
    if (AList == nullptr || !AList->is_array())
        return LResult;
    for (const TJson& LEntry : *AList) {
        const auto LMinutes = LEntry.is_object() ? LEntry.find("minutes") : LEntry.end();
        if (JsonStr(&LEntry, "method") != u"popup" || LMinutes == LEntry.end() || !LMinutes->is_number_integer())
            continue;
        const qint64 LValue = LMinutes->get<qint64>();
        if (LValue >= 0 && LValue <= MaxReminderMinutes)
            LResult.push_back(TEventReminder::BeforeStart(LValue * 60));
    }
    return LResult;
}

bool DeclinedByUser(const TJson& AItem)
{
    if (const TJson* LAttendees = JsonArrayMember(&AItem, "attendees"))
        for (const TJson& LAttendee : *LAttendees)
            if (JsonBool(&LAttendee, "self", false) && JsonStr(&LAttendee, "responseStatus") == u"declined")
                return true;
    return false;
}

}  // namespace

QString GoogleMeetingLink(const TJson& AItem)
{
    // Google's own fields may name any conferencing add-on, so only the scheme is checked: the opener takes
    // nothing but http and https.
    if (const QString LHangout = JsonStr(&AItem, "hangoutLink"); IsWebAddress(LHangout))
        return LHangout;
    if (const TJson* LEntryPoints = JsonArrayMember(JsonObjectMember(&AItem, "conferenceData"), "entryPoints"))
        for (const TJson& LEntry : *LEntryPoints)
            if (JsonStr(&LEntry, "entryPointType") == u"video")
                if (const QString LUri = JsonStr(&LEntry, "uri"); IsWebAddress(LUri))
                    return LUri;
    return MeetingLinkOfTexts(JsonStr(&AItem, "location"), JsonStr(&AItem, "description"));
}

std::vector<TEventReminder> GoogleDefaultReminders(const TJson& ACalendarItem)
{
    return PopupReminders(JsonArrayMember(&ACalendarItem, "defaultReminders"));
}

TEventReminders GoogleReminders(const TJson& AItem, const std::vector<TEventReminder>& ACalendarDefaults)
{
    if (DeclinedByUser(AItem))
        return std::vector<TEventReminder>();
    const TJson* LReminders = JsonObjectMember(&AItem, "reminders");
    if (LReminders == nullptr)
        return std::nullopt;
    // A calendar without defaults gives the event none of its own, and the user's reminder for such events
    // applies; overrides without a popup are the user's choice of no reminder on the desktop.
    if (JsonBool(LReminders, "useDefault", false))
        return ACalendarDefaults.empty() ? TEventReminders() : ACalendarDefaults;
    return PopupReminders(JsonArrayMember(LReminders, "overrides"));
}

}  // namespace tallomir

#include "model/Records.h"

#include "model/Color.h"

namespace tallomir {

namespace {
TJson Str(const QString& AText)
{
    return TJson(QStringToJson(AText));
}
}  // namespace

std::unique_ptr<TGoogleCalendarInfo> TGoogleCalendarInfo::FromJSON(const TJson* AObject)
{
    auto LResult = std::make_unique<TGoogleCalendarInfo>();
    LResult->Id = JsonStr(AObject, "id");
    LResult->Summary = JsonStr(AObject, "summary");
    LResult->BackgroundColor = JsonStr(AObject, "backgroundColor");
    LResult->ForegroundColor = JsonStr(AObject, "foregroundColor");
    LResult->AccessRole = JsonStr(AObject, "accessRole");
    LResult->Primary = JsonBool(AObject, "primary", false);
    LResult->Selected = JsonBool(AObject, "selected", true);
    LResult->Hidden = JsonBool(AObject, "hidden", false);
    LResult->CalendarType =
        JsonStr(AObject, "calendarType", QStringLiteral("google")).compare(QLatin1String("ics"), Qt::CaseInsensitive) ==
                0
            ? TCalendarType::ctICS
            : TCalendarType::ctGoogle;
    LResult->SourceUrl = JsonStr(AObject, "sourceUrl");
    return LResult;
}

TJson TGoogleCalendarInfo::ToJSON() const
{
    TJson LObject = TJson::object();
    LObject["id"] = Str(Id);
    LObject["summary"] = Str(Summary);
    LObject["backgroundColor"] = Str(BackgroundColor);
    LObject["foregroundColor"] = Str(ForegroundColor);
    LObject["accessRole"] = Str(AccessRole);
    LObject["primary"] = Primary;
    LObject["selected"] = Selected;
    LObject["hidden"] = Hidden;
    LObject["calendarType"] = CalendarType == TCalendarType::ctICS ? "ics" : "google";
    LObject["sourceUrl"] = Str(SourceUrl);
    return LObject;
}

TAlphaColor TGoogleCalendarInfo::EffectiveBackgroundColor() const
{
    return ParseColorDef(BackgroundColor, DefaultCalendarColor);
}

TAlphaColor TGoogleCalendarInfo::EffectiveForegroundColor() const
{
    return ParseColorDef(ForegroundColor, DefaultForegroundColor);
}

QString TGoogleCalendarInfo::DisplayName() const
{
    return Summary.isEmpty() ? Id : Summary;
}

std::unique_ptr<TGoogleEventInfo> TGoogleEventInfo::FromJSON(const TJson* AObject)
{
    auto LResult = std::make_unique<TGoogleEventInfo>();
    LResult->EventId = JsonStr(AObject, "eventId");
    LResult->CalendarId = JsonStr(AObject, "calendarId");
    LResult->CalendarName = JsonStr(AObject, "calendarName");
    LResult->CalendarColor = JsonStr(AObject, "calendarColor");
    LResult->CalendarForegroundColor = JsonStr(AObject, "calendarForegroundColor");
    LResult->Title = JsonStr(AObject, "title");
    LResult->Location = JsonStr(AObject, "location");
    LResult->Notes = JsonStr(AObject, "notes");
    LResult->HtmlLink = JsonStr(AObject, "htmlLink");
    LResult->Visibility = JsonStr(AObject, "visibility");
    LResult->MeetingLink = JsonStr(AObject, "meetingLink");
    LResult->Reminders = RemindersFromJSON(JsonArrayMember(AObject, "reminders"));
    LResult->StartAt = JsonLocalDateTime(AObject, "startAt", 0);
    LResult->EndAt = JsonLocalDateTime(AObject, "endAt", 0);
    LResult->AllDay = JsonBool(AObject, "allDay", false);
    return LResult;
}

TJson TGoogleEventInfo::ToJSON() const
{
    TJson LObject = TJson::object();
    // The cache writes this for every event: one allocation for the members.
    LObject.get_ref<TJson::object_t&>().reserve(15);
    LObject["eventId"] = Str(EventId);
    LObject["calendarId"] = Str(CalendarId);
    LObject["calendarName"] = Str(CalendarName);
    LObject["calendarColor"] = Str(CalendarColor);
    LObject["calendarForegroundColor"] = Str(CalendarForegroundColor);
    LObject["title"] = Str(Title);
    LObject["location"] = Str(Location);
    LObject["notes"] = Str(Notes);
    LObject["htmlLink"] = Str(HtmlLink);
    LObject["visibility"] = Str(Visibility);
    // All-day midnights too are written as UTC instants; the reader turns them back into local midnights.
    LObject["startAt"] = Str(UtcToIsoText(LocalToUtc(StartAt)));
    LObject["endAt"] = Str(UtcToIsoText(LocalToUtc(EndAt)));
    LObject["allDay"] = AllDay;
    // Optional: most events have none, and a cache without it stays what older versions wrote.
    if (!MeetingLink.isEmpty())
        LObject["meetingLink"] = Str(MeetingLink);
    if (Reminders)
        LObject["reminders"] = RemindersToJSON(*Reminders);
    return LObject;
}

TAlphaColor TGoogleEventInfo::EffectiveCalendarColor() const
{
    return ParseColorDef(CalendarColor, DefaultCalendarColor);
}

TAlphaColor TGoogleEventInfo::EffectiveCalendarForeground() const
{
    return ParseColorDef(CalendarForegroundColor, DefaultForegroundColor);
}

TDate TGoogleEventInfo::StartsOnDate() const
{
    return DateOf(StartAt);
}

bool TGoogleEventInfo::OccursOnDate(TDate ADate) const
{
    const TDate LStart = DateOf(StartAt);
    TDate LEnd = DateOf(EndAt);
    // A timed event that ends after midnight also touches its end day.
    if (!AllDay && EndAt - LEnd > 0)
        LEnd += 1;
    if (LStart >= LEnd)
        LEnd = LStart + 1;
    return LStart <= ADate && ADate < LEnd;
}

QString TGoogleEventInfo::SecondaryText() const
{
    return Location.isEmpty() ? CalendarName : Location;
}

}  // namespace tallomir

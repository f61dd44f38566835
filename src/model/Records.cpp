/*
 * Defines the stored JSON forms of calendar and event records as field tables, and the values
 * derived from those records. FromJSON sends each table member, missing ones included, through
 * ReadRecordFields, so every field gets its value or its default. ToJSON writes the members with
 * TJsonWriter and then parses that text back, so callers get an object shaped by the writer's
 * escaping and number format. OccursOnDate treats an event as a half-open range of days.
 */
#include "model/Records.h"

#include "model/Color.h"
#include "model/EventReminder.h"

namespace tallomir {

namespace {

using namespace RecordField;

// A record's stored form read back through the parser of the other stored files.
TJson ParsedForm(const TJsonWriter& AOut)
{
    // If the text fails to parse, the result is an empty object; nothing is raised.
    return ParseJsonText(AOut.Text()).value_or(TJson::object());
}

const TRecordField<TGoogleCalendarInfo> CalendarType{
    "calendarType",
    [](TGoogleCalendarInfo& ARecord, const TJsonScalar& AValue) {
        // Only "ics" in any letter case gives ctICS. Any other text gives ctGoogle, and so does a
        // missing or structured member through the "google" default. For example, "ICS" gives
        // ctICS and "caldav" gives ctGoogle.
        ARecord.CalendarType =
            JsonStr(AValue, QStringLiteral("google")).compare(QLatin1String("ics"), Qt::CaseInsensitive) == 0
                ? TCalendarType::ctICS
                : TCalendarType::ctGoogle;
    },
    [](const TGoogleCalendarInfo& ARecord, TJsonWriter& AOut) {
        AOut.String(std::string_view(ARecord.CalendarType == TCalendarType::ctICS ? "ics" : "google"));
    }};

// Entries are listed in stored order. A missing "selected" reads as true. DefaultReminders has no
// entry, so it is never written or read here.
const TRecordField<TGoogleCalendarInfo> CalendarFields[] = {
    Text<&TGoogleCalendarInfo::Id>("id"),
    Text<&TGoogleCalendarInfo::Summary>("summary"),
    Text<&TGoogleCalendarInfo::BackgroundColor>("backgroundColor"),
    Text<&TGoogleCalendarInfo::ForegroundColor>("foregroundColor"),
    Text<&TGoogleCalendarInfo::AccessRole>("accessRole"),
    Flag<&TGoogleCalendarInfo::Primary, false>("primary"),
    Flag<&TGoogleCalendarInfo::Selected, true>("selected"),
    Flag<&TGoogleCalendarInfo::Hidden, false>("hidden"),
    CalendarType,
    Text<&TGoogleCalendarInfo::SourceUrl>("sourceUrl"),
};

const TRecordField<TGoogleEventInfo> EventFields[] = {
    Text<&TGoogleEventInfo::EventId>("eventId"),
    Text<&TGoogleEventInfo::CalendarId>("calendarId"),
    Text<&TGoogleEventInfo::CalendarName>("calendarName"),
    Text<&TGoogleEventInfo::CalendarColor>("calendarColor"),
    Text<&TGoogleEventInfo::CalendarForegroundColor>("calendarForegroundColor"),
    Text<&TGoogleEventInfo::Title>("title"),
    Text<&TGoogleEventInfo::Location>("location"),
    Text<&TGoogleEventInfo::Notes>("notes"),
    Text<&TGoogleEventInfo::HtmlLink>("htmlLink"),
    Text<&TGoogleEventInfo::Visibility>("visibility"),
    LocalTime<&TGoogleEventInfo::StartAt>("startAt"),
    LocalTime<&TGoogleEventInfo::EndAt>("endAt"),
    Flag<&TGoogleEventInfo::AllDay, false>("allDay"),
    // Optional: most events have neither, and a cache without them stays what older versions wrote.
    OptionalText<&TGoogleEventInfo::MeetingLink>("meetingLink"),
    {"reminders",
     [](TGoogleEventInfo& ARecord, const TJsonScalar& AValue) {
         // Only an array or object member reaches RemindersFromJSON; a missing, null or scalar
         // member passes nullptr.
         ARecord.Reminders = RemindersFromJSON(AValue.Structured ? &*AValue.Structured : nullptr);
     },
     [](const TGoogleEventInfo& ARecord, TJsonWriter& AOut) {
         // WriteRecordFields calls this only when the Present test below holds, so Reminders has a
         // value whenever it is dereferenced.
         AOut.Raw(JsonToCompactText(RemindersToJSON(*ARecord.Reminders)));
     },
     [](const TGoogleEventInfo& ARecord) { return ARecord.Reminders.has_value(); }},
};

// A table longer than the readers' per-member stack slots fails to compile here instead of
// overflowing at run time.
static_assert(std::size(CalendarFields) <= MaxRecordFieldCount && std::size(EventFields) <= MaxRecordFieldCount);

template <class TRecord>
TJson RecordToJson(const TRecord& ARecord, std::span<const TRecordField<TRecord>> AFields)
{
    TJsonWriter LOut;
    LOut.BeginObject();
    WriteRecordFields(ARecord, AFields, LOut);
    LOut.EndObject();
    return ParsedForm(LOut);
}

}  // namespace

std::span<const TRecordField<TGoogleCalendarInfo>> CalendarJsonFields()
{
    return CalendarFields;
}

std::span<const TRecordField<TGoogleEventInfo>> EventJsonFields()
{
    return EventFields;
}

std::unique_ptr<TGoogleCalendarInfo> TGoogleCalendarInfo::FromJSON(const TJson* AObject)
{
    auto LResult = std::make_unique<TGoogleCalendarInfo>();
    ReadRecordFields(*LResult, CalendarJsonFields(), AObject);
    return LResult;
}

TJson TGoogleCalendarInfo::ToJSON() const
{
    return RecordToJson(*this, CalendarJsonFields());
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
    ReadRecordFields(*LResult, EventJsonFields(), AObject);
    return LResult;
}

TJson TGoogleEventInfo::ToJSON() const
{
    return RecordToJson(*this, EventJsonFields());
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
    // For a timed event whose end falls after its end day's midnight, the end is moved one day
    // past. For example, a timed event from 22:00 on day 10 to 01:00 on day 11 covers days 10 and
    // 11. One that ends exactly at midnight of day 11 covers only day 10, and so does an all-day
    // event from day 10 to day 11.
    TDate LEnd = DateOf(EndAt);
    // A timed event that ends after midnight also touches its end day.
    if (!AllDay && EndAt - LEnd > 0)
        LEnd += 1;
    // An empty or reversed range still covers its start day.
    if (LStart >= LEnd)
        LEnd = LStart + 1;
    return LStart <= ADate && ADate < LEnd;
}

QString TGoogleEventInfo::SecondaryText() const
{
    return Location.isEmpty() ? CalendarName : Location;
}

}  // namespace tallomir

// The cache's fast reader and one-pass writer against the document-model reader and writer they replaced,
// which are kept here, as they were, as the reference.
#include "model/StoredRecords.h"
#include "support/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace tallomir {
namespace {

namespace reference {

// Every text field of the reference writer passes through this conversion into a JSON value.
TJson Str(const QString& AText)
{
    return TJson(QStringToJson(AText));
}

// Selected defaults to true and the other flags to false. A calendarType of "ics" in any letter
// case gives ctICS; anything else, including a missing member, gives ctGoogle.
std::unique_ptr<TGoogleCalendarInfo> CalendarFromJSON(const TJson* AObject)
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

std::unique_ptr<TGoogleEventInfo> EventFromJSON(const TJson* AObject)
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
    // Event times are read as local date-times, with 0 when the value is missing or unreadable.
    LResult->StartAt = JsonLocalDateTime(AObject, "startAt", 0);
    LResult->EndAt = JsonLocalDateTime(AObject, "endAt", 0);
    LResult->AllDay = JsonBool(AObject, "allDay", false);
    return LResult;
}

std::unique_ptr<TSyncCache> CacheFromText(const std::string& AText)
{
    const std::optional<TJson> LParsed = ParseJsonText(AText);
    // When the text is no object, a null pointer is passed to the helpers, which yield defaults.
    // The reference reader therefore returns a default cache, never null.
    const TJson* AObject = LParsed && LParsed->is_object() ? &*LParsed : nullptr;
    auto LResult = std::make_unique<TSyncCache>();
    LResult->LastSyncUtc = JsonUtcDateTime(AObject, "lastSyncUtc", 0);
    LResult->LastSyncMessage = JsonStr(AObject, "lastSyncMessage");
    // A member that is not an array is ignored, and items that are not objects are skipped.
    if (const TJson* LCalendars = JsonArrayMember(AObject, "calendars"))
        for (const TJson& LItem : *LCalendars)
            if (LItem.is_object())
                LResult->Calendars.push_back(CalendarFromJSON(&LItem));
    if (const TJson* LEvents = JsonArrayMember(AObject, "events"))
        for (const TJson& LItem : *LEvents)
            if (LItem.is_object())
                LResult->Events.push_back(EventFromJSON(&LItem));
    return LResult;
}

// Keys are set in a fixed order because the result is compared byte for byte with the fast
// writer's text.
TJson CalendarToJSON(const TGoogleCalendarInfo& ACalendar)
{
    TJson LObject = TJson::object();
    LObject["id"] = Str(ACalendar.Id);
    LObject["summary"] = Str(ACalendar.Summary);
    LObject["backgroundColor"] = Str(ACalendar.BackgroundColor);
    LObject["foregroundColor"] = Str(ACalendar.ForegroundColor);
    LObject["accessRole"] = Str(ACalendar.AccessRole);
    LObject["primary"] = ACalendar.Primary;
    LObject["selected"] = ACalendar.Selected;
    LObject["hidden"] = ACalendar.Hidden;
    LObject["calendarType"] = ACalendar.CalendarType == TCalendarType::ctICS ? "ics" : "google";
    LObject["sourceUrl"] = Str(ACalendar.SourceUrl);
    return LObject;
}

TJson EventToJSON(const TGoogleEventInfo& AEvent)
{
    TJson LObject = TJson::object();
    LObject["eventId"] = Str(AEvent.EventId);
    LObject["calendarId"] = Str(AEvent.CalendarId);
    LObject["calendarName"] = Str(AEvent.CalendarName);
    LObject["calendarColor"] = Str(AEvent.CalendarColor);
    LObject["calendarForegroundColor"] = Str(AEvent.CalendarForegroundColor);
    LObject["title"] = Str(AEvent.Title);
    LObject["location"] = Str(AEvent.Location);
    LObject["notes"] = Str(AEvent.Notes);
    LObject["htmlLink"] = Str(AEvent.HtmlLink);
    LObject["visibility"] = Str(AEvent.Visibility);
    // Times held as local are written as UTC ISO text.
    LObject["startAt"] = Str(UtcToIsoText(LocalToUtc(AEvent.StartAt)));
    LObject["endAt"] = Str(UtcToIsoText(LocalToUtc(AEvent.EndAt)));
    LObject["allDay"] = AEvent.AllDay;
    return LObject;
}

std::string CacheText(const TSyncCache& ACache)
{
    TJson LObject = TJson::object();
    // A sync time of 0 or below is written as an empty string.
    LObject["lastSyncUtc"] = ACache.LastSyncUtc > 0 ? Str(UtcToIsoText(ACache.LastSyncUtc)) : Str(QString());
    LObject["lastSyncMessage"] = Str(ACache.LastSyncMessage);
    TJson LCalendars = TJson::array();
    for (const auto& LCalendar : ACache.Calendars)
        LCalendars.push_back(CalendarToJSON(*LCalendar));
    LObject["calendars"] = std::move(LCalendars);
    TJson LEvents = TJson::array();
    for (const auto& LEvent : ACache.Events)
        LEvents.push_back(EventToJSON(*LEvent));
    LObject["events"] = std::move(LEvents);
    return JsonToCompactText(LObject);
}

}  // namespace reference

// FromPaddedText sees only the text's own length but may read up to TextPadding bytes past its
// end. The zeros appended to the copy make those bytes part of the buffer.
std::unique_ptr<TSyncCache> FastRead(const std::string& AText)
{
    // The padding the reader may look into, as the storage reads the file.
    std::string LBuffer = AText;
    LBuffer.append(TSyncCache::TextPadding, '\0');
    return TSyncCache::FromPaddedText(std::string_view(LBuffer.data(), AText.size()));
}

// Every field, times to the millisecond, so two reads can be compared whole.
std::string Describe(const TSyncCache& ACache)
{
    // %.12f on a day fraction resolves to 1e-12 days, far finer than 1 ms, which is about 1.16e-8
    // days.
    const auto LTime = [](TDateTime AValue) {
        char LBuffer[32];
        std::snprintf(LBuffer, sizeof LBuffer, "%.12f", AValue);
        return std::string(LBuffer);
    };
    // The quotes keep adjacent texts apart, so an empty field cannot vanish unseen.
    const auto LText = [](const QString& AValue) { return '"' + AValue.toStdString() + '"'; };
    std::string LOut = LTime(ACache.LastSyncUtc) + ' ' + LText(ACache.LastSyncMessage) + '\n';
    for (const auto& LCalendar : ACache.Calendars)
        LOut += "C " + LText(LCalendar->Id) + LText(LCalendar->Summary) + LText(LCalendar->BackgroundColor) +
                LText(LCalendar->ForegroundColor) + LText(LCalendar->AccessRole) + std::to_string(LCalendar->Primary) +
                std::to_string(LCalendar->Selected) + std::to_string(LCalendar->Hidden) +
                std::to_string(static_cast<int>(LCalendar->CalendarType)) + LText(LCalendar->SourceUrl) + '\n';
    for (const auto& LEvent : ACache.Events)
        LOut += "E " + LText(LEvent->EventId) + LText(LEvent->CalendarId) + LText(LEvent->CalendarName) +
                LText(LEvent->CalendarColor) + LText(LEvent->CalendarForegroundColor) + LText(LEvent->Title) +
                LText(LEvent->Location) + LText(LEvent->Notes) + LText(LEvent->HtmlLink) + LText(LEvent->Visibility) +
                LTime(LEvent->StartAt) + ' ' + LTime(LEvent->EndAt) + ' ' + std::to_string(LEvent->AllDay) + '\n';
    return LOut;
}

// Nested(3) gives "[[[]]]", which is three levels of arrays.
std::string Nested(int ADepth)
{
    return std::string(static_cast<size_t>(ADepth), '[') + std::string(static_cast<size_t>(ADepth), ']');
}

class SyncCacheText : public ::testing::Test {
protected:
    // Both readers convert between local time and UTC, so they run under the same fixed zone.
    test::TScopedTimeZone FZone{"Europe/Rome"};
};

TEST_F(SyncCacheText, ReadsAsTheDocumentModelReader)
{
    const std::string LEvent = R"({"eventId":"e1","title":"Riunione","startAt":"2024-03-10T08:00:00Z",)"
                               R"("endAt":"2024-03-10T09:00:00Z","allDay":false})";
    // In the nesting cases, 63 arrays inside the top object make 64 levels and 64 arrays make 65.
    // Inside an event, the object, the events array and the event add 3 levels, so 61 arrays reach
    // 64 and 62 arrays reach 65.
    const std::string LCases[] = {
        // Empty and missing.
        R"({})",
        R"({"calendars":[],"events":[]})",
        R"({"lastSyncUtc":"","lastSyncMessage":"","calendars":[{}],"events":[{}]})",
        R"({"events":[)" + LEvent + R"(]})",
        R"({"calendars":{"id":"x"},"events":"none"})",
        R"({"calendars":[1,"a",null,[],{"id":"b"}],"events":[true,)" + LEvent + R"(]})",
        // Not an object at the top, or no JSON at all.
        R"([])",
        R"(null)",
        R"("text")",
        R"(42)",
        R"({"events":[)",
        R"({} {})",
        R"({"a":1,})",
        "{\"a\":01}",
        // Numbers, booleans and null where texts, flags and times belong.
        R"({"lastSyncMessage":5,"events":[{"title":1.5,"location":1e2,"notes":-0,"eventId":12345678901234567890}]})",
        R"({"events":[{"title":123456789012345678901234567890,"notes":-9223372036854775809}]})",
        R"({"lastSyncMessage":null,"events":[{"title":null,"location":true,"notes":false,"allDay":null}]})",
        R"({"events":[{"allDay":"TRUE"},{"allDay":"1"},{"allDay":1},{"allDay":1.0},{"allDay":"yes"},{"allDay":[]}]})",
        R"({"calendars":[{"selected":null},{"selected":{}},{"selected":"false"},{"primary":"True","hidden":0}]})",
        R"({"calendars":[{"calendarType":"ICS"},{"calendarType":5},{"calendarType":null},{"calendarType":["ics"]}]})",
        R"({"lastSyncUtc":"2024-03-10","events":[{"startAt":"2024-03-10","endAt":"2024-03-11T00:00:00+01:00"}]})",
        R"({"lastSyncUtc":5,"events":[{"startAt":"2024-02-30T08:00:00Z","endAt":"soon"},{"startAt":20240310}]})",
        R"({"events":[{"title":{"nested":"object"},"notes":["a"]}]})",
        // Deep nesting: the bound is 64 levels, wherever they are.
        R"({"unknown":)" + Nested(63) + R"(,"lastSyncMessage":"deep"})",
        R"({"unknown":)" + Nested(64) + R"(,"lastSyncMessage":"too deep"})",
        R"({"events":[{"title":"t","extra":)" + Nested(61) + "}]}",
        R"({"events":[{"title":"t","extra":)" + Nested(62) + "}]}",
        // Invalid UTF-8 and escapes that name no character.
        "{\"lastSyncMessage\":\"caf\xC3\xA9\",\"events\":[{\"title\":\"a\xFF\x62\"}]}",
        "{\"lastSyncMessage\":\"\xED\xA0\x80\"}",
        R"({"lastSyncMessage":"\uD800"})",
        R"({"lastSyncMessage":"\uD83D\uDE00 \u00E9 \u0000 \/ \" \\"})",
        // Keys written with escapes, keys twice, keys in another order, unknown keys.
        R"({"last\u0053yncMessage":"escaped key","events":[{"\u0074itle":"t"}]})",
        R"({"lastSyncMessage":"first","lastSyncMessage":"second","events":[{"title":"a","title":"b"}]})",
        R"({"events":[{"title":"x"}],"events":"no longer"})",
        R"({"events":[{"allDay":true,"title":"late","eventId":"first","x":1}],"calendars":[{"id":"c"}]})",
        // A byte-order mark still there after the storage took the first one off, or where none belongs.
        "\xEF\xBB\xBF{\"events\":[" + LEvent + "]}",
        "\xEF\xBB\xBF\xEF\xBB\xBF{\"events\":[" + LEvent + "]}",
        "{\"events\":[" + LEvent + "]}\xEF\xBB\xBF",
        "\xEF\xBB",
    };
    for (const std::string& LText : LCases) {
        // Null when the text is no object: the storage then keeps the file aside instead of saving over it.
        const std::unique_ptr<TSyncCache> LFast = FastRead(LText);
        const std::optional<TJson> LDocument = ParseJsonText(LText);
        // The fast reader must return a result exactly when the document parser sees a top-level
        // object.
        EXPECT_EQ(LFast != nullptr, LDocument && LDocument->is_object()) << LText;
        const TSyncCache LEmpty;
        // A null fast result is compared as an empty cache, matching the default cache the
        // reference reader returns.
        EXPECT_EQ(Describe(LFast ? *LFast : LEmpty), Describe(*reference::CacheFromText(LText))) << LText;
    }
}

TEST_F(SyncCacheText, WritesWhatTheDocumentModelWriterWrote)
{
    TSyncCache LCache;
    // Even an empty cache must produce the same text as the reference writer.
    EXPECT_EQ(LCache.ToText(), reference::CacheText(LCache));

    LCache.LastSyncUtc = EncodeDateTime(2024, 3, 10, 8, 0, 0);
    LCache.LastSyncMessage = QStringLiteral("Sync ERROR: 500 \"Internal\" / retry");
    auto LCalendar = std::make_unique<TGoogleCalendarInfo>();
    LCalendar->Id = QStringLiteral("ics_https%3A%2F%2Fexample.org%2Ffeed.ics");
    LCalendar->Summary = QStringLiteral("Citt\u00E0 \U0001F600");
    LCalendar->CalendarType = TCalendarType::ctICS;
    LCalendar->Selected = true;
    LCalendar->SourceUrl = QStringLiteral("https://example.org/feed.ics");
    LCache.Calendars.push_back(std::move(LCalendar));
    // These texts cover control characters that need escapes, characters beyond the BMP, lone
    // surrogates in both orders, quote, backslash and solidus, and the empty string. Both writers
    // must encode each of them alike.
    const QString LTexts[] = {
        QStringLiteral("plain"),
        QStringLiteral("tab\there\nline\r\bback\fform\x01\x1F"),
        QStringLiteral("\u00E9\u20AC\uFFFF\U0001F600"),
        QString(QChar(0xD800)) + QStringLiteral("lone high, lone low ") + QChar(0xDC00),
        QString(QChar(0xDE00)) + QChar(0xD83D),
        QStringLiteral("quote \" backslash \\ solidus /"),
        QString(),
    };
    int LIndex = 0;
    for (const QString& LText : LTexts) {
        auto LEvent = std::make_unique<TGoogleEventInfo>();
        // LIndex is advanced here, so the first event sees 1. AllDay then alternates from false,
        // and each start date is offset by that many days.
        LEvent->EventId = QStringLiteral("e%1").arg(LIndex++);
        LEvent->Title = LText;
        LEvent->Notes = LText + LText;
        LEvent->AllDay = LIndex % 2 == 0;
        LEvent->StartAt = EncodeDateTime(2024, 3, 31, 1, 30, 0) + LIndex;
        // Each end is one hour after its start, as a day fraction.
        LEvent->EndAt = LEvent->StartAt + 1 / 24.0;
        LCache.Events.push_back(std::move(LEvent));
    }
    const std::string LText = LCache.ToText();
    EXPECT_EQ(LText, reference::CacheText(LCache));
    // The document-model form, written compactly, must equal ToText as well.
    EXPECT_EQ(JsonToCompactText(LCache.ToJSON()), LText);
    ASSERT_NE(FastRead(LText), nullptr);
    // The written text is read back, and both readers must agree on it field by field.
    EXPECT_EQ(Describe(*FastRead(LText)), Describe(*reference::CacheFromText(LText)));
}

}  // namespace
}  // namespace tallomir

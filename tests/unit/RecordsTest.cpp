/*
 * Checks how calendar and event records are read from JSON, written back, and turned into day
 * membership, time text and colours. Reading fills in defaults when values are missing or unknown,
 * and writing uses a fixed key order. Each test builds a record or a JSON object, passes it
 * through FromJSON, ToJSON, OccursOnDate or DisplayTime, and compares the result with literal
 * values. The time text depends on the active language, which one test switches for its own scope.
 */
#include "display/DisplayTexts.h"
#include "i18n/Localization.h"
#include "model/Records.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// Falls back to a default TJson when the text does not parse, so a case sees what FromJSON makes
// of an empty value instead of failing on an empty optional.
TJson Parse(const char* AText)
{
    return ParseJsonText(AText).value_or(TJson());
}

TEST(CalendarRecord, ReadingDefaultsAndType)
{
    // A null object still gives a record, selected and of the Google type.
    const auto LMissing = TGoogleCalendarInfo::FromJSON(nullptr);
    EXPECT_TRUE(LMissing->Selected);
    EXPECT_EQ(LMissing->CalendarType, TCalendarType::ctGoogle);

    struct TCase {
        const char* Json;
        TCalendarType Type;
    };
    // Only "ics", in either case, selects ctICS. An absent key, an unknown string or a non-string
    // value keeps the Google default.
    const TCase LCases[] = {
        {R"({})", TCalendarType::ctGoogle},
        {R"({"calendarType":"ICS"})", TCalendarType::ctICS},
        {R"({"calendarType":"ics"})", TCalendarType::ctICS},
        {R"({"calendarType":"feed"})", TCalendarType::ctGoogle},
        {R"({"calendarType":5})", TCalendarType::ctGoogle},
    };
    for (const auto& LCase : LCases) {
        const TJson LObject = Parse(LCase.Json);
        const auto LCalendar = TGoogleCalendarInfo::FromJSON(&LObject);
        EXPECT_EQ(LCalendar->CalendarType, LCase.Type) << LCase.Json;
        // None of these objects has a "selected" key, so each case keeps the true default.
        EXPECT_TRUE(LCalendar->Selected) << LCase.Json;
    }
}

TEST(CalendarRecord, RoundTripWritesEveryKeyInOrder)
{
    TGoogleCalendarInfo LCalendar;
    LCalendar.Id = QStringLiteral("ics_x");
    LCalendar.CalendarType = TCalendarType::ctICS;
    LCalendar.Hidden = true;
    // Every key is written, empty and false ones included, with the type in lowercase. Comparing
    // compact text checks the key order as well as the content.
    EXPECT_EQ(JsonToCompactText(LCalendar.ToJSON()),
              R"({"id":"ics_x","summary":"","backgroundColor":"","foregroundColor":"","accessRole":"",)"
              R"("primary":false,"selected":false,"hidden":true,"calendarType":"ics","sourceUrl":""})");
    const TJson LObject = LCalendar.ToJSON();
    const auto LBack = TGoogleCalendarInfo::FromJSON(&LObject);
    EXPECT_EQ(LBack->Id, LCalendar.Id);
    // An explicit false is kept; the true default from the reading test applies to an absent key.
    EXPECT_FALSE(LBack->Selected);
    EXPECT_TRUE(LBack->Hidden);
    EXPECT_EQ(LBack->CalendarType, TCalendarType::ctICS);
    // The summary is empty, so the display name falls back to the id.
    EXPECT_EQ(LBack->DisplayName(), QStringLiteral("ics_x"));
    // Empty colour strings give fixed fallback colours with 0xFF in the top byte; the "#000000"
    // case below shows black packed the same way.
    EXPECT_EQ(LBack->EffectiveBackgroundColor(), 0xFF2F8CFFu);
    EXPECT_EQ(LBack->EffectiveForegroundColor(), 0xFFFFFFFFu);
}

TEST(EventRecord, AllDayRoundTripInAZoneAheadOfUtc)
{
    TGoogleEventInfo LEvent;
    LEvent.Title = QStringLiteral("Caff\u00E8");
    LEvent.AllDay = true;
    LEvent.IsOrlani = true;
    LEvent.OrlaniColorIndex = 3;
    LEvent.StartAt = EncodeDate(2024, 3, 10);
    LEvent.EndAt = EncodeDate(2024, 3, 11);
    const TJson LObject = LEvent.ToJSON();
    // All-day dates are local midnights written as UTC instants. Local midnight of 10 March
    // appearing as 23:00Z on the 9th means the zone in use is one hour ahead.
    EXPECT_EQ(LObject["startAt"], "2024-03-09T23:00:00Z");
    EXPECT_EQ(LObject["endAt"], "2024-03-10T23:00:00Z");
    // The key count and eventId coming first pin the written form, so any key added or dropped
    // shows up here.
    EXPECT_EQ(LObject.size(), 13u);
    EXPECT_EQ(LObject.begin().key(), "eventId");

    const auto LBack = TGoogleEventInfo::FromJSON(&LObject);
    // Reading converts back to local time, so the round trip lands on the same local midnights.
    EXPECT_DOUBLE_EQ(LBack->StartAt, EncodeDate(2024, 3, 10));
    EXPECT_DOUBLE_EQ(LBack->EndAt, EncodeDate(2024, 3, 11));
    EXPECT_TRUE(LBack->AllDay);
    EXPECT_EQ(LBack->Title, LEvent.Title);
    // IsOrlani and its colour index do not survive the round trip; they come back at their
    // defaults.
    EXPECT_FALSE(LBack->IsOrlani);
    EXPECT_EQ(LBack->OrlaniColorIndex, 0);
}

TEST(EventRecord, DateOnlyAndUnreadableTimes)
{
    // A bare date reads as local midnight. 30 February is not a date, so that end, like "soon"
    // below, leaves the time at 0.
    const TJson LObject = Parse(R"({"startAt":"2024-03-10","endAt":"2024-02-30"})");
    const auto LEvent = TGoogleEventInfo::FromJSON(&LObject);
    EXPECT_DOUBLE_EQ(LEvent->StartAt, EncodeDate(2024, 3, 10));
    EXPECT_DOUBLE_EQ(LEvent->EndAt, 0);
    const TJson LSoon = Parse(R"({"startAt":"soon"})");
    EXPECT_DOUBLE_EQ(TGoogleEventInfo::FromJSON(&LSoon)->StartAt, 0);
}

// One event shape with the days on which OccursOnDate must hold and the expected DisplayTime text,
// or null where the text is not checked.
struct TOccursCase {
    const char* Name;
    TDateTime Start;
    TDateTime End;
    bool AllDay;
    std::vector<int> DaysOfMarch;  // the March 2024 days on which it occurs, among 8..12
    const char* DisplayTime;
};

TEST(EventRecord, DayMembershipAndTimeText)
{
    // An event ending exactly at midnight does not reach the next day. An all-day end is
    // exclusive: 9 to 12 covers 9, 10 and 11, and an end equal to the start still counts the start
    // day. With no end, or an end before the start, only the start day holds.
    const TOccursCase LCases[] = {
        {"spans midnight",
         EncodeDateTime(2024, 3, 9, 22, 0, 0),
         EncodeDateTime(2024, 3, 10, 2, 0, 0),
         false,
         {9, 10},
         "09 Mar 22:00 - 10 Mar 02:00"},
        {"ends at midnight",
         EncodeDateTime(2024, 3, 9, 23, 0, 0),
         EncodeDate(2024, 3, 10),
         false,
         {9},
         "09 Mar 23:00 - 10 Mar 00:00"},
        {"same day",
         EncodeDateTime(2024, 3, 9, 9, 0, 0),
         EncodeDateTime(2024, 3, 9, 10, 30, 0),
         false,
         {9},
         "09:00 - 10:30"},
        {"all day one day", EncodeDate(2024, 3, 9), EncodeDate(2024, 3, 10), true, {9}, "All day"},
        {"all day end equals start", EncodeDate(2024, 3, 9), EncodeDate(2024, 3, 9), true, {9}, "All day"},
        {"all day three days", EncodeDate(2024, 3, 9), EncodeDate(2024, 3, 12), true, {9, 10, 11}, "All day"},
        {"no end", EncodeDateTime(2024, 3, 9, 9, 0, 0), 0, false, {9}, nullptr},
        {"end before start",
         EncodeDateTime(2024, 3, 11, 9, 0, 0),
         EncodeDateTime(2024, 3, 10, 9, 0, 0),
         false,
         {11},
         nullptr},
    };
    for (const auto& LCase : LCases) {
        TGoogleEventInfo LEvent;
        LEvent.StartAt = LCase.Start;
        LEvent.EndAt = LCase.End;
        LEvent.AllDay = LCase.AllDay;
        // Days 8 and 12 lie just outside most spans, so the loop also proves there is no
        // occurrence beyond the ends.
        for (int LDay = 8; LDay <= 12; ++LDay) {
            const bool LExpected =
                std::find(LCase.DaysOfMarch.begin(), LCase.DaysOfMarch.end(), LDay) != LCase.DaysOfMarch.end();
            EXPECT_EQ(LEvent.OccursOnDate(EncodeDate(2024, 3, LDay)), LExpected) << LCase.Name << " day " << LDay;
        }
        if (LCase.DisplayTime != nullptr) {
            EXPECT_EQ(DisplayTime(LEvent), QString::fromUtf8(LCase.DisplayTime)) << LCase.Name;
        }
    }
}

TEST(EventRecord, TimeTextInItalian)
{
    // Month abbreviations and the all-day text follow the scoped language for the duration of this
    // test.
    test::TScopedLanguage LItalian(TLanguage::Italian);
    TGoogleEventInfo LEvent;
    LEvent.StartAt = EncodeDateTime(2024, 3, 9, 22, 0, 0);
    LEvent.EndAt = EncodeDateTime(2024, 3, 10, 2, 0, 0);
    EXPECT_EQ(DisplayTime(LEvent), QStringLiteral("09 mar 22:00 - 10 mar 02:00"));
    LEvent.AllDay = true;
    EXPECT_EQ(DisplayTime(LEvent), QStringLiteral("Tutto il giorno"));
}

TEST(EventRecord, SecondaryTextAndColours)
{
    TGoogleEventInfo LEvent;
    LEvent.CalendarName = QStringLiteral("Work");
    // The calendar name shows until a location is set, which then takes its place.
    EXPECT_EQ(LEvent.SecondaryText(), QStringLiteral("Work"));
    LEvent.Location = QStringLiteral("Room 1");
    EXPECT_EQ(LEvent.SecondaryText(), QStringLiteral("Room 1"));
    LEvent.CalendarColor = QStringLiteral("#red");
    // "#red" is not a hex colour, so it gets the same fallback as an empty colour.
    EXPECT_EQ(LEvent.EffectiveCalendarColor(), 0xFF2F8CFFu);
    LEvent.CalendarForegroundColor = QStringLiteral("#000000");
    EXPECT_EQ(LEvent.EffectiveCalendarForeground(), 0xFF000000u);
    // A default event has StartAt 0, so StartsOnDate gives 0 too.
    EXPECT_DOUBLE_EQ(LEvent.StartsOnDate(), 0);
}

}  // namespace
}  // namespace tallomir

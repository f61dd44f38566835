/*
 * Tests the display helpers that turn pointers to TGoogleEventInfo into one group per day
 * (BuildEventGroups), name each day (DayCaption) and order its events (CompareDayEvents). Further
 * tests cover the event's second line (EventDetailLine), its details text, and the Cliens+ note
 * fields, role numbers and duplicate removal. The fixture fixes the clock and the language, so
 * captions such as "Today" and formatted dates stay predictable; UseLanguage swaps the language
 * within a test. Groups point into the caller's events, so each test keeps the event storage alive
 * while it reads the groups.
 */
#include "display/EventDayGroups.h"
#include "i18n/Localization.h"
#include "model/StoredRecords.h"
#include "support/TestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <vector>

namespace tallomir {
namespace {

// May 2026: the 4th is a Monday.
TDateTime May(int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0, int AMilliSecond = 0)
{
    // Local date and time in May 2026 as a TDateTime day number; the hour and lower parts default
    // to midnight.
    return EncodeDateTime(2026, 5, ADay, AHour, AMinute, ASecond, AMilliSecond);
}

// Reads the literal as UTF-8, so expectations such as "Martedì" compare as the intended
// characters.
QString Q(const char* AText)
{
    return QString::fromUtf8(AText);
}

// Sets only the title and the two times; every other field keeps its default.
TGoogleEventInfo Timed(const char* ATitle, TDateTime AStart, TDateTime AEnd)
{
    TGoogleEventInfo LEvent;
    LEvent.Title = Q(ATitle);
    LEvent.StartAt = AStart;
    LEvent.EndAt = AEnd;
    return LEvent;
}

// The end is the day after the last day, so AllDay("Holiday", May(5), May(7)) shows on the 5th and
// 6th only.
TGoogleEventInfo AllDay(const char* ATitle, TDate AFirstDay, TDate ADayAfterLast)
{
    TGoogleEventInfo LEvent = Timed(ATitle, AFirstDay, ADayAfterLast);
    LEvent.AllDay = true;
    return LEvent;
}

// Keeps the order of the group, so tests compare the sort result directly.
QStringList Titles(const TEventRefs& AEvents)
{
    QStringList LTitles;
    for (const TGoogleEventInfo* LEvent : AEvents)
        LTitles.append(LEvent->Title);
    return LTitles;
}

// Every test starts in English with the clock on Monday 4 May 2026, 10:00 local (Europe/Rome); texts and date
// formats are restored afterwards, whatever language the test switched to.
class EventDayGroups : public testing::Test {
protected:
    // Ends the current language guard before starting the next, so one guard at a time controls
    // texts and formats.
    void UseLanguage(TLanguage ALanguage)
    {
        FLanguage.reset();
        FLanguage.emplace(ALanguage);
    }

    // Starts at Monday 4 May 2026, 10:00; tests call FClock.Clock().Set to move it.
    test::TScopedClock FClock{QDateTime(QDate(2026, 5, 4), QTime(10, 0))};

private:
    // Engaged from the start, so English is in force even in tests that never call UseLanguage.
    std::optional<test::TScopedLanguage> FLanguage{std::in_place, TLanguage::English};
};

// ---- grouping ----

struct TDayCountCase {
    int Days;
    int ExpectedGroups;
};

TEST_F(EventDayGroups, DayCountIsRaisedToOneAndEveryDayGetsAGroupEvenWhenEmpty)
{
    // Zero and negative counts give one group; positive counts give exactly that many days.
    const TDayCountCase LCases[] = {{0, 1}, {-1, 1}, {-30, 1}, {1, 1}, {3, 3}, {45, 45}};
    for (const TDayCountCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Days);
        // With no events, each day still gets its own empty group.
        const TEventDayGroups LGroups = BuildEventGroups({}, May(7), LCase.Days);
        ASSERT_EQ(static_cast<int>(LGroups.size()), LCase.ExpectedGroups);
        for (int LIndex = 0; LIndex < LCase.ExpectedGroups; ++LIndex) {
            EXPECT_EQ(LGroups[LIndex]->DateValue, May(7) + LIndex);
            EXPECT_EQ(LGroups[LIndex]->Caption, DayCaption(May(7) + LIndex));
            EXPECT_TRUE(LGroups[LIndex]->Events.empty());
        }
    }
}

TEST_F(EventDayGroups, EventsLandOnEveryDayTheyTouchAndTheSourceListStaysAsItWas)
{
    TEventList LOwned;
    // "Season" runs from 1 April to 1 June, so it covers all four days and leads each one as the
    // all-day event with the earliest start.
    for (TGoogleEventInfo LEvent : {
             Timed("Night shift", May(4, 22), May(6, 1)),    // touches 4, 5 and 6
             AllDay("Holiday", May(5), May(7)),              // 5 and 6
             Timed("Ends at midnight", May(5, 23), May(6)),  // 5 only
             Timed("Late", May(3, 9), May(3, 10)),           // before the window
             Timed("No end", May(6, 8), 0),                  // its start day only
             Timed("After", May(8, 9), May(8, 10)),          // after the window
             AllDay("Season", EncodeDate(2026, 4, 1), EncodeDate(2026, 6, 1)),
         })
        LOwned.push_back(std::make_unique<TGoogleEventInfo>(LEvent));
    TEventRefs LEvents;
    for (const auto& LEvent : LOwned)
        LEvents.push_back(LEvent.get());
    const TEventRefs LBefore = LEvents;

    // The window is 4 to 7 May, so "Late" on the 3rd and "After" on the 8th appear nowhere.
    const TEventDayGroups LGroups = BuildEventGroups(LEvents, May(4), 4);

    // "Ends at midnight" ends exactly at 00:00 on the 6th and stays on the 5th, whereas "Night
    // shift", ending at 01:00, reaches the 6th; "No end" has end 0 and counts only on its start
    // day.
    const QStringList LExpected[] = {
        {"Season", "Night shift"},
        {"Season", "Holiday", "Night shift", "Ends at midnight"},
        {"Season", "Holiday", "Night shift", "No end"},
        {"Season"},
    };
    ASSERT_EQ(LGroups.size(), std::size(LExpected));
    for (size_t LIndex = 0; LIndex < LGroups.size(); ++LIndex) {
        SCOPED_TRACE(LIndex);
        EXPECT_EQ(LGroups[LIndex]->DateValue, May(4) + static_cast<double>(LIndex));
        EXPECT_EQ(Titles(LGroups[LIndex]->Events), LExpected[LIndex]);
    }
    // The 7 May group holds the same Season object that LOwned owns.
    EXPECT_EQ(LGroups[3]->Events[0], LOwned.back().get()) << "groups point at the caller's events, not copies";
    // Building the groups leaves the input list in its original order.
    EXPECT_EQ(LEvents, LBefore);
}

TEST_F(EventDayGroups, AStartDateWithATimeKeepsItAndStillFindsTheDaysEvents)
{
    TGoogleEventInfo LEvents[] = {Timed("Morning", May(4, 9), May(4, 10)), Timed("Next", May(5, 8), May(5, 9))};
    // A start at noon makes each group's DateValue fall at noon, while events are still matched to
    // the whole day.
    const TEventDayGroups LGroups = BuildEventGroups({&LEvents[0], &LEvents[1]}, May(4, 12), 2);
    ASSERT_EQ(LGroups.size(), 2u);
    EXPECT_EQ(LGroups[0]->DateValue, May(4, 12));
    EXPECT_EQ(LGroups[1]->DateValue, May(5, 12));
    EXPECT_EQ(Titles(LGroups[0]->Events), QStringList({"Morning"}));
    EXPECT_EQ(Titles(LGroups[1]->Events), QStringList({"Next"}));
}

TEST_F(EventDayGroups, GroupsStartingTodayAreCaptionedTodayTomorrowThenTheDate)
{
    // With the clock on 4 May, the first two groups get relative names and the third gets a
    // written date.
    const TEventDayGroups LGroups = BuildEventGroups({}, May(4), 3);
    ASSERT_EQ(LGroups.size(), 3u);
    EXPECT_EQ(LGroups[0]->Caption, "Today");
    EXPECT_EQ(LGroups[1]->Caption, "Tomorrow");
    EXPECT_EQ(LGroups[2]->Caption, "Wednesday, 6 May");
}

TEST_F(EventDayGroups, EventsOfADayAreSortedAllDayFirstThenStartThenTitle)
{
    TGoogleEventInfo LEvents[] = {
        Timed("beta", May(4, 9), May(4, 10)),  Timed("Alpha", May(4, 7), May(4, 8)),
        Timed("Alpha", May(4, 9), May(4, 10)), AllDay("Zeta", May(4), May(5)),
        Timed("Early", May(4, 6), May(4, 7)),  AllDay("alpha", May(3), May(6)),
    };
    TEventRefs LRefs;
    for (TGoogleEventInfo& LEvent : LEvents)
        LRefs.push_back(&LEvent);
    // Expected order: alpha (all-day from 3 May), then Zeta (4 May), then the timed events Early
    // 06:00 and Alpha 07:00; the two 09:00 events follow by case-folded title, Alpha before beta.
    const TEventDayGroups LGroups = BuildEventGroups(LRefs, May(4), 1);
    ASSERT_EQ(LGroups.size(), 1u);
    // Both all-day events start at different midnights, so the earlier one leads despite its title.
    EXPECT_EQ(Titles(LGroups[0]->Events), QStringList({"alpha", "Zeta", "Early", "Alpha", "Alpha", "beta"}));
    // Confirms that index 3 is the 07:00 Alpha, not the 09:00 one with the same title.
    EXPECT_EQ(LGroups[0]->Events[3]->StartAt, May(4, 7));
}

// ---- captions ----

struct TCaptionCase {
    QDateTime Now;
    TDate Date;
    TLanguage Language;
    const char* Expected;
};

TEST_F(EventDayGroups, DayCaptionNamesTodayAndTomorrowAndWritesOutOtherDates)
{
    // Morning, the last second of 4 May, and midnight of 5 May show that captions change exactly
    // when the local date changes.
    const QDateTime LMorning(QDate(2026, 5, 4), QTime(10, 0));
    const QDateTime LLastSecond(QDate(2026, 5, 4), QTime(23, 59, 59));
    const QDateTime LMidnight(QDate(2026, 5, 5), QTime(0, 0));
    constexpr TLanguage En = TLanguage::English, It = TLanguage::Italian, De = TLanguage::German,
                        Fr = TLanguage::French, Es = TLanguage::Spanish;
    // Dates other than today and tomorrow are written out, past days included; the Italian, French
    // and Spanish rows begin with a capital, and German and Spanish keep their locale's
    // punctuation.
    const TCaptionCase LCases[] = {
        {LMorning, May(4), En, "Today"},
        {LMorning, May(5), En, "Tomorrow"},
        {LMorning, May(6), En, "Wednesday, 6 May"},
        {LMorning, May(3), En, "Sunday, 3 May"},
        {LMorning, May(4, 18), En, "Today"},
        {LLastSecond, May(5), En, "Tomorrow"},
        {LMidnight, May(4), En, "Monday, 4 May"},
        {LMidnight, May(5), En, "Today"},
        {LMidnight, May(6), En, "Tomorrow"},
        {LMorning, EncodeDate(2027, 1, 1), En, "Friday, 1 January"},
        {LMorning, May(4), It, "Oggi"},
        {LMorning, May(5), It, "Domani"},
        {LMorning, May(12), It, "Martedì 12 maggio"},
        {LMidnight, May(4), It, "Lunedì 4 maggio"},
        {LMorning, May(10), It, "Domenica 10 maggio"},
        {LMorning, May(4), De, "Heute"},
        {LMorning, May(5), De, "Morgen"},
        {LMorning, May(6), De, "Mittwoch, 6. Mai"},
        {LMorning, EncodeDate(2027, 1, 1), De, "Freitag, 1. Januar"},
        {LMorning, May(4), Fr, "Aujourd'hui"},
        {LMorning, May(5), Fr, "Demain"},
        {LMorning, May(6), Fr, "Mercredi 6 mai"},
        {LMidnight, May(4), Fr, "Lundi 4 mai"},
        {LMorning, May(4), Es, "Hoy"},
        {LMorning, May(5), Es, "Mañana"},
        {LMorning, May(6), Es, "Miércoles, 6 de mayo"},
        {LMorning, May(9), Es, "Sábado, 9 de mayo"},
        // Rome moves to summer time on 29 March: 24 elapsed hours from 23:30 would already reach the 30th.
        {QDateTime(QDate(2026, 3, 28), QTime(23, 30)), EncodeDate(2026, 3, 29), En, "Tomorrow"},
    };
    for (const TCaptionCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Expected);
        UseLanguage(LCase.Language);
        // Each case sets its own clock, since an earlier row may have moved it.
        FClock.Clock().Set(LCase.Now);
        EXPECT_EQ(DayCaption(LCase.Date), Q(LCase.Expected));
    }
}

TEST_F(EventDayGroups, DayCaptionRaisesOnlyAnAsciiFirstLetter)
{
    // Monday 11 May; the weekday names stand in for what a locale might write.
    const struct {
        const char* Weekday;
        const char* Expected;
    } LCases[] = {
        {"lunedì", "Lunedì, 11 May"},
        {"Monday", "Monday, 11 May"},
        {"émonday", "émonday, 11 May"},
        {"mONDAY x", "MONDAY x, 11 May"},
        {"", ", 11 May"},
    };
    for (const auto& LCase : LCases) {
        SCOPED_TRACE(LCase.Weekday);
        // Replaces the long day name used for 11 May; only an ASCII a-z first letter is raised, so
        // "émonday" stays as it is, and the rest of "mONDAY x" is left untouched.
        AppFormatSettings.LongDayNames[1] = Q(LCase.Weekday);
        EXPECT_EQ(DayCaption(May(11)), Q(LCase.Expected));
    }
}

// ---- order within a day ----

struct TCompareCase {
    TGoogleEventInfo Left;
    TGoogleEventInfo Right;
    int ExpectedSign;
    const char* Why;
};

// Reduces any comparator result to -1, 0 or 1, since CompareDayEvents may return any magnitude.
int Sign(int AValue)
{
    return (AValue > 0) - (AValue < 0);
}

TEST_F(EventDayGroups, CompareDayEventsTakesTheFirstRuleThatSeparates)
{
    // 0.4 ms as a fraction of a day, close enough to round to the same millisecond.
    const double LHalfMs = 0.4 / MSecsPerDay;
    // Starts are compared after rounding to the millisecond: 0 and 0.4 ms meet, while 0.3 and 0.7
    // ms round to 0 and 1. Titles are compared as ASCII upper case, so '[' follows 'A' and 'ZOO'
    // comes before "été", whose first code unit is above 'Z'.
    const TCompareCase LCases[] = {
        {AllDay("Zeta", May(4), May(5)), Timed("Alpha", May(4, 7), May(4, 8)), -1, "all-day before timed"},
        {Timed("Alpha", May(4, 7), May(4, 8)), AllDay("Zeta", May(4), May(5)), 1, "timed after all-day"},
        {AllDay("B", May(3), May(5)), AllDay("A", May(4), May(5)), -1, "all-day events by start too"},
        {Timed("Z", May(4, 8), May(4, 9)), Timed("A", May(4, 9), May(4, 10)), -1, "earlier start first"},
        {Timed("A", May(4, 9, 0, 0, 2), May(4, 10)), Timed("B", May(4, 9, 0, 0, 1), May(4, 10)), 1,
         "one millisecond apart is apart"},
        {Timed("B", May(4, 9), May(4, 10)), Timed("A", May(4, 9) + LHalfMs, May(4, 10)), 1,
         "within one millisecond the title decides"},
        {Timed("B", May(4, 9) + 0.3 / MSecsPerDay, May(4, 10)), Timed("A", May(4, 9) + 0.7 / MSecsPerDay, May(4, 10)),
         -1, "closer than a millisecond but rounded to different ones"},
        {Timed("beta", May(4, 9), May(4, 10)), Timed("Alpha", May(4, 9), May(4, 11)), 1, "a-z folded"},
        {Timed("ALPHA", May(4, 9), May(4, 10)), Timed("alpha", May(4, 9), May(4, 10)), 0, "only case differs"},
        {Timed("Alp", May(4, 9), May(4, 10)), Timed("alpha", May(4, 9), May(4, 10)), -1, "prefix first"},
        {Timed("[x]", May(4, 9), May(4, 10)), Timed("a", May(4, 9), May(4, 10)), 1, "compared as upper case"},
        {Timed("\xC3\x84rger", May(4, 9), May(4, 10)), Timed("\xC3\xA4rger", May(4, 9), May(4, 10)), -1,
         "non-ASCII letters are not folded"},
        {Timed("\xC3\xA9t\xC3\xA9", May(4, 9), May(4, 10)), Timed("zoo", May(4, 9), May(4, 10)), 1,
         "code units by value"},
        {Timed("", May(4, 9), May(4, 10)), Timed("a", May(4, 9), May(4, 10)), -1, "empty title first"},
    };
    for (const TCompareCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Why);
        EXPECT_EQ(Sign(CompareDayEvents(LCase.Left, LCase.Right)), LCase.ExpectedSign);
        // Swapping the operands must flip the sign, and a tie must stay a tie.
        EXPECT_EQ(Sign(CompareDayEvents(LCase.Right, LCase.Left)), -LCase.ExpectedSign);
    }
}

// ---- second line ----

struct TDetailLineCase {
    bool Cliensplus;
    bool ShowDescription;
    TGoogleEventInfo Event;
    const char* Notes;
    const char* Expected;
    const char* Why;
};

TEST_F(EventDayGroups, EventDetailLineTakesCliensplusThenDescriptionThenTime)
{
    // A same-day event from 09:00 to 10:30, whose time text is "09:00 - 10:30".
    const TGoogleEventInfo LMeeting = Timed("Meeting", May(4, 9), May(4, 10, 30));
    // The order of choice is the Cliens+ summary, then the notes, then the time. An LF followed by
    // a CR counts as two breaks and gives two spaces, unlike CR LF, which gives one.
    const TDetailLineCase LCases[] = {
        {true, false, LMeeting, "Fascicolo: 123/2024\r\nAutorit\xC3\xA0: Tribunale",
         "123/2024  \xE2\x80\xA2  Tribunale", "Cliens+ summary"},
        {true, false, LMeeting, "Autorit\xC3\xA0: Tribunale", "Tribunale", "authority only"},
        {true, true, LMeeting, "Just a note", "Work", "Cliens+ wins over the description, calendar as fallback"},
        {false, true, LMeeting, "Line one\r\nLine two", "Line one Line two", "CR LF becomes one space"},
        {false, true, LMeeting, "a\nb\rc\n\rd", "a b c  d", "lone LF and CR each become a space"},
        {false, true, LMeeting, " \t\r\nBody\r\n ", "Body", "trimmed before line breaks are replaced"},
        {false, true, LMeeting, "   ", "09:00 - 10:30  Work", "blank notes keep the time"},
        {false, true, AllDay("Trip", May(4), May(5)), "", "All day  Work", "no notes on an all-day event"},
        {false, false, LMeeting, "Ignored", "09:00 - 10:30  Work", "time and calendar"},
        {false, false, AllDay("Trip", May(4), May(5)), "", "All day  Work", "all-day time text"},
        {false, false, Timed("Night", May(4, 22), May(5, 2)), "", "04 May 22:00 - 05 May 02:00  Work",
         "spans midnight"},
    };
    for (const TDetailLineCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Why);
        // Only the two flags differ from default settings.
        TAppSettings LSettings;
        LSettings.Cliensplus = LCase.Cliensplus;
        LSettings.ShowDescription = LCase.ShowDescription;
        TGoogleEventInfo LEvent = LCase.Event;
        LEvent.Notes = Q(LCase.Notes);
        // The calendar name follows the time after two spaces.
        LEvent.CalendarName = QStringLiteral("Work");
        EXPECT_EQ(EventDetailLine(LEvent, LSettings), Q(LCase.Expected));
    }
}

TEST_F(EventDayGroups, EventDetailLineWithoutCalendarNameIsTrimmed)
{
    TAppSettings LSettings;
    const TGoogleEventInfo LEvent = AllDay("Trip", May(4), May(5));
    // With no calendar name, the spaces that would precede it are trimmed, leaving "All day".
    EXPECT_EQ(EventDetailLine(LEvent, LSettings), "All day");
}

// ---- details text ----

struct TDetailsCase {
    TGoogleEventInfo Event;
    TLanguage Language;
    const char* Expected;
    const char* Why;
};

TEST_F(EventDayGroups, EventDetailsTextHasOneLinePerFilledField)
{
    // LFull fills every optional field; LPlaceOnly fills only the location, so the optional lines
    // can be tested one by one.
    TGoogleEventInfo LFull = Timed("Review", May(4, 9), May(4, 10, 30));
    LFull.Notes = QStringLiteral("First\r\nSecond");
    LFull.Location = QStringLiteral("Room 2");
    LFull.Visibility = QStringLiteral("private");
    TGoogleEventInfo LPlaceOnly = Timed("Review", May(4, 9), May(4, 10, 30));
    LPlaceOnly.Location = QStringLiteral("Room 2");

    constexpr TLanguage En = TLanguage::English, It = TLanguage::Italian;
    // Lines are joined with CR LF, and stored notes keep their own CR LF. The Spanish row shows
    // "1:00" because the time follows the locale's clock format.
    const TDetailsCase LCases[] = {
        {Timed("Review", May(4, 9), May(4, 10, 30)), En,
         "Title: Review\r\nDate and time: Monday, 4 May 2026 09:00 - 10:30", "same day, two lines"},
        {AllDay("Trip", May(4), May(6)), En, "Title: Trip\r\nDate and time: Monday, 4 May 2026 (All day)", "all day"},
        {Timed("Night", May(4, 22), May(5, 1)), En,
         "Title: Night\r\nDate and time: Monday, 4 May 2026 22:00 - Tuesday, 5 May 2026 01:00", "into the next day"},
        {LFull, En,
         "Title: Review\r\nDate and time: Monday, 4 May 2026 09:00 - 10:30\r\nDescription or notes: First\r\n"
         "Second\r\nLocation: Room 2\r\nVisibility: private",
         "every field, notes as stored"},
        {LPlaceOnly, En, "Title: Review\r\nDate and time: Monday, 4 May 2026 09:00 - 10:30\r\nLocation: Room 2",
         "only the filled optional fields"},
        {Timed("Review", May(4, 9), May(4, 10, 30)), It,
         "Titolo: Review\r\nData e ora: luned\xC3\xAC 4 maggio 2026 09:00 - 10:30", "Italian keeps lower case"},
        {AllDay("Gita", May(12), May(13)), It,
         "Titolo: Gita\r\nData e ora: marted\xC3\xAC 12 maggio 2026 (Tutto il giorno)", "Italian all day"},
        {Timed("Review", May(4, 9), May(4, 10, 30)), TLanguage::German,
         "Titel: Review\r\nDatum und Uhrzeit: Montag, 4. Mai 2026 09:00 - 10:30", "German date with its comma and dot"},
        {Timed("Night", May(4, 22), May(5, 1)), TLanguage::Spanish,
         "T\xC3\xADtulo: Night\r\nFecha y hora: lunes, 4 de mayo de 2026 22:00 - martes, 5 de mayo de 2026 1:00",
         "Spanish into the next day, on its locale's clock"},
    };
    for (const TDetailsCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Why);
        // Each row sets its own language, because the next row may use another.
        UseLanguage(LCase.Language);
        EXPECT_EQ(EventDetailsText(LCase.Event), Q(LCase.Expected));
    }
}

// ---- Cliens+ notes ----

struct TNotesCase {
    const char* Notes;
    const char* Expected;
};

// The shown days come out as with the whole list deduplicated, also when the copy that hides a shown hearing
// ends before the days shown, and whatever lies far away.
TEST_F(EventDayGroups, CliensplusDeduplicationForTheShownDaysShowsWhatTheWholeListWould)
{
    // Builds a hearing whose notes hold only a role-number line, in the calendar given.
    const auto LHearing = [](const char* ATitle, const char* ACalendar, TDateTime AStart, TDateTime AEnd,
                             const char* ARole) {
        TGoogleEventInfo LEvent = Timed(ATitle, AStart, AEnd);
        LEvent.CalendarId = Q(ACalendar);
        LEvent.Notes = QStringLiteral("Numero di ruolo: ") + Q(ARole);
        return LEvent;
    };
    // "Far before" and "Far after" lie outside every shown window, so any effect they had would
    // show up in the comparison.
    std::vector<TGoogleEventInfo> LEvents{
        LHearing("Far before", "c", May(1, 9), May(1, 10), "1/2026"),
        // Same day, calendar, start and role: the first (ending before the shown days) hides the second.
        LHearing("Short copy", "c", May(3, 9), May(3, 10), "2/2026"),
        LHearing("Long copy", "c", May(3, 9), May(6, 10), "2/2026"),
        LHearing("Shown", "c", May(7, 9), May(7, 10), "3/2026"),
        LHearing("Shown copy", "c", May(7, 9), May(7, 12), "3/2026"),
        LHearing("Other calendar", "d", May(7, 9), May(7, 10), "3/2026"),
        Timed("No role", May(8, 9), May(8, 10)),
        LHearing("Far after", "c", May(30, 9), May(30, 10), "4/2026"),
    };
    TEventRefs LRefs;
    for (TGoogleEventInfo& LEvent : LEvents)
        LRefs.push_back(&LEvent);
    // Renders each group as "day number:titles", so whole layouts compare as plain text.
    const auto LShown = [](const TEventDayGroups& AGroups) {
        QStringList LRows;
        for (const auto& LGroup : AGroups)
            LRows.append(QString::number(LGroup->DateValue) + u':' + Titles(LGroup->Events).join(u','));
        return LRows;
    };
    // For each window start, deduplicating only for the shown five days must give the same groups
    // as deduplicating the whole list.
    for (const int LDay : {1, 4, 6, 7, 20}) {
        const TEventDayGroups LExpected = BuildEventGroups(CliensplusDeduplicate(LRefs), May(LDay), 5);
        const TEventDayGroups LGot = BuildEventGroups(CliensplusDeduplicateForDays(LRefs, May(LDay), 5), May(LDay), 5);
        EXPECT_EQ(LShown(LGot), LShown(LExpected)) << LDay;
    }
    // For 4 to 8 May, "Short copy" is kept even though it ends on the 3rd, because it hides "Long
    // copy", which does reach the window. "Shown copy" goes as a duplicate of "Shown", and "Other
    // calendar" and "No role" stay.
    EXPECT_EQ(Titles(CliensplusDeduplicateForDays(LRefs, May(4), 5)),
              QStringList({"Short copy", "Shown", "Other calendar", "No role"}));
}

TEST_F(EventDayGroups, CliensplusSummaryJoinsFileAndAuthority)
{
    // Labels match only at the start of a trimmed line, need a colon, and ignore case only for
    // ASCII letters, so "AUTORITÀ" with an upper-case À misses. The last Fascicolo line wins even
    // when it is empty, and both parts are joined by the fixed separator.
    const TNotesCase LCases[] = {
        {"", ""},
        {" \r\n\t ", ""},
        {"Fascicolo: 123/2024\r\nAutorit\xC3\xA0: Tribunale", "123/2024  \xE2\x80\xA2  Tribunale"},
        {"Autorit\xC3\xA0: Tribunale\nFascicolo: 123/2024", "123/2024  \xE2\x80\xA2  Tribunale"},
        {"Autorit\xC3\xA0: Tribunale", "Tribunale"},
        {"Fascicolo: 9", "9"},
        {"fascicolo:12", "12"},
        {"FASCICOLO:\t 12 \t", "12"},
        {"Autorita: Corte", "Corte"},
        {"AUTORIT\xC3\x80: X", ""},
        {"AUTORIT\xC3\xA0: X", "X"},
        {"Udienza\rFascicolo: 1\rAutorita: T\rAltro", "1  \xE2\x80\xA2  T"},
        {"Fascicolo: 1\nFascicolo: 2", "2"},
        {"Fascicolo: 1\nFascicolo:", ""},
        {"Fascicolo:\nAutorit\xC3\xA0: Giudice di pace", "Giudice di pace"},
        {"  \tFascicolo:  7  \r\n", "7"},
        {"Fascicolo 7", ""},
        {"Note: Fascicolo: 7", ""},
        {"Numero di ruolo: 55", ""},
    };
    for (const TNotesCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Notes);
        EXPECT_EQ(CliensplusSummary(Q(LCase.Notes)), Q(LCase.Expected));
    }
}

TEST_F(EventDayGroups, CliensplusRoleNumberIsTheFirstRoleLine)
{
    // Unlike Fascicolo, the first role line wins even when it is empty; the label ignores ASCII
    // case and surrounding spaces.
    const TNotesCase LCases[] = {
        {"", ""},
        {"   ", ""},
        {"Numero di ruolo: 1234/2024", "1234/2024"},
        {"Fascicolo: 1\r\n  numero DI RUOLO:55  \r\nAltro", "55"},
        {"Numero di ruolo: A\nNumero di ruolo: B", "A"},
        {"Numero di ruolo:\nNumero di ruolo: B", ""},
        {"Numero ruolo: 5", ""},
        {"Fascicolo: 1", ""},
    };
    for (const TNotesCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Notes);
        EXPECT_EQ(CliensplusRoleNumber(Q(LCase.Notes)), Q(LCase.Expected));
    }
}

// ---- Cliens+ duplicates ----

struct THearing {
    const char* Calendar;
    TDateTime Start;
    bool AllDay;
    const char* Notes;
};

struct TDedupCase {
    std::vector<THearing> Events;
    std::vector<int> Kept;
    const char* Why;
};

TEST_F(EventDayGroups, CliensplusDeduplicateKeepsTheFirstOfEachDayCalendarStartAndRole)
{
    const char* LRole = "Numero di ruolo: 77/2026";
    // The key is calendar id (ignoring case), day, start to the minute (seconds dropped), whether
    // the event is all-day, and the trimmed role compared without case. Events without a role are
    // never dropped, and the first of each key keeps its place.
    const TDedupCase LCases[] = {
        {{{"cal", May(4, 9), false, LRole}, {"cal", May(4, 9), false, "Numero di ruolo:   77/2026 \r\nAltro"}},
         {0},
         "surrounding spaces"},
        {{{"cal", May(4, 9), false, "Numero di ruolo: RG-77"}, {"cal", May(4, 9), false, "numero di ruolo: rg-77"}},
         {0},
         "case of the role"},
        {{{"cal", May(4, 9), false, LRole}, {"cal", May(4, 10), false, LRole}}, {0, 1}, "different start"},
        {{{"cal", May(4, 9, 0, 10), false, LRole}, {"cal", May(4, 9, 0, 50), false, LRole}},
         {0},
         "same minute counts as same start"},
        {{{"cal", May(4, 9), false, LRole}, {"other", May(4, 9), false, LRole}}, {0, 1}, "different calendar"},
        {{{"Cal", May(4, 9), false, LRole}, {"cAL", May(4, 9), false, LRole}}, {0}, "calendar id case"},
        {{{"cal", May(4, 9), false, LRole}, {"cal", May(5, 9), false, LRole}}, {0, 1}, "different day"},
        {{{"cal", May(4, 9), false, LRole}, {"cal", May(4, 9), false, "Numero di ruolo: 78/2026"}},
         {0, 1},
         "different role"},
        {{{"cal", May(4), true, LRole}, {"cal", May(4), true, LRole}}, {0}, "all-day twice"},
        {{{"cal", May(4), true, LRole}, {"cal", May(4), false, LRole}}, {0, 1}, "all-day is not 00:00"},
        {{{"cal", May(4, 9), false, "Udienza"}, {"cal", May(4, 9), false, "Udienza"}, {"cal", May(4, 9), false, ""}},
         {0, 1, 2},
         "no role number, never dropped"},
        {{{"cal", May(4, 9), false, "x"},
          {"cal", May(4, 9), false, LRole},
          {"cal", May(4, 11), false, LRole},
          {"cal", May(4, 9), false, LRole},
          {"cal", May(4, 9), false, "y"}},
         {0, 1, 2, 4},
         "order kept, later copy dropped"},
    };
    for (const TDedupCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Why);
        std::vector<TGoogleEventInfo> LEvents;
        for (const THearing& LHearing : LCase.Events) {
            // Each hearing lasts one hour, as 1.0 / 24 of a day.
            TGoogleEventInfo LEvent = Timed("Udienza", LHearing.Start, LHearing.Start + 1.0 / 24);
            LEvent.CalendarId = Q(LHearing.Calendar);
            LEvent.AllDay = LHearing.AllDay;
            LEvent.Notes = Q(LHearing.Notes);
            LEvents.push_back(LEvent);
        }
        TEventRefs LRefs;
        for (TGoogleEventInfo& LEvent : LEvents)
            LRefs.push_back(&LEvent);
        // The expected list holds pointers to the kept events, in their original order.
        TEventRefs LExpected;
        for (int LIndex : LCase.Kept)
            LExpected.push_back(&LEvents[LIndex]);
        EXPECT_EQ(CliensplusDeduplicate(LRefs), LExpected);
    }
}

}  // namespace
}  // namespace tallomir

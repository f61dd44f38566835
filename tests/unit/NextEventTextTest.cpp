#include "display/NextEventText.h"
#include "i18n/Localization.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace tallomir {
namespace {

// May 2026 in Rome.
TDateTime May(int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0)
{
    return EncodeDateTime(2026, 5, ADay, AHour, AMinute, ASecond);
}

struct TPlannedEvent {
    const char* Title;
    TDateTime Start;
    TDateTime End;
    bool AllDay = false;
};

TEST(NextEventLine, SaysWhatIsOnAndWhatIsNextAndWhenThatChanges)
{
    const std::vector<TPlannedEvent> LDay = {
        {"Holiday", EncodeDate(2026, 5, 11), EncodeDate(2026, 5, 12), true},
        {"Design review", May(11, 14), May(11, 15, 30)},
        {"Standup", May(11, 16), May(11, 16, 15)},
        {"Late call", May(11, 21), May(12, 1)},
        {"Tomorrow", May(12, 9), May(12, 10)},
    };
    struct TCase {
        const char* Name;
        TDateTime Now;
        const char* Text;
        TDateTime NextChange;
    };
    const TCase LCases[] = {
        {"morning, next later today", May(11, 8), "Next: 14:00 Design review", May(11, 13)},
        {"last hour counts down", May(11, 13, 35), "Next: 14:00 Design review (in 25 min)", May(11, 13, 36)},
        {"partial minute rounds up", May(11, 13, 35, 30), "Next: 14:00 Design review (in 25 min)", May(11, 13, 36)},
        {"in progress, the next named too", May(11, 14, 10),
         "Now: Design review, until 15:30 \u00B7 Next: 16:00 Standup", May(11, 15, 30)},
        {"between two", May(11, 15, 30), "Next: 16:00 Standup (in 30 min)", May(11, 15, 31)},
        {"in progress across midnight", May(11, 23), "Now: Late call, until Tue 01:00", May(12)},
        {"only tomorrow left", May(12, 2), "Next: 09:00 Tomorrow", May(12, 8)},
        {"none left today", May(12, 11), "No more events today", May(13)},
    };
    TEventList LOwned;
    TEventRefs LEvents;
    for (const TPlannedEvent& LPlanned : LDay) {
        auto LEvent = std::make_unique<TGoogleEventInfo>();
        LEvent->Title = QString::fromUtf8(LPlanned.Title);
        LEvent->StartAt = LPlanned.Start;
        LEvent->EndAt = LPlanned.End;
        LEvent->AllDay = LPlanned.AllDay;
        LEvents.push_back(LEvent.get());
        LOwned.push_back(std::move(LEvent));
    }
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        const TNextEventLine LLine = NextEventLine(LEvents, LCase.Now);
        EXPECT_EQ(LLine.Text, QString::fromUtf8(LCase.Text));
        EXPECT_NEAR(LLine.NextChange, LCase.NextChange, 1.0 / (24 * 3600 * 10));
    }
}

TEST(NextEventLine, AnEarlierEventAddedBySyncTakesOverAndItalianSpeaksToo)
{
    TGoogleEventInfo LLater;
    LLater.Title = QStringLiteral("Review");
    LLater.StartAt = May(11, 17);
    LLater.EndAt = May(11, 18);
    TEventRefs LEvents{&LLater};
    EXPECT_EQ(NextEventLine(LEvents, May(11, 9)).Text, QStringLiteral("Next: 17:00 Review"));
    TGoogleEventInfo LEarlier = LLater;
    LEarlier.Title = QStringLiteral("Call");
    LEarlier.StartAt = May(11, 10);
    LEarlier.EndAt = May(11, 10, 30);
    LEvents.push_back(&LEarlier);
    const TNextEventLine LAfterSync = NextEventLine(LEvents, May(11, 9, 45));
    EXPECT_EQ(LAfterSync.Text, QStringLiteral("Next: 10:00 Call (in 15 min)"));
    EXPECT_NEAR(LAfterSync.NextChange, May(11, 9, 46), 1e-6);

    test::TScopedLanguage LItalian(TLanguage::Italian);
    EXPECT_EQ(NextEventLine(LEvents, May(11, 10, 5)).Text,
              QStringLiteral("In corso: Call, fino alle 10:30 \u00B7 Prossimo: 17:00 Review"));
    EXPECT_EQ(NextEventLine({}, May(11, 10)).Text, QStringLiteral("Nessun altro evento oggi"));
}

}  // namespace
}  // namespace tallomir

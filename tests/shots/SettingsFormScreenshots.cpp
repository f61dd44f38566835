/*
 * Builds one controller per language with four cached calendars, one of them hidden, opens the
 * settings form over it, and for the light look and then the dark look saves a picture of each
 * tab, of the open colour list and of every tutorial page. Each language gets its own
 * TControllerHome and controller, so no state carries from one language to the next. File names
 * carry the language code, the look and a one-based tab or page number.
 */
#include "controller/AppController.h"
#include "support/AppControllerTestAccess.h"
#include "support/ControllerTestSupport.h"
#include "support/TestSupport.h"
#include "ui/SettingsForm.h"
#include "ui/TutorialForm.h"

#include <QAbstractItemView>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// Pictures of the three tabs, of the open colour picker and of the tutorial's pages in both looks and every language,
// for a person to look at, in the folder that TALLOMIR_SCREENSHOT_DIR names; tools/screenshots.sh runs this beside its
// pictures of the popup.
TEST(SettingsFormScreenshots, EveryTabInBothLooksAndEveryLanguage)
{
    const QString LFolder = qEnvironmentVariable("TALLOMIR_SCREENSHOT_DIR");
    // ASSERT ends the test here when the variable is unset or empty, before any folder is made or
    // picture saved.
    ASSERT_FALSE(LFolder.isEmpty()) << "TALLOMIR_SCREENSHOT_DIR names no folder";
    ASSERT_TRUE(QDir().mkpath(LFolder));
    for (const TLanguage LLanguage : AllLanguages) {
        const test::TScopedLanguage LScoped(LLanguage);
        const QString LCode = LanguageCode(LLanguage);
        test::TControllerHome LHome;
        TAppController LController;
        TCalendarList LCalendars;
        const auto LAdd = [&](const char* AId, const char* AName, const char* AColor, TCalendarType AType) {
            auto LCalendar = std::make_unique<TGoogleCalendarInfo>();
            LCalendar->Id = QString::fromUtf8(AId);
            LCalendar->Summary = QString::fromUtf8(AName);
            LCalendar->BackgroundColor = QString::fromUtf8(AColor);
            LCalendar->CalendarType = AType;
            LCalendars.push_back(std::move(LCalendar));
        };
        LAdd("me@example.org", "me@example.org", "#2F8CFF", TCalendarType::ctGoogle);
        LAdd("ics_team", "Team", "#2E7D32", TCalendarType::ctICS);
        LAdd("ics_holidays", "Public holidays", "#C62828", TCalendarType::ctICS);
        LAdd("ics_football", "Football club fixtures, every match of the season", "#6A1B9A", TCalendarType::ctICS);
        // Fills the controller's cache directly, with no synchronization, so the Calendars tab has
        // rows to show.
        TAppControllerTestAccess(LController).ReplaceCachedCalendars(LCalendars);
        LController.SetCalendarVisible(QStringLiteral("ics_holidays"), false);
        TSettingsForm LForm(nullptr, &LController, nullptr);
        for (const bool LDark : {false, true}) {
            LForm.SetStyleBook(LDark ? &LForm.DarkStyle : &LForm.LightStyle);
            LForm.show();
            LForm.ListViewCalendar->setCurrentRow(0);
            for (int LTab = 0; LTab < LForm.Tabs->count(); ++LTab) {
                LForm.Tabs->setCurrentIndex(LTab);
                // Runs the event loop for 50 ms so the newly chosen tab is laid out and painted
                // before it is grabbed.
                QTest::qWait(50);
                const QString LName = QStringLiteral("%1/settings-%2-%3-tab%4.png")
                                          .arg(LFolder, LCode, LDark ? QStringLiteral("dark") : QStringLiteral("light"))
                                          .arg(LTab + 1);
                // For the second tab in the dark look the file is settings-<code>-dark-tab2.png
                // inside the folder.
                EXPECT_TRUE(LForm.grab().save(LName));
            }
            // The colour picker's list, open over the Calendars tab.
            LForm.Tabs->setCurrentIndex(1);
            LForm.cmbColorCalendar->showPopup();
            QTest::qWait(100);
            // The open list is shown in a window of its own, so that window is grabbed rather than
            // the form.
            EXPECT_TRUE(LForm.cmbColorCalendar->view()->window()->grab().save(
                QStringLiteral("%1/settings-%2-%3-colors.png")
                    .arg(LFolder, LCode, LDark ? QStringLiteral("dark") : QStringLiteral("light"))));
            LForm.cmbColorCalendar->hidePopup();
            // The tutorial as "Start tutorial" opens it, over the settings window and in its look.
            TfrmTutorial LTutorial(&LForm, &LController);
            LTutorial.show();
            // LastPageIndex is inclusive, so pages run from 0 through it; Next is clicked after
            // every page except the last, leaving the final page shown.
            for (int LPage = 0; LPage <= LTutorial.LastPageIndex(); ++LPage) {
                QTest::qWait(50);
                EXPECT_TRUE(LTutorial.grab().save(
                    QStringLiteral("%1/tutorial-%2-%3-page%4.png")
                        .arg(LFolder, LCode, LDark ? QStringLiteral("dark") : QStringLiteral("light"))
                        .arg(LPage + 1)));
                if (LPage < LTutorial.LastPageIndex())
                    LTutorial.btnNext->click();
            }
            LTutorial.hide();
            LForm.hide();
        }
        // Runs once per language, after both looks are done and before the form and controller
        // leave scope.
        LForm.BeginShutdown();
    }
}

}  // namespace
}  // namespace tallomir

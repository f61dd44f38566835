/*
 * Writes PNG screenshots of every settings tab for each language and each look, with three feeds
 * subscribed and one of them hidden, so the list shows coloured rows, a long name and a hidden
 * row. The test is skipped unless TALLOMIR_SCREENSHOT_DIR is set.
 */
#include "controller/AppController.h"
#include "support/ControllerTestSupport.h"
#include "support/TestSupport.h"
#include "ui/SettingsForm.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// Pictures of the three tabs in both looks and both languages, for a person to look at. Written only when
// TALLOMIR_SCREENSHOT_DIR names a folder.
TEST(SettingsFormScreenshots, EveryTabInBothLooksAndLanguages)
{
    const QString LFolder = qEnvironmentVariable("TALLOMIR_SCREENSHOT_DIR");
    if (LFolder.isEmpty())
        GTEST_SKIP() << "TALLOMIR_SCREENSHOT_DIR not set";
    QDir().mkpath(LFolder);
    for (const bool LItalian : {false, true}) {
        test::TScopedLanguage LLanguage(LItalian);
        // Each language round gets its own home and controller, built inside the language scope.
        test::TControllerHome LHome;
        TAppController LController;
        LController.AddICSSubscription(QStringLiteral("https://example.org/team.ics"), QStringLiteral("Team"),
                                       QStringLiteral("#2E7D32"));
        LController.AddICSSubscription(QStringLiteral("https://example.org/holidays.ics"),
                                       QStringLiteral("Public holidays"), QStringLiteral("#C62828"));
        LController.AddICSSubscription(QStringLiteral("https://example.org/football.ics"),
                                       QStringLiteral("Football club fixtures, every match of the season"),
                                       QStringLiteral("#6A1B9A"));
        // Hides the second feed so that a hidden row appears in the pictures.
        LController.SetCalendarVisible(LController.Calendars()[1]->Id, false);
        TSettingsForm LForm(nullptr, &LController, nullptr);
        for (const bool LDark : {false, true}) {
            // The dark look takes StyleBook1 and the light look takes StyleBook2.
            LForm.SetStyleBook(LDark ? &LForm.StyleBook1 : &LForm.StyleBook2);
            LForm.show();
            LForm.ListViewCalendar->setCurrentRow(0);
            for (int LTab = 0; LTab < LForm.TabControl1->count(); ++LTab) {
                LForm.TabControl1->setCurrentIndex(LTab);
                // Lets the newly selected tab lay out and paint before it is grabbed.
                QTest::qWait(50);
                // The first arg fills %1 to %3 and the second fills %4, for example
                // settings-it-dark-tab2.png for the second tab.
                const QString LName = QStringLiteral("%1/settings-%2-%3-tab%4.png")
                                          .arg(LFolder, LItalian ? QStringLiteral("it") : QStringLiteral("en"),
                                               LDark ? QStringLiteral("dark") : QStringLiteral("light"))
                                          .arg(LTab + 1);
                EXPECT_TRUE(LForm.grab().save(LName));
            }
            LForm.hide();
        }
        // Called before the form is destroyed at the end of the language round; the closing test
        // shows that this call is what lets close accept.
        LForm.BeginShutdown();
    }
}

}  // namespace
}  // namespace tallomir

/*
 * Drives the settings window against a real application controller in a temporary home. After each
 * action it checks the widgets, the controller's settings and the files written to disk. The
 * fixture builds the form with a callback that counts state changes, and tests pair that count
 * with WaitUntil to learn when an asynchronous sync or subscription step has reported back.
 * Network cases run a local test HTTP server whose handler picks its answer per request target.
 * Modal dialogs are answered in advance through the scoped modal answers, which record each prompt
 * shown and keep an Unexpected count that the tests expect to stay at zero.
 */
#include "controller/AppController.h"
#include "i18n/Localization.h"
#include "model/CalendarPalette.h"
#include "model/Color.h"
#include "model/DateTime.h"
#include "model/UrlEncode.h"
#include "sources/OrlaniService.h"
#include "support/AppControllerTestAccess.h"
#include "support/ControllerTestSupport.h"
#include "support/TestHttpServer.h"
#include "support/TestModalQuestions.h"
#include "ui/AboutText.h"
#include "ui/SettingsForm.h"
#include "update/UpdateHelper.h"

#include <QApplication>
#include <QTest>
#include <QTextDocument>

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace tallomir {
namespace {

using test::TTestHttpAnswer;
using test::TTestHttpRequest;
using test::TTestHttpServer;
using test::WaitUntil;

// Two events: one in March 2026, the month the tests select, and one a year later, outside every range.
const QByteArray MarchFeed =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
    "BEGIN:VEVENT\r\nUID:in-range@t\r\nDTSTART:20260310T090000Z\r\nDTEND:20260310T100000Z\r\n"
    "SUMMARY:March meeting\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:far@t\r\nDTSTART:20270310T090000Z\r\nDTEND:20270310T100000Z\r\n"
    "SUMMARY:Next year\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// Each test gets a fresh home, answer queue and controller; forms are made on demand, so a test
// can add feeds or pick a date first.
class SettingsForm : public ::testing::Test {
protected:
    std::unique_ptr<TSettingsForm> MakeForm()
    {
        // The callback ignores its argument and only counts calls, so a test can compare
        // StateChanges before and after an action.
        return std::make_unique<TSettingsForm>(nullptr, &Controller, [this](QObject*) { ++StateChanges; });
    }
    // The settings file as written, before the reader's range rules.
    nlohmann::ordered_json StoredJson() const
    {
        // Parses with exceptions off, so a file that cannot be parsed yields a discarded value
        // instead of throwing inside the helper.
        return nlohmann::ordered_json::parse(Home.AppFile("settings.json").toStdString(), nullptr, false);
    }
    // This is the id the form lists for a feed (ics_ plus the URL-encoded address), and it is used
    // to look up visibility and colour.
    QString IcsId(const QString& AUrl) const { return QStringLiteral("ics_") + UrlEncode(AUrl); }
    TCalendarListItem* Row(TSettingsForm& AForm, int AIndex) const
    {
        // The result is null when the row is not a TCalendarListItem, and one test asserts against
        // that.
        return dynamic_cast<TCalendarListItem*>(AForm.ListViewCalendar->item(AIndex));
    }
    // A shown form that lists one feed, "Family", in green.
    std::unique_ptr<TSettingsForm> ShownFormWithFamily()
    {
        Controller.AddICSSubscription(FamilyUrl, QStringLiteral("Family"), QStringLiteral("#2E7D32"));
        auto LForm = MakeForm();
        LForm->show();
        return LForm;
    }
    // Renders the row icon at 16x16; tests read pixel (2, 8) as the calendar colour and compare
    // whole images to see the check mark change.
    static QImage Picture(const QListWidgetItem* AItem) { return AItem->icon().pixmap(16, 16).toImage(); }

    const QString FamilyUrl = QStringLiteral("http://127.0.0.1:1/cal.ics");
    // Members are built in declaration order, so the home and the dialog answers exist before the
    // controller is constructed and are destroyed after it.
    test::TControllerHome Home;
    test::TScopedModalAnswers Answers;
    TAppController Controller;
    int StateChanges = 0;
};

// Switching the look back and forth leaves no widget with the colours of the look before.
TEST_F(SettingsForm, EveryWidgetTakesTheColoursOfTheLookSwitchedTo)
{
    auto LForm = MakeForm();
    LForm->show();
    // Four switches, so each look is applied both first and after the other one, which catches
    // colours left over from the previous look.
    for (const bool LDark : {false, true, false, true}) {
        const TStyleBook* LBook = LDark ? &LForm->DarkStyle : &LForm->LightStyle;
        LForm->SetStyleBook(LBook);
        // Forces a restyle and then lets queued events run, so palettes and repaints are in place
        // before anything is read.
        LForm->ForceStyledRefresh();
        QApplication::processEvents();
        const QColor LText = LBook->Palette.color(QPalette::Active, QPalette::WindowText);
        const QColor LBase = LBook->Palette.color(QPalette::Active, QPalette::Base);
        // These three widgets must all carry the active window-text colour of the look just
        // applied.
        for (QWidget* LWidget :
             {static_cast<QWidget*>(LForm->StartupHeading), static_cast<QWidget*>(LForm->chkAutoStartup),
              static_cast<QWidget*>(LForm->FirstDayLabel)})
            EXPECT_EQ(LWidget->palette().color(QPalette::Active, QPalette::WindowText), LText)
                << LWidget->objectName().toStdString() << (LDark ? " dark" : " light");
        // The field inside its frame has the base colour of the look.
        const QImage LField = LForm->DaysToShowSpin->grab().toImage();
        // The grabbed pixel is taken one third of the way across and three rows down, and it is
        // compared as an opaque colour.
        EXPECT_EQ(QColor(LField.pixel(LField.width() / 3, 3)), LBase) << (LDark ? "dark" : "light");
    }
}

TEST_F(SettingsForm, DaysAndSyncMinutesTakeEffectAndAreSavedAsEntered)
{
    const auto LForm = MakeForm();
    // Both values reach the controller and the file with no further step.
    LForm->DaysToShowSpin->setValue(30);
    LForm->SyncMinutesSpin->setValue(1440);
    EXPECT_EQ(Controller.Settings().EventListDays, 30);
    EXPECT_EQ(Controller.Settings().AutoSyncMinutes, 1440);
    const nlohmann::ordered_json LStored = StoredJson();
    EXPECT_EQ(LStored.value("eventListDays", 0), 30);
    EXPECT_EQ(LStored.value("autoSyncMinutes", 0), 1440);
    // At least one state change is reported for each spin box.
    EXPECT_GE(StateChanges, 2);
    // And they survive the next start.
    const auto LReloaded = TAppStorage(QStringLiteral("tallomir")).LoadSettings();
    EXPECT_EQ(LReloaded->EventListDays, 30);
    EXPECT_EQ(LReloaded->AutoSyncMinutes, 1440);
}

// The week follows the locale until the user moves the switch; other changes leave that alone. The language is
// stored for the next start, and "System" stores nothing an older version would not know.
TEST_F(SettingsForm, FirstDayFollowsTheLocaleUntilPickedAndTheLanguageIsKept)
{
    // Precondition: by default the setting holds the locale marker rather than a fixed day.
    ASSERT_EQ(Controller.Settings().FirstDayOfWeek, TAppSettings::FirstDayOfLocale);
    const auto LForm = MakeForm();
    // The tests' British English starts weeks on Monday.
    EXPECT_FALSE(LForm->swtFirstDay->isChecked());
    LForm->DaysToShowSpin->setValue(9);
    // Saving an unrelated setting leaves the marker in the file, so the week still follows the
    // locale.
    EXPECT_EQ(StoredJson().value("firstDayOfWeek", -1), TAppSettings::FirstDayOfLocale);
    EXPECT_FALSE(StoredJson().contains("language"));
    LForm->swtFirstDay->setChecked(true);
    // Once the switch moves, a fixed value is stored: 1 when checked and 2 when unchecked. Neither
    // is the locale marker, so turning the switch back does not return to following the locale.
    EXPECT_EQ(StoredJson().value("firstDayOfWeek", -1), 1);
    LForm->swtFirstDay->setChecked(false);
    EXPECT_EQ(StoredJson().value("firstDayOfWeek", -1), 2);

    // The first entry is System, with the language in use named in parentheses.
    ASSERT_EQ(LForm->cmbLanguage->count(), 6);
    EXPECT_EQ(LForm->cmbLanguage->itemText(0), QStringLiteral("System (English)"));
    // The entry is found by its stored code, not by its position.
    LForm->cmbLanguage->setCurrentIndex(LForm->cmbLanguage->findData(QStringLiteral("it")));
    EXPECT_EQ(LForm->cmbLanguage->currentText(), QStringLiteral("Italiano"));
    EXPECT_EQ(StoredJson().value("language", std::string()), "it");
    // The window keeps its language until the next start.
    EXPECT_EQ(LForm->windowTitle(), AppTexts.SettingsCaption);
    EXPECT_EQ(TAppStorage(QStringLiteral("tallomir")).LoadSettings()->Language, QStringLiteral("it"));
    // Index 0 is System, and choosing it deletes the language key instead of storing a code.
    LForm->cmbLanguage->setCurrentIndex(0);
    EXPECT_FALSE(StoredJson().contains("language"));
}

TEST_F(SettingsForm, OutOfRangeEntriesStoreTheNearestBound)
{
    const auto LForm = MakeForm();
    struct TCase {
        QSpinBox* Spin;
        int Entered;
        std::function<int()> Stored;
        int Expected;
    };
    // Each entered value lies past one end of its range: 0 days is stored as 1, 5000 minutes as
    // 1440, and port 80 as 1024.
    const TCase LCases[] = {
        {LForm->DaysToShowSpin, 0, [this] { return Controller.Settings().EventListDays; }, 1},
        {LForm->SyncMinutesSpin, 5000, [this] { return Controller.Settings().AutoSyncMinutes; }, 1440},
        {LForm->LoopbackPortSpin, 80, [this] { return Controller.OAuthConfig().RedirectPort; }, 1024},
    };
    for (const TCase& LCase : LCases) {
        LCase.Spin->setValue(LCase.Entered);
        // The value is read back through the controller, not through the spin box, so the check
        // covers what actually took effect.
        EXPECT_EQ(LCase.Stored(), LCase.Expected) << LCase.Spin->objectName().toStdString();
    }
    EXPECT_EQ(StoredJson().value("eventListDays", 0), 1);
    // The port is kept in the OAuth file, not in settings.json.
    EXPECT_TRUE(Home.AppFile("google_oauth.json").contains("1024"));
}

TEST_F(SettingsForm, ReminderSettingsAreSavedAtOnce)
{
    const auto LForm = MakeForm();
    EXPECT_TRUE(LForm->chkShowReminders->isChecked());
    EXPECT_EQ(LForm->chkShowReminders->text(), "Show reminders");
    EXPECT_EQ(LForm->DefaultReminderLabel->text(), "Reminder for events without one");
    QStringList LChoices;
    for (int LIndex = 0; LIndex < LForm->cmbDefaultReminder->count(); ++LIndex)
        LChoices << LForm->cmbDefaultReminder->itemText(LIndex);
    // The choices are None followed by four minute counts, so index 3 is 15 minutes.
    EXPECT_EQ(LChoices, QStringList({"None", "5 minutes", "10 minutes", "15 minutes", "30 minutes"}));
    EXPECT_EQ(LForm->cmbDefaultReminder->currentText(), "None");

    // Both changes are written immediately, with no confirmation.
    LForm->cmbDefaultReminder->setCurrentIndex(3);
    LForm->chkShowReminders->setChecked(false);
    EXPECT_EQ(Controller.Settings().DefaultReminderMinutes, 15);
    EXPECT_FALSE(Controller.Settings().ShowReminders);
    EXPECT_EQ(StoredJson().value("defaultReminderMinutes", 0), 15);
    EXPECT_FALSE(StoredJson().value("showReminders", true));

    // The next window shows what was stored.
    const auto LAgain = MakeForm();
    // A second form takes its starting state from the stored settings when it is built.
    EXPECT_EQ(LAgain->cmbDefaultReminder->currentText(), "15 minutes");
    EXPECT_FALSE(LAgain->chkShowReminders->isChecked());
}

TEST_F(SettingsForm, ClosingHidesAndKeepsChangesUntilShutdown)
{
    const auto LForm = MakeForm();
    LForm->show();
    // A new form opens on the Calendars tab.
    EXPECT_EQ(LForm->Tabs->currentWidget(), LForm->CalendarsTab);
    LForm->Tabs->setCurrentWidget(LForm->GeneralTab);
    LForm->chkStartMinimized->setChecked(true);
    const int LChangesBefore = StateChanges;
    // Before BeginShutdown, close is refused and the window only hides; the pending change has
    // already been saved and reported.
    EXPECT_FALSE(LForm->close());
    EXPECT_FALSE(LForm->isVisible());
    EXPECT_GT(StateChanges, LChangesBefore);
    EXPECT_TRUE(TAppStorage(QStringLiteral("tallomir")).LoadSettings()->OpenMinimizedToTray);

    LForm->show();
    EXPECT_EQ(LForm->Tabs->currentWidget(), LForm->CalendarsTab) << "every opening starts on the Calendars tab";
    EXPECT_TRUE(LForm->chkStartMinimized->isChecked());
    // After BeginShutdown, the same close is accepted.
    LForm->BeginShutdown();
    EXPECT_TRUE(LForm->close());
}

// A build without an update site (the default) never asks anyone, and offers no button that could only fail.
TEST_F(SettingsForm, WithoutAnUpdateSiteThereIsNoCheckAndNoButton)
{
    // Skipped for builds compiled with a non-empty site base; the environment variable is also
    // scoped to this test.
    if (!QStringLiteral(TALLOMIR_UPDATE_SITE_BASE).isEmpty())
        GTEST_SKIP() << "this build names an update site";
    const test::TScopedEnv LBase("TALLOMIR_UPDATE_SITE_BASE");
    const auto LForm = MakeForm();
    EXPECT_TRUE(LForm->btnCheckUpdates->isHidden());
    EXPECT_FALSE(LForm->btnShowTutorial->isHidden());
    // Starts an unforced check; after 200 ms, nothing about updates may have appeared in the log.
    Controller.CheckForUpdatesAsync(true);
    QTest::qWait(200);
    EXPECT_FALSE(Controller.LogText().contains(QStringLiteral("Update:"))) << Controller.LogText().toStdString();
}

TEST_F(SettingsForm, CheckUpdatesTurnsTheLogOnAndRunsAForcedCheck)
{
    // Every request is answered with version 0.0.1, so the check ends with no newer version.
    TTestHttpServer LSite([](const TTestHttpRequest&) { return TTestHttpAnswer::Status(200, "0.0.1"); });
    test::TScopedEnv LBase("TALLOMIR_UPDATE_SITE_BASE", LSite.BaseUrl().toUtf8());
    // A launch outside the sampling rule: an unforced check would not ask the site.
    UpdateRandom::Set([](int) { return 1; });
    struct TRestoreRandom {
        ~TRestoreRandom() { UpdateRandom::Set(nullptr); }
    } LRestoreRandom;
    const auto LForm = MakeForm();
    EXPECT_FALSE(LForm->btnCheckUpdates->isHidden());
    ASSERT_FALSE(LForm->chkShowLog->isChecked());
    // While the log is off, the memo shows the about text, compared with its CRLF breaks turned
    // into LF.
    EXPECT_EQ(LForm->MemoLog->toPlainText(), LForm->AboutText().replace("\r\n", "\n"));

    // One click turns the log on, stores that choice and starts a forced check.
    LForm->btnCheckUpdates->click();
    EXPECT_TRUE(LForm->chkShowLog->isChecked());
    EXPECT_TRUE(Controller.Settings().ShowLog);
    EXPECT_TRUE(StoredJson().value("showLog", false));
    // Exactly one request shows that the check went past the sampling rule.
    EXPECT_TRUE(WaitUntil([&] { return LSite.Requests().size() == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return LForm->MemoLog->toPlainText().contains(AppTexts.UpdateNoNewerVersion); }));
}

TEST_F(SettingsForm, LogMemoKeepsTheAboutTextWhileTheLogIsOff)
{
    const auto LForm = MakeForm();
    const QString LAbout = LForm->AboutText();
    // The about text starts with the name and the current version, and ends with the guide on
    // turning the log on.
    EXPECT_TRUE(LAbout.startsWith(QStringLiteral("Tallomir ") + CurrentAppVersion() + QStringLiteral("\r\n")));
    EXPECT_TRUE(LAbout.endsWith(AppTexts.InfoMemoGuideShowLog));
    // The About lines the popup's Info button shows, then the guide.
    EXPECT_TRUE(LAbout.startsWith(AboutLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")));
    // Split on CRLF, the text gives the about lines, one empty piece from the blank line, and nine
    // guide pieces, for AboutLines().size() + 10 in total.
    EXPECT_EQ(LAbout.split(QStringLiteral("\r\n")).size(), AboutLines().size() + 10);

    TAppControllerTestAccess LAccess(Controller);
    LAccess.DoLog(QStringLiteral("first line"));
    // While the log is off, a logged line leaves the memo unchanged.
    EXPECT_EQ(LForm->MemoLog->toPlainText(), QString(LAbout).replace("\r\n", "\n"));

    LForm->chkShowLog->setChecked(true);
    // Turning the log on shows what was logged before.
    EXPECT_TRUE(LForm->MemoLog->toPlainText().contains(QStringLiteral("first line")));
    LAccess.DoLog(QStringLiteral("second line"));
    // While the log is on, later lines are appended as they are logged.
    EXPECT_TRUE(LForm->MemoLog->toPlainText().endsWith(QStringLiteral("second line")));
}

TEST_F(SettingsForm, SyncNowAndRefreshRunGoogleThenIcsForTheSelectedMonth)
{
    TTestHttpServer LFeed(
        [](const TTestHttpRequest&) { return TTestHttpAnswer::Status(200, MarchFeed, "text/calendar"); });
    const QString LUrl = LFeed.BaseUrl() + QStringLiteral("/team.ics");
    Controller.AddICSSubscription(LUrl, QStringLiteral("Team"), QString());
    // The selected date lies in the month of the feed's first event, so only that event falls in
    // the synced range.
    Controller.SetSelectedDate(EncodeDate(2026, 3, 20));
    const auto LForm = MakeForm();
    // The same checks run for both buttons in turn, against the same feed.
    for (QToolButton* LButton : {LForm->btnSync, LForm->btnRefreshCalendars}) {
        const size_t LRequests = LFeed.Requests().size();
        const int LChanges = StateChanges;
        LButton->click();
        // Done means that a state change has been reported and no sync is still running.
        ASSERT_TRUE(WaitUntil([&] { return StateChanges > LChanges && !Controller.SyncInProgress(); }))
            << LButton->objectName().toStdString();
        // Each click causes exactly one more feed request.
        EXPECT_EQ(LFeed.Requests().size(), LRequests + 1);
        const QString LLog = Controller.LogText();
        // lastIndexOf finds this click's lines rather than those the first button left in the log.
        // The account step, which is not connected, logs its refusal before the ICS step starts.
        const qsizetype LGoogle =
            LLog.lastIndexOf(AppTexts.LogSyncErrorPrefix + AppTexts.SyncConnectBeforeSynchronizing);
        const qsizetype LIcs = LLog.lastIndexOf(QStringLiteral("ICS Sync: starting synchronization for \"Team\""));
        EXPECT_GE(LGoogle, 0) << "the Google step ran and was refused";
        EXPECT_GT(LIcs, LGoogle) << "the ICS step followed it";
        QStringList LTitles;
        for (const auto& LEvent : Controller.Events())
            LTitles.append(LEvent->Title);
        // Only the in-range event is loaded; the one a year later lies outside the synced range.
        EXPECT_EQ(LTitles, QStringList{QStringLiteral("March meeting")});
    }
}

TEST_F(SettingsForm, AddIcsListsTheFeedAndRefusalsChangeNothing)
{
    TTestHttpServer LFeed(
        [](const TTestHttpRequest&) { return TTestHttpAnswer::Status(200, MarchFeed, "text/calendar"); });
    const QString LUrl = LFeed.BaseUrl() + QStringLiteral("/a.ics");
    const auto LForm = MakeForm();
    // The spaces around the address check that the input is trimmed before use.
    Answers->AnswerInput(QStringLiteral("  ") + LUrl + QStringLiteral("  "));
    LForm->btnAddICS->click();
    // Looked at once, then subscribed and synchronized.
    ASSERT_TRUE(WaitUntil([&] { return LForm->ListViewCalendar->count() == 1; }));
    EXPECT_EQ(LForm->ListViewCalendar->item(0)->text(), QStringLiteral("[ICS] 127.0.0.1/a.ics"));
    EXPECT_EQ(LForm->CalendarIds(), QStringList{IcsId(LUrl)});
    // Two requests are expected: one to check the address and one for the sync after subscribing.
    EXPECT_TRUE(WaitUntil([&] { return !Controller.SyncInProgress() && LFeed.Requests().size() == 2; }));
    EXPECT_EQ(Answers->Shown,
              QStringList{AppTexts.SubscribeIcsTitle + QLatin1Char('\n') + AppTexts.SubscribeIcsPrompt});

    // A refusal brings the dialog back with the address as typed and why; the user then gives up.
    struct TCase {
        std::optional<QString> Input;
        QString Message;
    };
    // This address differs from the subscribed one only in letter case after the scheme, and it
    // must still be refused as a duplicate.
    const QString LDuplicate = LUrl.toUpper().replace(QStringLiteral("HTTP://"), QStringLiteral("http://"));
    const TCase LCases[] = {
        {QStringLiteral("ftp://example.org/a.ics"),
         QStringLiteral("ICS subscription error: The ICS URL must start with http://, https://, webcal:// or "
                        "webcals://.")},
        {LDuplicate, QStringLiteral("ICS subscription error: This ICS calendar has already been subscribed.")},
        {QStringLiteral("   "), QString()},
        {std::nullopt, QString()},
    };
    for (const TCase& LCase : LCases) {
        Answers->Shown.clear();
        Answers->LastInputValue.clear();
        Answers->AnswerInput(LCase.Input);
        // A refusal shows the dialog again, so a cancel is queued for that second prompt;
        // whitespace-only input and a cancel give just one prompt.
        if (!LCase.Message.isEmpty())
            Answers->AnswerInput(std::nullopt);
        const QByteArray LSettingsBefore = Home.AppFile("settings.json");
        LForm->btnAddICS->click();
        QStringList LExpected{AppTexts.SubscribeIcsTitle + QLatin1Char('\n') + AppTexts.SubscribeIcsPrompt};
        if (!LCase.Message.isEmpty()) {
            LExpected.append(AppTexts.SubscribeIcsTitle + QLatin1Char('\n') + LCase.Message + QLatin1Char('\n') +
                             AppTexts.SubscribeIcsPrompt);
            // The re-shown dialog starts from the trimmed input.
            EXPECT_EQ(Answers->LastInputValue, LCase.Input->trimmed());
        }
        EXPECT_EQ(Answers->Shown, LExpected) << LCase.Input.value_or(QStringLiteral("<cancel>")).toStdString();
        EXPECT_EQ(Controller.ICSSubscriptions().size(), 1u);
        // The file stays byte-for-byte unchanged, and there is still exactly one subscription.
        EXPECT_EQ(Home.AppFile("settings.json"), LSettingsBefore);
        EXPECT_EQ(LForm->ListViewCalendar->count(), 1);
    }
    EXPECT_EQ(Answers->Unexpected, 0);
}

// A feed is named by the name it gives itself, else by its host and the last segment of its path.
TEST_F(SettingsForm, AddIcsNamesTheFeedAsItNamesItselfOrByItsAddress)
{
    // Builds a feed with the calendar-level lines before the event and any extra lines inside the
    // event.
    const auto LFeed = [](const QByteArray& ACalendarLines, const QByteArray& AEventLines = {}) {
        return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + ACalendarLines +
               "BEGIN:VEVENT\r\nUID:1@t\r\nDTSTART:20260310T090000Z\r\nSUMMARY:Meeting\r\n" + AEventLines +
               "END:VEVENT\r\nEND:VCALENDAR\r\n";
    };
    // Per target: a plain name; a lower-case name with a parameter and an escaped comma, folded
    // over two lines and read as Team, north; a blank name; no name but a query string; a name
    // only on the event; and a name of 100000 characters.
    const std::map<QByteArray, QByteArray> LBodies{
        {"/named.ics", LFeed("X-WR-CALNAME:Harbour office\r\n")},
        {"/folded.ics", LFeed("x-wr-calname;VALUE=TEXT:Team\\, nor\r\n th\r\n")},
        {"/blank-name.ics", LFeed("X-WR-CALNAME: \r\n")},
        {"/cal/plain.ics?token=secret", LFeed({})},
        {"/event-named.ics", LFeed({}, "X-WR-CALNAME:Not the calendar's\r\n")},
        {"/webcal.ics", LFeed({})},
        {"/long-name.ics", LFeed("X-WR-CALNAME:" + QByteArray(100000, 'n') + "\r\n")},
    };
    TTestHttpServer LServer([&LBodies](const TTestHttpRequest& ARequest) {
        const auto LBody = LBodies.find(ARequest.Target);
        // Any other target is answered with 404.
        return LBody == LBodies.end() ? TTestHttpAnswer::Status(404) : TTestHttpAnswer::Status(200, LBody->second);
    });
    const QString LHostPort = LServer.BaseUrl().mid(7);
    struct TCase {
        QString Input;
        QString StoredUrl;
        QString Row;
    };
    // A row uses the feed's own calendar-level name when there is one, otherwise the host and the
    // last path segment with the query dropped. A webcal address is stored as http with the same
    // host, and a long name is cut to 200 characters plus an ellipsis.
    const TCase LCases[] = {
        {LServer.BaseUrl() + "/named.ics", LServer.BaseUrl() + "/named.ics", "[ICS] Harbour office"},
        {LServer.BaseUrl() + "/folded.ics", LServer.BaseUrl() + "/folded.ics", "[ICS] Team, north"},
        {LServer.BaseUrl() + "/blank-name.ics", LServer.BaseUrl() + "/blank-name.ics",
         "[ICS] 127.0.0.1/blank-name.ics"},
        {LServer.BaseUrl() + "/cal/plain.ics?token=secret", LServer.BaseUrl() + "/cal/plain.ics?token=secret",
         "[ICS] 127.0.0.1/plain.ics"},
        {LServer.BaseUrl() + "/event-named.ics", LServer.BaseUrl() + "/event-named.ics",
         "[ICS] 127.0.0.1/event-named.ics"},
        {"webcal://" + LHostPort + "/webcal.ics", LServer.BaseUrl() + "/webcal.ics", "[ICS] 127.0.0.1/webcal.ics"},
        // A name is the feed's to choose, not its length.
        {LServer.BaseUrl() + "/long-name.ics", LServer.BaseUrl() + "/long-name.ics",
         "[ICS] " + QString(200, u'n') + QChar(0x2026)},
    };
    const auto LForm = MakeForm();
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Input.toStdString());
        const int LRows = LForm->ListViewCalendar->count();
        Answers->AnswerInput(LCase.Input);
        LForm->btnAddICS->click();
        // Waits for the new row, because checking the address is asynchronous.
        ASSERT_TRUE(WaitUntil([&] { return LForm->ListViewCalendar->count() == LRows + 1; }));
        EXPECT_EQ(LForm->ListViewCalendar->item(LRows)->text(), LCase.Row);
        EXPECT_EQ(Controller.ICSSubscriptions().back()->Url, LCase.StoredUrl);
        // The sync that follows each add must finish before the next add starts.
        ASSERT_TRUE(WaitUntil([&] { return !Controller.SyncInProgress(); }));
    }
    EXPECT_EQ(Answers->Unexpected, 0);
}

// An address that answers 404, answers with no calendar or does not answer is said in the dialog, which comes
// back with the address as typed; nothing is added.
TEST_F(SettingsForm, AddIcsRefusesWhatIsNoCalendarInTheDialog)
{
    // A 404 and an HTML page get real answers; every other target is dropped without an answer.
    TTestHttpServer LServer([](const TTestHttpRequest& ARequest) {
        if (ARequest.Target == "/missing.ics")
            return TTestHttpAnswer::Status(404, "Not Found");
        if (ARequest.Target == "/page.ics")
            return TTestHttpAnswer::Status(200, "<!DOCTYPE html><html><body>Sign in</body></html>", "text/html");
        return TTestHttpAnswer::Drop();
    });
    struct TCase {
        QString Url;
        QString Reason;
    };
    // Each reason is given as it is worded in the re-shown dialog.
    const TCase LCases[] = {
        {LServer.BaseUrl() + "/missing.ics", "not found (404)"},
        {LServer.BaseUrl() + "/page.ics", "not a calendar"},
        {LServer.BaseUrl() + "/gone.ics", "unreachable"},
    };
    const auto LForm = MakeForm();
    const QByteArray LSettingsBefore = Home.AppFile("settings.json");
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Url.toStdString());
        Answers->Shown.clear();
        Answers->AnswerInput(LCase.Url);
        // Queues a cancel for the re-shown dialog.
        Answers->AnswerInput(std::nullopt);
        LForm->btnAddICS->click();
        // The click returns before any answer arrives; while the check runs, Add is disabled and
        // the status line says so.
        EXPECT_FALSE(LForm->btnAddICS->isEnabled());
        EXPECT_TRUE(LForm->StatusLines->toPlainText().endsWith(QStringLiteral("Checking the address...")));
        // Two prompts are expected: the first asks for the address and the second gives the
        // reason.
        ASSERT_TRUE(WaitUntil([&] { return Answers->Shown.size() == 2; }));
        EXPECT_EQ(Answers->Shown[1], AppTexts.SubscribeIcsTitle + QStringLiteral("\nNot subscribed: ") + LCase.Reason +
                                         QStringLiteral(". Check the address and try again.\n") +
                                         AppTexts.SubscribeIcsPrompt);
        // The second prompt starts from the address exactly as typed.
        EXPECT_EQ(Answers->LastInputValue, LCase.Url);
        EXPECT_TRUE(LForm->btnAddICS->isEnabled());
        EXPECT_TRUE(Controller.ICSSubscriptions().empty());
        EXPECT_EQ(LForm->ListViewCalendar->count(), 0);
        EXPECT_EQ(Home.AppFile("settings.json"), LSettingsBefore);
    }
    EXPECT_EQ(Answers->Unexpected, 0);
}

// Each feed's row says when it was last updated and, after a failed attempt, why.
TEST_F(SettingsForm, FeedRowsSayHowTheFeedFared)
{
    // The atomic status lets the test change the server's answer between syncs while the handler
    // reads it.
    std::atomic_int LStatus{200};
    TTestHttpServer LServer([&LStatus](const TTestHttpRequest&) {
        return LStatus.load() == 200 ? TTestHttpAnswer::Status(200, MarchFeed)
                                     : TTestHttpAnswer::Status(LStatus.load());
    });
    Controller.AddICSSubscription(LServer.BaseUrl() + "/team.ics", QStringLiteral("Team"), QString());
    Controller.SetSelectedDate(EncodeDate(2026, 3, 20));
    const auto LForm = MakeForm();
    // A feed that has never been synced says so.
    EXPECT_EQ(Row(*LForm, 0)->Detail(), QStringLiteral("Not updated yet"));
    // Clicks Sync, then waits until a state change is reported and no sync is running.
    const auto LSync = [&] {
        const int LChanges = StateChanges;
        LForm->btnSync->click();
        return WaitUntil([&] { return StateChanges > LChanges && !Controller.SyncInProgress(); });
    };
    ASSERT_TRUE(LSync());
    const QString LUpdated = Row(*LForm, 0)->Detail();
    EXPECT_TRUE(LUpdated.startsWith(QStringLiteral("Updated "))) << LUpdated.toStdString();
    LStatus = 500;
    ASSERT_TRUE(LSync());
    // The failed row keeps the earlier success text after a middle dot.
    EXPECT_EQ(Row(*LForm, 0)->Detail(), QStringLiteral("Last update failed: server error (500) \u00B7 ") + LUpdated);
    // The status lines name the feed and the reason it was not updated.
    EXPECT_TRUE(LForm->StatusLines->toPlainText().endsWith(QStringLiteral("Not updated: Team (server error (500))")));
}

// Synchronizations started elsewhere (the popup's timer, a month moved to) show in the open window at once, the
// selected row staying selected; a window opened again shows how they ended while it was hidden.
TEST_F(SettingsForm, StatusAndRowsFollowEverySyncWhileOpenAndWhenOpenedAgain)
{
    std::atomic_int LStatus{200};
    TTestHttpServer LServer([&LStatus](const TTestHttpRequest&) {
        return LStatus.load() == 200 ? TTestHttpAnswer::Status(200, MarchFeed)
                                     : TTestHttpAnswer::Status(LStatus.load());
    });
    Controller.AddICSSubscription(LServer.BaseUrl() + "/team.ics", QStringLiteral("Team"), QString());
    const auto LForm = MakeForm();
    LForm->show();
    LForm->ListViewCalendar->setCurrentRow(0);
    const auto LSyncElsewhere = [&] {
        // The sync is started through the controller rather than a form button, and the status is
        // read as soon as the call returns.
        Controller.SyncICSAsync(EncodeDate(2026, 3, 1), EncodeDate(2026, 4, 15), nullptr);
        return LForm->StatusLines->toPlainText();
    };
    const auto LSettled = [&] { return WaitUntil([&] { return !Controller.SyncInProgress(); }); };

    // The in-progress line shows at once, before the sync has finished.
    EXPECT_TRUE(LSyncElsewhere().contains(QStringLiteral("Synchronization in progress...")));
    ASSERT_TRUE(LSettled());
    EXPECT_FALSE(LForm->StatusLines->toPlainText().contains(QStringLiteral("Synchronization in progress...")));
    EXPECT_TRUE(Row(*LForm, 0)->Detail().startsWith(QStringLiteral("Updated ")))
        << Row(*LForm, 0)->Detail().toStdString();
    // Refreshing the rows keeps the same item selected.
    EXPECT_EQ(LForm->ListViewCalendar->SelectedRow(), Row(*LForm, 0)) << "the row stays selected";

    LStatus = 500;
    LSyncElsewhere();
    ASSERT_TRUE(LSettled());
    EXPECT_TRUE(Row(*LForm, 0)->Detail().startsWith(QStringLiteral("Last update failed: server error (500)")));
    EXPECT_TRUE(LForm->StatusLines->toPlainText().endsWith(QStringLiteral("Not updated: Team (server error (500))")));

    // Without BeginShutdown, close only hides the form.
    LForm->close();
    ASSERT_TRUE(LForm->isHidden());
    LStatus = 404;
    LSyncElsewhere();
    ASSERT_TRUE(LSettled());
    // When the form is shown again, its rows and status reflect the sync that ran while it was
    // hidden.
    LForm->show();
    EXPECT_TRUE(Row(*LForm, 0)->Detail().startsWith(QStringLiteral("Last update failed: not found (404)")))
        << Row(*LForm, 0)->Detail().toStdString();
    EXPECT_TRUE(LForm->StatusLines->toPlainText().endsWith(QStringLiteral("Not updated: Team (not found (404))")));
}

TEST_F(SettingsForm, RenameGivesTheSelectedFeedTheNameTyped)
{
    // The feed is added without a display name, so it is named by host and path.
    Controller.AddICSSubscription(QStringLiteral("http://127.0.0.1:9/team.ics"), QString(), QString());
    const auto LForm = MakeForm();
    LForm->ListViewCalendar->setCurrentRow(0);
    Answers->AnswerInput(QStringLiteral("Harbour"));
    LForm->btnRenameCalendar->click();
    // The rename dialog starts from that derived name.
    EXPECT_EQ(Answers->LastInputValue, QStringLiteral("127.0.0.1/team.ics"));
    EXPECT_EQ(LForm->ListViewCalendar->item(0)->text(), QStringLiteral("[ICS] Harbour"));
    EXPECT_EQ(Controller.ICSSubscriptions()[0]->DisplayName, QStringLiteral("Harbour"));
}

// Without a client from the build or the environment, the user brings one: Login waits for it.
TEST(SettingsFormOAuthClient, FieldsComeWithoutABuildClientAndLoginWaitsForThem)
{
    test::TControllerHome LHome("", "");
    test::TScopedModalAnswers LAnswers;
    TAppController LController;
    TSettingsForm LForm(nullptr, &LController, nullptr);
    // The client panel is shown, and Connect stays disabled with a hint until a client id is
    // typed.
    EXPECT_FALSE(LForm.OAuthClientPanel->isHidden());
    EXPECT_FALSE(LForm.btnConnect->isEnabled());
    EXPECT_EQ(LForm.btnConnect->toolTip(), AppTexts.SettingsOAuthWhere);
    // The id is typed with a trailing space, and the stored id is trimmed.
    QTest::keyClicks(LForm.edtClientId, QStringLiteral("42-own.apps.googleusercontent.com "));
    EXPECT_TRUE(LForm.btnConnect->isEnabled());
    EXPECT_TRUE(LForm.btnConnect->toolTip().isEmpty());
    QTest::keyClicks(LForm.edtClientSecret, QStringLiteral("GOCSPX-own"));
    // Each edit is stored immediately.
    const auto LStored = TAppStorage(QStringLiteral("tallomir")).LoadOAuthConfig();
    EXPECT_EQ(LStored->ClientId, QStringLiteral("42-own.apps.googleusercontent.com"));
    EXPECT_EQ(LStored->ClientSecret, QStringLiteral("GOCSPX-own"));
    LForm.edtClientId->clear();
    // clear() does not emit textEdited, so the signal is raised by hand, as a user edit would
    // raise it.
    Q_EMIT LForm.edtClientId->textEdited(QString());
    EXPECT_FALSE(LForm.btnConnect->isEnabled());
}

TEST_F(SettingsForm, ABuildClientNeedsNoFields)
{
    const auto LForm = MakeForm();
    // With the fixture's home, the panel is hidden and Connect is ready to use.
    EXPECT_TRUE(LForm->OAuthClientPanel->isHidden());
    EXPECT_TRUE(LForm->btnConnect->isEnabled());
}

TEST_F(SettingsForm, DoubleClickAndRowButtonFlipVisibility)
{
    const QString LUrl = FamilyUrl;
    const auto LForm = ShownFormWithFamily();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(LForm.get()));
    TCalendarListItem* LRow = Row(*LForm, 0);
    ASSERT_NE(LRow, nullptr);
    EXPECT_EQ(LRow->text(), QStringLiteral("[ICS] Family"));
    // A new feed row starts checked and at full opacity.
    EXPECT_EQ(LRow->Checked(), true);
    EXPECT_EQ(LRow->TextOpacity(), 1.0);
    const QImage LShown = Picture(LRow);
    EXPECT_EQ(LShown.pixelColor(2, 8), QColor(0x2E7D32)) << "the picture has the calendar's colour";

    QWidget* LViewport = LForm->ListViewCalendar->viewport();
    const QRect LRect = LForm->ListViewCalendar->visualItemRect(LRow);
    // The single click selects the row; the double click that follows flips its visibility.
    QTest::mouseClick(LViewport, Qt::LeftButton, {}, LRect.center());
    QTest::mouseDClick(LViewport, Qt::LeftButton, {}, LRect.center());
    EXPECT_EQ(LRow->Checked(), false);
    // Hidden rows are drawn at 0.65 opacity.
    EXPECT_DOUBLE_EQ(LRow->TextOpacity(), 0.65);
    EXPECT_NE(Picture(LRow), LShown) << "a cross replaces the check mark";
    // The default passed is the opposite of the expected answer, so a match proves that a value
    // was stored.
    EXPECT_FALSE(Controller.CalendarVisible(IcsId(LUrl), true));
    // Visibility is stored as the quoted string False.
    EXPECT_TRUE(Home.AppFile("settings.json").contains("\"False\""));
    // The hint names a calendar of someone else's making, so it comes as escaped text.
    QTextDocument LHintText;
    LHintText.setHtml(LForm->ListViewCalendar->toolTip());
    // QTextDocument may turn breaks into line separators or newlines, so both are split on.
    const QStringList LHint = LHintText.toPlainText().replace(QChar::LineSeparator, u'\n').split(u'\n');
    // What a user can act on: the name, where it comes from (the host alone, an address may hold a secret), the
    // state, and the feed's line of its last update.
    ASSERT_EQ(LHint.size(), 4) << LHint.join(u'|').toStdString();
    EXPECT_EQ(LHint[0], QStringLiteral("Family"));
    EXPECT_EQ(LHint[1], QStringLiteral("ICS feed from 127.0.0.1"));
    EXPECT_EQ(LHint[2], QStringLiteral("Hidden from the calendar"));
    EXPECT_EQ(LHint[3], LRow->Detail());

    // The row button flips visibility back and restores the original picture.
    QTest::mouseClick(LViewport, Qt::LeftButton, {}, LForm->ListViewCalendar->ButtonRect(LRow).center());
    EXPECT_EQ(LRow->Checked(), true);
    EXPECT_EQ(LRow->TextOpacity(), 1.0);
    EXPECT_EQ(Picture(LRow), LShown);
    EXPECT_TRUE(Controller.CalendarVisible(IcsId(LUrl), false));
}

TEST_F(SettingsForm, ColourPickNeedsASelectedRow)
{
    const QString LUrl = QStringLiteral("http://127.0.0.1:1/cal.ics");
    Controller.AddICSSubscription(LUrl, QStringLiteral("Family"), QStringLiteral("#2E7D32"));
    const auto LForm = MakeForm();
    const QByteArray LBefore = Home.AppFile("settings.json");
    // With no row selected, the picker is disabled and shows no entry.
    EXPECT_FALSE(LForm->cmbColorCalendar->isEnabled());
    EXPECT_EQ(LForm->cmbColorCalendar->currentIndex(), -1) << "no colour of no calendar";
    const int LRed = LForm->cmbColorCalendar->findText(QStringLiteral("Red"));
    ASSERT_GE(LRed, 0);
    // Choosing a colour now stores nothing for any calendar.
    LForm->cmbColorCalendar->setCurrentIndex(LRed);
    EXPECT_EQ(Home.AppFile("settings.json"), LBefore);
    EXPECT_TRUE(Controller.Settings().CalendarColors.Value(IcsId(LUrl)).isEmpty());

    TCalendarListItem* LRow = Row(*LForm, 0);
    LForm->ListViewCalendar->setCurrentItem(LRow);
    // itemClicked is emitted by hand after the current item is set, as a real click would emit it.
    Q_EMIT LForm->ListViewCalendar->itemClicked(LRow);
    EXPECT_TRUE(LForm->cmbColorCalendar->isEnabled());
    // Selecting the row shows that calendar's colour in the picker.
    EXPECT_EQ(ColorToHex(LForm->cmbColorCalendar->Color()), QStringLiteral("#2E7D32"));
    LForm->cmbColorCalendar->setCurrentIndex(LForm->cmbColorCalendar->findText(QStringLiteral("Red")));
    EXPECT_EQ(Controller.Settings().CalendarColors.Value(IcsId(LUrl)), QStringLiteral("#E53935"));
    EXPECT_TRUE(Home.AppFile("settings.json").contains("\"#E53935\""));
    // The row picture is repainted in the new colour.
    EXPECT_EQ(Picture(LRow).pixelColor(2, 8), QColor(0xE53935));
}

// The picker offers the palette by name and "Custom…"; a colour from elsewhere shows under its code and stays.
TEST_F(SettingsForm, ColourPickerOffersThePaletteAndKeepsOtherColours)
{
    const QString LOwn = QStringLiteral("http://127.0.0.1:1/own.ics");
    const QString LBlue = QStringLiteral("http://127.0.0.1:1/blue.ics");
    Controller.AddICSSubscription(LOwn, QStringLiteral("Own"), QStringLiteral("#123456"));
    Controller.AddICSSubscription(LBlue, QStringLiteral("Blue"), ColorToHex(CalendarPalette[0]));
    const auto LForm = MakeForm();
    TColorComboBox& LPicker = *LForm->cmbColorCalendar;
    // The picker holds the palette entries plus one Custom entry.
    ASSERT_EQ(LPicker.count(), static_cast<int>(CalendarPalette.size()) + 1);
    for (size_t I = 0; I < CalendarPalette.size(); ++I) {
        EXPECT_EQ(LPicker.itemText(static_cast<int>(I)), AppTexts.PaletteColorNames[I]);
        EXPECT_EQ(LPicker.itemData(static_cast<int>(I)).value<quint32>(), CalendarPalette[I]);
    }
    EXPECT_EQ(LPicker.itemText(LPicker.CustomEntryIndex()), QStringLiteral("Custom\u2026"));

    const QByteArray LStored = Home.AppFile("settings.json");
    LForm->ListViewCalendar->setCurrentRow(0);
    // A colour outside the palette is added as an extra entry named by its code, which makes the
    // count the palette size plus 2.
    EXPECT_EQ(LPicker.currentText(), QStringLiteral("#123456"));
    EXPECT_EQ(LPicker.count(), static_cast<int>(CalendarPalette.size()) + 2);
    LForm->ListViewCalendar->setCurrentRow(1);
    EXPECT_EQ(LPicker.currentText(), QStringLiteral("Blue"));
    EXPECT_EQ(LPicker.count(), static_cast<int>(CalendarPalette.size()) + 1) << "the other calendar's code is gone";
    EXPECT_EQ(Home.AppFile("settings.json"), LStored) << "showing a colour stores nothing";

    // "Custom…": the dialog starts at the calendar's colour; cancelled, nothing changes; chosen, it is stored.
    Answers->AnswerColor(std::nullopt);
    // Choosing Custom opens the colour dialog at the calendar's colour; when it is cancelled, the
    // previous entry comes back.
    LPicker.setCurrentIndex(LPicker.CustomEntryIndex());
    EXPECT_EQ(Answers->LastPickStart, CalendarPalette[0]);
    EXPECT_EQ(LPicker.currentText(), QStringLiteral("Blue"));
    EXPECT_EQ(Home.AppFile("settings.json"), LStored);
    // The chosen colour has full alpha and is stored and shown as #ABCDEF, without the alpha byte.
    Answers->AnswerColor(0xFFABCDEFu);
    LPicker.setCurrentIndex(LPicker.CustomEntryIndex());
    EXPECT_EQ(LPicker.currentText(), QStringLiteral("#ABCDEF"));
    EXPECT_EQ(Controller.Settings().CalendarColors.Value(IcsId(LBlue)), QStringLiteral("#ABCDEF"));
    EXPECT_EQ(Picture(Row(*LForm, 1)).pixelColor(2, 8), QColor(0xABCDEF));
    EXPECT_EQ(Answers->Unexpected, 0);
}

// Each colour carries white text and stands apart from the ground of either look.
TEST_F(SettingsForm, PaletteColoursReadOnBothLooks)
{
    // Relative luminance by the sRGB formula: each channel is linearised and then weighted.
    const auto LLuminance = [](const QColor& AColor) {
        const auto LChannel = [](float AValue) {
            return AValue <= 0.03928f ? AValue / 12.92f : std::pow((AValue + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * LChannel(AColor.redF()) + 0.7152f * LChannel(AColor.greenF()) +
               0.0722f * LChannel(AColor.blueF());
    };
    // The contrast ratio runs from 1 for equal colours to 21 for black on white, since (1 + 0.05)
    // / (0 + 0.05) = 21.
    const auto LContrast = [&](const QColor& A, const QColor& B) {
        const float LA = LLuminance(A);
        const float LB = LLuminance(B);
        return (std::max(LA, LB) + 0.05f) / (std::min(LA, LB) + 0.05f);
    };
    const auto LForm = MakeForm();
    for (const TAlphaColor LValue : CalendarPalette) {
        const QColor LColor = QColor::fromRgba(LValue);
        // Each palette colour needs at least 3:1 against white text and at least 1.5:1 against the
        // base colour of each look.
        EXPECT_GE(LContrast(LColor, Qt::white), 3.0f) << ColorToHex(LValue).toStdString();
        for (const TStyleBook* LBook : {&LForm->DarkStyle, &LForm->LightStyle})
            EXPECT_GE(LContrast(LColor, LBook->Palette.color(QPalette::Base)), 1.5f)
                << ColorToHex(LValue).toStdString();
    }
}

// The coloured box is the switch, like the eye; a selected row keeps its box apart from the highlight.
TEST_F(SettingsForm, TheBoxSwitchesVisibilityAndShowsOnASelectedRow)
{
    const QString LUrl = FamilyUrl;
    const auto LForm = ShownFormWithFamily();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(LForm.get()));
    TCalendarListItem* LRow = Row(*LForm, 0);
    QWidget* LViewport = LForm->ListViewCalendar->viewport();
    const QPoint LBox = LForm->ListViewCalendar->BoxRect(LRow).center();
    // A click on the box hides the calendar.
    QTest::mouseClick(LViewport, Qt::LeftButton, {}, LBox);
    EXPECT_FALSE(Controller.CalendarVisible(IcsId(LUrl), true));
    EXPECT_EQ(LRow->Checked(), false);
    QTest::mouseDClick(LViewport, Qt::LeftButton, {}, LBox);
    EXPECT_FALSE(Controller.CalendarVisible(IcsId(LUrl), true)) << "a double click is two clicks of the box";
    QTest::mouseClick(LViewport, Qt::LeftButton, {}, LBox);
    EXPECT_TRUE(Controller.CalendarVisible(IcsId(LUrl), false));
    LForm->ListViewCalendar->setFocus();
    LForm->ListViewCalendar->setCurrentRow(0);
    // Pressing Space on the current row also toggles visibility.
    QTest::keyClick(LForm->ListViewCalendar, Qt::Key_Space);
    EXPECT_FALSE(Controller.CalendarVisible(IcsId(LUrl), true));

    // The picture sits 4 px inside the box rectangle; the pixel just left of it must be the ring,
    // and the pixel 6 px left must be the row highlight.
    const QRect LPicture = LForm->ListViewCalendar->BoxRect(LRow).adjusted(4, 4, -4, -4);
    const QColor LHighlight = LForm->ListViewCalendar->palette().color(QPalette::Highlight);
    const QImage LShot = LViewport->grab().toImage();
    const QColor LBesideBox = LShot.pixelColor(LPicture.left() - 1, LPicture.center().y());
    EXPECT_NE(LBesideBox, LHighlight) << "a ring parts the box from the highlight";
    EXPECT_EQ(LShot.pixelColor(LPicture.left() - 6, LPicture.center().y()), LHighlight) << "the row is selected";
}

TEST_F(SettingsForm, OrlaniWithoutTheTasksFileStaysOff)
{
    // Precondition: the tasks file does not exist.
    ASSERT_FALSE(TOrlaniService::TasksFileExists());
    const auto LForm = MakeForm();
    // Checking the box shows a file-not-found message, unchecks the box again and stores false.
    LForm->chkOrlaniIntegration->setChecked(true);
    EXPECT_EQ(Answers->Shown,
              QStringList{QStringLiteral("File not found:\n") + TOrlaniService::DefaultPath() +
                          QStringLiteral("\nCreate the tasks.tsv file before enabling the integration.")});
    EXPECT_FALSE(LForm->chkOrlaniIntegration->isChecked());
    EXPECT_FALSE(Controller.Settings().OrlaniIntegration);
    EXPECT_FALSE(StoredJson().value("orlaniIntegration", true));
}

// The Calendars tab's two rows of controls as designed (the feed buttons with the colour picker, the account
// buttons with the port), and the log tab's buttons with their whole words, in every language.
TEST_F(SettingsForm, TabsKeepTheirDesignInEveryLanguage)
{
    // A fresh form is built for each language, so each one is laid out in its own texts.
    for (const TLanguage LLanguage : AllLanguages) {
        const test::TScopedLanguage LScoped(LLanguage);
        const auto LForm = MakeForm();
        // The look's style sheet sets the buttons' padding, so the rows are measured in it.
        LForm->SetStyleBook(&LForm->LightStyle);
        LForm->show();
        // Index 1 is the Calendars tab and index 2 the log tab.
        LForm->Tabs->setCurrentIndex(1);
        // Lets the layout settle before any positions are measured.
        QApplication::processEvents();
        // A widget's row is the y of its centre in form coordinates, so equal values mean the same
        // row.
        const auto LRow = [&](const QWidget* AWidget) {
            return AWidget->mapTo(LForm.get(), AWidget->rect().center()).y();
        };
        SCOPED_TRACE(LanguageCode(LLanguage).toStdString());
        EXPECT_EQ(LRow(LForm->cmbColorCalendar), LRow(LForm->btnAddICS));
        EXPECT_EQ(LRow(LForm->LoopbackPortSpin), LRow(LForm->btnConnect));
        LForm->Tabs->setCurrentIndex(2);
        QApplication::processEvents();
        for (const QToolButton* LButton : {LForm->btnCheckUpdates, LForm->btnShowTutorial})
            EXPECT_GE(LButton->width(), LButton->sizeHint().width()) << LButton->text().toStdString();
        // Called before each round's form is destroyed.
        LForm->BeginShutdown();
    }
}

TEST_F(SettingsForm, ItalianTexts)
{
    test::TScopedLanguage LItalian(TLanguage::Italian);
    const auto LForm = MakeForm();
    EXPECT_EQ(LForm->windowTitle(), QStringLiteral("Tallomir - Impostazioni"));
    EXPECT_EQ(LForm->Tabs->tabText(1), QStringLiteral("Calendari"));
    EXPECT_EQ(LForm->btnAddICS->text(), QStringLiteral("agg. ICS"));
    // Item 1 is the Italian name of the second palette colour.
    EXPECT_EQ(LForm->cmbColorCalendar->itemText(1), QStringLiteral("Verde acqua"));
    EXPECT_EQ(LForm->chkShowReminders->text(), QStringLiteral("Mostra promemoria"));
    EXPECT_EQ(LForm->cmbDefaultReminder->itemText(0), QStringLiteral("Nessuno"));
    EXPECT_EQ(LForm->cmbDefaultReminder->itemText(4), QStringLiteral("30 minuti"));
    EXPECT_EQ(LForm->cmbColorCalendar->itemText(LForm->cmbColorCalendar->CustomEntryIndex()),
              QStringLiteral("Personalizza\u2026"));
    EXPECT_EQ(LForm->findChild<QWidget*>(QStringLiteral("LogToolbar")), nullptr)
        << "the design has both log controls: nothing is made";
}

}  // namespace
}  // namespace tallomir

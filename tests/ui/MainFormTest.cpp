/*
 * Drives the agenda's main window through its real widgets and Qt events, checking the rows it
 * builds, what clicks, keys, hovers and the tray do, and what it asks its services for. Each
 * fixture test writes settings, a cache and optionally a token to storage, then builds the window
 * through Form(). Form's service factory hands back a recorder that logs every request as a short
 * word in FLog.Calls, so tests compare those lists instead of opening a browser or the network.
 * TMainFormTestAccess reaches private timers, the scheduler and the tray so tests fire them
 * directly instead of waiting. The clock is fixed at 10:00 on 11 May 2026 and the window's tick
 * counter reads FTick, so time moves only when a test moves it. The last test instead runs the
 * real controller services against a local HTTP server serving a daily feed.
 */
#include "UiTestProfile.h"
#include "display/EventDayGroups.h"
#include "i18n/Localization.h"
#include "storage/AppStorage.h"
#include "support/AppControllerTestAccess.h"
#include "support/ControllerTestSupport.h"
#include "support/TestHttpServer.h"
#include "support/TestModalQuestions.h"
#include "support/TestSupport.h"
#include "ui/EmptyStatePanel.h"
#include "ui/EventDetailsPopup.h"
#include "ui/EventListDelegate.h"
#include "ui/EventPicture.h"
#include "ui/FreshnessLine.h"
#include "ui/MainForm.h"
#include "ui/PlainHint.h"
#include "ui/PopupPlacement.h"
#include "ui/TrayIconManager.h"
#include "ui/TutorialForm.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace tallomir {

// Reaches the window's private handlers, as the user's clicks and the timers would.
class TMainFormTestAccess {
public:
    static const QWidget* DetailsPopup(const TMainForm& AForm) { return AForm.FDetailsPopup; }
    static QTimer* HintTimer(TMainForm& AForm) { return AForm.FHintRefreshTimer; }
    // Calls the tick handler directly, so a test sees the delayed hint without waiting out the
    // timer's interval.
    static void HintTimerFires(TMainForm& AForm) { AForm.HintRefreshTimerTick(); }
    static TSyncScheduler& Scheduler(TMainForm& AForm) { return *AForm.FScheduler; }
    static TTrayIconManager* Tray(TMainForm& AForm) { return AForm.FTray.get(); }
    static bool Started(const TMainForm& AForm) { return AForm.FStarted; }
    static TAppController& Controller(TMainForm& AForm) { return *AForm.FController; }
};

namespace {

using test::TScopedClock;

// The pointer over a row, as the list's viewport sees it.
void SendToList(TMainForm& AForm, QEvent::Type AType, const QPointF& APoint)
{
    // Events go to the viewport rather than the list, because in a Qt item view the viewport
    // receives the pointer; positions are in viewport coordinates, the same as visualRect's.
    QWidget* LViewport = AForm.AgendaList->viewport();
    // A move carries no button, while press and double click carry the left one; after a release
    // no button is held, and otherwise the left one is, as a real mouse reports.
    const Qt::MouseButton LButton = AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons LHeld = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(LButton);
    QMouseEvent LEvent(AType, APoint, LViewport->mapToGlobal(APoint), LButton, LHeld, Qt::NoModifier);
    QApplication::sendEvent(LViewport, &LEvent);
}

// Points at the centre of the row's rectangle, which is what drives the hover hints tested below.
void MoveTo(TMainForm& AForm, int ARow)
{
    SendToList(AForm, QEvent::MouseMove, QPointF(AForm.AgendaList->visualRect(AForm.Agenda->index(ARow)).center()));
}

// Sends the four events a real double click produces, at the row's vertical middle and a chosen x,
// so tests can hit different zones of one row.
void DoubleClickRow(TMainForm& AForm, int ARow, double AX)
{
    const QPointF LAt(AX, AForm.AgendaList->visualRect(AForm.Agenda->index(ARow)).center().y());
    for (const QEvent::Type LType : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                     QEvent::MouseButtonRelease})
        SendToList(AForm, LType, LAt);
}

// An event's details shown right against its row (under it, or over it where the screen ends), starting at its
// left edge, with the event's own text.
void ExpectDetailsBesideRow(const TMainForm& AForm, int ARow)
{
    // The popup must exist and be visible. The row rectangle is mapped to global coordinates
    // because the popup is a top-level window placed in screen coordinates.
    const QWidget* LPopup = TMainFormTestAccess::DetailsPopup(AForm);
    ASSERT_NE(LPopup, nullptr);
    ASSERT_TRUE(LPopup->isVisible());
    const QRect LRowLocal = AForm.AgendaList->visualRect(AForm.Agenda->index(ARow));
    const QRect LRow(AForm.AgendaList->viewport()->mapToGlobal(LRowLocal.topLeft()), LRowLocal.size());
    const QRect LShown = LPopup->geometry();
    EXPECT_EQ(LShown.left(), LRow.left());
    // Either side is accepted within a 4-pixel gap: under means the popup's top is just below the
    // row's bottom, and over means its bottom is just above the row's top.
    const bool LUnder = LShown.top() > LRow.bottom() && LShown.top() <= LRow.bottom() + 4;
    const bool LOver = LShown.bottom() < LRow.top() && LShown.bottom() >= LRow.top() - 4;
    EXPECT_TRUE(LUnder || LOver) << "row " << LRow.top() << "-" << LRow.bottom() << ", details " << LShown.top() << "-"
                                 << LShown.bottom();
    const auto* LLabel = LPopup->findChild<QLabel*>();
    ASSERT_NE(LLabel, nullptr);
    // The label shows the hint text with CRLF line ends turned into LF, so the expected text is
    // normalised the same way.
    EXPECT_EQ(LLabel->text(),
              EventHintText(*AForm.Agenda->EventAt(ARow)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The events of the list's rows, in row order.
std::vector<const TGoogleEventInfo*> ShownEvents(const TMainForm& AForm)
{
    std::vector<const TGoogleEventInfo*> LResult;
    // Header and empty-day rows have no event and are skipped, so index 0 is the first event row,
    // not row 0.
    for (int LRow = 0; LRow < AForm.Agenda->rowCount(); ++LRow)
        if (const TGoogleEventInfo* LEvent = AForm.Agenda->EventAt(LRow))
            LResult.push_back(LEvent);
    return LResult;
}
using test::TUiTestProfile;

// Records what the window asked for instead of opening a browser or reaching Google.
struct TServiceLog {
    // Each service call appends one short word, followed by the event id or ISO date where it has
    // one, so tests compare whole call lists in order.
    QStringList Calls;
    // Read back by SettingsFormExists and set by EnsureSettingsForm, so a test can make the
    // settings window count as open.
    bool SettingsExists = false;
    // Counted by BeginShutdownSettings; the quit test expects exactly one even after two quit
    // clicks.
    int SettingsShutdowns = 0;
};

class TRecordingServices final : public TMainFormServices {
public:
    explicit TRecordingServices(TServiceLog& ALog) : FLog(ALog) {}
    void SyncAsync(TDate, TDate, TAsyncStatusProc) override { FLog.Calls << QStringLiteral("sync"); }
    void SyncICSAsync(TDate, TDate, TAsyncStatusProc) override { FLog.Calls << QStringLiteral("ics"); }
    void RefreshOrlaniEvents(TDate, TDate) override { FLog.Calls << QStringLiteral("tasks"); }
    void OnSystemWake() override { FLog.Calls << QStringLiteral("wake"); }
    void CheckForUpdatesAsync(bool) override { FLog.Calls << QStringLiteral("update"); }
    void OpenDayInGoogleCalendar(TDate ADate) override
    {
        // Logs the date as an ISO date through a UTC conversion, e.g. Day(12) logs "day
        // 2026-05-12".
        FLog.Calls << QStringLiteral("day ") + ToQDateTimeAsUtc(ADate).date().toString(Qt::ISODate);
    }
    void OpenNewEventInGoogleCalendar(TDate) override { FLog.Calls << QStringLiteral("new"); }
    void OpenEventInGoogleCalendar(const TGoogleEventInfo& AEvent) override
    {
        FLog.Calls << QStringLiteral("event ") + AEvent.EventId;
    }
    void OpenEventEditInGoogleCalendar(const TGoogleEventInfo& AEvent) override
    {
        FLog.Calls << QStringLiteral("edit ") + AEvent.EventId;
    }
    void OpenMeeting(const TGoogleEventInfo& AEvent) override
    {
        FLog.Calls << QStringLiteral("join ") + AEvent.EventId;
    }
    bool SettingsFormExists() const override { return FLog.SettingsExists; }
    // Only marks the form as existing; the callback it receives is never run.
    void EnsureSettingsForm(std::function<void()>) override { FLog.SettingsExists = true; }
    void StyleSettingsForm(bool) override {}
    void ShowSettingsForm() override { FLog.Calls << QStringLiteral("settings"); }
    void StartSubscribing() override { FLog.Calls << QStringLiteral("subscribe"); }
    void BeginShutdownSettings() override { ++FLog.SettingsShutdowns; }

private:
    TServiceLog& FLog;
};

// Every event gets the title "Event " plus its id and one fixed colour, so row texts read "  Event
// <id>". Times are fractions of a day, e.g. Day(11) + 0.375 is 09:00.
std::unique_ptr<TGoogleEventInfo> MakeEvent(const QString& AId, const QString& ACalendarId, TDateTime AStart,
                                            TDateTime AEnd, bool AAllDay = false)
{
    auto LEvent = std::make_unique<TGoogleEventInfo>();
    LEvent->EventId = AId;
    LEvent->CalendarId = ACalendarId;
    LEvent->Title = QStringLiteral("Event ") + AId;
    LEvent->CalendarColor = QStringLiteral("#3366CC");
    LEvent->StartAt = AStart;
    LEvent->EndAt = AEnd;
    LEvent->AllDay = AAllDay;
    return LEvent;
}

// A profile with stored settings and cache, a fixed "now" (Monday 11 May 2026, 10:00) and a window on them.
class MainFormTest : public ::testing::Test {
protected:
    // The tutorial is switched off so no tutorial window opens; the one test that needs it sets
    // the flag back.
    MainFormTest() : FClock(QDateTime(QDate(2026, 5, 11), QTime(10, 0))) { FSettings.DontShowTutorial = true; }

    // With a tray icon the start finishes in the next turn of the event loop, which AWaitForStart waits for.
    TMainForm& Form(bool AWithTray = false, bool AWaitForStart = true)
    {
        // Everything is written to storage before the window is built, so a test must change
        // FSettings, FCache or FSignedIn before it calls Form().
        TAppStorage LStorage(QStringLiteral("tallomir"));
        // Forced on at every call, so the saved cache is the one the window shows.
        FSettings.UseLocalCache = true;
        LStorage.SaveSettings(FSettings);
        LStorage.SaveCache(FCache);
        // Only a refresh token is saved; that is enough for the tests that expect the Google
        // options of a signed-in user.
        if (FSignedIn) {
            TGoogleToken LToken;
            LToken.RefreshToken = QStringLiteral("refresh");
            LStorage.SaveToken(LToken);
        }
        // The factory keeps the controller pointer for tests that reach it and returns the
        // recorder as the services. The last argument hands FTick to the window as its tick count.
        FForm = std::make_unique<TMainForm>(
            [this](TAppController& AController) {
                FController = &AController;
                return std::make_unique<TRecordingServices>(FLog);
            },
            AWithTray, [this] { return FTick; });
        // A failed wait is recorded, but the form is still returned, so the test goes on and
        // reports its own failures as well.
        if (AWithTray && AWaitForStart) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return TMainFormTestAccess::Started(*FForm); }, 5000));
        }
        return *FForm;
    }
    // Days of May 2026 as TDate, so Day(11) is the fixed today.
    TDate Day(int ADay) const { return EncodeDate(2026, 5, ADay); }
    // The row's display text; event rows begin with two spaces, and headers hold the day caption.
    QString RowText(int ARow) const { return FForm->Agenda->index(ARow).data().toString(); }
    // The second line under a row; empty for headers and free days in these tests.
    QString RowDetail(int ARow) const { return FForm->Agenda->index(ARow).data(TAgendaModel::DetailRole).toString(); }

    TUiTestProfile FProfile;
    TScopedClock FClock;
    TAppSettings FSettings;
    TSyncCache FCache;
    // A Google account: what opens Google Calendar pages is offered only with one.
    bool FSignedIn = false;
    TServiceLog FLog;
    // Read by the window through the tick lambda; tests add to it, e.g. by
    // TSyncScheduler::WakeSyncMs, to move the window's time forward.
    quint64 FTick = 1000000;
    // Set by the service factory while the window is constructed; null until Form() runs.
    TAppController* FController = nullptr;
    std::unique_ptr<TMainForm> FForm;
};

// A free day is quiet: one line, no detail.
TEST_F(MainFormTest, ThreeFreeDaysGiveAHeaderAndAQuietNoEventsRowEach)
{
    // Three days with no events give 3 × (header + "No events") = 6 rows, so day d has its header
    // at row 2d and its free line at row 2d+1.
    FSettings.EventListDays = 3;
    FCache.LastSyncUtc = EncodeDateTime(2026, 5, 11, 7, 0, 0);
    TMainForm& LForm = Form();
    ASSERT_EQ(LForm.Agenda->rowCount(), 6);
    for (int LDay = 0; LDay < 3; ++LDay) {
        EXPECT_EQ(LForm.Agenda->Kind(2 * LDay), TAgendaRowKind::Header);
        EXPECT_EQ(RowText(2 * LDay), DayCaption(Day(11 + LDay)));
        EXPECT_EQ(RowText(2 * LDay + 1), QStringLiteral("No events"));
        EXPECT_TRUE(RowDetail(2 * LDay + 1).isEmpty());
        EXPECT_EQ(LForm.Agenda->Kind(2 * LDay + 1), TAgendaRowKind::NoEvents);
        EXPECT_EQ(LForm.Agenda->DayAt(2 * LDay), Day(11 + LDay));
        EXPECT_EQ(LForm.Agenda->DayAt(2 * LDay + 1), Day(11 + LDay));
    }
}

// The panel's buttons from top to bottom.
QStringList PanelButtons(const TEmptyStatePanel& APanel)
{
    // Sorting by top edge gives the order the user sees, which findChildren does not promise.
    QList<QPushButton*> LButtons = APanel.findChildren<QPushButton*>();
    std::sort(LButtons.begin(), LButtons.end(),
              [](const QPushButton* A, const QPushButton* B) { return A->geometry().top() < B->geometry().top(); });
    QStringList LTexts;
    for (const QPushButton* LButton : LButtons)
        LTexts.append(LButton->text());
    return LTexts;
}

// Without any source the list gives way to a panel that leads to one. Without an OAuth client (every package)
// subscribing comes first, and the Google button tells how to subscribe to a Google calendar's secret address.
TEST_F(MainFormTest, WithoutASourceOrClientThePanelLeadsWithSubscribing)
{
    // Answers the window's modal questions for the test and records the text of each question
    // shown; Unexpected must still be 0 at the end.
    test::TScopedModalAnswers LAnswers;
    FSettings.EventListDays = 1;
    TMainForm& LForm = Form();
    LForm.show();
    QApplication::processEvents();
    // With one listed day and no source the list is hidden and the panel shown; with no OAuth
    // client in the environment, subscribing is listed first.
    EXPECT_TRUE(LForm.AgendaList->isHidden());
    EXPECT_FALSE(LForm.EmptyState->isHidden());
    EXPECT_EQ(PanelButtons(*LForm.EmptyState), QStringList({"Subscribe to a calendar (ICS)", "Add a Google calendar"}));

    FLog.Calls.clear();
    // The first click is answered No: the steps text must name every place the user has to visit,
    // and nothing is opened.
    LAnswers->AnswerYesNo(false);
    LForm.EmptyState->btnSignIn->click();
    ASSERT_EQ(LAnswers->Shown.size(), 1);
    const QString LSteps = LAnswers->Shown[0];
    for (const char* LPart : {"Secret address in iCal format", "Integrate calendar", "Subscribe to a calendar",
                              "OAuth client", "Calendars tab"})
        EXPECT_TRUE(LSteps.contains(QLatin1String(LPart))) << LPart;
    EXPECT_TRUE(FLog.Calls.isEmpty()) << "No opens nothing";
    // Answered Yes, the Google button opens settings and starts subscribing, the same two calls
    // the subscribe button then makes directly.
    LAnswers->AnswerYesNo(true);
    LForm.EmptyState->btnSignIn->click();
    EXPECT_EQ(FLog.Calls, QStringList({"settings", "subscribe"}));
    FLog.Calls.clear();
    LForm.EmptyState->btnSubscribe->click();
    EXPECT_EQ(FLog.Calls, QStringList({"settings", "subscribe"}));
    EXPECT_EQ(LAnswers->Unexpected, 0);
}

TEST_F(MainFormTest, WithAClientThePanelLeadsWithTheSignIn)
{
    // Both variables are set for this test only. With them the Google sign-in comes first and only
    // opens settings, with no question asked.
    const test::TScopedEnv LClient("TALLOMIR_OAUTH_CLIENT_ID", "123-test.apps.googleusercontent.com");
    const test::TScopedEnv LSecret("TALLOMIR_OAUTH_CLIENT_SECRET", "GOCSPX-test-secret");
    test::TScopedModalAnswers LAnswers;
    TMainForm& LForm = Form();
    LForm.show();
    QApplication::processEvents();
    EXPECT_EQ(PanelButtons(*LForm.EmptyState), QStringList({"Sign in to Google", "Subscribe to a calendar (ICS)"}));
    FLog.Calls.clear();
    LForm.EmptyState->btnSignIn->click();
    EXPECT_EQ(FLog.Calls, QStringList({"settings"}));
    EXPECT_TRUE(LAnswers->Shown.isEmpty());
}

// An empty day that no synchronization has brought says so: loading while one runs, not loaded otherwise.
TEST_F(MainFormTest, AnEmptyDayNotYetLoadedSaysSo)
{
    FSettings.EventListDays = 1;
    // A feed subscription gives the window a source, so the list replaces the empty panel. No days
    // are marked loaded, so today's empty line reads "Not loaded yet".
    FSettings.ICSSubscriptions.push_back(std::make_unique<TICSSubscription>());
    FSettings.ICSSubscriptions.back()->Url = QStringLiteral("http://127.0.0.1:9/feed.ics");
    TMainForm& LWithFeed = Form();
    EXPECT_FALSE(LWithFeed.AgendaList->isHidden());
    EXPECT_TRUE(LWithFeed.EmptyState->isHidden());
    ASSERT_EQ(LWithFeed.Agenda->rowCount(), 2);
    EXPECT_EQ(RowText(1), QStringLiteral("Not loaded yet"));
    EXPECT_TRUE(RowDetail(1).isEmpty());

    FForm.reset();
    // Marking all of May loaded in the cache turns the same empty day into "No events"; the feed
    // is still in FSettings, so only the loaded range differs.
    FCache.LoadedDays.Add(Day(1), Day(31));
    Form();
    EXPECT_EQ(RowText(1), QStringLiteral("No events"));
}

// Days with a visible event carry a mark while the setting is on; a hidden calendar's events mark nothing.
TEST_F(MainFormTest, TheMonthMarksTheDaysWithVisibleEvents)
{
    // Fractions set times: 0.4 is 09:36 and 0.5 is 12:00. The all-day event from the 20th to the
    // 22nd marks only the 20th and 21st, because its end is exclusive.
    FCache.Events.push_back(MakeEvent(QStringLiteral("a"), QStringLiteral("work"), Day(12) + 0.4, Day(12) + 0.5));
    FCache.Events.push_back(MakeEvent(QStringLiteral("t"), QStringLiteral("work"), Day(20), Day(22), true));
    FCache.Events.push_back(MakeEvent(QStringLiteral("h"), QStringLiteral("hidden"), Day(14) + 0.4, Day(14) + 0.5));
    // Shown in the grid of May, though in June.
    FCache.Events.push_back(MakeEvent(QStringLiteral("j"), QStringLiteral("work"), EncodeDate(2026, 6, 2) + 0.4,
                                      EncodeDate(2026, 6, 2) + 0.5));
    // The calendar "hidden" is switched off, so its event on the 14th marks nothing.
    FSettings.CalendarVisibility.SetValue(QStringLiteral("hidden"), QStringLiteral("False"));
    FSettings.ShowEventDots = true;
    TMainForm& LForm = Form();
    const auto LDate = [](int AMonth, int ADay) { return QDate(2026, AMonth, ADay); };
    EXPECT_EQ(LForm.Calendar->MarkedDays(), QSet<QDate>({LDate(5, 12), LDate(5, 20), LDate(5, 21), LDate(6, 2)}));
    // July shows a month with no cached event in its grid, so nothing is marked.
    LForm.Calendar->setSelectedDate(QDate(2026, 7, 1));
    EXPECT_TRUE(LForm.Calendar->MarkedDays().isEmpty());

    FForm.reset();
    // With the setting off, the same cache marks no day at all.
    FSettings.ShowEventDots = false;
    EXPECT_TRUE(Form().Calendar->MarkedDays().isEmpty());
}

// Choosing a day puts its header at the top of the list whatever was scrolled before; Today comes back without a
// synchronization.
TEST_F(MainFormTest, AChosenDayStartsAtTheTopAndTodayNeedsNoSync)
{
    // Fourteen days of four one-hour events make the list tall enough to scroll in a 600-high
    // window. Ids are day × 100 + hour, e.g. 1108.
    FSettings.EventListDays = 14;
    for (int LDay = 11; LDay < 25; ++LDay)
        for (int LHour = 8; LHour < 12; ++LHour)
            FCache.Events.push_back(MakeEvent(QString::number(LDay * 100 + LHour), QStringLiteral("work"),
                                              Day(LDay) + LHour / 24.0, Day(LDay) + (LHour + 1) / 24.0));
    TMainForm& LForm = Form();
    LForm.resize(300, 600);
    LForm.show();
    QApplication::processEvents();
    QScrollBar* LScroll = LForm.AgendaList->verticalScrollBar();
    ASSERT_GT(LScroll->maximum(), 0);
    // Scrolling to the end first proves that choosing a day resets the scroll, rather than the
    // list just happening to be at the top.
    LScroll->setValue(LScroll->maximum());
    LForm.Calendar->setSelectedDate(QDate(2026, 5, 15));
    QApplication::processEvents();
    EXPECT_EQ(LScroll->value(), 0);
    EXPECT_EQ(RowText(0), DayCaption(Day(15)));
    // A point just inside the viewport's top-left corner must fall on row 0, the chosen day's
    // header.
    EXPECT_EQ(LForm.AgendaList->indexAt(QPoint(5, 2)).row(), 0);

    LScroll->setValue(LScroll->maximum());
    FLog.Calls.clear();
    // Today returns to the fixed 11 May and must ask for neither a Google sync nor a feed sync.
    LForm.Calendar->btnToday->click();
    EXPECT_EQ(LForm.Calendar->selectedDate(), QDate(2026, 5, 11));
    EXPECT_EQ(RowText(0), DayCaption(Day(11)));
    EXPECT_EQ(LScroll->value(), 0);
    EXPECT_EQ(FLog.Calls.count(QStringLiteral("sync")) + FLog.Calls.count(QStringLiteral("ics")), 0);
}

// The seven title buttons keep their 30-pixel width side by side at the designed window width, right of the
// whole logo button.
TEST_F(MainFormTest, TitleButtonsSitThirtyPixelsApartRightOfTheLogo)
{
    // Signed in, so the + button is visible and all seven buttons are laid out.
    FSignedIn = true;
    TMainForm& LForm = Form();
    LForm.show();
    QApplication::processEvents();
    ASSERT_EQ(LForm.width(), 300);
    const QToolButton* const LButtons[] = {LForm.btnTheme, LForm.btnPin,      LForm.btnNew, LForm.btnRefresh,
                                           LForm.btnHelp,  LForm.btnSettings, LForm.btnQuit};
    // Each button's left edge is exactly 30 pixels after the one before it, and Quit's right edge
    // stays inside the 300-pixel window.
    for (size_t LIndex = 1; LIndex < std::size(LButtons); ++LIndex)
        EXPECT_EQ(LButtons[LIndex]->x() - LButtons[LIndex - 1]->x(), 30) << LIndex;
    EXPECT_LE(LForm.btnQuit->geometry().right(), LForm.width() - 1);
    EXPECT_LE(LForm.btnInfo->geometry().right(), LForm.btnTheme->x());
    // The logo and the name fit in what is left, with a little room around them.
    const int LNameWidth = QFontMetrics(LForm.btnInfo->font()).horizontalAdvance(LForm.btnInfo->text());
    EXPECT_LE(LForm.btnInfo->iconSize().width() + LNameWidth + 6, LForm.btnInfo->width());
}

// The month's header holds the month, the year and Today in one row of a 300-pixel window: in every language
// and every month each of them gets the room its text needs.
TEST_F(MainFormTest, TheMonthsHeaderFitsEveryMonthInEveryLanguage)
{
    // Each language builds a new window while its scoped language is active, and destroys it
    // before the scope ends, so the next language starts from a new form.
    for (const TLanguage LLanguage : AllLanguages) {
        const test::TScopedLanguage LScoped(LLanguage);
        TMainForm& LForm = Form();
        LForm.show();
        // The month and year buttons are found by the object names Qt's calendar widget gives its
        // own navigation buttons.
        const auto* LMonth = LForm.Calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        const auto* LYear = LForm.Calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
        ASSERT_TRUE(LMonth && LYear);
        for (int LMonthNumber = 1; LMonthNumber <= 12; ++LMonthNumber) {
            // Every month of 2026 is shown in turn, because month names differ in length; each
            // button must be at least as wide as its size hint.
            LForm.Calendar->setCurrentPage(2026, LMonthNumber);
            QApplication::processEvents();
            SCOPED_TRACE(testing::Message()
                         << LanguageCode(LLanguage).toStdString() << ' ' << LMonth->text().toStdString());
            EXPECT_GE(LMonth->width(), LMonth->sizeHint().width());
            EXPECT_GE(LYear->width(), LYear->sizeHint().width());
            EXPECT_GE(LForm.Calendar->btnToday->width(), LForm.Calendar->btnToday->sizeHint().width());
        }
        FForm.reset();
    }
}

TEST_F(MainFormTest, AnEventOverTwoDaysGivesTwoRowsPointingAtIt)
{
    FSettings.EventListDays = 2;
    // An all-day event from the 11th to the 13th covers both listed days; its end is exclusive, so
    // the rows are header, trip, header, trip.
    FCache.Events.push_back(MakeEvent(QStringLiteral("trip"), QStringLiteral("work"), Day(11), Day(13), true));
    TMainForm& LForm = Form();
    ASSERT_EQ(LForm.Agenda->rowCount(), 4);
    EXPECT_EQ(RowText(1), QStringLiteral("  Event trip"));
    ASSERT_NE(LForm.Agenda->EventAt(1), nullptr);
    // Both rows point at the same event object rather than two copies, and the second row is an
    // event row as well.
    EXPECT_EQ(LForm.Agenda->EventAt(1), LForm.Agenda->EventAt(3));
    EXPECT_EQ(LForm.Agenda->Kind(3), TAgendaRowKind::Event);
    // The row's decoration, the event's picture, must be a real icon.
    EXPECT_FALSE(LForm.Agenda->index(1).data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(MainFormTest, ScreenReadersGetEachRowsDetailLineAsItsDescription)
{
    FSettings.EventListDays = 2;
    FCache.Events.push_back(MakeEvent(QStringLiteral("trip"), QStringLiteral("work"), Day(11), Day(12), true));
    TMainForm& LForm = Form();
    // The list's accessible interface exposes one child per model row.
    QAccessibleInterface* LList = QAccessible::queryAccessibleInterface(LForm.AgendaList);
    ASSERT_NE(LList, nullptr);
    ASSERT_EQ(LList->childCount(), LForm.Agenda->rowCount());
    for (int LRow = 0; LRow < LForm.Agenda->rowCount(); ++LRow) {
        EXPECT_EQ(LList->child(LRow)->text(QAccessible::Name), RowText(LRow));
        EXPECT_EQ(LList->child(LRow)->text(QAccessible::Description), RowDetail(LRow));
    }
    // The detail of an all-day event is the localized all-day text.
    EXPECT_EQ(LList->child(1)->text(QAccessible::Description), AppTexts.AllDay);
}

TEST_F(MainFormTest, CliensplusCopiesOfOneHearingShowOnce)
{
    FSettings.EventListDays = 1;
    // With Cliensplus on, two events in one calendar at the same time (09:00 to 09:36) whose notes
    // carry the same "Numero di ruolo" line give one row, showing the first one added.
    FSettings.Cliensplus = true;
    for (const QString& LId : {QStringLiteral("a"), QStringLiteral("b")}) {
        auto LEvent = MakeEvent(LId, QStringLiteral("court"), Day(11) + 0.375, Day(11) + 0.4);
        LEvent->Notes = QStringLiteral("Numero di ruolo: 123/2026");
        FCache.Events.push_back(std::move(LEvent));
    }
    TMainForm& LForm = Form();
    EXPECT_EQ(LForm.Agenda->rowCount(), 2);
    EXPECT_EQ(RowText(1), QStringLiteral("  Event a"));
}

TEST_F(MainFormTest, DoubleClicksOpenWhatTheRowAndThePressPositionSay)
{
    // Signed in, so double clicks may open Google pages. One event is in a Google calendar; the
    // other's calendar id names a feed.
    FSignedIn = true;
    FSettings.EventListDays = 2;
    FCache.Events.push_back(
        MakeEvent(QStringLiteral("g"), QStringLiteral("me@example.com"), Day(11) + 0.5, Day(11) + 0.6));
    FCache.Events.push_back(
        MakeEvent(QStringLiteral("i"), QStringLiteral("ICS_http%3A%2F%2Ffeed"), Day(11) + 0.7, Day(11) + 0.8));
    TMainForm& LForm = Form();
    // Rows: 0 header, 1 g, 2 i, 3 header of the 12th, 4 "No events". Tasks never come from the cache.
    ASSERT_EQ(LForm.Agenda->rowCount(), 5);
    const double LWidth = LForm.AgendaList->width();
    struct TCase {
        int Row;
        double X;
        QString Expected;
    };
    // The cases pin the zones of an event row: up to x 30 opens the day, 31 to width − 45 edits
    // the event, and from width − 44 it opens the event. The feed's row opens nothing, and headers
    // and free lines open their day.
    const std::vector<TCase> LCases{
        {1, 30, QStringLiteral("day 2026-05-11")},
        {1, 31, QStringLiteral("edit g")},
        {1, LWidth - 45, QStringLiteral("edit g")},
        {1, LWidth - 44, QStringLiteral("event g")},
        {2, 10, QString()},
        {2, LWidth - 5, QString()},
        {3, 100, QStringLiteral("day 2026-05-12")},
        {4, 100, QStringLiteral("day 2026-05-12")},
        {0, LWidth - 5, QStringLiteral("day 2026-05-11")},
    };
    for (const TCase& LCase : LCases) {
        FLog.Calls.clear();
        DoubleClickRow(LForm, LCase.Row, LCase.X);
        EXPECT_EQ(FLog.Calls.join(QLatin1Char(',')), LCase.Expected) << "row " << LCase.Row << " x " << LCase.X;
    }
    // ICS rows show their details instead, beside the row rather than where the pointer happens to be.
    LForm.show();
    DoubleClickRow(LForm, 2, 100);
    ExpectDetailsBesideRow(LForm, 2);
}

// Without a Google account nothing offers a Google page: no "+", and the double clicks that would open a day or
// an event show the event's details or nothing.
TEST_F(MainFormTest, WithoutAGoogleAccountNothingOpensGoogle)
{
    FSettings.EventListDays = 2;
    FCache.Events.push_back(
        MakeEvent(QStringLiteral("g"), QStringLiteral("me@example.com"), Day(11) + 0.5, Day(11) + 0.6));
    TMainForm& LForm = Form();
    LForm.show();
    QApplication::processEvents();
    // Signed out, the + is hidden and Refresh moves up beside Pin, 30 pixels on.
    EXPECT_FALSE(LForm.btnNew->isVisible());
    EXPECT_EQ(LForm.btnRefresh->x() - LForm.btnPin->x(), 30) << "no gap where the plus was";
    FLog.Calls.clear();
    // Each of the four rows is double clicked near both edges, and the month is activated on the
    // 12th; none of these may log a call.
    for (const int LRow : {0, 1, 2, 3}) {
        DoubleClickRow(LForm, LRow, 10);
        DoubleClickRow(LForm, LRow, LForm.AgendaList->width() - 5);
    }
    Q_EMIT LForm.Calendar->activated(QDate(2026, 5, 12));
    EXPECT_TRUE(FLog.Calls.isEmpty()) << FLog.Calls.join(u',').toStdString();
    // x 100 lands in the event row's middle zone, which when signed out shows the details popup
    // instead.
    DoubleClickRow(LForm, 1, 100);
    ExpectDetailsBesideRow(LForm, 1);
    // A press elsewhere puts them away; Enter on the row brings them back to the same place.
    SendToList(LForm, QEvent::MouseButtonPress, QPointF(LForm.AgendaList->visualRect(LForm.Agenda->index(3)).center()));
    EXPECT_FALSE(TMainFormTestAccess::DetailsPopup(LForm)->isVisible());
    LForm.AgendaList->setCurrentIndex(LForm.Agenda->index(1));
    // Enter on the current row reopens the details against the row, not at the pointer.
    QKeyEvent LEnter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(LForm.AgendaList, &LEnter);
    ExpectDetailsBesideRow(LForm, 1);
    EXPECT_TRUE(FLog.Calls.isEmpty()) << FLog.Calls.join(u',').toStdString();
}

TEST_F(MainFormTest, HoverShowsAtOnceThenAfterTheDelayAndHidesOnAHeader)
{
    FSettings.EventListDays = 1;
    // Two events on the fixed day, at 12:00 and 16:48, in rows 1 and 2.
    FCache.Events.push_back(MakeEvent(QStringLiteral("1"), QStringLiteral("c"), Day(11) + 0.5, Day(11) + 0.6));
    FCache.Events.push_back(MakeEvent(QStringLiteral("2"), QStringLiteral("c"), Day(11) + 0.7, Day(11) + 0.8));
    TMainForm& LForm = Form();
    LForm.resize(300, 900);
    const std::vector<const TGoogleEventInfo*> LShown = ShownEvents(LForm);
    EXPECT_TRUE(LForm.AgendaList->toolTip().isEmpty());

    // The first hover over an event shows its plain hint at once.
    MoveTo(LForm, 1);
    EXPECT_EQ(LForm.AgendaList->toolTip(), PlainHint(EventDetailsText(*LShown[0])));

    // Moving to another event clears the hint and starts a 120 ms timer; firing it by hand gives
    // the second event's hint.
    MoveTo(LForm, 2);
    EXPECT_TRUE(LForm.AgendaList->toolTip().isEmpty());
    QTimer* LTimer = TMainFormTestAccess::HintTimer(LForm);
    ASSERT_NE(LTimer, nullptr);
    EXPECT_TRUE(LTimer->isActive());
    EXPECT_EQ(LTimer->interval(), 120);
    TMainFormTestAccess::HintTimerFires(LForm);
    EXPECT_EQ(LForm.AgendaList->toolTip(), PlainHint(EventDetailsText(*LShown[1])));

    // Moving to the header and firing the timer leaves no hint.
    MoveTo(LForm, 0);
    TMainFormTestAccess::HintTimerFires(LForm);
    EXPECT_TRUE(LForm.AgendaList->toolTip().isEmpty());
}

// Anyone who can put an event in the user's calendar writes its title, place and description. Shown as a hint,
// rich text would load the images they name (/dev/zero without end, a FIFO that never answers) and show links.
TEST_F(MainFormTest, HostileTextInAnEventShowsAsLiteralTextInItsRowAndHint)
{
    // The FIFO is made inside a temporary folder, and one case names it in an image tag.
    QTemporaryDir LFolder;
    const QString LFifo = LFolder.path() + QStringLiteral("/fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(LFifo).constData(), 0600), 0);
    struct TCase {
        QString Title;
        QString Location;
        QString Notes;
    };
    // The cases are an image of /dev/zero, an image of the FIFO, a link in the place with bold
    // text in the notes, and a bold 100 KiB title with an image in its notes.
    const std::vector<TCase> LCases = {
        {QStringLiteral("<img src=/dev/zero>"), {}, {}},
        {QStringLiteral("<img src=\"%1\">").arg(LFifo), {}, {}},
        {QStringLiteral("Lunch"), QStringLiteral("<a href=\"file:///etc/passwd\">Room</a>"),
         QStringLiteral("<b>Bring</b> it")},
        {QStringLiteral("<b>") + QString(100 * 1024, u'x'), {}, QStringLiteral("<img src=/dev/zero>")},
    };
    FSettings.EventListDays = 1;
    for (const TCase& LCase : LCases) {
        // In list order: each starts an hour after the one before.
        const double LStart = Day(11) + 0.4 + double(FCache.Events.size()) / 24;
        auto LEvent = MakeEvent(QString::number(FCache.Events.size()), QStringLiteral("c"), LStart, LStart + 0.01);
        LEvent->Title = LCase.Title;
        LEvent->Location = LCase.Location;
        LEvent->Notes = LCase.Notes;
        FCache.Events.push_back(std::move(LEvent));
    }
    TMainForm& LForm = Form();
    LForm.resize(300, 900);
    LForm.show();
    // Waiting for the window to be exposed lets the tooltip actually appear, so
    // QToolTip::isVisible can be checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&LForm));
    const std::vector<const TGoogleEventInfo*> LShown = ShownEvents(LForm);
    ASSERT_EQ(LShown.size(), LCases.size());
    for (size_t I = 0; I < LCases.size(); ++I) {
        SCOPED_TRACE(LCases[I].Title.left(40).toStdString());
        const int LRow = int(I) + 1;
        // The row text is the title exactly as given, after the two-space indent.
        EXPECT_EQ(RowText(LRow), QStringLiteral("  ") + LCases[I].Title);
        MoveTo(LForm, LRow);
        // After the first event the hint waits for the timer, so the timer is fired by hand when
        // it is pending.
        if (const QTimer* LPending = TMainFormTestAccess::HintTimer(LForm); LPending && LPending->isActive())
            TMainFormTestAccess::HintTimerFires(LForm);
        const QString LHint = LForm.AgendaList->toolTip();
        EXPECT_EQ(LHint, PlainHint(EventDetailsText(*LShown[I])));
        for (QString LText : {LCases[I].Title, LCases[I].Location, LCases[I].Notes}) {
            // Escaping & first keeps the &lt; and &gt; added next from being escaped again. For
            // example "<b>Bring</b> it" must appear as "&lt;b&gt;Bring&lt;/b&gt; it".
            LText.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;"));
            EXPECT_TRUE(LHint.contains(LText.replace(u'>', QStringLiteral("&gt;")))) << LText.left(40).toStdString();
        }
        EXPECT_FALSE(LHint.contains(QStringLiteral("<img")) || LHint.contains(QStringLiteral("<a ")) ||
                     LHint.contains(QStringLiteral("<b>")));
        // The hint is up and drawn, and the window still answers.
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), LHint);
        // A zero-delay single shot on the window must run within five seconds, showing the event
        // loop still turns while the hint is up.
        QElapsedTimer LTimer;
        LTimer.start();
        bool LAnswered = false;
        QTimer::singleShot(0, &LForm, [&] { LAnswered = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return LAnswered; }, 5000));
        EXPECT_LT(LTimer.elapsed(), 5000);
    }
    LForm.hide();
}

TEST_F(MainFormTest, TheTrayTooltipNamesTheMonthShown)
{
    // With a tray, Form waits for the start. The tooltip names the month of the selected date and
    // follows a change to June.
    TMainForm& LForm = Form(true);
    TTrayIconManager* LTray = TMainFormTestAccess::Tray(LForm);
    ASSERT_NE(LTray, nullptr);
    EXPECT_EQ(LTray->Tooltip(), QStringLiteral("Tallomir - May 2026"));
    LForm.Calendar->setSelectedDate(QDate(2026, 6, 3));
    EXPECT_EQ(LTray->Tooltip(), QStringLiteral("Tallomir - June 2026"));
}

// The window's part of a wake: the services recover at once and again when the wait is over, then the feeds
// ("ics", signed out) synchronize. The timings themselves are the scheduler's.
TEST_F(MainFormTest, AWakeRecoversTheServicesAndSynchronizesAfterTheWait)
{
    TMainForm& LForm = Form();
    FLog.Calls.clear();
    TSyncScheduler& LScheduler = TMainFormTestAccess::Scheduler(LForm);
    // The wake asks the services to recover at once. After FTick moves by WakeSyncMs, the wake
    // timer's tick recovers them again and then starts the feed sync, logged as ics because the
    // profile is signed out.
    LScheduler.SystemWake();
    EXPECT_EQ(FLog.Calls, QStringList({"wake"}));
    FTick += TSyncScheduler::WakeSyncMs;
    LScheduler.WakeTimerFired();
    EXPECT_EQ(FLog.Calls, QStringList({"wake", "wake", "ics"}));
}

TEST_F(MainFormTest, SyncIntervalFollowsTheSetting)
{
    // 60 minutes gives an interval of 60 × 60000 = 3 600 000 ms; firing the timer by hand runs one
    // feed sync.
    FSettings.AutoSyncMinutes = 60;
    TMainForm& LForm = Form();
    EXPECT_EQ(TMainFormTestAccess::Scheduler(LForm).SyncTimer().interval(), 60 * 60000);
    TMainFormTestAccess::Scheduler(LForm).SyncTimerFired();
    EXPECT_EQ(FLog.Calls.count(QStringLiteral("ics")), 1);
}

TEST_F(MainFormTest, SystemThemeBecomesDarkAndIsSavedThenTheButtonSwitchesToLight)
{
    // Under the test profile, system mode is stored as dark once the window starts, with a
    // non-empty style sheet. The theme button then stores light and changes the style sheet.
    FSettings.ThemeMode = TThemeMode::tmSystem;
    TMainForm& LForm = Form();
    EXPECT_EQ(FProfile.StoredSettings()->ThemeMode, TThemeMode::tmDark);
    const QString LDark = LForm.styleSheet();
    EXPECT_FALSE(LDark.isEmpty());
    LForm.btnTheme->click();
    EXPECT_EQ(FProfile.StoredSettings()->ThemeMode, TThemeMode::tmLight);
    EXPECT_NE(LForm.styleSheet(), LDark);
}

TEST_F(MainFormTest, ACloseRequestHidesAndExitTwiceQuitsOnce)
{
    TMainForm& LForm = Form();
    EXPECT_TRUE(LForm.isVisible());
    // Closing only hides the window, without terminating, and saves its bounds.
    LForm.close();
    EXPECT_FALSE(LForm.isVisible());
    EXPECT_FALSE(LForm.Terminating());
    EXPECT_TRUE(FProfile.StoredSettings()->HasSavedWindowBounds);

    // The settings form counts as existing, so quitting has to shut it down.
    FLog.SettingsExists = true;
    // The quit ends the application's loop, as in the program. Asked with no loop running, it would stay pending
    // and end the next modal dialog's loop at once.
    QTimer LNoQuit;
    LNoQuit.setSingleShot(true);
    // If no quit arrives, this timer ends the loop with code 1 after five seconds, so the check
    // below fails instead of hanging.
    QObject::connect(&LNoQuit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    LNoQuit.start(5000);
    // Both clicks run inside exec's loop; the second must neither quit again nor shut settings
    // down again.
    QTimer::singleShot(0, &LForm, [&LForm] {
        LForm.btnQuit->click();
        LForm.btnQuit->click();
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(LForm.Terminating());
    EXPECT_EQ(FLog.SettingsShutdowns, 1);
    // Quitting also stops the sync timer.
    EXPECT_FALSE(TMainFormTestAccess::Scheduler(LForm).SyncTimer().isActive());
}

TEST_F(MainFormTest, StartSynchronizesWhateverTheCacheHoldsWhenThereIsASource)
{
    struct TCase {
        const char* Why;
        bool SignedIn;
        bool Feed;
        bool Tasks;
        QStringList Expected;
    };
    // Each case sets the sources and token, builds a new window and keeps only its sync and ics
    // calls. The one cached event is on the 10th, the day before the fixed today.
    const TCase LCases[] = {
        {"no source at all", false, false, false, {}},
        {"a feed: no Google step while signed out", false, true, false, {"ics"}},
        {"the task file only", false, false, true, {"ics"}},
        {"signed in with yesterday's cache", true, false, false, {"sync"}},
    };
    FCache.Events.push_back(MakeEvent(QStringLiteral("old"), QStringLiteral("work"), Day(10), Day(10) + 0.1));
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Why);
        FForm.reset();
        FLog.Calls.clear();
        // Feeds and token are reset each round, because both persist in FSettings and storage from
        // the case before.
        FSettings.ICSSubscriptions.clear();
        if (LCase.Feed) {
            FSettings.ICSSubscriptions.push_back(std::make_unique<TICSSubscription>());
            FSettings.ICSSubscriptions.back()->Url = QStringLiteral("http://127.0.0.1:9/feed.ics");
        }
        FSettings.OrlaniIntegration = LCase.Tasks;
        TAppStorage LStorage(QStringLiteral("tallomir"));
        LStorage.ClearToken();
        if (LCase.SignedIn) {
            TGoogleToken LToken;
            LToken.RefreshToken = QStringLiteral("refresh");
            LStorage.SaveToken(LToken);
        }
        Form();
        QStringList LSyncs = FLog.Calls;
        // Other start calls, such as update and tasks, are dropped before comparing.
        LSyncs.removeIf([](const QString& ACall) { return ACall != u"sync" && ACall != u"ics"; });
        EXPECT_EQ(LSyncs, LCase.Expected);
    }
}

TEST_F(MainFormTest, AClickOnTheIconHidesTheShownPopupAndShowAppAlwaysShows)
{
    TMainForm& LForm = Form(true);
    TTrayIconManager* LTray = TMainFormTestAccess::Tray(LForm);
    ASSERT_TRUE(LForm.isVisible());
    // A click on the icon toggles: the shown window hides and the hidden one shows, while the Show
    // App handler shows the window without toggling.
    LForm.TrayToggle(QPoint(100, 100));
    EXPECT_FALSE(LForm.isVisible());
    LForm.TrayToggle(QPoint(100, 100));
    EXPECT_TRUE(LForm.isVisible());
    LTray->OnShowApp()(QPoint(100, 100));
    EXPECT_TRUE(LForm.isVisible());
}

// The tutorial that opens at the first start leaves the icon and its menu working: page 1 asks for that click.
TEST_F(MainFormTest, TheIconAndItsMenuWorkWhileTheTutorialIsOpen)
{
    FSettings.DontShowTutorial = false;
    FSettings.OpenMinimizedToTray = true;
    TMainForm& LForm = Form(true);
    // Waits for a visible tutorial window, then checks that no modal widget is active, so the icon
    // and its menu still get input.
    ASSERT_TRUE(QTest::qWaitFor([] {
        const auto LWindows = QApplication::topLevelWidgets();
        return std::any_of(LWindows.begin(), LWindows.end(), [](QWidget* AWindow) {
            return qobject_cast<TfrmTutorial*>(AWindow) && AWindow->isVisible();
        });
    }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    TTrayIconManager* LTray = TMainFormTestAccess::Tray(LForm);
    ASSERT_NE(LTray->TrayIcon(), nullptr);
    // Emitting Trigger plays a plain click on the icon.
    Q_EMIT LTray->TrayIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(LForm.isVisible()) << "a click on the icon shows the popup";
    LForm.hide();
    ASSERT_NE(LTray->TrayIcon()->contextMenu(), nullptr);
    const QList<QAction*> LActions = LTray->TrayIcon()->contextMenu()->actions();
    ASSERT_FALSE(LActions.isEmpty());
    // The first action of the icon's menu is triggered as Show App.
    LActions.first()->trigger();
    EXPECT_TRUE(LForm.isVisible()) << "the menu's Show App shows the popup";
    for (QWidget* LWindow : QApplication::topLevelWidgets())
        if (auto* LTutorial = qobject_cast<TfrmTutorial*>(LWindow)) {
            EXPECT_TRUE(LTutorial->isVisible()) << "the tutorial stays open beside the popup";
            LTutorial->close();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LForm.hide();
}

// The icon is there before the cache is read; a click that comes that soon still shows the cached events.
TEST_F(MainFormTest, AClickBeforeTheStartHasFinishedShowsThePopupWithTheCache)
{
    FSettings.EventListDays = 1;
    FSettings.OpenMinimizedToTray = true;
    FCache.Events.push_back(
        MakeEvent(QStringLiteral("Stand-up"), QStringLiteral("work"), Day(11) + 0.4, Day(11) + 0.5));
    // The start is not waited for, so the toggle arrives before it has finished, yet the list
    // already holds the header and Stand-up.
    TMainForm& LForm = Form(true, false);
    TTrayIconManager* LTray = TMainFormTestAccess::Tray(LForm);
    ASSERT_NE(LTray, nullptr);
    EXPECT_FALSE(TMainFormTestAccess::Started(LForm));
    LTray->OnToggle()(QPoint(100, 100));
    EXPECT_TRUE(LForm.isVisible());
    ASSERT_EQ(LForm.Agenda->rowCount(), 2);
    EXPECT_EQ(RowText(1).trimmed(), QStringLiteral("Event Stand-up"));
    // The start's own turn finds it done and does nothing twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(LForm.Agenda->rowCount(), 2);
    LForm.hide();
}

TEST_F(MainFormTest, ADescriptionRowWithoutADescriptionKeepsItsTime)
{
    FSettings.EventListDays = 1;
    FSettings.ShowDescription = true;
    // 0.375 to 0.5 of a day is 09:00 to 12:00. With descriptions on, an event without notes keeps
    // its time line and one with notes shows the notes.
    FCache.Events.push_back(MakeEvent(QStringLiteral("bare"), QStringLiteral("work"), Day(11) + 0.375, Day(11) + 0.5));
    auto LNoted = MakeEvent(QStringLiteral("noted"), QStringLiteral("work"), Day(11) + 0.5, Day(11) + 0.6);
    LNoted->Notes = QStringLiteral("Bring the slides");
    FCache.Events.push_back(std::move(LNoted));
    TMainForm& LForm = Form();
    ASSERT_EQ(LForm.Agenda->rowCount(), 3);
    EXPECT_TRUE(RowDetail(1).startsWith(u"09:00 - 12:00"));
    EXPECT_EQ(RowDetail(2), QStringLiteral("Bring the slides"));
}

TEST_F(MainFormTest, StartsHiddenWhenAskedAndSignedOutStartsNoSync)
{
    // Signed out and minimized: the start makes no Google sync, but exactly one update check and
    // one tasks refresh.
    FSettings.OpenMinimizedToTray = true;
    TMainForm& LForm = Form();
    EXPECT_FALSE(LForm.isVisible());
    EXPECT_EQ(FLog.Calls.count(QStringLiteral("sync")), 0);
    EXPECT_EQ(FLog.Calls.count(QStringLiteral("update")), 1);
    EXPECT_EQ(FLog.Calls.count(QStringLiteral("tasks")), 1);
}

TEST(EventPicture, DrawsTheMarkOfEachKindOfEvent)
{
    // Each kind is drawn on a 16 × 16 image: a filled point must be mostly opaque (alpha over
    // 100), an empty point mostly clear (under 60), and the top-left pixel fully clear.
    struct TCase {
        const char* Name;
        bool IsOrlani;
        int Slot;
        QPoint Filled;
        QPoint Empty;
    };
    // A rounded square leaves its very corner empty; a circle leaves the square's corner region empty; the open
    // arrow leaves its centre empty and draws on the arc.
    const std::vector<TCase> LCases{
        {"calendar square", false, 0, QPoint(8, 8), QPoint(2, 2)},
        {"task circle", true, 1, QPoint(8, 8), QPoint(3, 3)},
        {"repeating task arrow", true, 5, QPoint(4, 5), QPoint(8, 8)},
    };
    for (const TCase& LCase : LCases) {
        TGoogleEventInfo LEvent;
        LEvent.CalendarColor = QStringLiteral("#FF0000");
        LEvent.IsOrlani = LCase.IsOrlani;
        LEvent.OrlaniColorIndex = LCase.Slot;
        const QImage LImage = EventPicture(LEvent).toImage();
        EXPECT_EQ(LImage.size(), QSize(16, 16)) << LCase.Name;
        EXPECT_GT(qAlpha(LImage.pixel(LCase.Filled)), 100) << LCase.Name;
        EXPECT_LT(qAlpha(LImage.pixel(LCase.Empty)), 60) << LCase.Name;
        EXPECT_EQ(qAlpha(LImage.pixel(0, 0)), 0) << LCase.Name;
    }
}

// A meeting at 10:30 today with a link, a feed's event, and a meeting that is over.
class MainFormKeysTest : public MainFormTest {
protected:
    // Now is 10:00, so the 10:30 to 11:00 meeting is ahead and the 08:00 to 09:00 one is over;
    // both have links, while the feed's event at 12:00 has none. Rows follow time, not the order
    // the events are added.
    TMainForm& MeetingsForm(bool AWithTray = false)
    {
        FSignedIn = true;
        FSettings.EventListDays = 2;
        auto LMeeting =
            MakeEvent(QStringLiteral("g"), QStringLiteral("work"), Day(11) + 10.5 / 24, Day(11) + 11.0 / 24);
        LMeeting->MeetingLink = QStringLiteral("https://meet.google.com/abc-defg-hij");
        auto LOver = MakeEvent(QStringLiteral("o"), QStringLiteral("work"), Day(11) + 8.0 / 24, Day(11) + 9.0 / 24);
        LOver->MeetingLink = QStringLiteral("https://zoom.us/j/1");
        FCache.Events.push_back(std::move(LOver));
        FCache.Events.push_back(std::move(LMeeting));
        FCache.Events.push_back(
            MakeEvent(QStringLiteral("i"), QStringLiteral("ics_feed"), Day(11) + 12.0 / 24, Day(11) + 13.0 / 24));
        // Rows: 0 header, 1 o, 2 g, 3 i, 4 header of the 12th, 5 "No events".
        return Form(AWithTray);
    }
    // Sends only a key press, with no release.
    void Key(QWidget* AWidget, Qt::Key AKey)
    {
        QKeyEvent LPress(QEvent::KeyPress, AKey, Qt::NoModifier);
        QApplication::sendEvent(AWidget, &LPress);
    }
    int CurrentRow() const { return FForm->AgendaList->currentIndex().row(); }
};

TEST_F(MainFormKeysTest, UpAndDownWalkTheEventsEnterOpensAndJJoins)
{
    TMainForm& LForm = MeetingsForm();
    ASSERT_EQ(LForm.Agenda->rowCount(), 6);
    struct TStep {
        Qt::Key Key;
        int Row;
        const char* Calls;
    };
    // Down walks event rows only and stops at the feed's row 3, since rows 4 and 5 are a header
    // and a free line; Up stops at row 1. J joins only the upcoming meeting with a link, and Enter
    // edits it.
    const TStep LSteps[] = {
        {Qt::Key_Down, 1, ""}, {Qt::Key_Down, 2, ""}, {Qt::Key_J, 2, "join g"}, {Qt::Key_Return, 2, "edit g"},
        {Qt::Key_Down, 3, ""}, {Qt::Key_Down, 3, ""}, {Qt::Key_J, 3, ""},       {Qt::Key_Up, 2, ""},
        {Qt::Key_Up, 1, ""},   {Qt::Key_J, 1, ""},    {Qt::Key_Up, 1, ""},
    };
    for (const TStep& LStep : LSteps) {
        FLog.Calls.clear();
        Key(LForm.AgendaList, LStep.Key);
        EXPECT_EQ(CurrentRow(), LStep.Row) << "key " << LStep.Key;
        EXPECT_EQ(FLog.Calls.join(u','), QString::fromUtf8(LStep.Calls)) << "key " << LStep.Key;
    }
}

TEST_F(MainFormKeysTest, TheJoinButtonTakesItsClickAndTheHintShowsTheLink)
{
    TMainForm& LForm = MeetingsForm();
    EXPECT_TRUE(LForm.Agenda->index(2).data(TAgendaModel::JoinRole).toBool());
    EXPECT_FALSE(LForm.Agenda->index(1).data(TAgendaModel::JoinRole).toBool()) << "a meeting that ended";
    EXPECT_FALSE(LForm.Agenda->index(3).data(TAgendaModel::JoinRole).toBool()) << "no link";
    // The join button's rectangle is computed the way the delegate lays it out, from the row's
    // rectangle and the list's font.
    const QRect LButton = TEventListDelegate::JoinButtonRect(LForm.AgendaList->visualRect(LForm.Agenda->index(2)),
                                                             LForm.AgendaList->fontMetrics());
    FLog.Calls.clear();
    SendToList(LForm, QEvent::MouseButtonPress, QPointF(LButton.center()));
    SendToList(LForm, QEvent::MouseButtonRelease, QPointF(LButton.center()));
    EXPECT_EQ(FLog.Calls, QStringList({"join g"}));
    // A press and release on the button join the meeting without making row 2 current.
    EXPECT_NE(CurrentRow(), 2) << "the button does not choose the row";
    // Left of the button the row is the row again.
    FLog.Calls.clear();
    // Twenty pixels left of the button, a double click edits the event.
    DoubleClickRow(LForm, 2, LButton.left() - 20);
    EXPECT_EQ(FLog.Calls, QStringList({"edit g"}));

    MoveTo(LForm, 2);
    // The hint ends with the meeting link on its own line after a CRLF.
    EXPECT_EQ(LForm.AgendaList->toolTip(), PlainHint(EventHintText(*LForm.Agenda->EventAt(2))));
    EXPECT_TRUE(EventHintText(*LForm.Agenda->EventAt(2))
                    .endsWith(QStringLiteral("\r\nMeeting link: https://meet.google.com/abc-defg-hij")));
}

TEST_F(MainFormKeysTest, HomeGoesToTodayAndTheTabOrderReachesEveryButton)
{
    TMainForm& LForm = MeetingsForm();
    auto* LMonthView = LForm.Calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(LMonthView, nullptr);
    // PageDown moves the month view from 11 May to 11 June and Right to the 12th, and the list's
    // first day follows; Home returns to the fixed today.
    Key(LMonthView, Qt::Key_PageDown);
    EXPECT_EQ(LForm.Calendar->selectedDate(), QDate(2026, 6, 11));
    Key(LMonthView, Qt::Key_Right);
    EXPECT_EQ(LForm.Calendar->selectedDate(), QDate(2026, 6, 12));
    EXPECT_EQ(LForm.Agenda->DayAt(0), EncodeDate(2026, 6, 12)) << "the list follows the month";
    Key(LMonthView, Qt::Key_Home);
    EXPECT_EQ(LForm.Calendar->selectedDate(), QDate(2026, 5, 11));

    const std::vector<QWidget*> LOrder{LForm.AgendaList,  LForm.FreshnessLine, LForm.btnInfo,    LForm.btnTheme,
                                       LForm.btnPin,      LForm.btnNew,        LForm.btnRefresh, LForm.btnHelp,
                                       LForm.btnSettings, LForm.btnQuit};
    // The next widget that Tab stops at; the list's own parts take no tab focus.
    const auto LNextStop = [](QWidget* AFrom) {
        QWidget* LNext = AFrom->nextInFocusChain();
        while (LNext != AFrom && !(LNext->focusPolicy() & Qt::TabFocus && LNext->isVisibleTo(LNext->window())))
            LNext = LNext->nextInFocusChain();
        return LNext;
    };
    // Each listed widget's next stop must be the one after it in the list.
    for (size_t I = 0; I + 1 < LOrder.size(); ++I)
        EXPECT_EQ(LNextStop(LOrder[I]), LOrder[I + 1]) << LOrder[I]->objectName().toStdString();
    // These three buttons take tab focus and carry an accessible name equal to their tooltip.
    for (QToolButton* LButton : {LForm.btnInfo, LForm.btnTheme, LForm.btnQuit}) {
        EXPECT_NE(LButton->focusPolicy() & Qt::TabFocus, 0);
        EXPECT_FALSE(LButton->accessibleName().isEmpty());
        EXPECT_EQ(LButton->accessibleName(), LButton->toolTip());
    }
}

TEST_F(MainFormKeysTest, TheFootLineTicksOnlyWhileShownAndTheTraySaysWhatIsNext)
{
    FCache.LastSyncUtc = EncodeDateTime(2026, 5, 11, 7, 57, 0);
    TMainForm& LForm = MeetingsForm(true);
    ASSERT_TRUE(LForm.isVisible());
    EXPECT_TRUE(LForm.FreshnessLine->Ticking());
    EXPECT_EQ(LForm.FreshnessLine->text(), QStringLiteral("Updated 3 min ago"));
    // The tray names the next meeting, at 10:30, 30 minutes after the fixed 10:00.
    EXPECT_EQ(TMainFormTestAccess::Tray(LForm)->Tooltip(), QStringLiteral("Next: 10:30 Event g (in 30 min)"));
    LForm.hide();
    // Hidden, the line stops ticking, yet a click on it still starts a sync chain.
    EXPECT_FALSE(LForm.FreshnessLine->Ticking());
    FLog.Calls.clear();
    LForm.FreshnessLine->click();
    // Signed in, the chain starts with Google and goes on to the feeds.
    EXPECT_TRUE(FLog.Calls.contains(QStringLiteral("sync"))) << FLog.Calls.join(u',').toStdString();
}

// A sync replaces the cache's events step by step (Google, then each feed) and the list is rebuilt only at the
// end: in between, the shown rows are painted, hovered and opened. Under AddressSanitizer a row that still
// pointed into the cache would read freed memory here.
TEST_F(MainFormKeysTest, RowsOutliveTheEventsASyncStepReplaces)
{
    TMainForm& LForm = MeetingsForm();
    ASSERT_NE(FController, nullptr);
    // An event row is picked and its text kept before the cache changes.
    const int LRow = LForm.Agenda->NextEventRow(0, 1);
    ASSERT_GT(LRow, 0);
    const QString LShownTitle = RowText(LRow);

    TEventList LFetched;
    LFetched.push_back(
        MakeEvent(QStringLiteral("new"), QStringLiteral("me@example.com"), Day(11) + 0.6, Day(11) + 0.7));
    // Replaces the cached events with one new event without rebuilding the list, so the row still
    // shows the event that was replaced.
    TAppControllerTestAccess(*FController).ReplaceCachedEvents(LFetched);

    // Painting, hovering and Enter each use the row's event after the replacement. Enter must
    // still give one service call, and the row text must not change.
    LForm.AgendaList->viewport()->grab();
    MoveTo(LForm, LRow);
    if (const QTimer* LPending = TMainFormTestAccess::HintTimer(LForm); LPending && LPending->isActive())
        TMainFormTestAccess::HintTimerFires(LForm);
    EXPECT_TRUE(LForm.AgendaList->toolTip().contains(LShownTitle.trimmed()));
    LForm.AgendaList->setCurrentIndex(LForm.Agenda->index(LRow));
    FLog.Calls.clear();
    Key(LForm.AgendaList, Qt::Key_Return);
    EXPECT_EQ(FLog.Calls.size(), 1);
    EXPECT_EQ(RowText(LRow), LShownTitle);
}

// The tray's text names the event on now: whatever its title holds, the tray shows it as written.
TEST_F(MainFormTest, TheTraySaysWhatIsOnInPlainTextWhateverTheTitleHolds)
{
    // Titles with an image, bold text, a link, already escaped entities and plain text; each must
    // reach the tray as written.
    const QString LTitles[] = {QStringLiteral("<img src=\"/dev/zero\"> Standup"), QStringLiteral("<b>Bold</b> move"),
                               QStringLiteral("<a href=\"https://example.com\">Link</a>"),
                               QStringLiteral("Q&A &lt;b&gt;"), QStringLiteral("Plain standup")};
    for (const QString& LTitle : LTitles) {
        SCOPED_TRACE(LTitle.toStdString());
        FCache.Events.clear();
        // 9.5/24 to 11/24 is 09:30 to 11:00, so at the fixed 10:00 the event is on now.
        auto LEvent = MakeEvent(QStringLiteral("on"), QStringLiteral("c"), Day(11) + 9.5 / 24, Day(11) + 11.0 / 24);
        LEvent->Title = LTitle;
        FCache.Events.push_back(std::move(LEvent));
        TMainForm& LForm = Form(true);
        TTrayIconManager* LTray = TMainFormTestAccess::Tray(LForm);
        ASSERT_NE(LTray, nullptr);
        const QString LPlain = QStringLiteral("Now: %1, until 11:00").arg(LTitle);
        ASSERT_EQ(LTray->Tooltip(), LPlain);
        const QString LShown = LTray->TrayIcon()->toolTip();
        // The icon's tooltip is the plain line passed through PlainTrayText for the tray's reader.
        EXPECT_EQ(LShown, PlainTrayText(LPlain, LTray->Reader()));
        // What a rich-text reader makes of it is the title as written, and nothing it could load or follow.
        const QString LRead =
            Qt::mightBeRichText(LShown) ? QTextDocumentFragment::fromHtml(LShown).toPlainText() : LShown;
        EXPECT_EQ(LRead, LPlain);
        EXPECT_FALSE(LShown.contains(QStringLiteral("<img")) || LShown.contains(QStringLiteral("<b>")) ||
                     LShown.contains(QStringLiteral("<a ")));
        FForm.reset();
    }
}

TEST(PopupPlacement, FollowsTheCursorAndStaysInsideTheWorkArea)
{
    const QRectF LWorkArea(0, 0, 1920, 1040);
    // The cursor at (1890, 1060) is near the bottom-right of a 1920 × 1040 area. The 300 × 1016
    // popup goes to (1606, 16), so it ends at x 1906 and y 1032, inside the area.
    const QPoint LAt = PopupPositionAtPoint(QPointF(1890, 1060), QSizeF(300, 1016), LWorkArea);
    EXPECT_EQ(LAt, QPoint(1606, 16));
    // Shown with 298, the same popup moves up to y 8, its bottom at 1024.
    EXPECT_EQ(PopupShownGeometry(QRect(LAt, QSize(300, 1016)), 298, LWorkArea), QRect(1606, 8, 300, 1016));
    // Left and top edges: the cursor near the top-left corner.
    EXPECT_EQ(PopupPositionAtPoint(QPointF(10, 10), QSizeF(300, 600), LWorkArea), QPoint(8, 8));
    // A work area only 150 high still gives a window 200 high.
    EXPECT_EQ(PopupShownGeometry(QRect(0, 0, 300, 600), 298, QRectF(0, 0, 1920, 150)).height(), 200);
}

// One event a day, 09:00 to 10:00 UTC, from May to October 2026.
const QByteArray DailyFeed =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
    "BEGIN:VEVENT\r\nUID:daily@t\r\nDTSTART:20260501T090000Z\r\nDTEND:20260501T100000Z\r\n"
    "RRULE:FREQ=DAILY;UNTIL=20261031T090000Z\r\nSUMMARY:Daily\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// Moving to months outside what was synchronized fetches the month where the moves end, once, and what was
// loaded before stays; a day of a month still loading says so.
TEST(MainFormMonths, MovingPastTheLoadedMonthsFetchesTheMonthOnceAndKeepsWhatItHas)
{
    // Uses the real controller services, a local HTTP server and the fixed clock. The server
    // blocks while LHold is set, so the test can see a fetch in progress.
    test::TControllerHome LHome;
    TScopedClock LClock(QDateTime(QDate(2026, 5, 11), QTime(10, 0)));
    std::atomic_bool LHold{false};
    // Each request waits in a 10 ms sleep loop while LHold is true, then answers 200 with the
    // daily feed.
    test::TTestHttpServer LServer([&LHold](const test::TTestHttpRequest&) {
        while (LHold)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return test::TTestHttpAnswer::Status(200, DailyFeed, "text/calendar");
    });
    TAppSettings LSettings;
    LSettings.DontShowTutorial = true;
    LSettings.EventListDays = 1;
    LSettings.ShowEventDots = true;
    LSettings.ICSSubscriptions.push_back(std::make_unique<TICSSubscription>());
    LSettings.ICSSubscriptions.back()->Url = LServer.BaseUrl() + QStringLiteral("/daily.ics");
    LSettings.ICSSubscriptions.back()->DisplayName = QStringLiteral("Daily");
    TAppStorage(QStringLiteral("tallomir")).SaveSettings(LSettings);

    // The real services are built by CreateControllerServices, with no tray and a fixed tick.
    TMainForm LForm(CreateControllerServices, false, [] { return quint64(1000000); });
    TAppController& LController = TMainFormTestAccess::Controller(LForm);
    const auto LRequests = [&] { return LServer.Requests().size(); };
    // Settled means the controller has no sync in progress, waited for with WaitUntil.
    const auto LSettled = [&] { return test::WaitUntil([&] { return !LController.SyncInProgress(); }); };
    // The texts of every row after the day's header, trimmed of the indent.
    const auto LRows = [&] {
        QStringList LTexts;
        for (int LRow = 1; LRow < LForm.Agenda->rowCount(); ++LRow)
            LTexts.append(LForm.Agenda->index(LRow).data().toString().trimmed());
        return LTexts;
    };
    // The start sends one request, covering May, and the 20th gets a mark.
    ASSERT_TRUE(test::WaitUntil([&] { return LRequests() == 1; }) && LSettled()) << "the start fetches May";
    EXPECT_TRUE(LForm.Calendar->MarkedDays().contains(QDate(2026, 5, 20)));

    // Four quick moves: one fetch, of September.
    for (int I = 0; I < 4; ++I)
        LForm.Calendar->showNextMonth();
    // Four moves from May reach September. No request is sent while the moves go on, and once they
    // end only September is fetched.
    EXPECT_EQ(LRequests(), 1u) << "nothing is fetched while the moves go on";
    ASSERT_TRUE(test::WaitUntil([&] { return LForm.Calendar->MarkedDays().contains(QDate(2026, 9, 15)); }));
    ASSERT_TRUE(LSettled());
    // The 600 ms wait gives any further fetch time to go out before the count is checked, and it
    // must still be two.
    QTest::qWait(600);
    EXPECT_EQ(LRequests(), 2u);
    // Every September day is marked, since the feed has an event each day until 31 October.
    for (int LDay = 1; LDay <= 30; ++LDay)
        EXPECT_TRUE(LForm.Calendar->MarkedDays().contains(QDate(2026, 9, LDay))) << LDay;
    LForm.Calendar->setSelectedDate(QDate(2026, 9, 15));
    EXPECT_EQ(LRows(), QStringList{QStringLiteral("Daily")});

    // Back in May: already loaded, its events kept.
    LForm.Calendar->setSelectedDate(QDate(2026, 5, 12));
    QTest::qWait(600);
    EXPECT_EQ(LRequests(), 2u);
    EXPECT_EQ(LRows(), QStringList{QStringLiteral("Daily")});

    // December, past the feed's end: the day says it is loading while the fetch runs, then that it is free.
    LHold = true;
    LForm.Calendar->setSelectedDate(QDate(2026, 12, 2));
    EXPECT_EQ(LRows(), QStringList{QStringLiteral("Not loaded yet")});
    ASSERT_TRUE(test::WaitUntil([&] { return LController.SyncInProgress(); }));
    EXPECT_EQ(LRows(), QStringList{QStringLiteral("Loading\u2026")});
    LHold = false;
    ASSERT_TRUE(test::WaitUntil([&] { return LRequests() == 3; }) && LSettled());
    QCoreApplication::processEvents();
    EXPECT_EQ(LRows(), QStringList{QStringLiteral("No events")});
    // Both earlier months still count as loaded after the third fetch.
    EXPECT_TRUE(LController.DaysLoaded(EncodeDate(2026, 5, 1), EncodeDate(2026, 5, 31)));
    EXPECT_TRUE(LController.DaysLoaded(EncodeDate(2026, 9, 1), EncodeDate(2026, 9, 30)));
}

}  // namespace
}  // namespace tallomir

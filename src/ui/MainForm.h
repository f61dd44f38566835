#pragma once

#include "controller/SyncScheduler.h"
#include "model/DateTime.h"
#include "model/Records.h"
#include "ui/AgendaModel.h"
#include "ui/ImageList.h"
#include "ui/MainFormServices.h"
#include "ui/MonthCalendar.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPointF>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>

namespace tallomir {

class TAppController;
class TEmptyStatePanel;
class TEventDetailsPopup;
class TFreshnessLine;
class TTrayIconManager;

// The program's main window: a borderless popup next to the tray icon with a title bar of buttons, a month
// calendar and the list of the coming days. Its creation starts everything (controller, tray icon, timers); its
// end ends the program. GUI thread only.
class TMainForm : public QWidget {
    Q_OBJECT

    // Made before every other member: the icon goes to the tray before the popup's widgets are built, which a
    // bare tray program would not wait for.
    std::unique_ptr<TTrayIconManager> FTray;

public:
    // Create: the controller on the user's profile, the tray icon, the first list, the timers.
    explicit TMainForm(QWidget* AOwner = nullptr);
    using TServicesFactory = std::function<std::unique_ptr<TMainFormServices>(TAppController&)>;
    // Tests choose the services, whether there is a tray icon, and the tick source.
    TMainForm(TServicesFactory AServices, bool AWithTray, TTickSource ATickSource, QWidget* AOwner = nullptr);
    ~TMainForm() override;

    // The popup placed next to APoint (screen pixels); used by the tray click and by the launcher's request.
    void ShowAtPoint(const QPoint& APoint);
    // Shows the popup at the tray's corner of the screen under the cursor: a second start asks for this.
    void ShowFromLauncher();
    // A left click on the tray icon: shows the popup there, or hides it when it is shown.
    void TrayToggle(const QPoint& APoint);
    bool Terminating() const { return FTerminating; }

    QGridLayout* const MainLayout;
    QGridLayout* const TitleGridLayout;
    QToolButton* const btnInfo;
    QHBoxLayout* const TitleButtons;
    QToolButton* const btnTheme;
    QToolButton* const btnPin;
    QToolButton* const btnNew;
    QToolButton* const btnRefresh;
    QToolButton* const btnHelp;
    QToolButton* const btnSettings;
    QToolButton* const btnQuit;
    TMonthCalendar* const Calendar;
    QListView* const AgendaList;
    TAgendaModel* const Agenda;
    // Shown instead of the list while there is nothing to show and no source to show it from.
    TEmptyStatePanel* const EmptyState;
    TFreshnessLine* const FreshnessLine;
    const TImageList Pictures;

protected:
    void closeEvent(QCloseEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    friend class TMainFormTestAccess;

    void Create();
    // Everything of the start but the tray icon; runs once, however often it is called.
    void FinishStart();
    void BuildDesign();

    // The list and its rows.
    void RefreshView();
    void FillEventList();
    // The marks under the days of the month on view that have visible events.
    void MarkEventDays();
    void ApplyLocalizedTexts();
    void ApplyFirstDayOfWeek();
    void SelectToday();
    TDate CalendarDate() const;
    void SetCalendarDate(TDate ADate);

    // Handlers.
    void CalendarChange();
    void CalendarDblClick();
    void TodayClick();
    void SubscribeClick();
    // The empty popup's Google button: the sign-in with an OAuth client, else the way through the secret address.
    void AddGoogleClick();
    void ListDblClick();
    void ListMouseDown(const QPointF& APoint);
    void ListMouseMove(const QPointF& APoint);
    void HintRefreshTimerTick();
    void WindowKeyDown();
    void InfoClick();
    void ThemeClick();
    void PinClick();
    void NewEventClick();
    void RefreshClick();
    void btnHelpClick();
    void SettingsClick();
    void btnQuitClick();

    int ListItemAtPoint(const QPointF& APoint) const;
    // The keys of the list and of the month: true when the key was taken.
    bool ListKeyPress(const QKeyEvent& AKey);
    bool CalendarKeyPress(const QKeyEvent& AKey);
    // A row's event opened as a double click in the middle of it would.
    void ActivateRow(int ARow);
    // The meeting of a row's event, when it offers one.
    void JoinRow(int ARow);
    // Whether the point of the list's viewport is on the join button of its row.
    bool OnJoinButton(const QPointF& APoint) const;
    // The tray's hint: what is next, set again by a single-shot timer when that changes.
    void UpdateTrayTooltip();
    void ShowEventHint(const TGoogleEventInfo& AEvent);
    void HideEventHint();
    // The details of a row's event beside the row, for Enter and a double click.
    void ShowEventDetails(int ARow);
    void HideEventDetails();
    void EnsureSettingsForm();
    void SettingsStateChanged();

    // Placement, themes, timers, wake and shutdown.
    void SyncForCurrentRange();
    // Google, then the feeds, then the tasks, over the days AFrom..ATo; the list is drawn again at the end.
    void SyncDays(TDate AFrom, TDate ATo);
    // The first day of the month the calendar shows.
    TDate ShownMonth() const;
    // Fetches the month on view when its days have not been loaded; while a synchronization runs it looks again
    // a little later.
    void LoadShownMonth();
    void HideToTray();
    void QuitApplication();
    void ApplyTheme();
    void ApplyPin();
    void RestyleWindow();
    void SetTaskbarButton(bool AShow);
    QRect WorkAreaAt(const QPoint& APoint) const;
    void FormDeactivate();
    void FormShow();
    void TraySystemWake();
    void PersistBounds();

    std::unique_ptr<TAppController> FController;
    std::unique_ptr<TMainFormServices> FServices;
    TServicesFactory FServicesFactory;
    TTickSource FTickSource;
    // When synchronizations start by themselves, and the tray watchdog.
    TSyncScheduler* FScheduler = nullptr;
    // Since the popup was last shown, and the second look at a deactivation that came soon after.
    QElapsedTimer FSinceShown;
    QTimer* FDeactivationCheck = nullptr;
    // Since the popup hid on a deactivation while the pointer was on the tray icon.
    QElapsedTimer FHiddenByIconClick;
    bool FTerminating = false;
    bool FStarted = false;
    int FHoveredListViewIndex = -1;
    QPointF FListViewMousePos;
    QTimer* FHintRefreshTimer = nullptr;
    TEventDetailsPopup* FDetailsPopup = nullptr;
    QTimer* FNextEventTimer = nullptr;
    // Gathers quick moves through the months into one look at the month where they end.
    QTimer* FMonthLoadTimer = nullptr;
    int FPendingHintIndex = -1;
    // The sheet the window wears now, re-applied by RestyleWindow.
    QString FStyleSheet;
    // Set while the window itself changes its native flags, which may pass through a deactivation.
    bool FChangingFlags = false;
};

}  // namespace tallomir

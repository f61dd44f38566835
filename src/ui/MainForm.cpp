#include "ui/MainForm.h"

#include "controller/AppController.h"
#include "display/EventDayGroups.h"
#include "display/NextEventText.h"
#include "i18n/Localization.h"
#include "model/Clock.h"
#include "platform/FreedMemory.h"
#include "platform/ModalQuestions.h"
#include "ui/AboutText.h"
#include "ui/EmptyStatePanel.h"
#include "ui/EventDetailsPopup.h"
#include "ui/EventListDelegate.h"
#include "ui/EventPicture.h"
#include "ui/FreshnessLine.h"
#include "ui/Help.h"
#include "ui/Pictures.h"
#include "ui/PlainHint.h"
#include "ui/PopupPlacement.h"
#include "ui/TaskbarEntry.h"
#include "ui/Theme.h"
#include "ui/TrayIconManager.h"
#include "ui/TutorialForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <array>
#include <chrono>
#include <time.h>

namespace tallomir {

namespace {

constexpr int DesignWidth = 300;
constexpr int DesignHeight = 608;
constexpr int MinimumWidth = 298;
constexpr int MinimumHeight = 400;
constexpr int CalendarWidth = 298;
constexpr int CalendarHeight = 252;
constexpr int ButtonWidth = 30;
constexpr int ButtonHeight = 46;
constexpr int ButtonPictureSize = 18;
constexpr int HintDelayMs = 120;
// From the last move through the months to the look at the month on view.
constexpr int MonthLoadDelayMs = 300;
constexpr qint64 ShowSettleMs = 1000;
// How long after a deactivation under the pointer on the icon the icon's click still belongs to it.
constexpr qint64 IconClickHideMs = 500;
// The columns of a Google event row that a double click tells apart.
constexpr double DayColumnWidth = 30;
constexpr double EventPageColumnWidth = 44;

quint64 SystemTickMs()
{
    // CLOCK_BOOTTIME counts through sleep: the quiet time after a wake is time that passed, asleep or not.
    timespec LNow{};
    clock_gettime(CLOCK_BOOTTIME, &LNow);
    return static_cast<quint64>(LNow.tv_sec) * 1000u + static_cast<quint64>(LNow.tv_nsec) / 1000000u;
}

QToolButton* MakeButton(QWidget* AParent, const char* AName)
{
    auto* LButton = new QToolButton(AParent);
    LButton->setObjectName(QString::fromLatin1(AName));
    LButton->setAutoRaise(true);
    // The keyboard reaches every button; a click leaves the focus where it was.
    LButton->setFocusPolicy(Qt::TabFocus);
    return LButton;
}

}  // namespace

TMainForm::TMainForm(QWidget* AOwner) : TMainForm(CreateControllerServices, true, SystemTickMs, AOwner) {}

TMainForm::TMainForm(TServicesFactory AServices, bool AWithTray, TTickSource ATickSource, QWidget* AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint),
      FTray(AWithTray ? std::make_unique<TTrayIconManager>() : nullptr),
      MainLayout(new QGridLayout(this)),
      TitleGridLayout(new QGridLayout()),
      btnInfo(MakeButton(this, "btnInfo")),
      TitleButtons(new QHBoxLayout()),
      btnTheme(MakeButton(this, "btnTheme")),
      btnPin(MakeButton(this, "btnPin")),
      btnNew(MakeButton(this, "btnNew")),
      btnRefresh(MakeButton(this, "btnRefresh")),
      btnHelp(MakeButton(this, "btnHelp")),
      btnSettings(MakeButton(this, "btnSettings")),
      btnQuit(MakeButton(this, "btnQuit")),
      Calendar(new TMonthCalendar(this)),
      AgendaList(new QListView(this)),
      Agenda(new TAgendaModel(this)),
      EmptyState(new TEmptyStatePanel(this)),
      FreshnessLine(new TFreshnessLine([this] { return FController->Freshness(); }, this)),
      Pictures(ProgramPictures()),
      FServicesFactory(std::move(AServices)),
      FTickSource(std::move(ATickSource))
{
    Create();
}

TMainForm::~TMainForm()
{
    SetTutorialStartUsing(nullptr);
    HideEventHint();
    FServices.reset();
    FTray.reset();
    FController.reset();
}

void TMainForm::BuildDesign()
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowIcon(AppIcon());
    resize(DesignWidth, DesignHeight);
    setMinimumSize(MinimumWidth, MinimumHeight);

    MainLayout->setContentsMargins(1, 1, 1, 1);
    MainLayout->setSpacing(0);
    auto* LTitleBar = new QWidget(this);
    LTitleBar->setObjectName(QStringLiteral("TitleBar"));
    LTitleBar->setAttribute(Qt::WA_StyledBackground);
    LTitleBar->setLayout(TitleGridLayout);
    TitleGridLayout->setContentsMargins(2, 0, 0, 0);
    TitleGridLayout->setSpacing(0);
    TitleGridLayout->setColumnStretch(0, 30);
    TitleGridLayout->setColumnStretch(1, 70);
    btnInfo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnInfo->setIcon(PictureIcon(Pictures, TPicture::Logo));
    btnInfo->setIconSize(QSize(18, 18));
    btnInfo->setFixedHeight(ButtonHeight);
    // The buttons keep their full width; the logo button takes what is left of its column.
    btnInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    TitleGridLayout->addWidget(btnInfo, 0, 0, Qt::AlignVCenter);
    TitleButtons->setContentsMargins(0, 0, 0, 0);
    TitleButtons->setSpacing(0);
    TitleButtons->addStretch(1);
    const std::array<std::pair<QToolButton*, TPicture>, 7> LButtons{{{btnTheme, TPicture::DayNight},
                                                                     {btnPin, TPicture::Pin},
                                                                     {btnNew, TPicture::Plus},
                                                                     {btnRefresh, TPicture::Refresh},
                                                                     {btnHelp, TPicture::Help},
                                                                     {btnSettings, TPicture::Settings},
                                                                     {btnQuit, TPicture::Power}}};
    for (const auto& [LButton, LImage] : LButtons) {
        LButton->setFixedSize(ButtonWidth, ButtonHeight);
        LButton->setIcon(PictureIcon(Pictures, LImage));
        LButton->setIconSize(QSize(ButtonPictureSize, ButtonPictureSize));
        TitleButtons->addWidget(LButton);
    }
    TitleGridLayout->addLayout(TitleButtons, 0, 1);
    TitleGridLayout->setColumnMinimumWidth(1, static_cast<int>(LButtons.size()) * ButtonWidth);
    MainLayout->addWidget(LTitleBar, 0, 0);

    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setFixedSize(CalendarWidth, CalendarHeight);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    Calendar->setGridVisible(false);
    Calendar->setLocale(QLocale());
    MainLayout->addWidget(Calendar, 1, 0, Qt::AlignHCenter);

    AgendaList->setObjectName(QStringLiteral("AgendaList"));
    AgendaList->setModel(Agenda);
    AgendaList->setItemDelegate(new TEventListDelegate(AgendaList));
    AgendaList->setAlternatingRowColors(true);
    AgendaList->setMouseTracking(true);
    AgendaList->setUniformItemSizes(false);
    AgendaList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AgendaList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    AgendaList->setSelectionMode(QAbstractItemView::SingleSelection);
    AgendaList->setFrameShape(QFrame::NoFrame);
    AgendaList->viewport()->installEventFilter(this);
    MainLayout->addWidget(AgendaList, 2, 0);
    MainLayout->addWidget(EmptyState, 2, 0);
    EmptyState->hide();
    MainLayout->setRowStretch(2, 1);
    MainLayout->addWidget(FreshnessLine, 3, 0);
    AgendaList->installEventFilter(this);
    if (QWidget* LMonthView = Calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")))
        LMonthView->installEventFilter(this);
    // The month, the days, the foot line, then the title bar from left to right.
    QWidget* LPrevious = Calendar;
    for (QWidget* LNext : std::initializer_list<QWidget*>{AgendaList, FreshnessLine, btnInfo, btnTheme, btnPin, btnNew,
                                                          btnRefresh, btnHelp, btnSettings, btnQuit}) {
        setTabOrder(LPrevious, LNext);
        LPrevious = LNext;
    }
}

void TMainForm::Create()
{
    if (!FTray) {
        FinishStart();
        return;
    }
    // The icon is out first: the rest of the start (the controller with the cache, the list) waits for the event
    // loop's next turn. A click on the icon, or a launcher's request, that comes sooner finishes the start before
    // it is handled.
    FTray->SetOnToggle([this](const QPoint& APoint) { TrayToggle(APoint); });
    FTray->SetOnShowApp([this](const QPoint& APoint) { ShowAtPoint(APoint); });
    const auto LStarted = [this](std::function<void()> AHandler) {
        return [this, AHandler = std::move(AHandler)](TTrayIconManager*) {
            FinishStart();
            AHandler();
        };
    };
    FTray->SetOnExit(LStarted([this] { QuitApplication(); }));
    FTray->SetOnSettings(LStarted([this] { SettingsClick(); }));
    FTray->SetOnHelp(LStarted([] { OpenHelp(); }));
    FTray->SetOnTutorial(LStarted([this] { ShowTutorial(this, FController.get(), true); }));
    FTray->SetOnSystemWake(LStarted([this] { TraySystemWake(); }));
    QTimer::singleShot(0, this, [this] { FinishStart(); });
}

void TMainForm::FinishStart()
{
    if (FStarted)
        return;
    FStarted = true;
    BuildDesign();
    FController = std::make_unique<TAppController>();
    FServices = FServicesFactory(*FController);
    if (FTray) {
        FTray->SetMenuImages(&Pictures);
        if (testAttribute(Qt::WA_WState_Created))
            FTray->SetMenuImageScale(static_cast<float>(devicePixelRatioF()));
    }
    // Without a notification service on the desktop, reminders are the tray icon's messages.
    FController->StartReminders([this](const QString& ATitle, const QString& ABody) {
        if (FTray)
            FTray->ShowMessage(ATitle, ABody);
    });
    FHoveredListViewIndex = -1;
    setWindowTitle(AppTexts.AppTitle);

    const TAppSettings& LSettings = FController->Settings();
    if (LSettings.HasSavedWindowBounds)
        setGeometry(qRound(LSettings.WindowLeft), qRound(LSettings.WindowTop), qRound(LSettings.WindowWidth),
                    qRound(LSettings.WindowHeight));
    ApplyLocalizedTexts();
    connect(btnInfo, &QToolButton::clicked, this, [this] { InfoClick(); });
    connect(btnTheme, &QToolButton::clicked, this, [this] { ThemeClick(); });
    btnPin->setCheckable(true);
    connect(btnPin, &QToolButton::clicked, this, [this] { PinClick(); });
    connect(btnNew, &QToolButton::clicked, this, [this] { NewEventClick(); });
    connect(btnRefresh, &QToolButton::clicked, this, [this] { RefreshClick(); });
    connect(btnHelp, &QToolButton::clicked, this, [this] { btnHelpClick(); });
    connect(btnSettings, &QToolButton::clicked, this, [this] { SettingsClick(); });
    connect(btnQuit, &QToolButton::clicked, this, [this] { btnQuitClick(); });
    connect(FreshnessLine, &QToolButton::clicked, this, [this] { RefreshClick(); });
    FNextEventTimer = new QTimer(this);
    FNextEventTimer->setSingleShot(true);
    connect(FNextEventTimer, &QTimer::timeout, this, &TMainForm::UpdateTrayTooltip);
    FMonthLoadTimer = new QTimer(this);
    FMonthLoadTimer->setSingleShot(true);
    FMonthLoadTimer->setInterval(MonthLoadDelayMs);
    connect(FMonthLoadTimer, &QTimer::timeout, this, &TMainForm::LoadShownMonth);
    SetTutorialStartUsing([this] { ShowFromLauncher(); });

    SelectToday();
    ApplyFirstDayOfWeek();
    ApplyTheme();

    connect(Calendar, &QCalendarWidget::selectionChanged, this, &TMainForm::CalendarChange);
    connect(Calendar, &QCalendarWidget::activated, this, [this](QDate) { CalendarDblClick(); });
    connect(Calendar, &QCalendarWidget::currentPageChanged, this, [this](int, int) {
        MarkEventDays();
        FMonthLoadTimer->start();
    });
    connect(Calendar, &TMonthCalendar::TodayClicked, this, &TMainForm::TodayClick);
    connect(EmptyState->btnSignIn, &QPushButton::clicked, this, &TMainForm::AddGoogleClick);
    connect(EmptyState->btnSubscribe, &QPushButton::clicked, this, &TMainForm::SubscribeClick);
    connect(AgendaList, &QListView::doubleClicked, this, [this](const QModelIndex&) { ListDblClick(); });
    // Escape anywhere in the window (calendar and list included) hides it.
    auto* LEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(LEscape, &QShortcut::activated, this, [this] { WindowKeyDown(); });

    TDate LFrom = 0;
    TDate LTo = 0;
    FController->ComputeSyncRangeForMonth(CalendarDate(), LFrom, LTo);
    FServices->RefreshOrlaniEvents(LFrom, LTo);
    RefreshView();

    TSyncScheduler::TActions LActions;
    LActions.Sync = [this] { SyncForCurrentRange(); };
    LActions.SyncInProgress = [this] { return FController->SyncInProgress(); };
    LActions.Recover = [this] {
        FServices->OnSystemWake();
        RefreshView();
    };
    LActions.TrayIconAvailable = [this] { return FTray && FTray->IconIsAvailable(); };
    LActions.AddTrayIconAgain = [this] {
        if (FTray)
            FTray->Refresh();
    };
    FScheduler = new TSyncScheduler(FTickSource, std::move(LActions), this);
    FScheduler->Start(LSettings.AutoSyncMinutes);
    FDeactivationCheck = new QTimer(this);
    FDeactivationCheck->setSingleShot(true);
    connect(FDeactivationCheck, &QTimer::timeout, this, [this] {
        if (isVisible() && !isActiveWindow())
            FormDeactivate();
    });

    SetTaskbarButton(false);
    setVisible(!LSettings.OpenMinimizedToTray);
    SetTaskbarButton(false);

    // Yesterday's cache is on screen by now; what changed since comes in the background.
    if (FController->HasSourcesToSync())
        SyncForCurrentRange();
    FServices->CheckForUpdatesAsync(false);
    ReturnFreedMemory();
    QTimer::singleShot(0, this, [this] {
        if (!FTerminating)
            ShowTutorial(this, FController.get(), false);
    });
}

// ---- The list ----

void TMainForm::ApplyLocalizedTexts()
{
    setWindowTitle(AppTexts.AppTitle);
    btnInfo->setText(AppTexts.AppTitle);
    AgendaList->setToolTip(AppTexts.MainHintCalendar);
    btnTheme->setToolTip(AppTexts.MainHintChangeTheme);
    btnPin->setToolTip(AppTexts.MainHintPinTopmost);
    btnNew->setToolTip(AppTexts.MainHintAddEvent);
    btnHelp->setToolTip(AppTexts.MainHintHelp);
    btnSettings->setToolTip(AppTexts.MainHintSettings);
    btnRefresh->setToolTip(AppTexts.MainHintRefreshCalendars);
    btnQuit->setToolTip(AppTexts.MainHintQuitApp);
    btnInfo->setToolTip(AppTexts.MainHintAbout);
    Calendar->btnToday->setText(AppTexts.Today);
    Calendar->btnToday->setToolTip(AppTexts.MainHintToday);
    // Screen readers name each control by what its hint says.
    for (QToolButton* LButton :
         {btnInfo, btnTheme, btnPin, btnNew, btnRefresh, btnHelp, btnSettings, btnQuit, Calendar->btnToday})
        LButton->setAccessibleName(LButton->toolTip());
    AgendaList->setAccessibleName(AppTexts.MainAgendaName);
    Calendar->setAccessibleName(AppTexts.MainMonthName);
}

void TMainForm::ApplyFirstDayOfWeek()
{
    // Ours count from Sunday = 1, Qt's from Monday = 1.
    const int LFirstDay = FirstDayOfWeekFor(FController->Settings().FirstDayOfWeek);
    const auto LFirst = static_cast<Qt::DayOfWeek>(LFirstDay == 1 ? 7 : LFirstDay - 1);
    if (Calendar->firstDayOfWeek() != LFirst)
        Calendar->setFirstDayOfWeek(LFirst);
}

TDate TMainForm::CalendarDate() const
{
    return FromQDate(Calendar->selectedDate());
}

void TMainForm::SetCalendarDate(TDate ADate)
{
    Calendar->setSelectedDate(ToQDateTimeAsUtc(ADate).date());
}

void TMainForm::SelectToday()
{
    const TDate LToday = Clock::Today();
    FController->SetSelectedDate(LToday);
    if (CalendarDate() != LToday) {
        const QSignalBlocker LDetached(Calendar);
        SetCalendarDate(LToday);
    }
}

void TMainForm::RefreshView()
{
    ApplyFirstDayOfWeek();
    // Today is marked; the mark moves when the day changes while the program runs.
    Calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat LToday;
    LToday.setFontWeight(QFont::Bold);
    LToday.setFontUnderline(true);
    Calendar->setDateTextFormat(ToQDateTimeAsUtc(Clock::Today()).date(), LToday);
    FillEventList();
    MarkEventDays();
    btnRefresh->setEnabled(!FController->SyncInProgress());
    // A new event can only be proposed to Google Calendar, so only a signed-in user is offered one.
    btnNew->setHidden(!FController->IsAuthenticated());
    FreshnessLine->Refresh();
    UpdateTrayTooltip();
    if (FScheduler)
        FScheduler->SetAutoSyncMinutes(FController->Settings().AutoSyncMinutes);
}

void TMainForm::UpdateTrayTooltip()
{
    if (!FTray)
        return;
    QString LTooltip;
    // Nothing known yet (signed out, empty cache): the month on view, as before any event came.
    if (FController->Events().empty()) {
        FNextEventTimer->stop();
        LTooltip = AppTexts.AppTitle + QStringLiteral(" - ") +
                   LocalizedFormatDateTime(QStringLiteral("mmmm yyyy"), CalendarDate());
    } else {
        const TNextEventLine LLine = NextEventLine(FController->VisibleEventsForDisplay(), Clock::Now());
        LTooltip = LLine.Text;
        // A little late rather than early: the text is worked out again from the clock when it fires.
        const qint64 LWaitMs = ToUnixMSecs(LocalToUtc(LLine.NextChange)) - ToUnixMSecs(Clock::NowUtc());
        FNextEventTimer->start(static_cast<int>(std::clamp<qint64>(LWaitMs + 50, 0, 24 * 3600 * 1000)));
    }
    const QString LFailed = FController->FailedSourcesText();
    if (!LFailed.isEmpty())
        LTooltip += QLatin1Char('\n') + LFailed;
    FTray->SetTooltip(LTooltip);
}

void TMainForm::FillEventList()
{
    FHoveredListViewIndex = -1;
    HideEventHint();
    const bool LNothingToShow = FController->Events().empty() && !FController->HasSourcesToSync();
    AgendaList->setVisible(!LNothingToShow);
    EmptyState->setVisible(LNothingToShow);
    EmptyState->SetGoogleSignIn(FController->IsConfigured());
    // With no source there is no data whose freshness could be told.
    FreshnessLine->setVisible(!LNothingToShow);

    const TAppSettings& LSettings = FController->Settings();
    TEventRefs LEvents = FController->VisibleEventsForDisplay();
    if (LSettings.Cliensplus)
        LEvents = CliensplusDeduplicateForDays(LEvents, FController->SelectedDate(), LSettings.EventListDays);
    const TEventDayGroups LGroups = BuildEventGroups(LEvents, FController->SelectedDate(), LSettings.EventListDays);
    Agenda->SetPictureRatio(devicePixelRatioF());
    // A day no synchronization has brought is not free, only unknown; without a source nothing will bring it.
    const bool LCanLoad = FController->HasSourcesToSync();
    const bool LLoading = FController->SyncInProgress();
    Agenda->Rebuild(LGroups, LSettings, [&](TDate ADay) {
        if (!LCanLoad || FController->DaysLoaded(ADay, ADay))
            return AppTexts.NoEvents;
        return LLoading ? AppTexts.DayLoading : AppTexts.DayNotLoaded;
    });
}

void TMainForm::MarkEventDays()
{
    if (!FController->Settings().ShowEventDots) {
        Calendar->SetMarkedDays({});
        return;
    }
    const QDate LFirst = Calendar->FirstShownDay();
    const int LDays = static_cast<int>(LFirst.daysTo(Calendar->LastShownDay())) + 1;
    const TEventDayGroups LGroups = BuildEventGroups(FController->VisibleEventsForDisplay(), FromQDate(LFirst), LDays);
    QSet<QDate> LMarked;
    for (const auto& LGroup : LGroups)
        if (!LGroup->Events.empty())
            LMarked.insert(ToQDateTimeAsUtc(LGroup->DateValue).date());
    Calendar->SetMarkedDays(std::move(LMarked));
}

// ---- Clicks and pointer ----

void TMainForm::CalendarChange()
{
    FController->SetSelectedDate(CalendarDate());
    RefreshView();
    // The list starts at the chosen day; a scroll position kept from before would show another day's rows.
    AgendaList->scrollToTop();
}

void TMainForm::TodayClick()
{
    // Unlike Refresh, no synchronization.
    SelectToday();
    RefreshView();
    AgendaList->scrollToTop();
}

void TMainForm::SubscribeClick()
{
    SettingsClick();
    FServices->StartSubscribing();
}

void TMainForm::AddGoogleClick()
{
    if (FController->IsConfigured()) {
        SettingsClick();
        return;
    }
    // A package has no OAuth client of its own: a Google calendar comes as a feed of its secret address.
    if (ModalQuestions::AskYesNo(AppTexts.GoogleIcalSteps, true))
        SubscribeClick();
}

void TMainForm::CalendarDblClick()
{
    // Without an account the day's page at Google is of no use.
    if (FController->IsAuthenticated())
        FServices->OpenDayInGoogleCalendar(CalendarDate());
}

void TMainForm::ListMouseDown(const QPointF& APoint)
{
    FListViewMousePos = APoint;
}

void TMainForm::ListDblClick()
{
    const int LRow = AgendaList->currentIndex().row();
    if (LRow < 0 || LRow >= Agenda->rowCount())
        return;
    const TDate LDay = Agenda->DayAt(LRow);
    const TGoogleEventInfo* LShown = Agenda->EventAt(LRow);
    const bool LGoogle = FController->IsAuthenticated();
    if (!LShown) {
        if (LGoogle)
            FServices->OpenDayInGoogleCalendar(LDay);
        return;
    }
    const TGoogleEventInfo& LEvent = *LShown;
    if (!LGoogle || LEvent.CalendarId.left(4).compare(QLatin1String("ics_"), Qt::CaseInsensitive) == 0 ||
        LEvent.IsOrlani) {
        ShowEventDetails(LRow);
        return;
    }
    const double LX = FListViewMousePos.x();
    if (LX <= DayColumnWidth)
        FServices->OpenDayInGoogleCalendar(LDay);
    else if (LX >= AgendaList->width() - EventPageColumnWidth)
        FServices->OpenEventInGoogleCalendar(LEvent);
    else
        FServices->OpenEventEditInGoogleCalendar(LEvent);
}

int TMainForm::ListItemAtPoint(const QPointF& APoint) const
{
    // A row's rectangle includes its bottom edge, where the row below begins: the upper row wins there.
    const QPoint LPixel(qFloor(APoint.x()), qFloor(APoint.y()));
    for (const QPoint& LProbe : {LPixel - QPoint(0, 1), LPixel}) {
        const QModelIndex LIndex = AgendaList->indexAt(LProbe);
        if (LIndex.isValid() && QRectF(AgendaList->visualRect(LIndex)).contains(APoint))
            return LIndex.row();
    }
    return -1;
}

void TMainForm::ListMouseMove(const QPointF& APoint)
{
    const int LRow = ListItemAtPoint(APoint);
    if (LRow == FHoveredListViewIndex)
        return;
    HideEventDetails();
    if (LRow < 0 || LRow >= Agenda->rowCount()) {
        HideEventHint();
        return;
    }
    if (!AgendaList->toolTip().isEmpty()) {
        HideEventHint();
        FPendingHintIndex = LRow;
        if (!FHintRefreshTimer) {
            FHintRefreshTimer = new QTimer(this);
            FHintRefreshTimer->setInterval(HintDelayMs);
            FHintRefreshTimer->setSingleShot(false);
            connect(FHintRefreshTimer, &QTimer::timeout, this, &TMainForm::HintRefreshTimerTick);
        }
        FHintRefreshTimer->stop();
        FHintRefreshTimer->start();
        FHoveredListViewIndex = LRow;
        return;
    }
    if (const TGoogleEventInfo* LEvent = Agenda->EventAt(LRow)) {
        FHoveredListViewIndex = LRow;
        ShowEventHint(*LEvent);
        return;
    }
    FHoveredListViewIndex = LRow;
    HideEventHint();
}

void TMainForm::HintRefreshTimerTick()
{
    FHintRefreshTimer->stop();
    const int LRow = FPendingHintIndex;
    FPendingHintIndex = -1;
    if (LRow < 0 || LRow >= Agenda->rowCount())
        return;
    if (const TGoogleEventInfo* LEvent = Agenda->EventAt(LRow)) {
        FHoveredListViewIndex = LRow;
        ShowEventHint(*LEvent);
    } else {
        HideEventHint();
    }
}

void TMainForm::ShowEventHint(const TGoogleEventInfo& AEvent)
{
    const QString LText = PlainHint(EventHintText(AEvent));
    AgendaList->setToolTip(LText);
    if (isVisible())
        QToolTip::showText(QCursor::pos(), LText, AgendaList);
}

void TMainForm::HideEventHint()
{
    if (FHintRefreshTimer)
        FHintRefreshTimer->stop();
    FPendingHintIndex = -1;
    FHoveredListViewIndex = -1;
    AgendaList->setToolTip(QString());
    QToolTip::hideText();
    HideEventDetails();
}

void TMainForm::ShowEventDetails(int ARow)
{
    const TGoogleEventInfo* LEvent = Agenda->EventAt(ARow);
    if (!LEvent || !isVisible())
        return;
    QToolTip::hideText();
    if (!FDetailsPopup)
        FDetailsPopup = new TEventDetailsPopup(this);
    const QRect LRow = AgendaList->visualRect(Agenda->index(ARow));
    FDetailsPopup->ShowBeside(QRect(AgendaList->viewport()->mapToGlobal(LRow.topLeft()), LRow.size()),
                              EventHintText(*LEvent).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TMainForm::HideEventDetails()
{
    if (FDetailsPopup)
        FDetailsPopup->hide();
}

void TMainForm::WindowKeyDown()
{
    HideToTray();
}

bool TMainForm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        const auto& LKey = *static_cast<QKeyEvent*>(AEvent);
        if (AWatched == AgendaList)
            return ListKeyPress(LKey);
        if (AWatched->objectName() == QLatin1String("qt_calendar_calendarview"))
            return CalendarKeyPress(LKey);
    }
    if (AWatched == AgendaList->viewport()) {
        switch (AEvent->type()) {
            case QEvent::MouseButtonPress:
                HideEventDetails();
                [[fallthrough]];
            case QEvent::MouseButtonDblClick:
                // The join button takes its own clicks: the row under it is neither selected nor opened.
                if (OnJoinButton(static_cast<QMouseEvent*>(AEvent)->position()))
                    return true;
                ListMouseDown(static_cast<QMouseEvent*>(AEvent)->position());
                break;
            case QEvent::MouseButtonRelease:
                if (OnJoinButton(static_cast<QMouseEvent*>(AEvent)->position())) {
                    JoinRow(ListItemAtPoint(static_cast<QMouseEvent*>(AEvent)->position()));
                    return true;
                }
                break;
            case QEvent::MouseMove:
                ListMouseMove(static_cast<QMouseEvent*>(AEvent)->position());
                break;
            case QEvent::ToolTip:
                // The list's hint is the hovered event's details, or nothing at all; none over details already shown.
                if (!AgendaList->toolTip().isEmpty() && !(FDetailsPopup && FDetailsPopup->isVisible()))
                    QToolTip::showText(static_cast<QHelpEvent*>(AEvent)->globalPos(), AgendaList->toolTip(),
                                       AgendaList);
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

// ---- Buttons ----

void TMainForm::InfoClick()
{
    ModalQuestions::ShowInformation(AboutLines().join(QStringLiteral("\r\n")));
}

void TMainForm::ThemeClick()
{
    TAppSettings& LSettings = FController->Settings();
    LSettings.ThemeMode = LSettings.ThemeMode == TThemeMode::tmLight ? TThemeMode::tmDark : TThemeMode::tmLight;
    FController->SaveSettings();
    ApplyTheme();
}

void TMainForm::PinClick()
{
    ApplyPin();
    RestyleWindow();
}

void TMainForm::NewEventClick()
{
    if (FController->IsAuthenticated())
        FServices->OpenNewEventInGoogleCalendar(FController->SelectedDate());
}

void TMainForm::RefreshClick()
{
    SelectToday();
    RefreshView();
    RestyleWindow();
    SyncForCurrentRange();
}

void TMainForm::btnHelpClick()
{
    OpenHelp();
}

void TMainForm::SettingsClick()
{
    EnsureSettingsForm();
    FServices->StyleSettingsForm(FController->Settings().ThemeMode == TThemeMode::tmLight);
    FServices->ShowSettingsForm();
}

void TMainForm::btnQuitClick()
{
    QuitApplication();
}

void TMainForm::EnsureSettingsForm()
{
    if (!FServices->SettingsFormExists())
        FServices->EnsureSettingsForm([this] { SettingsStateChanged(); });
}

void TMainForm::SettingsStateChanged()
{
    SetCalendarDate(FController->SelectedDate());
    RefreshView();
    // A sign-in or a new feed leaves the month to be loaded again.
    FMonthLoadTimer->start();
}

// ---- Placement, theme, timers, wake, shutdown ----

QRect TMainForm::WorkAreaAt(const QPoint& APoint) const
{
    QScreen* LScreen = QGuiApplication::screenAt(APoint);
    if (!LScreen)
        LScreen = QGuiApplication::primaryScreen();
    return LScreen ? LScreen->availableGeometry() : QRect(0, 0, DesignWidth, DesignHeight);
}

void TMainForm::ShowAtPoint(const QPoint& APoint)
{
    FinishStart();
    const QRect LWorkArea = WorkAreaAt(QCursor::pos());
    move(PopupPositionAtPoint(QPointF(APoint), QSizeF(size()), QRectF(LWorkArea)));
    FSinceShown.start();
    setWindowState(Qt::WindowNoState);
    show();
    raise();
    activateWindow();
    SetTaskbarButton(false);
    if (QWindow* LWindow = windowHandle()) {
        LWindow->requestActivate();
        // Shown again within the moment X11 takes to settle the focus-out of the last hide, the window is still
        // Qt's focus window, so the coming focus-in changes nothing and the popup would never be told it is
        // active, nor later that it lost the activation (and would not hide on a click elsewhere).
        if (QGuiApplication::focusWindow() == LWindow && QApplication::activeWindow() != this)
            QApplication::setActiveWindow(this);
    }
    AgendaList->setFocus();
}

void TMainForm::TrayToggle(const QPoint& APoint)
{
    FinishStart();
    // Where a click on the panel takes the activation first, the popup has just hidden itself for this very
    // click, which meant to hide it.
    if (FHiddenByIconClick.isValid() && FHiddenByIconClick.elapsed() < IconClickHideMs) {
        FHiddenByIconClick.invalidate();
        return;
    }
    if (isVisible()) {
        HideToTray();
        return;
    }
    ShowAtPoint(APoint);
}

void TMainForm::ShowFromLauncher()
{
    FinishStart();
    if (FTray && FTray->IconAdded() && FTray->TrayIcon() && FTray->TrayIcon()->geometry().isValid()) {
        ShowAtPoint(FTray->TrayIcon()->geometry().center());
        return;
    }
    ShowAtPoint(TrayCornerOf(WorkAreaAt(QCursor::pos())));
}

void TMainForm::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    if (!AEvent->spontaneous())
        FormShow();
}

void TMainForm::FormShow()
{
    const QRect LWorkArea = WorkAreaAt(QCursor::pos());
    setGeometry(PopupShownGeometry(geometry(), Calendar->width(), QRectF(LWorkArea)));
    ApplyPin();
    RestyleWindow();
    RefreshView();
    SetTaskbarButton(false);
}

void TMainForm::PersistBounds()
{
    const QRect LBounds = geometry();
    FController->PersistWindowState(static_cast<float>(LBounds.x()), static_cast<float>(LBounds.y()),
                                    static_cast<float>(LBounds.width()), static_cast<float>(LBounds.height()));
}

void TMainForm::HideToTray()
{
    HideEventHint();
    PersistBounds();
    hide();
    SetTaskbarButton(false);
}

void TMainForm::closeEvent(QCloseEvent* AEvent)
{
    if (FTerminating) {
        AEvent->accept();
        return;
    }
    AEvent->ignore();
    HideToTray();
}

void TMainForm::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() != QEvent::ActivationChange || !isVisible() || isActiveWindow())
        return;
    // Shown again at once after a hide, X11 may hand over the focus-out of that hide only after the window manager
    // was asked to focus the new show, and before it did: a deactivation that soon is looked at once more when
    // the window manager had its time.
    if (FSinceShown.isValid() && FSinceShown.elapsed() < ShowSettleMs && FDeactivationCheck) {
        FDeactivationCheck->start(static_cast<int>(ShowSettleMs - FSinceShown.elapsed()));
        return;
    }
    FormDeactivate();
}

void TMainForm::FormDeactivate()
{
    if (FTerminating || btnPin->isChecked() || FChangingFlags)
        return;
    // A dialog of this window (the information box, a help error) takes the activation without the user
    // having left the popup.
    for (QWidget* LActive = QApplication::activeWindow(); LActive; LActive = LActive->parentWidget())
        if (LActive == this)
            return;
    if (FTray && FTray->TrayIcon() && FTray->TrayIcon()->geometry().contains(QCursor::pos()))
        FHiddenByIconClick.start();
    HideToTray();
}

void TMainForm::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    if (windowState() == Qt::WindowNoState && isVisible())
        PersistBounds();
}

void TMainForm::ApplyPin()
{
    const bool LOnTop = btnPin->isChecked();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == LOnTop)
        return;
    const bool LWasVisible = isVisible();
    FChangingFlags = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, LOnTop);
    // Changing a window's flags can unmap it; a visible popup stays visible.
    if (LWasVisible && !isVisible()) {
        show();
        activateWindow();
    }
    FChangingFlags = false;
}

void TMainForm::RestyleWindow()
{
    setStyleSheet(FStyleSheet);
    update();
    Calendar->update();
    AgendaList->viewport()->update();
}

void TMainForm::ApplyTheme()
{
    TAppSettings& LSettings = FController->Settings();
    if (LSettings.ThemeMode == TThemeMode::tmSystem) {
        LSettings.ThemeMode = TThemeMode::tmDark;
        FController->SaveSettings();
    }
    const bool LLight = LSettings.ThemeMode == TThemeMode::tmLight;
    FStyleSheet = ThemeStyleSheet(LLight);
    if (FServices->SettingsFormExists())
        FServices->StyleSettingsForm(LLight);
    RestyleWindow();
}

void TMainForm::SetTaskbarButton(bool AShow)
{
    // The native window must exist for its type to be set. A tool window is enough for some panels; others list
    // every window that does not say it wants no entry.
    if (!testAttribute(Qt::WA_WState_Created))
        winId();
    if (windowFlags().testFlag(Qt::Tool) != !AShow)
        setWindowFlag(Qt::Tool, !AShow);
    SetListedInTaskbar(windowHandle(), AShow);
}

void TMainForm::SyncForCurrentRange()
{
    if (FController->SyncInProgress())
        return;
    TDate LFrom = 0;
    TDate LTo = 0;
    FController->ComputeSyncRangeForMonth(CalendarDate(), LFrom, LTo);
    SyncDays(LFrom, LTo);
}

TDate TMainForm::ShownMonth() const
{
    return FromQDate(QDate(Calendar->yearShown(), Calendar->monthShown(), 1));
}

void TMainForm::LoadShownMonth()
{
    if (FTerminating || !FController->HasSourcesToSync())
        return;
    TDate LFrom = 0;
    TDate LTo = 0;
    FController->ComputeSyncRangeForMonth(ShownMonth(), LFrom, LTo);
    if (FController->DaysLoaded(LFrom, LTo))
        return;
    if (FController->SyncInProgress()) {
        FMonthLoadTimer->start();
        return;
    }
    SyncDays(LFrom, LTo);
    // The empty days of the month say they are loading.
    RefreshView();
}

void TMainForm::SyncDays(TDate AFrom, TDate ATo)
{
    QPointer<TMainForm> LSelf(this);
    // Disabled until the chain ends: a refresh that takes seconds shows it is at work.
    btnRefresh->setEnabled(false);
    const auto LShowUpdating = qScopeGuard([this] { FreshnessLine->Refresh(); });
    const auto LFeedsThenTasks = [LSelf, AFrom, ATo](bool, const QString&) {
        if (!LSelf)
            return;
        LSelf->FServices->SyncICSAsync(AFrom, ATo, [LSelf, AFrom, ATo](bool, const QString&) {
            if (!LSelf)
                return;
            LSelf->FServices->RefreshOrlaniEvents(AFrom, ATo);
            LSelf->RefreshView();
            LSelf->btnRefresh->setEnabled(true);
            ReturnFreedMemory();
        });
    };
    // Signed out, the Google step could only fail, and its failure would stand in the status of a user who
    // only subscribes to feeds.
    if (FController->IsAuthenticated())
        FServices->SyncAsync(AFrom, ATo, LFeedsThenTasks);
    else
        LFeedsThenTasks(false, QString());
}

void TMainForm::TraySystemWake()
{
    FScheduler->SystemWake();
    FController->FlushLogs();
}

void TMainForm::QuitApplication()
{
    if (FTerminating)
        return;
    FTerminating = true;
    if (FScheduler)
        FScheduler->Stop();
    if (FHintRefreshTimer)
        FHintRefreshTimer->stop();
    HideEventHint();
    if (FServices->SettingsFormExists())
        FServices->BeginShutdownSettings();
    FController->FlushLogs();
    close();
    QCoreApplication::exit(0);
}

}  // namespace tallomir

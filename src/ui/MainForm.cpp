#include "ui/MainForm.h"

#include "controller/AppController.h"
#include "display/EventDayGroups.h"
#include "i18n/Localization.h"
#include "model/Clock.h"
#include "platform/FreedMemory.h"
#include "platform/ModalQuestions.h"
#include "ui/AboutText.h"
#include "ui/EmptyStatePanel.h"
#include "ui/EventListDelegate.h"
#include "ui/EventPicture.h"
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
constexpr qint64 ShowSettleMs = 1000;
// How long after a deactivation under the pointer on the icon the icon's click still belongs to it.
constexpr qint64 IconClickHideMs = 500;
// The columns of a Google event row that a double click tells apart.
constexpr double DayColumnWidth = 30;
constexpr double EventPageColumnWidth = 44;

quint64 SystemTickMs()
{
    // CLOCK_BOOTTIME keeps counting through sleep, as the Windows tick count does.
    timespec LNow{};
    clock_gettime(CLOCK_BOOTTIME, &LNow);
    return static_cast<quint64>(LNow.tv_sec) * 1000u + static_cast<quint64>(LNow.tv_nsec) / 1000000u;
}

QToolButton* MakeButton(QWidget* AParent, const char* AName)
{
    auto* LButton = new QToolButton(AParent);
    LButton->setObjectName(QString::fromLatin1(AName));
    LButton->setAutoRaise(true);
    LButton->setFocusPolicy(Qt::NoFocus);
    return LButton;
}

}  // namespace

TMainForm::TMainForm(QWidget* AOwner) : TMainForm(CreateControllerServices, true, SystemTickMs, AOwner) {}

TMainForm::TMainForm(TServicesFactory AServices, bool AWithTray, TTickSource ATickSource, QWidget* AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint),
      MainLayout(new QGridLayout(this)),
      TitleGridLayout(new QGridLayout()),
      btnInfo(MakeButton(this, "btnInfo")),
      FlowLayout1(new QHBoxLayout()),
      btnTheme(MakeButton(this, "btnTheme")),
      btnPin(MakeButton(this, "btnPin")),
      btnNew(MakeButton(this, "btnNew")),
      btnRefresh(MakeButton(this, "btnRefresh")),
      btnHelp(MakeButton(this, "btnHelp")),
      btnSettings(MakeButton(this, "btnSettings")),
      btnQuit(MakeButton(this, "btnQuit")),
      Calendar1(new TMonthCalendar(this)),
      ListView1(new QListWidget(this)),
      EmptyState(new TEmptyStatePanel(this)),
      ImageList1(MainWindowImages()),
      FServicesFactory(std::move(AServices)),
      FTickSource(std::move(ATickSource))
{
    Create(AWithTray);
}

TMainForm::~TMainForm()
{
    HideEventHint();
    FDisplayedRowDates.clear();
    FDisplayedEvents.clear();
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
    btnInfo->setIcon(ImageList1.Icon(5));
    btnInfo->setIconSize(QSize(18, 18));
    btnInfo->setFixedHeight(ButtonHeight);
    // The buttons keep their full width; the logo button takes what is left of its column.
    btnInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    TitleGridLayout->addWidget(btnInfo, 0, 0, Qt::AlignVCenter);
    FlowLayout1->setContentsMargins(0, 0, 0, 0);
    FlowLayout1->setSpacing(0);
    FlowLayout1->addStretch(1);
    const std::array<std::pair<QToolButton*, int>, 7> LButtons{
        {{btnTheme, 7}, {btnPin, 6}, {btnNew, 1}, {btnRefresh, 2}, {btnHelp, 8}, {btnSettings, 0}, {btnQuit, 3}}};
    for (const auto& [LButton, LImage] : LButtons) {
        LButton->setFixedSize(ButtonWidth, ButtonHeight);
        LButton->setIcon(ImageList1.Icon(LImage));
        LButton->setIconSize(QSize(ButtonPictureSize, ButtonPictureSize));
        FlowLayout1->addWidget(LButton);
    }
    TitleGridLayout->addLayout(FlowLayout1, 0, 1);
    TitleGridLayout->setColumnMinimumWidth(1, static_cast<int>(LButtons.size()) * ButtonWidth);
    MainLayout->addWidget(LTitleBar, 0, 0);

    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setFixedSize(CalendarWidth, CalendarHeight);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar1->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    Calendar1->setGridVisible(false);
    Calendar1->setLocale(QLocale());
    MainLayout->addWidget(Calendar1, 1, 0, Qt::AlignHCenter);

    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setItemDelegate(new TEventListDelegate(ListView1));
    ListView1->setAlternatingRowColors(true);
    ListView1->setMouseTracking(true);
    ListView1->setUniformItemSizes(false);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setFrameShape(QFrame::NoFrame);
    ListView1->viewport()->installEventFilter(this);
    MainLayout->addWidget(ListView1, 2, 0);
    MainLayout->addWidget(EmptyState, 2, 0);
    EmptyState->hide();
    MainLayout->setRowStretch(2, 1);
}

void TMainForm::Create(bool AWithTray)
{
    if (!AWithTray) {
        FinishStart();
        return;
    }
    // The icon first: the tray's requests leave with the event loop's first turn, so the rest of the start (the
    // controller with the cache, the list) waits for the next one. A click on the icon, or a launcher's request,
    // that comes sooner finishes the start before it is handled.
    FTray = std::make_unique<TTrayIconManager>();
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
        FTray->SetMenuImages(&ImageList1);
        if (testAttribute(Qt::WA_WState_Created))
            FTray->SetMenuImageScale(static_cast<float>(devicePixelRatioF()));
    }
    FDisplayedEvents.clear();
    FDisplayedRowDates.clear();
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

    SelectToday();
    ApplyFirstDayOfWeek();
    ApplyTheme();

    connect(Calendar1, &QCalendarWidget::selectionChanged, this, &TMainForm::CalendarChange);
    connect(Calendar1, &QCalendarWidget::activated, this, [this](QDate) { CalendarDblClick(); });
    connect(Calendar1, &QCalendarWidget::currentPageChanged, this, [this](int, int) { MarkEventDays(); });
    connect(Calendar1, &TMonthCalendar::TodayClicked, this, &TMainForm::TodayClick);
    connect(EmptyState->btnSignIn, &QPushButton::clicked, this, [this] { SettingsClick(); });
    connect(EmptyState->btnSubscribe, &QPushButton::clicked, this, &TMainForm::SubscribeClick);
    connect(ListView1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { ListDblClick(); });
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
    ListView1->setToolTip(AppTexts.MainHintCalendar);
    btnTheme->setToolTip(AppTexts.MainHintChangeTheme);
    btnPin->setToolTip(AppTexts.MainHintPinTopmost);
    btnNew->setToolTip(AppTexts.MainHintAddEvent);
    btnHelp->setToolTip(AppTexts.MainHintHelp);
    btnSettings->setToolTip(AppTexts.MainHintSettings);
    btnRefresh->setToolTip(AppTexts.MainHintRefreshCalendars);
    btnQuit->setToolTip(AppTexts.MainHintQuitApp);
    Calendar1->btnToday->setText(AppTexts.Today);
    Calendar1->btnToday->setToolTip(AppTexts.MainHintToday);
}

void TMainForm::ApplyFirstDayOfWeek()
{
    const Qt::DayOfWeek LFirst = FController->Settings().FirstDayOfWeek == 1 ? Qt::Sunday : Qt::Monday;
    if (Calendar1->firstDayOfWeek() != LFirst)
        Calendar1->setFirstDayOfWeek(LFirst);
}

TDate TMainForm::CalendarDate() const
{
    return FromQDate(Calendar1->selectedDate());
}

void TMainForm::SetCalendarDate(TDate ADate)
{
    Calendar1->setSelectedDate(ToQDateTimeAsUtc(ADate).date());
}

void TMainForm::SelectToday()
{
    const TDate LToday = Clock::Today();
    FController->SetSelectedDate(LToday);
    if (CalendarDate() != LToday) {
        const QSignalBlocker LDetached(Calendar1);
        SetCalendarDate(LToday);
    }
}

void TMainForm::RefreshView()
{
    ApplyFirstDayOfWeek();
    // Today is marked; the mark moves when the day changes while the program runs.
    Calendar1->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat LToday;
    LToday.setFontWeight(QFont::Bold);
    LToday.setFontUnderline(true);
    Calendar1->setDateTextFormat(ToQDateTimeAsUtc(Clock::Today()).date(), LToday);
    FillEventList();
    MarkEventDays();
    btnRefresh->setEnabled(!FController->SyncInProgress());
    if (FTray) {
        QString LTooltip = AppTexts.AppTitle + QStringLiteral(" - ") +
                           LocalizedFormatDateTime(QStringLiteral("mmmm yyyy"), CalendarDate());
        const QString LFailed = FController->FailedSourcesText();
        if (!LFailed.isEmpty())
            LTooltip += QLatin1Char('\n') + LFailed;
        FTray->SetTooltip(LTooltip);
    }
    if (FScheduler)
        FScheduler->SetAutoSyncMinutes(FController->Settings().AutoSyncMinutes);
}

void TMainForm::FillEventList()
{
    FHoveredListViewIndex = -1;
    HideEventHint();
    FDisplayedEvents.clear();
    FDisplayedRowDates.clear();
    // Ends the batch update whatever happens below.
    struct TBatch {
        QListWidget* List;
        explicit TBatch(QListWidget* AList) : List(AList) { List->setUpdatesEnabled(false); }
        ~TBatch()
        {
            List->setUpdatesEnabled(true);
            List->viewport()->update();
        }
    } LBatch(ListView1);
    ListView1->clear();

    const bool LNothingToShow = FController->Events().empty() && !FController->HasSourcesToSync();
    ListView1->setVisible(!LNothingToShow);
    EmptyState->setVisible(LNothingToShow);

    const TAppSettings& LSettings = FController->Settings();
    TEventRefs LEvents = FController->VisibleEventsForDisplay();
    if (LSettings.Cliensplus)
        LEvents = CliensplusDeduplicateForDays(LEvents, FController->SelectedDate(), LSettings.EventListDays);
    const TEventDayGroups LGroups = BuildEventGroups(LEvents, FController->SelectedDate(), LSettings.EventListDays);
    // Before any synchronization the cache holds nothing, and saying it holds data would be untrue.
    const QString LNoEventsDetail = FController->HasSynchronized() ? AppTexts.NoEventsDetail : QString();
    for (const auto& LGroup : LGroups) {
        AddRow(LGroup->Caption, QString(), HeaderTag, LGroup->DateValue);
        if (LGroup->Events.empty()) {
            AddRow(AppTexts.NoEvents, LNoEventsDetail, NoEventsTag, LGroup->DateValue);
            continue;
        }
        for (TGoogleEventInfo* LEvent : LGroup->Events) {
            FDisplayedEvents.push_back(LEvent);
            AddRow(QStringLiteral("  ") + LEvent->Title, EventDetailLine(*LEvent, LSettings),
                   static_cast<int>(FDisplayedEvents.size()) - 1, LGroup->DateValue);
        }
    }
}

void TMainForm::MarkEventDays()
{
    if (!FController->Settings().ShowEventDots) {
        Calendar1->SetMarkedDays({});
        return;
    }
    const QDate LFirst = Calendar1->FirstShownDay();
    const int LDays = static_cast<int>(LFirst.daysTo(Calendar1->LastShownDay())) + 1;
    const TEventDayGroups LGroups = BuildEventGroups(FController->VisibleEventsForDisplay(), FromQDate(LFirst), LDays);
    QSet<QDate> LMarked;
    for (const auto& LGroup : LGroups)
        if (!LGroup->Events.empty())
            LMarked.insert(ToQDateTimeAsUtc(LGroup->DateValue).date());
    Calendar1->SetMarkedDays(std::move(LMarked));
}

void TMainForm::AddRow(const QString& AText, const QString& ADetail, int ATag, TDate ADay)
{
    auto* LItem = new QListWidgetItem(AText);
    if (!ADetail.isEmpty())
        LItem->setData(RowDetailRole, ADetail);
    LItem->setData(RowTagRole, ATag);
    // Dressed before it joins the list, so the list is told of it once.
    ListUpdateObjects(LItem);
    ListView1->addItem(LItem);
    FDisplayedRowDates.push_back(ADay);
}

void TMainForm::ListUpdateObjects(QListWidgetItem* AItem)
{
    // The item keeps its data; this runs once when the row is made, and the delegate draws from the data.
    const int LTag = AItem->data(RowTagRole).toInt();
    if (LTag == HeaderTag) {
        QFont LFont = AItem->font();
        LFont.setBold(true);
        AItem->setFont(LFont);
        return;
    }
    if (LTag == NoEventsTag) {
        AItem->setIcon(QIcon());
        return;
    }
    if (LTag < 0 || LTag >= static_cast<int>(FDisplayedEvents.size()))
        return;
    // Rows of one calendar share one picture: drawing one per row was much of a rebuild.
    const TGoogleEventInfo& LEvent = *FDisplayedEvents[static_cast<size_t>(LTag)];
    const qreal LRatio = devicePixelRatioF();
    if (LRatio != FEventIconsRatio) {
        FEventIcons.clear();
        FEventIconsRatio = LRatio;
    }
    quint64 LKey = 0;
    if (LEvent.IsOrlani) {
        LKey = EventPictureKey(LEvent);
    } else {
        auto LKnown = FPictureKeys.constFind(LEvent.CalendarColor);
        if (LKnown == FPictureKeys.constEnd())
            LKnown = FPictureKeys.insert(LEvent.CalendarColor, EventPictureKey(LEvent));
        LKey = *LKnown;
    }
    auto LIcon = FEventIcons.constFind(LKey);
    if (LIcon == FEventIcons.constEnd())
        LIcon = FEventIcons.insert(LKey, QIcon(EventPicture(LEvent, LRatio)));
    AItem->setIcon(*LIcon);
}

// ---- Clicks and pointer ----

void TMainForm::CalendarChange()
{
    FController->SetSelectedDate(CalendarDate());
    RefreshView();
    // The list starts at the chosen day; a scroll position kept from before would show another day's rows.
    ListView1->scrollToTop();
}

void TMainForm::TodayClick()
{
    // Unlike Refresh, no synchronization.
    SelectToday();
    RefreshView();
    ListView1->scrollToTop();
}

void TMainForm::SubscribeClick()
{
    SettingsClick();
    FServices->StartSubscribing();
}

void TMainForm::CalendarDblClick()
{
    FServices->OpenDayInGoogleCalendar(CalendarDate());
}

void TMainForm::ListMouseDown(const QPointF& APoint)
{
    FListViewMousePos = APoint;
}

const TGoogleEventInfo* TMainForm::EventOfRow(int ARow) const
{
    const QListWidgetItem* LItem = ListView1->item(ARow);
    if (!LItem)
        return nullptr;
    // Headers and "No events" rows have negative tags.
    const int LTag = LItem->data(RowTagRole).toInt();
    if (LTag < 0 || LTag >= static_cast<int>(FDisplayedEvents.size()))
        return nullptr;
    return FDisplayedEvents[static_cast<size_t>(LTag)];
}

void TMainForm::ListDblClick()
{
    const int LRow = ListView1->currentRow();
    const QListWidgetItem* LItem = ListView1->item(LRow);
    if (!LItem)
        return;
    const TDate LDay = LRow < static_cast<int>(FDisplayedRowDates.size())
                           ? FDisplayedRowDates[static_cast<size_t>(LRow)]
                           : CalendarDate();
    const int LTag = LItem->data(RowTagRole).toInt();
    if (LTag < 0) {
        FServices->OpenDayInGoogleCalendar(LDay);
        return;
    }
    if (LTag >= static_cast<int>(FDisplayedEvents.size()))
        return;
    const TGoogleEventInfo& LEvent = *FDisplayedEvents[static_cast<size_t>(LTag)];
    if (LEvent.CalendarId.left(4).compare(QLatin1String("ics_"), Qt::CaseInsensitive) == 0 || LEvent.IsOrlani) {
        ShowEventHint(LEvent);
        return;
    }
    const double LX = FListViewMousePos.x();
    if (LX <= DayColumnWidth)
        FServices->OpenDayInGoogleCalendar(LDay);
    else if (LX >= ListView1->width() - EventPageColumnWidth)
        FServices->OpenEventInGoogleCalendar(LEvent);
    else
        FServices->OpenEventEditInGoogleCalendar(LEvent);
}

int TMainForm::ListItemAtPoint(const QPointF& APoint) const
{
    for (int LRow = 0; LRow < ListView1->count(); ++LRow) {
        const QRect LRect = ListView1->visualItemRect(ListView1->item(LRow));
        // Edges included: a point on the line between two rows belongs to the upper one.
        if (QRectF(LRect.x(), LRect.y(), LRect.width(), LRect.height()).contains(APoint))
            return LRow;
    }
    return -1;
}

void TMainForm::ListMouseMove(const QPointF& APoint)
{
    const int LRow = ListItemAtPoint(APoint);
    if (LRow == FHoveredListViewIndex)
        return;
    if (LRow < 0 || LRow >= ListView1->count()) {
        HideEventHint();
        return;
    }
    if (!ListView1->toolTip().isEmpty()) {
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
    if (const TGoogleEventInfo* LEvent = EventOfRow(LRow)) {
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
    if (LRow < 0 || LRow >= ListView1->count())
        return;
    if (const TGoogleEventInfo* LEvent = EventOfRow(LRow)) {
        FHoveredListViewIndex = LRow;
        ShowEventHint(*LEvent);
    } else {
        HideEventHint();
    }
}

void TMainForm::ShowEventHint(const TGoogleEventInfo& AEvent)
{
    const QString LText = PlainHint(EventDetailsText(AEvent));
    ListView1->setToolTip(LText);
    if (isVisible())
        QToolTip::showText(QCursor::pos(), LText, ListView1);
}

void TMainForm::HideEventHint()
{
    if (FHintRefreshTimer)
        FHintRefreshTimer->stop();
    FPendingHintIndex = -1;
    FHoveredListViewIndex = -1;
    ListView1->setToolTip(QString());
    QToolTip::hideText();
}

void TMainForm::WindowKeyDown()
{
    HideToTray();
}

bool TMainForm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == ListView1->viewport()) {
        switch (AEvent->type()) {
            case QEvent::MouseButtonPress:
                ListMouseDown(static_cast<QMouseEvent*>(AEvent)->position());
                break;
            case QEvent::MouseMove:
                ListMouseMove(static_cast<QMouseEvent*>(AEvent)->position());
                break;
            case QEvent::ToolTip:
                // The list's hint is the hovered event's details, or nothing at all.
                if (!ListView1->toolTip().isEmpty())
                    QToolTip::showText(static_cast<QHelpEvent*>(AEvent)->globalPos(), ListView1->toolTip(), ListView1);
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
    ListView1->setFocus();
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
    setGeometry(PopupShownGeometry(geometry(), Calendar1->width(), QRectF(LWorkArea)));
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
    Calendar1->update();
    ListView1->viewport()->update();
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
    QPointer<TMainForm> LSelf(this);
    // Disabled until the chain ends: a refresh that takes seconds shows it is at work.
    btnRefresh->setEnabled(false);
    const auto LFeedsThenTasks = [LSelf, LFrom, LTo](bool, const QString&) {
        if (!LSelf)
            return;
        LSelf->FServices->SyncICSAsync(LFrom, LTo, [LSelf, LFrom, LTo](bool, const QString&) {
            if (!LSelf)
                return;
            LSelf->FServices->RefreshOrlaniEvents(LFrom, LTo);
            LSelf->RefreshView();
            LSelf->btnRefresh->setEnabled(true);
            ReturnFreedMemory();
        });
    };
    // Signed out, the Google step could only fail, and its failure would stand in the status of a user who
    // only subscribes to feeds.
    if (FController->IsAuthenticated())
        FServices->SyncAsync(LFrom, LTo, LFeedsThenTasks);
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

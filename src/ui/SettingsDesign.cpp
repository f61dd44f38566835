/*
 * Builds the settings window. The constructor creates most child widgets in its initializer list,
 * naming each one through Named, and BuildDesign then places them into layouts and three tabs. The
 * constructor body builds the design, wires events, hooks up the log toolbar and applies the
 * language. It then hands the controller its log and status callbacks before calling
 * RefreshControls. Heights are mostly split by weight with PercentRows, and rows wrap with
 * TFlowLayout, where AddBreak starts a new line.
 */
#include "controller/AppController.h"
#include "sources/Endpoints.h"
#include "ui/Pictures.h"
#include "ui/SettingsForm.h"
#include "ui/SettingsStyle.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

// The window's design: what the components are, where they sit and their fixed settings. Texts and run-time
// widths come later from ApplyLanguage.
namespace tallomir {

namespace {

constexpr int ButtonHeight = 32;
constexpr int ButtonIconSize = 20;
constexpr int SpinWidth = 90;

// Sets the object name and returns the same pointer, so creating and naming a widget fit in one
// expression of the initializer list.
template <typename T>
T* Named(T* AWidget, const char* AName)
{
    AWidget->setObjectName(QString::fromLatin1(AName));
    return AWidget;
}

// Makes a flat tool button with its icon beside the text, a 20-pixel icon and a fixed height of
// 32.
QToolButton* PictureButton(const char* AName)
{
    auto* LButton = Named(new QToolButton, AName);
    LButton->setAutoRaise(true);
    LButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    LButton->setIconSize(QSize(ButtonIconSize, ButtonIconSize));
    LButton->setFixedHeight(ButtonHeight);
    return LButton;
}

QSpinBox* SpinBox(const char* AName, int AMinimum, int AMaximum)
{
    auto* LSpin = Named(new QSpinBox, AName);
    LSpin->setRange(AMinimum, AMaximum);
    // A typed value out of range becomes the nearest bound, not the previous value; it counts once finished.
    LSpin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    LSpin->setKeyboardTracking(false);
    // Every spin box gets the same fixed width of 90, whatever its range.
    LSpin->setFixedWidth(SpinWidth);
    return LSpin;
}

QLabel* Heading(const char* AName)
{
    auto* LLabel = Named(new QLabel, AName);
    // The headings' own font; the style sheets set none.
    QFont LFont = LLabel->font();
    LFont.setBold(true);
    // The point size is scaled by 1.15; for example, a 9 pt font becomes 10.35 pt.
    LFont.setPointSizeF(LFont.pointSizeF() * 1.15);
    LLabel->setFont(LFont);
    return LLabel;
}

// A one-column grid whose rows share the height by the given weights, whatever their contents ask for.
void PercentRows(QWidget* AGrid, std::initializer_list<std::pair<QWidget*, int>> ARows)
{
    // Margins and spacing are zero so the weights alone split the height.
    auto* LLayout = new QVBoxLayout(AGrid);
    LLayout->setContentsMargins(0, 0, 0, 0);
    LLayout->setSpacing(0);
    for (const auto& [LWidget, LWeight] : ARows) {
        // The vertical policy Ignored makes each widget's size hint irrelevant, so only the
        // stretch weights decide the height; the horizontal policy is kept. For example, weights
        // 15 and 85 give a 15/85 split of whatever height there is.
        LWidget->setSizePolicy(LWidget->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        LLayout->addWidget(LWidget, LWeight);
    }
}

// The flow layout is installed on AParent with AGap between items. Its margins are then set as
// left, top, right, bottom.
TFlowLayout* Flow(QWidget* AParent, int ALeft, int ATop, int ARight, int ABottom, int AGap)
{
    auto* LFlow = new TFlowLayout(AParent, AGap);
    LFlow->setContentsMargins(ALeft, ATop, ARight, ABottom);
    return LFlow;
}

}  // namespace

// The window is top-level, with a title, a close button and a minimise button, and no maximise
// button. The tab pages and most controls start without a parent; addTab and the layouts reparent
// them under this window.
TSettingsForm::TSettingsForm(QWidget* AOwner, TAppController* AController, TNotifyProc AOnStateChanged)
    : QWidget(AOwner, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      Pictures(ProgramPictures()),
      SettingsPanel(Named(new QWidget(this), "SettingsPanel")),
      TitleGridPanel(Named(new QWidget(SettingsPanel), "TitleGridPanel")),
      StatusLines(Named(new QPlainTextEdit(TitleGridPanel), "StatusLines")),
      Tabs(Named(new QTabWidget(SettingsPanel), "Tabs")),
      GeneralTab(Named(new QWidget, "GeneralTab")),
      CalendarsTab(Named(new QWidget, "CalendarsTab")),
      InfoLogTab(Named(new QWidget, "InfoLogTab")),
      StartupHeading(Heading("StartupHeading")),
      AdvancedHeading(Heading("AdvancedHeading")),
      SyncHeading(Heading("SyncHeading")),
      chkAutoStartup(Named(new QCheckBox, "chkAutoStartup")),
      chkShowDescription(Named(new QCheckBox, "chkShowDescription")),
      chkShowEventDots(Named(new QCheckBox, "chkShowEventDots")),
      chkStartMinimized(Named(new QCheckBox, "chkStartMinimized")),
      chkUseLocalCache(Named(new QCheckBox, "chkUseLocalCache")),
      chkOrlaniIntegration(Named(new QCheckBox, "chkOrlaniIntegration")),
      chkCliensplus(Named(new QCheckBox, "chkCliensplus")),
      FirstDayLabel(Named(new QLabel, "FirstDayLabel")),
      swtFirstDay(Named(new TSwitch, "swtFirstDay")),
      DaysToShowLabel(Named(new QLabel, "DaysToShowLabel")),
      DaysToShowSpin(SpinBox("DaysToShowSpin", TAppSettings::MinEventListDays, TAppSettings::MaxEventListDays)),
      SyncEveryLabel(Named(new QLabel, "SyncEveryLabel")),
      SyncMinutesSpin(SpinBox("SyncMinutesSpin", TAppSettings::MinChosenSyncMinutes, TAppSettings::MaxSyncMinutes)),
      chkShowReminders(Named(new QCheckBox, "chkShowReminders")),
      DefaultReminderLabel(Named(new QLabel, "DefaultReminderLabel")),
      cmbDefaultReminder(Named(new QComboBox, "cmbDefaultReminder")),
      LanguageLabel(Named(new QLabel, "LanguageLabel")),
      cmbLanguage(Named(new QComboBox, "cmbLanguage")),
      btnAddICS(PictureButton("btnAddICS")),
      btnRemoveCalendar(PictureButton("btnRemoveCalendar")),
      btnRenameCalendar(PictureButton("btnRenameCalendar")),
      btnSync(PictureButton("btnSync")),
      CalendarColorButton(PictureButton("CalendarColorButton")),
      cmbColorCalendar(Named(new TColorComboBox, "cmbColorCalendar")),
      AccountPicture(Named(new TGlyph, "AccountPicture")),
      btnConnect(PictureButton("btnConnect")),
      btnRefreshCalendars(PictureButton("btnRefreshCalendars")),
      btnLogout(PictureButton("btnLogout")),
      LoopbackPortLabel(Named(new QLabel, "LoopbackPortLabel")),
      LoopbackPortSpin(SpinBox("LoopbackPortSpin", 1024, 65535)),
      OAuthClientPanel(Named(new QWidget, "OAuthClientPanel")),
      lblOAuthWhere(Named(new QLabel(OAuthClientPanel), "lblOAuthWhere")),
      edtClientId(Named(new QLineEdit(OAuthClientPanel), "edtClientId")),
      edtClientSecret(Named(new QLineEdit(OAuthClientPanel), "edtClientSecret")),
      ListViewCalendar(Named(new TCalendarListView, "ListViewCalendar")),
      LogPanel(Named(new QWidget(InfoLogTab), "LogPanel")),
      LogTitlePanel(Named(new QWidget(LogPanel), "LogTitlePanel")),
      MemoLog(Named(new QPlainTextEdit(LogPanel), "MemoLog")),
      btnShowTutorial(PictureButton("btnShowTutorial")),
      FController(AController),
      FOnStateChanged(std::move(AOnStateChanged))
{
    // The design has to exist before the window is sized, wired and translated, because the
    // following steps act on these widgets.
    BuildDesign();
    // Tall enough for the General tab's rows below the status lines at their full height.
    resize(640, 560);
    setMinimumSize(560, 420);
    // The window is centred on its screen's available area; without a screen, it keeps its
    // position.
    if (const QScreen* LScreen = screen())
        move(LScreen->availableGeometry().center() - rect().center());
    WireEvents();
    ConnectLogToolbar();
    ApplyLanguage();
    // This attribute shows the list's tooltips even while the window isn't the active one.
    ListViewCalendar->setAttribute(Qt::WA_AlwaysShowToolTips);
    StatusLines->setReadOnly(true);
    MemoLog->setReadOnly(true);
    // Lines appended while the window is open roll off the top, as they do in the controller's log.
    MemoLog->setMaximumBlockCount(TAppController::MaxLogLines);
    // From here on, the controller's log lines reach AppendLogLine and its status changes reach
    // ControllerStatusChanged.
    FController->SetOnLog([this](const QString& ALine) { AppendLogLine(ALine); });
    FController->SetOnStatusChanged([this] { ControllerStatusChanged(); });
    // The controls are loaded from the current state once everything above is in place.
    RefreshControls();
}

void TSettingsForm::BuildDesign()
{
    setObjectName(QStringLiteral("SettingsForm"));
    // Both the dark and the light style books are built up front and kept in the form.
    DarkStyle = SettingsDarkStyleBook();
    LightStyle = SettingsLightStyleBook();
    setWindowIcon(AppIcon());

    auto* LWindowLayout = new QVBoxLayout(this);
    LWindowLayout->setContentsMargins(4, 6, 4, 6);
    LWindowLayout->addWidget(SettingsPanel);
    // The status lines take 15 % of the panel's height and the tabs 85 %, whatever their contents
    // ask for.
    PercentRows(SettingsPanel, {{TitleGridPanel, 15}, {Tabs, 85}});

    auto* LTitle = new QVBoxLayout(TitleGridPanel);
    LTitle->setContentsMargins(0, 0, 0, 6);
    LTitle->addWidget(StatusLines);

    Tabs->setIconSize(QSize(18, 18));
    // The tab texts are left empty here, and only their icons are set.
    Tabs->addTab(GeneralTab, PictureIcon(Pictures, TPicture::Settings), QString());
    Tabs->addTab(CalendarsTab, PictureIcon(Pictures, TPicture::Calendars), QString());
    Tabs->addTab(InfoLogTab, PictureIcon(Pictures, TPicture::LogFile), QString());
    BuildGeneralTab();
    BuildCalendarsTab();
    BuildLogTab();
}

void TSettingsForm::BuildGeneralTab()
{
    auto* LTab = new QVBoxLayout(GeneralTab);
    LTab->setContentsMargins(0, 10, 0, 10);
    // The options sit in one flow host at the top of the General tab, and the stretch below keeps
    // them pressed upward.
    auto* LFlowHost = Named(new QWidget(GeneralTab), "StartupOptions");
    LTab->addWidget(LFlowHost);
    LTab->addStretch(1);
    // The flow has ten-pixel side margins and a ten-pixel gap between items.
    TFlowLayout* LFlow = Flow(LFlowHost, 10, 0, 10, 0, 10);

    LFlow->addWidget(StartupHeading);
    LFlow->AddBreak();
    // Between breaks, the check boxes sit side by side and wrap as the width allows.
    for (QWidget* LWidget : {chkAutoStartup, chkShowDescription, chkShowEventDots, chkStartMinimized, chkShowReminders})
        LFlow->addWidget(LWidget);
    LFlow->AddBreak();
    LFlow->addWidget(AdvancedHeading);
    LFlow->AddBreak();
    for (QWidget* LWidget : {chkUseLocalCache, chkOrlaniIntegration, chkCliensplus})
        LFlow->addWidget(LWidget);
    LFlow->AddBreak();
    LFlow->addWidget(SyncHeading);
    // Each setting gets its own line: a break, its label, then its control. setBuddy lets the
    // label's shortcut move focus to the control.
    const std::pair<QLabel*, QWidget*> LRows[] = {{FirstDayLabel, swtFirstDay},
                                                  {DaysToShowLabel, DaysToShowSpin},
                                                  {SyncEveryLabel, SyncMinutesSpin},
                                                  {DefaultReminderLabel, cmbDefaultReminder},
                                                  {LanguageLabel, cmbLanguage}};
    for (const auto& [LLabel, LControl] : LRows) {
        LFlow->AddBreak();
        LLabel->setBuddy(LControl);
        LFlow->addWidget(LLabel);
        LFlow->addWidget(LControl);
    }
}

void TSettingsForm::BuildCalendarsTab()
{
    auto* LTab = new QVBoxLayout(CalendarsTab);
    LTab->setContentsMargins(3, 6, 3, 6);
    auto* LGrid = Named(new QWidget(CalendarsTab), "CalendarButtons");
    LTab->addWidget(LGrid);
    auto* LFlow2 = Named(new QWidget(LGrid), "FlowLayout2");
    auto* LFlow3 = Named(new QWidget(LGrid), "FlowLayout3");
    // The weights add to 1230. The two button rows get about 8.5 % each, the OAuth panel about 19
    // % and the list about 64 %. When the OAuth panel is hidden it takes no space, so the rest
    // share 1000: 10.5 %, 10.5 % and 79 %.
    PercentRows(LGrid, {{LFlow2, 105}, {LFlow3, 105}, {OAuthClientPanel, 230}, {ListViewCalendar, 790}});
    // The panel's layout is built here, after PercentRows has already placed it in the grid.
    BuildOAuthClientPanel();

    TFlowLayout* LButtons = Flow(LFlow2, 0, 0, 0, 0, 0);
    btnAddICS->setIcon(PictureIcon(Pictures, TPicture::CalendarAdd));
    btnRemoveCalendar->setIcon(PictureIcon(Pictures, TPicture::CalendarRemove));
    btnRenameCalendar->setIcon(PictureIcon(Pictures, TPicture::Rename));
    btnSync->setIcon(PictureIcon(Pictures, TPicture::Refresh));
    CalendarColorButton->setFocusPolicy(Qt::NoFocus);
    cmbColorCalendar->setFixedSize(130, 32);
    // In the flow the order is add, rename, remove, sync, colour button, colour box, which is not
    // the order the icons are set above.
    for (QWidget* LWidget : {static_cast<QWidget*>(btnAddICS), static_cast<QWidget*>(btnRenameCalendar),
                             static_cast<QWidget*>(btnRemoveCalendar), static_cast<QWidget*>(btnSync),
                             static_cast<QWidget*>(CalendarColorButton), static_cast<QWidget*>(cmbColorCalendar)})
        LButtons->addWidget(LWidget);

    TFlowLayout* LAccount = Flow(LFlow3, 0, 0, 0, 0, 2);
    // AccountPicture shows the Account picture, chosen by its index into the form's Pictures.
    AccountPicture->SetImages(&Pictures);
    AccountPicture->SetImageIndex(PictureIndex(TPicture::Account));
    AccountPicture->setFixedSize(80, 36);
    btnConnect->setIcon(PictureIcon(Pictures, TPicture::Login));
    btnRefreshCalendars->setIcon(PictureIcon(Pictures, TPicture::Calendars));
    btnLogout->setIcon(PictureIcon(Pictures, TPicture::Logout));
    for (QWidget* LWidget : {static_cast<QWidget*>(AccountPicture), static_cast<QWidget*>(btnConnect),
                             static_cast<QWidget*>(btnRefreshCalendars), static_cast<QWidget*>(btnLogout),
                             static_cast<QWidget*>(LoopbackPortLabel), static_cast<QWidget*>(LoopbackPortSpin)})
        LAccount->addWidget(LWidget);
}

void TSettingsForm::BuildOAuthClientPanel()
{
    auto* LLayout = new QVBoxLayout(OAuthClientPanel);
    LLayout->setContentsMargins(4, 2, 4, 6);
    LLayout->setSpacing(4);
    // Plain text means the label never treats its text as markup.
    lblOAuthWhere->setTextFormat(Qt::PlainText);
    lblOAuthWhere->setWordWrap(true);
    LLayout->addWidget(lblOAuthWhere);
    auto* LFields = new QHBoxLayout;
    LFields->setSpacing(6);
    // The client id field takes three parts of the row's spare width and the secret two. For
    // example, 300 px of spare width splits about 180 and 120.
    LFields->addWidget(edtClientId, 3);
    LFields->addWidget(edtClientSecret, 2);
    LLayout->addLayout(LFields);
    // A client given at build time or by the environment is the one used; there is nothing to fill in then.
    OAuthClientPanel->setHidden(!Endpoints::OAuthClientId().isEmpty());
}

void TSettingsForm::BuildLogTab()
{
    auto* LTab = new QVBoxLayout(InfoLogTab);
    LTab->setContentsMargins(6, 6, 6, 6);
    LTab->addWidget(LogPanel);
    // The log's title row gets 10 % of the height and the log 90 %.
    PercentRows(LogPanel, {{LogTitlePanel, 10}, {MemoLog, 90}});
    TFlowLayout* LTitle = Flow(LogTitlePanel, 0, 0, 0, 4, 6);
    // These two controls are kept only in locals here. Both end up owned by LogTitlePanel: one
    // through its parent, the other when the flow layout adds it.
    auto* LShowLog = Named(new QCheckBox(LogTitlePanel), "chkShowLog");
    auto* LCheckUpdates = PictureButton("btnCheckUpdates");
    LCheckUpdates->setIcon(PictureIcon(Pictures, TPicture::Sync));
    btnShowTutorial->setIcon(PictureIcon(Pictures, TPicture::WizardHat));
    LTitle->addWidget(LShowLog);
    LTitle->addWidget(LCheckUpdates);
    // The tutorial button sits 15 pixels further from the items before it.
    LTitle->AddWidgetWithIndent(btnShowTutorial, 15);
    // Long log lines wrap at the widget's width instead of scrolling sideways.
    MemoLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

}  // namespace tallomir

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

template <typename T>
T* Named(T* AWidget, const char* AName)
{
    AWidget->setObjectName(QString::fromLatin1(AName));
    return AWidget;
}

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
    LSpin->setFixedWidth(SpinWidth);
    return LSpin;
}

QLabel* Heading(const char* AName)
{
    auto* LLabel = Named(new QLabel, AName);
    // The headings' own font; the style sheets set none.
    QFont LFont = LLabel->font();
    LFont.setBold(true);
    LFont.setPointSizeF(LFont.pointSizeF() * 1.15);
    LLabel->setFont(LFont);
    return LLabel;
}

// A one-column grid whose rows share the height by the given weights, whatever their contents ask for.
void PercentRows(QWidget* AGrid, std::initializer_list<std::pair<QWidget*, int>> ARows)
{
    auto* LLayout = new QVBoxLayout(AGrid);
    LLayout->setContentsMargins(0, 0, 0, 0);
    LLayout->setSpacing(0);
    for (const auto& [LWidget, LWeight] : ARows) {
        LWidget->setSizePolicy(LWidget->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        LLayout->addWidget(LWidget, LWeight);
    }
}

TFlowLayout* Flow(QWidget* AParent, int ALeft, int ATop, int ARight, int ABottom, int AGap)
{
    auto* LFlow = new TFlowLayout(AParent, AGap);
    LFlow->setContentsMargins(ALeft, ATop, ARight, ABottom);
    return LFlow;
}

}  // namespace

TSettingsForm::TSettingsForm(QWidget* AOwner, TAppController* AController, TNotifyProc AOnStateChanged)
    : QWidget(AOwner, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      ImageList1(SettingsImages()),
      ImageList2(SettingsAccountImages()),
      ImageList3(SettingsLogImages()),
      SettingsGridLayout1(Named(new QWidget(this), "SettingsGridLayout1")),
      TitleGridPanel(Named(new QWidget(SettingsGridLayout1), "TitleGridPanel")),
      Memo1(Named(new QPlainTextEdit(TitleGridPanel), "Memo1")),
      TabControl1(Named(new QTabWidget(SettingsGridLayout1), "TabControl1")),
      TabItem1(Named(new QWidget, "TabItem1")),
      TabItem2(Named(new QWidget, "TabItem2")),
      TabItem3(Named(new QWidget, "TabItem3")),
      Label2(Heading("Label2")),
      Label8(Heading("Label8")),
      Label3(Heading("Label3")),
      chkAutoStartup(Named(new QCheckBox, "chkAutoStartup")),
      chkShowDescription(Named(new QCheckBox, "chkShowDescription")),
      chkShowEventDots(Named(new QCheckBox, "chkShowEventDots")),
      chkStartMinimized(Named(new QCheckBox, "chkStartMinimized")),
      chkUseLocalCache(Named(new QCheckBox, "chkUseLocalCache")),
      chkOrlaniIntegration(Named(new QCheckBox, "chkOrlaniIntegration")),
      chkCliensplus(Named(new QCheckBox, "chkCliensplus")),
      Label5(Named(new QLabel, "Label5")),
      swtFirstDay(Named(new TSwitch, "swtFirstDay")),
      Label6(Named(new QLabel, "Label6")),
      spnShowDays(SpinBox("spnShowDays", TAppSettings::MinEventListDays, TAppSettings::MaxEventListDays)),
      Label7(Named(new QLabel, "Label7")),
      spnTimerRefresh(SpinBox("spnTimerRefresh", TAppSettings::MinChosenSyncMinutes, TAppSettings::MaxSyncMinutes)),
      chkShowReminders(Named(new QCheckBox, "chkShowReminders")),
      Label9(Named(new QLabel, "Label9")),
      cmbDefaultReminder(Named(new QComboBox, "cmbDefaultReminder")),
      btnAddICS(PictureButton("btnAddICS")),
      btnRemoveCalendar(PictureButton("btnRemoveCalendar")),
      btnRenameCalendar(PictureButton("btnRenameCalendar")),
      btnSync(PictureButton("btnSync")),
      SpeedButton1(PictureButton("SpeedButton1")),
      cmbColorCalendar(Named(new TColorComboBox, "cmbColorCalendar")),
      Image1(Named(new TGlyph, "Image1")),
      btnConnect(PictureButton("btnConnect")),
      btnRefreshCalendars(PictureButton("btnRefreshCalendars")),
      btnLogout(PictureButton("btnLogout")),
      Label1(Named(new QLabel, "Label1")),
      spnLoopbackPort(SpinBox("spnLoopbackPort", 1024, 65535)),
      OAuthClientPanel(Named(new QWidget, "OAuthClientPanel")),
      lblOAuthWhere(Named(new QLabel(OAuthClientPanel), "lblOAuthWhere")),
      edtClientId(Named(new QLineEdit(OAuthClientPanel), "edtClientId")),
      edtClientSecret(Named(new QLineEdit(OAuthClientPanel), "edtClientSecret")),
      ListViewCalendar(Named(new TCalendarListView, "ListViewCalendar")),
      LayLoutLog(Named(new QWidget(TabItem3), "LayLoutLog")),
      LayoutLogTitle(Named(new QWidget(LayLoutLog), "LayoutLogTitle")),
      MemoLog(Named(new QPlainTextEdit(LayLoutLog), "MemoLog")),
      btnShowTutorial(PictureButton("btnShowTutorial")),
      FController(AController),
      FOnStateChanged(std::move(AOnStateChanged))
{
    BuildDesign();
    resize(640, 520);
    setMinimumSize(560, 420);
    if (const QScreen* LScreen = screen())
        move(LScreen->availableGeometry().center() - rect().center());
    WireEvents();
    ConnectLogToolbar();
    ApplyLanguage();
    ListViewCalendar->setAttribute(Qt::WA_AlwaysShowToolTips);
    Memo1->setReadOnly(true);
    MemoLog->setReadOnly(true);
    // Lines appended while the window is open roll off the top, as they do in the controller's log.
    MemoLog->setMaximumBlockCount(TAppController::MaxLogLines);
    FController->SetOnLog([this](const QString& ALine) { AppendLogLine(ALine); });
    RefreshControls();
}

void TSettingsForm::BuildDesign()
{
    setObjectName(QStringLiteral("SettingsForm"));
    StyleBook1 = SettingsDarkStyleBook();
    StyleBook2 = SettingsLightStyleBook();
    setWindowIcon(AppIcon());

    auto* LWindowLayout = new QVBoxLayout(this);
    LWindowLayout->setContentsMargins(4, 6, 4, 6);
    LWindowLayout->addWidget(SettingsGridLayout1);
    PercentRows(SettingsGridLayout1, {{TitleGridPanel, 15}, {TabControl1, 85}});

    auto* LTitle = new QVBoxLayout(TitleGridPanel);
    LTitle->setContentsMargins(0, 0, 0, 6);
    LTitle->addWidget(Memo1);

    TabControl1->setIconSize(QSize(18, 18));
    TabControl1->addTab(TabItem1, ImageList1.Icon(7), QString());
    TabControl1->addTab(TabItem2, ImageList1.Icon(2), QString());
    TabControl1->addTab(TabItem3, ImageList1.Icon(6), QString());
    BuildGeneralTab();
    BuildCalendarsTab();
    BuildLogTab();
}

void TSettingsForm::BuildGeneralTab()
{
    auto* LTab = new QVBoxLayout(TabItem1);
    LTab->setContentsMargins(0, 10, 0, 10);
    auto* LFlowHost = Named(new QWidget(TabItem1), "FlowLayout1");
    LTab->addWidget(LFlowHost);
    LTab->addStretch(1);
    TFlowLayout* LFlow = Flow(LFlowHost, 10, 0, 10, 0, 10);

    LFlow->addWidget(Label2);
    LFlow->AddBreak();
    for (QWidget* LWidget : {chkAutoStartup, chkShowDescription, chkShowEventDots, chkStartMinimized, chkShowReminders})
        LFlow->addWidget(LWidget);
    LFlow->AddBreak();
    LFlow->addWidget(Label8);
    LFlow->AddBreak();
    for (QWidget* LWidget : {chkUseLocalCache, chkOrlaniIntegration, chkCliensplus})
        LFlow->addWidget(LWidget);
    LFlow->AddBreak();
    LFlow->addWidget(Label3);
    const std::pair<QLabel*, QWidget*> LRows[] = {
        {Label5, swtFirstDay}, {Label6, spnShowDays}, {Label7, spnTimerRefresh}, {Label9, cmbDefaultReminder}};
    for (const auto& [LLabel, LControl] : LRows) {
        LFlow->AddBreak();
        LLabel->setBuddy(LControl);
        LFlow->addWidget(LLabel);
        LFlow->addWidget(LControl);
    }
}

void TSettingsForm::BuildCalendarsTab()
{
    auto* LTab = new QVBoxLayout(TabItem2);
    LTab->setContentsMargins(3, 6, 3, 6);
    auto* LGrid = Named(new QWidget(TabItem2), "GridPanelLayout1");
    LTab->addWidget(LGrid);
    auto* LFlow2 = Named(new QWidget(LGrid), "FlowLayout2");
    auto* LFlow3 = Named(new QWidget(LGrid), "FlowLayout3");
    PercentRows(LGrid, {{LFlow2, 105}, {LFlow3, 105}, {OAuthClientPanel, 230}, {ListViewCalendar, 790}});
    BuildOAuthClientPanel();

    TFlowLayout* LButtons = Flow(LFlow2, 0, 0, 0, 0, 0);
    btnAddICS->setIcon(ImageList1.Icon(4));
    btnRemoveCalendar->setIcon(ImageList1.Icon(5));
    btnRenameCalendar->setIcon(ImageList1.Icon(9));
    btnSync->setIcon(ImageList1.Icon(1));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    cmbColorCalendar->setFixedSize(130, 32);
    for (QWidget* LWidget : {static_cast<QWidget*>(btnAddICS), static_cast<QWidget*>(btnRenameCalendar),
                             static_cast<QWidget*>(btnRemoveCalendar), static_cast<QWidget*>(btnSync),
                             static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(cmbColorCalendar)})
        LButtons->addWidget(LWidget);

    TFlowLayout* LAccount = Flow(LFlow3, 0, 0, 0, 0, 2);
    Image1->SetImages(&ImageList2);
    Image1->SetImageIndex(0);
    Image1->setFixedSize(80, 36);
    btnConnect->setIcon(ImageList1.Icon(0));
    btnRefreshCalendars->setIcon(ImageList1.Icon(2));
    btnLogout->setIcon(ImageList1.Icon(3));
    for (QWidget* LWidget :
         {static_cast<QWidget*>(Image1), static_cast<QWidget*>(btnConnect), static_cast<QWidget*>(btnRefreshCalendars),
          static_cast<QWidget*>(btnLogout), static_cast<QWidget*>(Label1), static_cast<QWidget*>(spnLoopbackPort)})
        LAccount->addWidget(LWidget);
}

void TSettingsForm::BuildOAuthClientPanel()
{
    auto* LLayout = new QVBoxLayout(OAuthClientPanel);
    LLayout->setContentsMargins(4, 2, 4, 6);
    LLayout->setSpacing(4);
    lblOAuthWhere->setTextFormat(Qt::PlainText);
    lblOAuthWhere->setWordWrap(true);
    LLayout->addWidget(lblOAuthWhere);
    auto* LFields = new QHBoxLayout;
    LFields->setSpacing(6);
    LFields->addWidget(edtClientId, 3);
    LFields->addWidget(edtClientSecret, 2);
    LLayout->addLayout(LFields);
    // A client given at build time or by the environment is the one used; there is nothing to fill in then.
    OAuthClientPanel->setHidden(!Endpoints::OAuthClientId().isEmpty());
}

void TSettingsForm::BuildLogTab()
{
    auto* LTab = new QVBoxLayout(TabItem3);
    LTab->setContentsMargins(6, 6, 6, 6);
    LTab->addWidget(LayLoutLog);
    PercentRows(LayLoutLog, {{LayoutLogTitle, 10}, {MemoLog, 90}});
    TFlowLayout* LTitle = Flow(LayoutLogTitle, 0, 0, 0, 4, 6);
    auto* LShowLog = Named(new QCheckBox(LayoutLogTitle), "chkShowLog");
    auto* LCheckUpdates = PictureButton("btnCheckUpdates");
    LCheckUpdates->setIcon(ImageList3.Icon(0));
    btnShowTutorial->setIcon(ImageList3.Icon(1));
    LTitle->addWidget(LShowLog);
    LTitle->addWidget(LCheckUpdates);
    LTitle->AddWidgetWithIndent(btnShowTutorial, 15);
    MemoLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

}  // namespace tallomir

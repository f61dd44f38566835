#pragma once

#include "sources/ICSFeedFailure.h"
#include "ui/CalendarListView.h"
#include "ui/ColorComboBox.h"
#include "ui/FlowLayout.h"
#include "ui/Glyph.h"
#include "ui/ImageList.h"
#include "ui/StyleBook.h"
#include "ui/Switch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace tallomir {

class TAppController;

// Called after every change the window makes, with the window as sender, so the main window can redraw.
using TNotifyProc = std::function<void(QObject* ASender)>;

// The one settings window: every option, the Google sign-in, ICS subscriptions, calendar visibility and colour,
// the activity log, the update check and the tutorial. Every change is saved at once. Made on first use, it
// lives until the program ends: closing only hides it until BeginShutdown. GUI thread only.
class TSettingsForm : public QWidget {
    Q_OBJECT

public:
    // CreateWithController. AController is not owned and must outlive the window.
    TSettingsForm(QWidget* AOwner, TAppController* AController, TNotifyProc AOnStateChanged);
    ~TSettingsForm() override;

    // What "Add ICS" does: the dialog for a feed's address.
    void StartSubscribing();
    // The next close request really closes the window.
    void BeginShutdown();
    // Applies the window's look anew and repaints it; the main window calls it after choosing a style book.
    void ForceStyledRefresh();

    // The style book in use (DarkStyle, LightStyle or none); not owned.
    const TStyleBook* StyleBook() const { return FStyleBook; }
    void SetStyleBook(const TStyleBook* ABook) { FStyleBook = ABook; }

    // Components, named as in the window's design.
    const TImageList Pictures;
    TStyleBook DarkStyle;
    TStyleBook LightStyle;
    QWidget* const SettingsPanel;
    QWidget* const TitleGridPanel;
    QPlainTextEdit* const StatusLines;
    QTabWidget* const Tabs;
    QWidget* const GeneralTab;
    QWidget* const CalendarsTab;
    QWidget* const InfoLogTab;
    QLabel* const StartupHeading;
    QLabel* const AdvancedHeading;
    QLabel* const SyncHeading;
    QCheckBox* const chkAutoStartup;
    QCheckBox* const chkShowDescription;
    QCheckBox* const chkShowEventDots;
    QCheckBox* const chkStartMinimized;
    QCheckBox* const chkUseLocalCache;
    QCheckBox* const chkOrlaniIntegration;
    QCheckBox* const chkCliensplus;
    QLabel* const FirstDayLabel;
    TSwitch* const swtFirstDay;
    QLabel* const DaysToShowLabel;
    QSpinBox* const DaysToShowSpin;
    QLabel* const SyncEveryLabel;
    QSpinBox* const SyncMinutesSpin;
    QCheckBox* const chkShowReminders;
    QLabel* const DefaultReminderLabel;
    QComboBox* const cmbDefaultReminder;
    // "System", then the five languages by their own names; applies from the next start.
    QLabel* const LanguageLabel;
    QComboBox* const cmbLanguage;
    QToolButton* const btnAddICS;
    QToolButton* const btnRemoveCalendar;
    // Gives the selected feed another name.
    QToolButton* const btnRenameCalendar;
    QToolButton* const btnSync;
    QToolButton* const CalendarColorButton;
    TColorComboBox* const cmbColorCalendar;
    TGlyph* const AccountPicture;
    QToolButton* const btnConnect;
    QToolButton* const btnRefreshCalendars;
    QToolButton* const btnLogout;
    QLabel* const LoopbackPortLabel;
    QSpinBox* const LoopbackPortSpin;
    // The user's own OAuth client, shown when neither the build nor the environment gives one.
    QWidget* const OAuthClientPanel;
    QLabel* const lblOAuthWhere;
    QLineEdit* const edtClientId;
    QLineEdit* const edtClientSecret;
    TCalendarListView* const ListViewCalendar;
    QWidget* const LogPanel;
    QWidget* const LogTitlePanel;
    QPlainTextEdit* const MemoLog;
    // Made by the design, found by ConnectLogToolbar.
    QCheckBox* chkShowLog = nullptr;
    QToolButton* btnCheckUpdates = nullptr;
    QToolButton* const btnShowTutorial;

    // The calendar identifier of each row of ListViewCalendar, in row order.
    const QStringList& CalendarIds() const { return FCalendarIds; }
    // The multi-line hint of a row (the list's tooltip after a click).
    QString CalendarRowHint(const QListWidgetItem* AItem) const;
    QString AboutText() const;

protected:
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    // The window's design: components, their places and fixed settings.
    void BuildDesign();
    void BuildGeneralTab();
    void BuildCalendarsTab();
    void BuildOAuthClientPanel();
    void BuildLogTab();
    void WireEvents();
    void ConnectLogToolbar();
    void ApplyLanguage();

    void RefreshControls();
    void RefreshLogMemo();
    void RefreshStatusMemo();
    // Refills the rows; the selected calendar stays selected and the list where it was scrolled.
    void FillCalendarList();
    // A synchronization or sign-in started or ended, wherever it was asked for: an open window shows it at once.
    void ControllerStatusChanged();
    void SyncColorPicker();
    void NotifyStateChanged();
    void SaveControlsToSettings();
    void ToggleCalendarVisibility(QListWidgetItem* AItem);
    void UpdateCalendarItemAppearance(QListWidgetItem* AItem);
    // The visibility of the calendar at AIndex of the controller's list.
    bool CalendarVisibleAt(int AIndex) const;
    void SetListHint(const QListWidgetItem* AItem);
    void SyncSelectedMonthThen(const std::function<void()>& AThen);

    void FormCloseQuery(QCloseEvent* AEvent);
    void FormShow();
    void SettingChanged();
    void ShowLogChanged();
    void OrlaniIntegrationChange();
    void CheckUpdatesClick();
    void btnShowTutorialClick();
    void LoginClick();
    // "Login", or "Cancel sign-in" while one runs; disabled without an OAuth client.
    void UpdateLoginButton();
    void OAuthClientChanged();
    void LogoutClick();
    void SyncNowClick();
    void RefreshCalendarsClick();
    void AddICSClick();
    // The address dialog, starting from AValue under APrompt; a refused address brings it back.
    void AskForFeed(QString AValue, const QString& APrompt);
    void FeedChecked(const QString& AInput, const QString& AUrl, const TICSFeedFailure& AFailure,
                     const QString& ACalendarName);
    void RenameCalendarClick();
    void RemoveCalendarClick();
    void CalendarColorChange();
    void CalendarListUpdateObjects(QListWidgetItem* AItem);
    void CalendarListDblClick();
    void CalendarListItemClick(QListWidgetItem* AItem);
    void CalendarListButtonClick(QListWidgetItem* AItem);
    void AppendLogLine(const QString& ALine);

    TAppController* FController;
    TNotifyProc FOnStateChanged;
    bool FRefreshingControls = false;
    bool FAllowClose = false;
    // While an address is looked at before it is subscribed.
    bool FCheckingFeed = false;
    QStringList FCalendarIds;
    const TStyleBook* FStyleBook = nullptr;
};

}  // namespace tallomir

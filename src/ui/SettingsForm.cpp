/*
 * Runs the settings window: it wires each control to a handler, loads the controls from the
 * controller's settings and OAuth config, and writes them all back on every user change before
 * telling the owner through the notify callback. FRefreshingControls is set while controls are
 * loaded, so the signals that loading fires do not save half-loaded values back. The asynchronous
 * sign-in, sign-out, sync and feed-check calls hold a QPointer to the window, and their callbacks
 * do nothing once it is gone. A close request only saves and hides until BeginShutdown. Each show
 * by the program refreshes everything and pulls the window back inside the screen's work area.
 */
#include "ui/SettingsForm.h"

#include "controller/AppController.h"
#include "display/ReminderTexts.h"
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Error.h"
#include "platform/ModalQuestions.h"
#include "sources/Endpoints.h"
#include "sources/OrlaniService.h"
#include "ui/AboutText.h"
#include "ui/TutorialForm.h"

#include <QCloseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace tallomir {

namespace {

// Joins the about text's lines; MemoText turns each CR LF back into "\n" before a memo shows it.
const QString CrLf = QStringLiteral("\r\n");
// The maker's own line of the about text; the web-site address is the update site's.
constexpr int WorkAreaMargin = 8;

int RoundedClamp(double AValue, int AMinimum, int AMaximum)
{
    return std::clamp(static_cast<int>(std::lround(AValue)), AMinimum, AMaximum);
}

// Memos break lines at "\n"; the texts they show are written with CR LF.
QString MemoText(QString AText)
{
    // For example, "a\r\nb\r\n" becomes "a\nb". Only one trailing break is chopped, so the memo
    // shows no empty last line.
    AText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (AText.endsWith(QLatin1Char('\n')))
        AText.chop(1);
    return AText;
}

void ScrollToEnd(QPlainTextEdit* AMemo)
{
    // Moves to the scroll bar's maximum so the newest line is in view.
    AMemo->verticalScrollBar()->setValue(AMemo->verticalScrollBar()->maximum());
}

// Runs one handler; a failure (a settings file that cannot be written) is shown instead of crossing the event
// loop.
template <typename TProc>
void Guarded(TProc&& AProc)
{
    // Only Error is caught; any other exception still leaves the handler.
    try {
        AProc();
    } catch (const Error& AError) {
        ModalQuestions::ShowInformation(AError.Message());
    }
}

}  // namespace

// Clears the controller's log and status callbacks, so none of them reaches the window after it is
// destroyed.
TSettingsForm::~TSettingsForm()
{
    if (FController) {
        FController->SetOnLog(nullptr);
        FController->SetOnStatusChanged(nullptr);
    }
}

void TSettingsForm::WireEvents()
{
    // Connects a signal to a member handler with the window as context, so the connection ends
    // with the window. Each call runs inside Guarded, and the signal's arguments are dropped
    // because the lambda takes none.
    const auto LOn = [this](auto* ASender, auto ASignal, void (TSettingsForm::*AHandler)()) {
        connect(ASender, ASignal, this, [this, AHandler] { Guarded([this, AHandler] { (this->*AHandler)(); }); });
    };
    // These boxes share SettingChanged, which saves the whole form at once rather than the one
    // option.
    for (QCheckBox* LBox : {chkAutoStartup, chkStartMinimized, chkUseLocalCache, chkShowDescription, chkShowEventDots,
                            chkCliensplus, chkShowReminders})
        LOn(LBox, &QCheckBox::toggled, &TSettingsForm::SettingChanged);
    // The Orlani box has its own handler because it may refuse the change and untick itself.
    LOn(chkOrlaniIntegration, &QCheckBox::toggled, &TSettingsForm::OrlaniIntegrationChange);
    LOn(swtFirstDay, &TSwitch::toggled, &TSettingsForm::SettingChanged);
    for (QSpinBox* LSpin : {DaysToShowSpin, SyncMinutesSpin, LoopbackPortSpin})
        LOn(LSpin, &QSpinBox::valueChanged, &TSettingsForm::SettingChanged);
    LOn(cmbDefaultReminder, &QComboBox::currentIndexChanged, &TSettingsForm::SettingChanged);
    LOn(cmbLanguage, &QComboBox::currentIndexChanged, &TSettingsForm::SettingChanged);
    // textEdited fires only when the user types, not for the setText calls in RefreshControls.
    for (QLineEdit* LEdit : {edtClientId, edtClientSecret})
        LOn(LEdit, &QLineEdit::textEdited, &TSettingsForm::OAuthClientChanged);
    LOn(btnShowTutorial, &QToolButton::clicked, &TSettingsForm::btnShowTutorialClick);
    LOn(btnConnect, &QToolButton::clicked, &TSettingsForm::LoginClick);
    LOn(btnSync, &QToolButton::clicked, &TSettingsForm::SyncNowClick);
    LOn(btnRefreshCalendars, &QToolButton::clicked, &TSettingsForm::RefreshCalendarsClick);
    LOn(btnLogout, &QToolButton::clicked, &TSettingsForm::LogoutClick);
    LOn(btnAddICS, &QToolButton::clicked, &TSettingsForm::AddICSClick);
    LOn(btnRemoveCalendar, &QToolButton::clicked, &TSettingsForm::RemoveCalendarClick);
    LOn(btnRenameCalendar, &QToolButton::clicked, &TSettingsForm::RenameCalendarClick);
    LOn(cmbColorCalendar, &TColorComboBox::ColorChanged, &TSettingsForm::CalendarColorChange);
    LOn(ListViewCalendar, &QListWidget::itemDoubleClicked, &TSettingsForm::CalendarListDblClick);
    // Escape closes the window the way its close button does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // Does what LOn does, for the list's signals that pass the row they concern.
    const auto LOnRow = [this](auto ASignal, void (TSettingsForm::*AHandler)(QListWidgetItem*)) {
        connect(ListViewCalendar, ASignal, this, [this, AHandler](QListWidgetItem* AItem) {
            Guarded([this, AHandler, AItem] { (this->*AHandler)(AItem); });
        });
    };
    LOnRow(&TCalendarListView::RowObjectsCreated, &TSettingsForm::CalendarListUpdateObjects);
    LOnRow(&QListWidget::itemClicked, &TSettingsForm::CalendarListItemClick);
    LOnRow(&TCalendarListView::RowSwitchClicked, &TSettingsForm::CalendarListButtonClick);
    // A row chosen by the keyboard, or by the program, shows its colour too.
    LOn(ListViewCalendar, &QListWidget::itemSelectionChanged, &TSettingsForm::SyncColorPicker);
}

void TSettingsForm::ConnectLogToolbar()
{
    // Both controls are looked up by name, so this must run after the design has made them.
    // ApplyLanguage, RefreshControls and SaveControlsToSettings all dereference them.
    chkShowLog = findChild<QCheckBox*>(QStringLiteral("chkShowLog"));
    btnCheckUpdates = findChild<QToolButton*>(QStringLiteral("btnCheckUpdates"));
    MemoLog->setSizePolicy(QSizePolicy::Expanding, MemoLog->sizePolicy().verticalPolicy());
    connect(chkShowLog, &QCheckBox::toggled, this, [this] { Guarded([this] { ShowLogChanged(); }); });
    connect(btnCheckUpdates, &QToolButton::clicked, this, [this] { Guarded([this] { CheckUpdatesClick(); }); });
    // Without an update site there is nothing to check, so the button stays hidden.
    btnCheckUpdates->setHidden(!Endpoints::HasUpdateSite());
}

void TSettingsForm::ApplyLanguage()
{
    setWindowTitle(AppTexts.SettingsCaption);
    Tabs->setTabText(0, AppTexts.TabGeneral);
    Tabs->setTabText(1, AppTexts.TabCalendars);
    Tabs->setTabText(2, AppTexts.TabInfoLog);
    StartupHeading->setText(AppTexts.SettingsStartupBehavior);
    AdvancedHeading->setText(AppTexts.SettingsAdvanced);
    SyncHeading->setText(AppTexts.SettingsCalendarSync);
    chkAutoStartup->setText(AppTexts.SettingsStartAutomatically);
    chkShowDescription->setText(AppTexts.SettingsShowDescription);
    chkShowEventDots->setText(AppTexts.SettingsShowEventDots);
    chkStartMinimized->setText(AppTexts.SettingsStartMinimized);
    chkUseLocalCache->setText(AppTexts.SettingsUseLocalCache);
    chkOrlaniIntegration->setText(AppTexts.SettingsOrlaniIntegration);
    chkCliensplus->setText(AppTexts.SettingsCliensplus);
    FirstDayLabel->setText(AppTexts.SettingsFirstDayOfWeek);
    DaysToShowLabel->setText(AppTexts.SettingsDaysToShow);
    SyncEveryLabel->setText(AppTexts.SettingsAutomaticSyncEvery);
    chkShowReminders->setText(AppTexts.SettingsShowReminders);
    DefaultReminderLabel->setText(AppTexts.SettingsDefaultReminder);
    {
        // The blocker keeps clear and addItem from firing currentIndexChanged. Otherwise
        // SettingChanged would save from a half-filled combo.
        const QSignalBlocker LQuiet(cmbDefaultReminder);
        // The choice is restored by its data, not its index. If findData finds nothing it returns
        // -1, and std::max falls back to the first item.
        const QVariant LChosen = cmbDefaultReminder->currentData();
        cmbDefaultReminder->clear();
        for (const qint32 LMinutes : TAppSettings::DefaultReminderChoices)
            cmbDefaultReminder->addItem(DefaultReminderChoiceText(LMinutes), LMinutes);
        cmbDefaultReminder->setCurrentIndex(std::max(0, cmbDefaultReminder->findData(LChosen)));
    }
    LanguageLabel->setText(AppTexts.SettingsLanguage);
    {
        const QSignalBlocker LQuiet(cmbLanguage);
        const QVariant LChosen = cmbLanguage->currentData();
        cmbLanguage->clear();
        // The first item carries an empty string, which stands for the system language; its label
        // names the language detected now.
        cmbLanguage->addItem(FormatText(AppTexts.SettingsLanguageSystemFmt, {LanguageNativeName(DetectLanguage())}),
                             QString());
        for (const TLanguage LLanguage : AllLanguages)
            cmbLanguage->addItem(LanguageNativeName(LLanguage), LanguageCode(LLanguage));
        cmbLanguage->setCurrentIndex(std::max(0, cmbLanguage->findData(LChosen)));
    }
    btnAddICS->setText(AppTexts.SettingsAddIcs);
    btnRemoveCalendar->setText(AppTexts.SettingsRemove);
    btnRenameCalendar->setText(AppTexts.SettingsRename);
    btnSync->setText(AppTexts.SettingsSyncNow);
    CalendarColorButton->setText(AppTexts.SettingsCalendarColor);
    btnConnect->setText(AppTexts.SettingsLogin);
    btnRefreshCalendars->setText(AppTexts.SettingsRefresh);
    btnLogout->setText(AppTexts.SettingsLogout);
    LoopbackPortLabel->setText(AppTexts.SettingsLocalOAuthPort);
    lblOAuthWhere->setText(AppTexts.SettingsOAuthWhere);
    edtClientId->setPlaceholderText(AppTexts.SettingsOAuthClientId);
    edtClientSecret->setPlaceholderText(AppTexts.SettingsOAuthClientSecret);
    chkShowLog->setText(AppTexts.SettingsShowLog);
    btnCheckUpdates->setText(AppTexts.SettingsCheckUpdates);
    btnShowTutorial->setText(AppTexts.SettingsShowTutorial);

    // Fixed pixel widths, so longer translations do not resize the layout.
    const std::pair<QWidget*, int> LWidths[] = {
        {chkShowDescription, 400}, {chkShowEventDots, 400}, {chkShowReminders, 400}, {chkUseLocalCache, 420},
        {chkCliensplus, 360},      {btnCheckUpdates, 170},  {btnShowTutorial, 140}};
    for (const auto& [LWidget, LWidth] : LWidths)
        LWidget->setFixedWidth(LWidth);
    // The feed buttons, the colour's label and picker share one line: each takes the width of its text, so that
    // the line holds in both languages.
    for (QToolButton* LButton : {btnAddICS, btnRenameCalendar, btnRemoveCalendar, btnSync, CalendarColorButton})
        LButton->setFixedWidth(LButton->sizeHint().width());
    // The labels of the switch and the spin boxes share one width, so their controls line up.
    int LLabelWidth = 0;
    for (const QLabel* LLabel : {FirstDayLabel, DaysToShowLabel, SyncEveryLabel, DefaultReminderLabel, LanguageLabel})
        LLabelWidth = std::max(LLabelWidth, LLabel->sizeHint().width());
    for (QLabel* LLabel : {FirstDayLabel, DaysToShowLabel, SyncEveryLabel, DefaultReminderLabel, LanguageLabel})
        LLabel->setFixedWidth(LLabelWidth);
}

void TSettingsForm::RefreshControls()
{
    // Set for the whole load, so the handlers that the setters trigger return at once instead of
    // saving.
    FRefreshingControls = true;
    try {
        RefreshStatusMemo();
        RefreshLogMemo();
        const TAppSettings& LSettings = FController->Settings();
        chkAutoStartup->setChecked(LSettings.StartWithWindows);
        chkStartMinimized->setChecked(LSettings.OpenMinimizedToTray);
        chkUseLocalCache->setChecked(LSettings.UseLocalCache);
        chkShowDescription->setChecked(LSettings.ShowDescription);
        chkShowEventDots->setChecked(LSettings.ShowEventDots);
        chkShowLog->setChecked(LSettings.ShowLog);
        chkCliensplus->setChecked(LSettings.Cliensplus);
        chkOrlaniIntegration->setChecked(LSettings.OrlaniIntegration);
        // The switch is on when the stored choice resolves to day 1; SaveControlsToSettings writes
        // 1 back for an on switch.
        swtFirstDay->setChecked(FirstDayOfWeekFor(LSettings.FirstDayOfWeek) == 1);
        DaysToShowSpin->setValue(LSettings.EventListDays);
        SyncMinutesSpin->setValue(LSettings.AutoSyncMinutes);
        chkShowReminders->setChecked(LSettings.ShowReminders);
        cmbDefaultReminder->setCurrentIndex(
            std::max(0, cmbDefaultReminder->findData(LSettings.DefaultReminderMinutes)));
        // A stored empty Language matches the "System" item's empty data at index 0.
        cmbLanguage->setCurrentIndex(std::max(0, cmbLanguage->findData(LSettings.Language)));
        LoopbackPortSpin->setValue(FController->OAuthConfig().RedirectPort);
        edtClientId->setText(FController->OAuthConfig().ClientId);
        edtClientSecret->setText(FController->OAuthConfig().ClientSecret);
        UpdateLoginButton();
        FillCalendarList();
    } catch (...) {
        FRefreshingControls = false;
        throw;
    }
    FRefreshingControls = false;
    // Runs after the flag is cleared, so the picker shows the selected row's colour once the list
    // is refilled.
    SyncColorPicker();
}

void TSettingsForm::SaveControlsToSettings()
{
    // Loading controls must not write them back. This check also covers calls that do not come
    // through a handler.
    if (FRefreshingControls)
        return;
    TAppSettings& LSettings = FController->Settings();
    LSettings.StartWithWindows = chkAutoStartup->isChecked();
    LSettings.OpenMinimizedToTray = chkStartMinimized->isChecked();
    LSettings.UseLocalCache = chkUseLocalCache->isChecked();
    LSettings.ShowDescription = chkShowDescription->isChecked();
    LSettings.ShowEventDots = chkShowEventDots->isChecked();
    LSettings.ShowLog = chkShowLog->isChecked();
    LSettings.Cliensplus = chkCliensplus->isChecked();
    LSettings.OrlaniIntegration = chkOrlaniIntegration->isChecked();
    // Until the user moves the switch away from what the locale says, the week keeps following the locale.
    const bool LSunday = swtFirstDay->isChecked();
    // While the stored value is FirstDayOfLocale and the switch still matches what
    // FirstDayOfWeekFor(0) gives, nothing is stored. Once the switch differs, or a fixed day is
    // already stored, the value becomes 1 when the switch is on and 2 when it is off.
    if (LSettings.FirstDayOfWeek != TAppSettings::FirstDayOfLocale || LSunday != (FirstDayOfWeekFor(0) == 1))
        LSettings.FirstDayOfWeek = LSunday ? 1 : 2;
    // The spin values are clamped again to the settings' own limits before being stored.
    LSettings.EventListDays =
        RoundedClamp(DaysToShowSpin->value(), TAppSettings::MinEventListDays, TAppSettings::MaxEventListDays);
    LSettings.AutoSyncMinutes =
        RoundedClamp(SyncMinutesSpin->value(), TAppSettings::MinChosenSyncMinutes, TAppSettings::MaxSyncMinutes);
    LSettings.ShowReminders = chkShowReminders->isChecked();
    LSettings.DefaultReminderMinutes = cmbDefaultReminder->currentData().toInt();
    LSettings.Language = cmbLanguage->currentData().toString();
    const TGoogleOAuthConfig& LConfig = FController->OAuthConfig();
    // The client fields count only while their panel shows. Otherwise the current client is passed
    // back unchanged, so hidden fields cannot overwrite it.
    const bool LOwnClient = !OAuthClientPanel->isHidden();
    FController->UpdateOAuthConfig(LOwnClient ? edtClientId->text() : LConfig.ClientId,
                                   LOwnClient ? edtClientSecret->text() : LConfig.ClientSecret,
                                   LoopbackPortSpin->value());
    // Every change writes the settings. A write failure arrives as Error and Guarded shows it.
    FController->SaveSettings();
}

void TSettingsForm::NotifyStateChanged()
{
    RefreshStatusMemo();
    // The status memo is refreshed first; the owner is then told, with this window as sender.
    if (FOnStateChanged)
        FOnStateChanged(this);
}

void TSettingsForm::RefreshStatusMemo()
{
    // Always the auth and sync lines; failed sources and a running feed check are added only when
    // present.
    QStringList LLines{FController->AuthStatusText(), FController->SyncStatusText()};
    const QString LFailed = FController->FailedSourcesText();
    if (!LFailed.isEmpty())
        LLines.append(LFailed);
    if (FCheckingFeed)
        LLines.append(AppTexts.IcsCheckingAddress);
    StatusLines->setPlainText(LLines.join(QLatin1Char('\n')));
}

void TSettingsForm::ControllerStatusChanged()
{
    // A hidden window is brought up to date when it is shown again.
    if (!isVisible())
        return;
    RefreshStatusMemo();
    UpdateLoginButton();
    // The previous flag is kept and restored by the scope guard, even if FillCalendarList throws.
    // This way, handlers fired by the refill see the flag set, and a call made during
    // RefreshControls leaves it set.
    const bool LWasRefreshing = FRefreshingControls;
    FRefreshingControls = true;
    const auto LRestore = qScopeGuard([&] { FRefreshingControls = LWasRefreshing; });
    FillCalendarList();
}

void TSettingsForm::RefreshLogMemo()
{
    // The memo shows either the whole log, scrolled to its end, or the about text when the log is
    // off.
    if (FController->Settings().ShowLog) {
        MemoLog->setPlainText(MemoText(FController->LogText()));
        ScrollToEnd(MemoLog);
    } else {
        MemoLog->setPlainText(MemoText(AboutText()));
    }
}

void TSettingsForm::AppendLogLine(const QString& ALine)
{
    // With the log off, the memo holds the about text and nothing is appended. Turning the log on
    // reloads the whole log through RefreshLogMemo.
    if (!FController->Settings().ShowLog)
        return;
    MemoLog->appendPlainText(MemoText(ALine));
    ScrollToEnd(MemoLog);
}

QString TSettingsForm::AboutText() const
{
    // The shared about lines, then a blank line, the description, another blank line and the quick
    // guide.
    const QStringList LLines = AboutLines() + QStringList{QString(),
                                                          AppTexts.InfoMemoDescription,
                                                          QString(),
                                                          AppTexts.InfoMemoQuickGuide,
                                                          AppTexts.InfoMemoGuideOpenCalendar,
                                                          AppTexts.InfoMemoGuideSelectDay,
                                                          AppTexts.InfoMemoGuideDoubleClick,
                                                          AppTexts.InfoMemoGuideCalendarsTab,
                                                          AppTexts.InfoMemoGuideGeneralTab,
                                                          AppTexts.InfoMemoGuideShowLog};
    return LLines.join(CrLf);
}

void TSettingsForm::SettingChanged()
{
    if (FRefreshingControls)
        return;
    SaveControlsToSettings();
    NotifyStateChanged();
}

void TSettingsForm::OAuthClientChanged()
{
    if (FRefreshingControls)
        return;
    SaveControlsToSettings();
    UpdateLoginButton();
    NotifyStateChanged();
}

void TSettingsForm::ShowLogChanged()
{
    if (FRefreshingControls)
        return;
    SaveControlsToSettings();
    RefreshLogMemo();
    NotifyStateChanged();
}

void TSettingsForm::OrlaniIntegrationChange()
{
    if (FRefreshingControls)
        return;
    // Integration can only be turned on while the tasks file exists; otherwise the user is told
    // its default path.
    if (chkOrlaniIntegration->isChecked() && !TOrlaniService::TasksFileExists()) {
        ModalQuestions::ShowInformation(AppTexts.OrlaniFileNotFound + QLatin1Char('\n') +
                                        TOrlaniService::DefaultPath() + QLatin1Char('\n') +
                                        AppTexts.OrlaniCreateTasksFirst);
        // This emits toggled again and re-enters this handler. The box is now unticked, so that
        // call saves false and notifies; this call then returns.
        chkOrlaniIntegration->setChecked(false);
        return;
    }
    SaveControlsToSettings();
    NotifyStateChanged();
}

void TSettingsForm::LoginClick()
{
    // While a sign-in waits for the browser, the same button ends it.
    if (FController->AuthInProgress()) {
        FController->CancelLogin();
        return;
    }
    // Saved first, so the sign-in uses the client and port now in the fields.
    SaveControlsToSettings();
    const QPointer<TSettingsForm> LSelf(this);
    // The outcome and message are ignored here; RefreshControls brings the status lines up to
    // date.
    FController->LoginAsync([LSelf](bool, const QString&) {
        if (LSelf)
            Guarded([&LSelf] {
                LSelf->RefreshControls();
                LSelf->NotifyStateChanged();
            });
    });
    // Shows "Cancel sign-in" at once if the sign-in is now running.
    UpdateLoginButton();
    RefreshStatusMemo();
}

void TSettingsForm::UpdateLoginButton()
{
    const bool LSigningIn = FController->AuthInProgress();
    btnConnect->setText(LSigningIn ? AppTexts.SettingsCancelSignIn : AppTexts.SettingsLogin);
    // The OAuth client comes first; the line under the fields says where to get one.
    const bool LConfigured = FController->IsConfigured();
    // A sign-out runs in the background: neither a sign-in nor a second sign-out meanwhile.
    const bool LSigningOut = FController->LogoutInProgress();
    // A running sign-out disables both buttons. Otherwise Login is enabled while a sign-in runs,
    // so it can cancel, or when a client is configured; with neither, it stays disabled.
    btnConnect->setEnabled(!LSigningOut && (LSigningIn || LConfigured));
    btnLogout->setEnabled(!LSigningOut);
    // The tooltip says where to get a client only while none is configured.
    btnConnect->setToolTip(LConfigured ? QString() : AppTexts.SettingsOAuthWhere);
}

void TSettingsForm::LogoutClick()
{
    // Refreshed now to show the sign-out under way, and again when it ends.
    const QPointer<TSettingsForm> LSelf(this);
    FController->LogoutAsync([LSelf](bool, const QString&) {
        if (LSelf)
            Guarded([&LSelf] {
                LSelf->RefreshControls();
                LSelf->NotifyStateChanged();
            });
    });
    RefreshControls();
    NotifyStateChanged();
}

void TSettingsForm::SyncSelectedMonthThen(const std::function<void()>& AThen)
{
    TDate LFrom = 0;
    TDate LTo = 0;
    // The range covers the month of the controller's selected date.
    FController->ComputeSyncRangeForMonth(FController->SelectedDate(), LFrom, LTo);
    const QPointer<TSettingsForm> LSelf(this);
    // The controller pointer is captured as well, because the first callback uses it after
    // checking the window. If the window is gone by then, the ICS sync is not started.
    TAppController* LController = FController;
    // Google first; the ICS feeds follow whatever Google's outcome, also when it was refused.
    LController->SyncAsync(LFrom, LTo, [LSelf, LController, LFrom, LTo, AThen](bool, const QString&) {
        if (!LSelf)
            return;
        LController->SyncICSAsync(LFrom, LTo, [LSelf, AThen](bool, const QString&) {
            if (LSelf)
                Guarded(AThen);
        });
    });
}

void TSettingsForm::SyncNowClick()
{
    SaveControlsToSettings();
    const QPointer<TSettingsForm> LSelf(this);
    // AThen runs only after SyncSelectedMonthThen has checked that LSelf still exists.
    SyncSelectedMonthThen([LSelf] {
        LSelf->RefreshControls();
        LSelf->NotifyStateChanged();
    });
}

void TSettingsForm::RefreshCalendarsClick()
{
    // Refresh does the same as Sync now: the selected month is synchronized and the list refilled.
    SyncNowClick();
}

void TSettingsForm::StartSubscribing()
{
    // Called from outside the window's event handlers, so it brings its own Guarded.
    Guarded([this] { AddICSClick(); });
}

void TSettingsForm::AddICSClick()
{
    AskForFeed(QString(), AppTexts.SubscribeIcsPrompt);
}

// A cancelled dialog or an empty address ends it. A refused address calls this again with what was
// typed and the reason, so it repeats until the user cancels or a check starts.
void TSettingsForm::AskForFeed(QString AValue, const QString& APrompt)
{
    if (!ModalQuestions::InputText(AppTexts.SubscribeIcsTitle, APrompt, AValue))
        return;
    AValue = AValue.trimmed();
    if (AValue.isEmpty())
        return;
    QString LUrl;
    try {
        // CheckedICSUrl throws Error for an address it refuses; the returned URL is what gets
        // checked and subscribed.
        LUrl = FController->CheckedICSUrl(AValue);
    } catch (const Error& AError) {
        // Back to the dialog with what was typed, as after a failed download, so a slip is mended, not retyped.
        AskForFeed(AValue, AppTexts.IcsSubscriptionErrorPrefix + AError.Message() + QLatin1Char('\n') +
                               AppTexts.SubscribeIcsPrompt);
        return;
    }
    // Looked at once before it is kept: a wrong address is said now, not found out later in a log.
    FCheckingFeed = true;
    btnAddICS->setEnabled(false);
    RefreshStatusMemo();
    const QPointer<TSettingsForm> LSelf(this);
    // The typed text is captured as well as the URL, so a failure reopens the dialog with the text
    // as the user wrote it.
    FController->CheckICSFeedAsync(LUrl, [LSelf, AValue, LUrl](const TICSFeedFailure& AFailure, const QString& AName) {
        if (LSelf)
            Guarded([&] { LSelf->FeedChecked(AValue, LUrl, AFailure, AName); });
    });
}

void TSettingsForm::FeedChecked(const QString& AInput, const QString& AUrl, const TICSFeedFailure& AFailure,
                                const QString& ACalendarName)
{
    // The check state is cleared first, so every path below leaves the button enabled again.
    FCheckingFeed = false;
    btnAddICS->setEnabled(true);
    RefreshStatusMemo();
    if (AFailure.Kind != TICSFeedFailure::TKind::None) {
        // The dialog comes back with the address as typed and why it was not subscribed.
        AskForFeed(AInput, FormatText(AppTexts.IcsNotSubscribedFmt, {AFailure.Text()}) + QLatin1Char('\n') +
                               AppTexts.SubscribeIcsPrompt);
        return;
    }
    try {
        FController->AddICSSubscription(AUrl, ACalendarName, QString());
    } catch (const Error& AError) {
        // Subscribed meanwhile (a second dialog, a synchronization): the same way back with the address.
        AskForFeed(AInput, AppTexts.IcsSubscriptionErrorPrefix + AError.Message() + QLatin1Char('\n') +
                               AppTexts.SubscribeIcsPrompt);
        return;
    }
    RefreshControls();
    NotifyStateChanged();
    // Only the ICS feeds are synchronized, for the selected month, so the new feed's events appear
    // without a Google sync.
    TDate LFrom = 0;
    TDate LTo = 0;
    FController->ComputeSyncRangeForMonth(FController->SelectedDate(), LFrom, LTo);
    const QPointer<TSettingsForm> LSelf(this);
    FController->SyncICSAsync(LFrom, LTo, [LSelf](bool, const QString&) {
        if (LSelf)
            Guarded([&LSelf] {
                LSelf->RefreshControls();
                LSelf->NotifyStateChanged();
            });
    });
}

void TSettingsForm::RenameCalendarClick()
{
    const TCalendarListItem* LRow = ListViewCalendar->SelectedRow();
    // A row's Tag indexes the controller's calendar list; a missing row or out-of-range tag does
    // nothing.
    if (!LRow || LRow->Tag() < 0 || static_cast<size_t>(LRow->Tag()) >= FController->Calendars().size())
        return;
    const TGoogleCalendarInfo& LCalendar = *FController->Calendars()[static_cast<size_t>(LRow->Tag())];
    // Only ICS feeds can be renamed.
    if (LCalendar.CalendarType != TCalendarType::ctICS)
        return;
    // The identifier and name are copied into locals before the modal dialog, which runs its own
    // event loop.
    const QString LId = LCalendar.Id;
    QString LName = LCalendar.DisplayName();
    if (!ModalQuestions::InputText(AppTexts.RenameIcsTitle, AppTexts.RenameIcsPrompt, LName))
        return;
    FController->RenameICSSubscription(LId, LName);
    RefreshControls();
    NotifyStateChanged();
}

void TSettingsForm::RemoveCalendarClick()
{
    const TCalendarListItem* LRow = ListViewCalendar->SelectedRow();
    // The tag indexes FCalendarIds here, and the calendar is removed without asking.
    if (!LRow || LRow->Tag() < 0 || LRow->Tag() >= FCalendarIds.size())
        return;
    FController->RemoveCalendar(FCalendarIds[LRow->Tag()]);
    RefreshControls();
    NotifyStateChanged();
}

void TSettingsForm::CheckUpdatesClick()
{
    // If the log was off, this fires ShowLogChanged, which saves and fills the memo. The explicit
    // calls below cover a log that was already on.
    chkShowLog->setChecked(true);
    SaveControlsToSettings();
    RefreshLogMemo();
    FController->CheckForUpdatesAsync(true);
    NotifyStateChanged();
}

void TSettingsForm::btnShowTutorialClick()
{
    ShowTutorial(this, FController, true);
}

void TSettingsForm::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    // A spontaneous show, one that comes from the window system, refreshes nothing; only a show by
    // the program does.
    if (!AEvent->spontaneous())
        FormShow();
}

void TSettingsForm::closeEvent(QCloseEvent* AEvent)
{
    Guarded([this, AEvent] { FormCloseQuery(AEvent); });
}

void TSettingsForm::FormShow()
{
    // What happened while it was hidden: synchronizations, failures, a sign-in.
    RefreshControls();
    // The window always opens on the calendars tab.
    Tabs->setCurrentWidget(CalendarsTab);
    ScrollToEnd(MemoLog);
    ForceStyledRefresh();
    const QScreen* LScreen = screen();
    if (!LScreen)
        return;
    const QRect LArea = LScreen->availableGeometry();
    const QRect LFrame = frameGeometry();
    int LLeft = LFrame.left();
    int LTop = LFrame.top();
    // Keeps the frame inside the work area with an 8-pixel margin. With an area from 0 to 1919, a
    // frame at 1700 that is 400 wide ends at 2100, past 1920, so it moves to 1920 - 400 - 8 =
    // 1512. A frame wider than the area then fails the left test and goes to 8.
    if (LLeft + LFrame.width() > LArea.right() + 1)
        LLeft = LArea.right() + 1 - LFrame.width() - WorkAreaMargin;
    if (LLeft < LArea.left())
        LLeft = LArea.left() + WorkAreaMargin;
    if (LTop + LFrame.height() > LArea.bottom() + 1)
        LTop = LArea.bottom() + 1 - LFrame.height() - WorkAreaMargin;
    if (LTop < LArea.top())
        LTop = LArea.top() + WorkAreaMargin;
    // It moves only when a side actually crossed the area.
    if (LLeft != LFrame.left() || LTop != LFrame.top())
        move(LLeft, LTop);
}

void TSettingsForm::FormCloseQuery(QCloseEvent* AEvent)
{
    if (FAllowClose) {
        AEvent->accept();
        return;
    }
    // Ignoring the event keeps the window. It is saved, hidden and the owner told, until
    // BeginShutdown allows a real close.
    AEvent->ignore();
    SaveControlsToSettings();
    hide();
    NotifyStateChanged();
}

void TSettingsForm::BeginShutdown()
{
    FAllowClose = true;
}

void TSettingsForm::ForceStyledRefresh()
{
    // The current style book is applied again, then each main area is repainted.
    ApplyStyleBook(this, FStyleBook);
    for (QWidget* LWidget : {SettingsPanel, static_cast<QWidget*>(Tabs), static_cast<QWidget*>(ListViewCalendar),
                             static_cast<QWidget*>(StatusLines), static_cast<QWidget*>(MemoLog)})
        LWidget->update();
    // The list's rows are painted on its viewport, so the viewport needs its own update.
    ListViewCalendar->viewport()->update();
}

}  // namespace tallomir

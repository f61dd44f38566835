#pragma once

#include "model/CalendarPalette.h"
#include "model/DateTime.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>

namespace tallomir {

// The pages of the tutorial, each a picture with a title and a few words.
inline constexpr size_t TutorialPageCount = 4;

// Every user-visible and log text of the program in one language. Texts whose name ends in Fmt take
// %s / %d arguments in order; texts ending in a blank or ": " are followed directly by another text.
struct TTallomirStrings {
    // Window titles and main-window button hints
    QString AppTitle;
    QString SettingsCaption;
    QString MainHintCalendar;
    QString MainHintChangeTheme;
    QString MainHintPinTopmost;
    QString MainHintAddEvent;
    QString MainHintHelp;
    QString MainHintSettings;
    QString MainHintRefreshCalendars;
    QString MainHintQuitApp;
    QString MainHintToday;
    QString HelpOpenFailedFmt;

    // Settings window: tabs, group titles, options and buttons
    QString TabGeneral;
    QString TabCalendars;
    QString TabInfoLog;
    QString SettingsStartupBehavior;
    QString SettingsAdvanced;
    QString SettingsCalendarSync;
    QString SettingsStartAutomatically;
    QString SettingsShowDescription;
    QString SettingsStartMinimized;
    QString SettingsUseLocalCache;
    QString SettingsOrlaniIntegration;
    QString SettingsCliensplus;
    QString SettingsShowEventDots;
    QString SettingsFirstDayOfWeek;
    QString SettingsDaysToShow;
    QString SettingsAutomaticSyncEvery;
    QString SettingsAddIcs;
    QString SettingsRemove;
    QString SettingsRename;
    QString SettingsSyncNow;
    QString SettingsCalendarColor;
    // The names of the calendar palette's colours, in its order.
    std::array<QString, CalendarPalette.size()> PaletteColorNames;
    // The picker's last entry, which opens the full colour dialog.
    QString SettingsCustomColor;
    QString CustomColorCaption;
    QString SettingsLogin;
    QString SettingsRefresh;
    QString SettingsLogout;
    QString SettingsLocalOAuthPort;
    QString SettingsOAuthClientId;
    QString SettingsOAuthClientSecret;
    QString SettingsOAuthWhere;
    QString SettingsCancelSignIn;
    QString SettingsShowLog;
    QString SettingsCheckUpdates;
    QString SettingsShowTutorial;

    // Dates, event texts and theme names
    // Sunday first.
    std::array<QString, 7> WeekdayShort;
    QString Today;
    QString Tomorrow;
    QString AllDay;
    QString EventUntitled;
    QString GoogleAccountDefault;
    QString ThemeLight;
    QString ThemeDark;
    QString ThemeSystem;
    QString NoEvents;
    // An empty day whose events are being fetched, or were never fetched.
    QString DayLoading;
    QString DayNotLoaded;
    QString EmptyStateTitle;
    QString EmptyStateText;
    QString EmptyStateSignIn;
    QString EmptyStateSubscribe;
    // Without an OAuth client: the way to a Google calendar through its secret iCal address.
    QString EmptyStateAddGoogle;
    QString GoogleIcalSteps;

    // About box and information tab
    QString InfoTagline;
    QString InfoMadeBy;
    QString InfoMemoDescription;
    QString InfoMemoQuickGuide;
    QString InfoMemoGuideOpenCalendar;
    QString InfoMemoGuideSelectDay;
    QString InfoMemoGuideDoubleClick;
    QString InfoMemoGuideCalendarsTab;
    QString InfoMemoGuideGeneralTab;
    QString InfoMemoGuideShowLog;

    // Event details hint
    QString EventTooltipTitle;
    QString EventTooltipDateTime;
    QString EventTooltipDescriptionNotes;
    QString EventTooltipLocation;
    QString EventTooltipVisibility;

    // Notification-area menu
    QString TrayShowApp;
    QString TraySettings;
    QString TrayHelp;
    QString TrayTutorial;
    QString TrayExitApp;

    // Tutorial window
    QString TutorialPrevious;
    QString TutorialNext;
    QString TutorialStartUsingAppFmt;
    QString TutorialDontShowAgain;
    // In page order.
    std::array<QString, TutorialPageCount> TutorialPageTitles;
    std::array<QString, TutorialPageCount> TutorialPageTexts;

    // Settings window: Orlani and ICS messages, calendar-list hint
    QString OrlaniFileNotFound;
    QString OrlaniCreateTasksFirst;
    QString SubscribeIcsTitle;
    QString SubscribeIcsPrompt;
    QString IcsSubscriptionErrorPrefix;
    QString IcsCheckingAddress;
    QString IcsNotSubscribedFmt;
    QString RenameIcsTitle;
    QString RenameIcsPrompt;
    QString IcsStatusUpdatedFmt;
    QString IcsStatusFailedFmt;
    QString IcsStatusNotUpdated;
    QString SourcesNotUpdatedFmt;
    QString NoSelectedRow;
    QString CalendarHintGoogle;
    QString CalendarHintFeedFmt;
    QString CalendarHintShown;
    QString CalendarHintHidden;

    // Controller status texts
    QString AuthStatusInProgress;
    QString AuthStatusNeedsRefresh;
    QString AuthStatusConnectedAs;
    QString AuthStatusConfigureOAuth;
    QString AuthStatusNotConnected;
    QString SyncStatusInProgress;
    QString SyncStatusLastSync;
    QString SyncStatusNoSyncRun;

    // Controller log lines and messages
    QString LogAppStartedAuthStatus;
    QString LogUpdateErrorPrefix;
    QString LogOpenUrlRefused;
    QString AuthAlreadyInProgress;
    QString AuthOpeningBrowserStatus;
    QString LogOAuthOpeningBrowser;
    QString AuthCompleted;
    QString AuthNotCompleted;
    QString AuthSignInCancelled;
    QString LogOAuthSucceeded;
    QString LogOAuthNotCompleted;
    QString LogOAuthErrorPrefix;
    QString AuthDisconnected;
    QString LogOAuthRevocationNotSentPrefix;
    QString LogOAuthPortInUseFmt;
    QString SyncAlreadyInProgress;
    QString SyncConfigureOAuth;
    QString SyncGoogleInProgress;
    QString LogSyncCheckingToken;
    QString SyncConnectBeforeSynchronizing;
    QString LogSyncValidToken;
    QString LogSyncFetchingCalendars;
    QString LogSyncFoundCalendarsFmt;
    QString LogSyncVisibleCalendarsFmt;
    QString LogSyncFetchingEvents;
    QString LogSyncFoundEventsFmt;
    QString SyncSynchronizedCalendarsEventsFmt;
    QString LogSyncErrorPrefix;
    QString IcsEnterValidUrl;
    QString IcsUrlMustStart;
    QString IcsAlreadySubscribed;
    QString LogIcsSubscribed;
    QString LogIcsRemoved;
    QString LogIcsNoSubscribed;
    QString IcsNoSubscribed;
    QString LogIcsDisabledFmt;
    QString LogIcsStartingSyncFmt;
    QString LogIcsValidEventsFmt;
    QString LogIcsSyncErrorFmt;
    QString IcsSyncSummaryFmt;
    QString LogIcsSyncPrefix;
    QString LogOrlaniTasksNotFound;
    QString LogOrlaniLoadingTasks;
    QString LogOrlaniLoadedCachedFmt;
    QString LogOrlaniErrorPrefix;

    // ICS download and parsing
    QString LogIcsStartingDownload;
    QString LogIcsDownloadCompletedFmt;
    QString LogIcsDownloadFailedFmt;
    QString IcsDownloadHttpErrorFmt;
    QString LogIcsEmptyFeedFmt;
    QString LogIcsParsingFmt;
    QString LogIcsSkippedInvalidDtStartFmt;
    QString LogIcsUnreadableDtStartFmt;
    QString LogIcsUnreadableDtEndFmt;
    QString LogIcsParsingCompletedFmt;
    QString LogIcsSynchronizingFeedFmt;
    QString LogIcsEventsInRangeFmt;
    QString IcsFeedTooLargeFmt;
    QString IcsNotACalendarFmt;
    QString IcsFailureNotFoundFmt;
    QString IcsFailureRefusedFmt;
    QString IcsFailureServerErrorFmt;
    QString IcsFailureUnreachable;
    QString IcsFailureNotACalendar;
    QString IcsFailureTooLarge;
    QString IcsFailureUnreadable;
    QString LogIcsUnknownTimeZoneFmt;
    QString LogIcsUnreadableRRuleFmt;
    QString LogIcsRecurrenceStepsCutFmt;
    QString LogIcsFeedRecurrenceStepsCutFmt;
    QString LogIcsRecurrenceOccurrencesCutFmt;
    QString LogIcsRecurrenceExpandedFmt;
    QString LogIcsFeedOccurrencesCutFmt;
    QString LogIcsContentLinesLeftOutFmt;

    // Google Calendar API errors
    QString GoogleApiInvalidResponseFmt;
    QString GoogleApiUnknownError;
    QString GoogleApiErrorFmt;
    QString GoogleApiHttpFmt;
    QString GoogleApiRepeatedPageToken;
    QString GoogleApiTooManyPagesFmt;

    // Google sign-in
    QString AuthHtmlAccessCancelled;
    QString AuthHtmlInvalidOAuthRequest;
    QString AuthNoAuthorizationCode;
    QString AuthHtmlConnected;
    QString AuthInvalidOAuthResponse;
    QString AuthNoRefreshToken;
    QString AuthConfigureOAuthFirst;
    QString AuthTimeoutNoBrowserResponse;
    QString AuthNoOAuthCode;

    // Update check
    QString UpdateHttpErrorPrefix;
    QString UpdateEmptyVersion;
    QString UpdateInvalidVersion;
    QString UpdateCheckRequested;
    QString UpdateSkippedSampling;
    QString UpdateChecking;
    QString UpdateRemoteUnavailable;
    QString UpdateSiteVersion;
    QString UpdateNoNewerVersion;
    QString UpdateNewVersionAvailable;
    QString UpdateDialogPromptFmt;

    // Program entry
    QString SingleInstanceRefusedFmt;
    QString CommandLineUsageFmt;
    QString CommandLineOptionsTitle;
    QString CommandLineHelpOption;
    QString CommandLineVersionOption;
    QString CommandLineUnknownOptionFmt;
    QString NoDisplaySession;
    QString DisplayRefusedFmt;

    // What's next in the tray, the popup's foot line, meetings to join, names for screen readers
    QString TrayNowFmt;
    QString TrayNextFmt;
    QString TrayNextInMinutesFmt;
    QString TrayNoMoreEventsToday;
    QString FreshnessUpdating;
    QString FreshnessSignInExpired;
    QString FreshnessOfflineNoCopy;
    QString FreshnessNeverUpdated;
    QString FreshnessOfflineFmt;
    QString FreshnessFailedFmt;
    QString FreshnessJustNow;
    QString FreshnessMinutesAgoFmt;
    QString FreshnessUpdatedAtFmt;
    QString FreshnessHint;
    QString JoinButton;
    QString JoinHintFmt;
    QString MainHintAbout;
    QString MainAgendaName;
    QString MainMonthName;

    // Reminders: the settings, the notification's actions and the log
    QString SettingsShowReminders;
    QString SettingsDefaultReminder;
    QString SettingsLanguage;
    QString SettingsLanguageSystemFmt;
    QString ReminderNone;
    QString ReminderMinutesFmt;
    QString ReminderActionOpen;
    QString ReminderActionJoin;
    QString ReminderActionSnooze;
    QString ReminderMoreFmt;
    QString LogRemindersNoServiceFmt;
    QString LogRemindersErrorPrefix;
    QString LogIcsUnreadableTriggerFmt;

    // Outside input kept within bounds, the profile's files, sign-out and the display
    QString StorageNotRegularFile;
    QString StorageLinkOutsideFolder;
    QString StorageNotJsonObject;
    QString LogProfileFileSetAsideFmt;
    QString LogProfileFileNotSetAsideFmt;
    QString LogIcsAlarmsCutFmt;
    QString LogIcsFeedRemindersCutFmt;
    QString LogIcsFeedEventsCutFmt;
    QString LogCacheEventsCutFmt;
    QString LogRemindersRateCutFmt;
    QString AuthSigningOut;
    QString DisplayNoAnswerFmt;
    QString WaylandPluginMissingFmt;
};

// Filled once by InitializeLocalization before any window exists; read-only afterwards.
extern TTallomirStrings AppTexts;

// The date settings our patterns draw on. The defaults are the invariant culture (English names).
struct TFormatSettings {
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    // In our own pattern language, with "/" standing for DateSeparator; always a four-digit year.
    QString ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    // A time of day: "hh:nn" on a 24-hour clock, "h:nn ampm" on a 12-hour one.
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    // A day in the list's headings, the same with its year (an event's details), and a short day and month.
    QString DayCaptionFormat = QStringLiteral("dddd d mmmm");
    QString LongDateFormat = QStringLiteral("dddd d mmmm yyyy");
    QString DayMonthFormat = QStringLiteral("d mmm");
    // The day weeks start on, numbered like TDateParts::DayOfWeek (1 = Sunday). The C locale starts on Sunday.
    int FirstDayOfWeek = 1;
    std::array<QString, 12> LongMonthNames{
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    std::array<QString, 12> ShortMonthNames{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                            QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                            QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                            QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    // Sunday first, like TDateParts::DayOfWeek.
    std::array<QString, 7> LongDayNames{
        QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
        QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday")};
    std::array<QString, 7> ShortDayNames{QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                                         QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                                         QStringLiteral("Sat")};
};

// The settings of the chosen language; invariant until InitializeLocalization runs.
extern TFormatSettings AppFormatSettings;

// Pattern tokens (lower case only): d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss, z zzz, ampm;
// "/" and ":" are the settings' separators; text in double or single quotes is copied without the quotes;
// every other character is copied. "mm" is always the month, never minutes; hours run 0-23, or 1-12 when the
// pattern holds "ampm" (the settings' AM or PM text).
QString FormatDateTime(const QString& AFormat, TDateTime AValue, const TFormatSettings& ASettings);
// Qt has no process-wide format settings: this one, on AppFormatSettings, stands in for them, so every
// "default settings" formatting in the program goes through here.
QString LocalizedFormatDateTime(const QString& AFormat, TDateTime AValue);
// A time of day, and a date with its time, in the user's formats.
QString LocalizedTimeText(TDateTime AValue);
QString LocalizedDateTimeText(TDateTime AValue);

// The languages of the tables. English is the base every other one is loaded over.
enum class TLanguage { English, Italian, German, French, Spanish };
inline constexpr std::array<TLanguage, 5> AllLanguages{TLanguage::English, TLanguage::Italian, TLanguage::German,
                                                       TLanguage::French, TLanguage::Spanish};

// The language the texts were loaded in; English until InitializeLocalization runs.
extern TLanguage AppLanguage;

// The two-letter code: "en", "it", "de", "fr", "es".
QString LanguageCode(TLanguage ALanguage);
// The language of a code as LanguageCode writes it; nullopt for any other text (the settings' "System").
std::optional<TLanguage> LanguageOfCode(const QString& ACode);
// A language's name in that language ("Deutsch"), for the choice in the settings.
QString LanguageNativeName(TLanguage ALanguage);

// Runs at start-up: English texts, the chosen language over them (AChosen, else the one the environment names),
// and the format settings of the user's formats locale (also made the default QLocale).
void InitializeLocalization(std::optional<TLanguage> AChosen = std::nullopt);

// Start-up steps, public for the tests.
void LoadEnglishTexts(TTallomirStrings& ATexts);
void LoadItalianTexts(TTallomirStrings& ATexts);
void LoadGermanTexts(TTallomirStrings& ATexts);
void LoadFrenchTexts(TTallomirStrings& ATexts);
void LoadSpanishTexts(TTallomirStrings& ATexts);
// One language's loader alone: on an empty record it leaves null every text that language lacks.
void LoadLanguageTexts(TLanguage ALanguage, TTallomirStrings& ATexts);
// English, then the language over it: what the program shows.
TTallomirStrings TextsOf(TLanguage ALanguage);
// The language a locale or UI language name ("de", "fr-CA", "es_MX.UTF-8", "it@euro") names; English for
// English, C, POSIX, empty and every language without tables.
TLanguage LanguageFromLocaleName(const QString& AName);
// The user's message language decides (a colon list counts by its first entry); only when the user's session
// names none does the machine's. A language without tables gives English.
TLanguage DetectLanguageFrom(const QString& AUserUILanguage, const QString& ASystemUILanguage);
TLanguage DetectLanguage();
// The language's own locale from Qt's CLDR data (en-US, it-IT, de-DE, fr-FR, es-ES); the invariant settings
// when Qt lacks it.
TFormatSettings CreateLocaleFormatSettings(TLanguage ALanguage);
// The formats of a locale name as the environment writes it ("en_GB.UTF-8"): its names, patterns, clock and
// first weekday. C and POSIX give the invariant settings in English; an empty or unknown name gives the
// language's own locale.
TFormatSettings CreateFormatSettings(const QString& ALocaleName, TLanguage ALanguage);

// The day weeks start on (1 = Sunday … 7 = Saturday) for the stored choice: TAppSettings::FirstDayOfLocale
// follows the formats locale.
int FirstDayOfWeekFor(qint32 AStoredChoice);

}  // namespace tallomir

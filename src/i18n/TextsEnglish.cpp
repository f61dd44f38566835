/*
 * Fills a TTallomirStrings with the English wording of each message it names, one assignment per
 * field, each literal built by QStringLiteral at compile time. Fields it does not assign keep what
 * they held before the call. Texts named Fmt hold %s and %d placeholders that FormatText fills in
 * order. A {one|other} pair after a %d takes its form from that number.
 */
#include "i18n/Localization.h"

namespace tallomir {

void LoadEnglishTexts(TTallomirStrings& ATexts)
{
    // The name also appears as plain words inside SettingsCaption and several longer texts, not
    // through this field, so renaming the app means editing those literals too.
    ATexts.AppTitle = QStringLiteral("Tallomir");
    ATexts.SettingsCaption = QStringLiteral("Tallomir - Settings");
    ATexts.MainHintCalendar = QStringLiteral("Calendar");
    ATexts.MainHintChangeTheme = QStringLiteral("Change theme");
    ATexts.MainHintPinTopmost = QStringLiteral("Pin app to stay topmost");
    ATexts.MainHintAddEvent = QStringLiteral("Add an event");
    ATexts.MainHintHelp = QStringLiteral("Open help");
    ATexts.MainHintSettings = QStringLiteral("Settings");
    ATexts.MainHintRefreshCalendars = QStringLiteral("Refresh calendars");
    ATexts.MainHintQuitApp = QStringLiteral("Quit app");
    ATexts.MainHintToday = QStringLiteral("Back to today");
    // One %s at the end. FormatText appends the argument as it is, so an error text that holds %
    // or braces is not expanded again. The argument "no handler" yields "...PDF files?): no
    // handler".
    ATexts.HelpOpenFailedFmt = QStringLiteral("Could not open the help (no program for PDF files?): %s");

    ATexts.TabGeneral = QStringLiteral("General");
    ATexts.TabCalendars = QStringLiteral("Calendars");
    ATexts.TabInfoLog = QStringLiteral("Info/Log");
    ATexts.SettingsStartupBehavior = QStringLiteral("Startup and behavior");
    ATexts.SettingsAdvanced = QStringLiteral("Advanced");
    ATexts.SettingsCalendarSync = QStringLiteral("Calendar and sync");
    ATexts.SettingsStartAutomatically = QStringLiteral("Start automatically when I log in");
    ATexts.SettingsShowDescription = QStringLiteral("Show description in details (instead of time)");
    ATexts.SettingsStartMinimized = QStringLiteral("Start minimized in tray");
    ATexts.SettingsUseLocalCache = QStringLiteral("Use local offline cache (change only if needed)");
    ATexts.SettingsOrlaniIntegration = QStringLiteral("Orlani integration");
    ATexts.SettingsCliensplus = QStringLiteral("Cliens+ (only for Cliens+ calendars)");
    ATexts.SettingsShowEventDots = QStringLiteral("Mark the days with events in the month");
    ATexts.SettingsFirstDayOfWeek = QStringLiteral("First day of the week (Monday/Sunday)");
    ATexts.SettingsDaysToShow = QStringLiteral("Days to show in the list");
    ATexts.SettingsAutomaticSyncEvery = QStringLiteral("Automatic sync every X minutes");
    ATexts.SettingsAddIcs = QStringLiteral("Add ICS");
    ATexts.SettingsRemove = QStringLiteral("Remove");
    ATexts.SettingsRename = QStringLiteral("Rename");
    ATexts.SettingsSyncNow = QStringLiteral("Sync now");
    ATexts.SettingsCalendarColor = QStringLiteral("Calendar color:");
    // Twelve names in a fixed order. Nothing here ties a name to a color value, so any pairing
    // with colors rests on position alone, and reordering the list renames the colors.
    ATexts.PaletteColorNames = {QStringLiteral("Blue"),   QStringLiteral("Teal"),   QStringLiteral("Orange"),
                                QStringLiteral("Purple"), QStringLiteral("Red"),    QStringLiteral("Green"),
                                QStringLiteral("Pink"),   QStringLiteral("Indigo"), QStringLiteral("Brown"),
                                QStringLiteral("Cyan"),   QStringLiteral("Olive"),  QStringLiteral("Slate")};
    ATexts.SettingsCustomColor = QStringLiteral("Custom\u2026");
    ATexts.CustomColorCaption = QStringLiteral("Calendar color");
    ATexts.SettingsLogin = QStringLiteral("Login");
    ATexts.SettingsRefresh = QStringLiteral("Refresh");
    ATexts.SettingsLogout = QStringLiteral("Logout");
    ATexts.SettingsLocalOAuthPort = QStringLiteral("Local OAuth port");
    ATexts.SettingsOAuthClientId = QStringLiteral("Client ID");
    ATexts.SettingsOAuthClientSecret = QStringLiteral("Client secret");
    // Two adjacent string literals inside QStringLiteral join into one text at compile time. The
    // first piece keeps its trailing space before "Credentials", and the escaped quotes become
    // plain quotes in the text.
    ATexts.SettingsOAuthWhere = QStringLiteral(
        "To sign in, create an OAuth client of the \"Desktop app\" type in the Google Cloud console (APIs & Services > "
        "Credentials) and paste its ID and secret here.");
    ATexts.SettingsCancelSignIn = QStringLiteral("Cancel sign-in");
    ATexts.SettingsShowLog = QStringLiteral("Show log");
    ATexts.SettingsCheckUpdates = QStringLiteral("Check updates");
    ATexts.SettingsShowTutorial = QStringLiteral("Start tutorial");

    // Seven entries beginning with Sunday, so index 0 is Sunday and index 6 is Saturday. A day
    // number counted from Monday has to be shifted before it indexes this list.
    ATexts.WeekdayShort = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                           QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    ATexts.Today = QStringLiteral("Today");
    ATexts.Tomorrow = QStringLiteral("Tomorrow");
    ATexts.AllDay = QStringLiteral("All day");
    ATexts.EventUntitled = QStringLiteral("(untitled)");
    ATexts.GoogleAccountDefault = QStringLiteral("Google account");
    ATexts.ThemeLight = QStringLiteral("Light");
    ATexts.ThemeDark = QStringLiteral("Dark");
    ATexts.ThemeSystem = QStringLiteral("System");
    ATexts.NoEvents = QStringLiteral("No events");
    ATexts.EmptyStateTitle = QStringLiteral("Nothing to show yet");
    // The literal is split after "published ", whose trailing space makes the joined sentence read
    // "published on the web".
    ATexts.EmptyStateText = QStringLiteral(
        "Tallomir shows the coming days of your calendars right here: your Google calendars, and calendars published "
        "on the web as ICS feeds.");
    ATexts.EmptyStateSignIn = QStringLiteral("Sign in to Google");
    ATexts.EmptyStateSubscribe = QStringLiteral("Subscribe to a calendar (ICS)");
    ATexts.EmptyStateAddGoogle = QStringLiteral("Add a Google calendar");
    // Step lines end in \n and paragraphs are parted by \n\n, so the layout comes from line breaks
    // alone. The text closes with a yes/no question.
    ATexts.GoogleIcalSteps = QStringLiteral(
        "Add a Google calendar through its secret address:\n"
        "1. Open Google Calendar in the browser and go to its settings (the gear).\n"
        "2. Under \"Settings for my calendars\", pick the calendar and open \"Integrate calendar\".\n"
        "3. Copy the \"Secret address in iCal format\".\n"
        "4. In Tallomir, choose \"Subscribe to a calendar\" and paste the address.\n"
        "Keep the address to yourself: whoever has it can read the calendar.\n\n"
        "The other way is an OAuth client of your own from the Google Cloud console: its ID and secret go into the "
        "fields on the Calendars tab of the settings.\n\n"
        "Subscribe to a Google calendar's address now?");
    ATexts.DayLoading = QStringLiteral("Loading\u2026");
    ATexts.DayNotLoaded = QStringLiteral("Not loaded yet");

    ATexts.InfoTagline = QStringLiteral("Very little calendar in tray");
    ATexts.InfoMadeBy = QStringLiteral("Made by the Tallomir authors.");
    // Broken after "calendars, " and before "and shows", so the three pieces join into one
    // sentence with single spaces.
    ATexts.InfoMemoDescription = QStringLiteral(
        "Tallomir is a tiny tray calendar for the desktop. It connects to Google Calendar, can subscribe to ICS "
        "calendars, "
        "and shows upcoming events in a compact popup designed to stay out of your way.");
    ATexts.InfoMemoQuickGuide = QStringLiteral("Quick guide:");
    ATexts.InfoMemoGuideOpenCalendar = QStringLiteral("- Click the tray icon to open the calendar.");
    ATexts.InfoMemoGuideSelectDay = QStringLiteral("- Select a day to view upcoming events.");
    ATexts.InfoMemoGuideDoubleClick = QStringLiteral("- Double-click a day or event to open it in Google Calendar.");
    ATexts.InfoMemoGuideCalendarsTab = QStringLiteral(
        "- Use the Calendars tab to connect Google Calendar, refresh calendars, add ICS subscriptions, and choose "
        "colors.");
    ATexts.InfoMemoGuideGeneralTab = QStringLiteral(
        "- Use the General tab to control startup, cache, sync interval, visible days, and integrations.");
    ATexts.InfoMemoGuideShowLog = QStringLiteral(
        "- Enable \"Show log\" on this tab when you want to inspect sync, authentication, or update-check activity.");

    ATexts.EventTooltipTitle = QStringLiteral("Title");
    ATexts.EventTooltipDateTime = QStringLiteral("Date and time");
    ATexts.EventTooltipDescriptionNotes = QStringLiteral("Description or notes");
    ATexts.EventTooltipLocation = QStringLiteral("Location");
    ATexts.EventTooltipVisibility = QStringLiteral("Visibility");

    ATexts.TrayShowApp = QStringLiteral("Show App");
    ATexts.TraySettings = QStringLiteral("Settings");
    ATexts.TrayHelp = QStringLiteral("Help");
    ATexts.TrayTutorial = QStringLiteral("Tutorial");
    ATexts.TrayExitApp = QStringLiteral("Exit App");

    ATexts.TutorialPrevious = QStringLiteral("Previous");
    ATexts.TutorialNext = QStringLiteral("Next");
    // One %s: with the argument "Notes", FormatText gives "Start using Notes".
    ATexts.TutorialStartUsingAppFmt = QStringLiteral("Start using %s");
    ATexts.TutorialDontShowAgain = QStringLiteral("Don't show again");
    // Four titles here and four texts below, matched only by position. Adding or removing a page
    // means changing both lists at the same index.
    ATexts.TutorialPageTitles = {
        QStringLiteral("Your calendar in the tray"),
        QStringLiteral("The month and the days ahead"),
        QStringLiteral("Every event in detail"),
        QStringLiteral("Your own calendars"),
    };
    ATexts.TutorialPageTexts = {
        QStringLiteral("Click the Tallomir icon in the tray to open the calendar; click it again to hide it."),
        QStringLiteral("Pick a day in the month and its events come to the top of the list. Days with events carry a "
                       "small mark, and Today brings you back."),
        QStringLiteral("Rest the pointer on an event to read its details. A double click on a day or an event opens it "
                       "in Google Calendar."),
        QStringLiteral("In Settings, sign in to Google or add a calendar by its ICS address. Click a calendar's "
                       "colored box to show or hide it, and choose its color."),
    };

    // Ends in a colon without a space, unlike the Prefix texts below, so whatever follows needs
    // its own separator.
    ATexts.OrlaniFileNotFound = QStringLiteral("File not found:");
    // Names tasks.tsv outright, as one log text further down does, so a different file name means
    // editing both.
    ATexts.OrlaniCreateTasksFirst = QStringLiteral("Create the tasks.tsv file before enabling the integration.");
    ATexts.SubscribeIcsTitle = QStringLiteral("Subscribe ICS calendar");
    ATexts.SubscribeIcsPrompt = QStringLiteral("Enter the ICS calendar URL:");
    // Ends in a colon and a space, so a message appended directly after it stays apart. Every
    // other text named Prefix here ends the same way.
    ATexts.IcsSubscriptionErrorPrefix = QStringLiteral("ICS subscription error: ");
    ATexts.IcsCheckingAddress = QStringLiteral("Checking the address...");
    // With IcsFailureUnreachable as the argument, FormatText gives "Not subscribed: unreachable.
    // Check the address and try again." The failure words below are lowercase, which reads right
    // in mid-sentence here.
    ATexts.IcsNotSubscribedFmt = QStringLiteral("Not subscribed: %s. Check the address and try again.");
    ATexts.RenameIcsTitle = QStringLiteral("Rename calendar");
    ATexts.RenameIcsPrompt = QStringLiteral("Name of the calendar:");
    ATexts.IcsStatusUpdatedFmt = QStringLiteral("Updated %s");
    ATexts.IcsStatusFailedFmt = QStringLiteral("Last update failed: %s");
    ATexts.IcsStatusNotUpdated = QStringLiteral("Not updated yet");
    ATexts.SourcesNotUpdatedFmt = QStringLiteral("Not updated: %s");
    ATexts.NoSelectedRow = QStringLiteral("No selected row.");
    ATexts.CalendarHintGoogle = QStringLiteral("Google Calendar");
    ATexts.CalendarHintFeedFmt = QStringLiteral("ICS feed from %s");
    ATexts.CalendarHintShown = QStringLiteral("Shown in the calendar");
    ATexts.CalendarHintHidden = QStringLiteral("Hidden from the calendar");

    ATexts.AuthStatusInProgress = QStringLiteral("Google connection in progress...");
    ATexts.AuthStatusNeedsRefresh = QStringLiteral("Google session present but needs refresh");
    // Ends in a space and has no placeholder, so a name appended directly after it stays apart.
    // LogAppStartedAuthStatus and SyncStatusLastSync end in a space too.
    ATexts.AuthStatusConnectedAs = QStringLiteral("Connected as ");
    ATexts.AuthStatusConfigureOAuth =
        QStringLiteral("Configure the desktop OAuth Client ID to connect Google Calendar");
    ATexts.AuthStatusNotConnected = QStringLiteral("Google Calendar not connected");
    ATexts.SyncStatusInProgress = QStringLiteral("Synchronization in progress...");
    ATexts.SyncStatusLastSync = QStringLiteral("Last sync: ");
    ATexts.SyncStatusNoSyncRun = QStringLiteral("No synchronization has been run");

    ATexts.LogAppStartedAuthStatus = QStringLiteral("Tallomir started. Authentication status: ");
    ATexts.LogUpdateErrorPrefix = QStringLiteral("Update ERROR: ");
    ATexts.LogOpenUrlRefused = QStringLiteral("Open URL refused, not an http:// or https:// address: ");
    ATexts.AuthAlreadyInProgress = QStringLiteral("Authentication already in progress.");
    ATexts.AuthOpeningBrowserStatus = QStringLiteral("Opening the browser to authorize Google...");
    ATexts.LogOAuthOpeningBrowser = QStringLiteral("OAuth2: opening browser for authorization...");
    ATexts.AuthCompleted = QStringLiteral("Authentication completed.");
    ATexts.AuthNotCompleted = QStringLiteral("Authentication not completed.");
    ATexts.AuthSignInCancelled = QStringLiteral("Sign-in cancelled.");
    ATexts.LogOAuthSucceeded = QStringLiteral("OAuth2: authentication succeeded");
    ATexts.LogOAuthNotCompleted = QStringLiteral("OAuth2: authentication not completed");
    ATexts.LogOAuthErrorPrefix = QStringLiteral("OAuth2 ERROR: ");
    ATexts.AuthDisconnected = QStringLiteral("Google account disconnected.");
    ATexts.LogOAuthRevocationNotSentPrefix =
        QStringLiteral("OAuth2: the revocation could not be sent to Google; the local token was deleted anyway: ");
    // Two %d filled in order, with no pair after either. 8080 then 8081 give "port 8080 is in use;
    // this sign-in listens on port 8081..."
    ATexts.LogOAuthPortInUseFmt =
        QStringLiteral("OAuth2: port %d is in use; this sign-in listens on port %d of 127.0.0.1 instead.");
    ATexts.SyncAlreadyInProgress = QStringLiteral("Synchronization already in progress.");
    ATexts.SyncConfigureOAuth = QStringLiteral("Configure the OAuth Client ID in settings.");
    ATexts.SyncGoogleInProgress = QStringLiteral("Google Calendar synchronization in progress...");
    ATexts.LogSyncCheckingToken = QStringLiteral("Sync: checking token...");
    ATexts.SyncConnectBeforeSynchronizing = QStringLiteral("Connect Google Calendar before synchronizing.");
    ATexts.LogSyncValidToken = QStringLiteral("Sync: valid token");
    ATexts.LogSyncFetchingCalendars = QStringLiteral("Sync: fetching calendars...");
    // The pair follows the %d, so FormatText picks "calendar" for 1 and "calendars" for 0 or 2 in
    // English. Only when the language passed is French does 0 take the singular.
    ATexts.LogSyncFoundCalendarsFmt = QStringLiteral("Sync: found %d {calendar|calendars}");
    ATexts.LogSyncVisibleCalendarsFmt = QStringLiteral("Sync: %d visible {calendar|calendars}");
    ATexts.LogSyncFetchingEvents = QStringLiteral("Sync: fetching events...");
    ATexts.LogSyncFoundEventsFmt = QStringLiteral("Sync: found %d {event|events}");
    // Each pair follows its own %d: 1 and 12 give "Synchronized 1 calendar and 12 events.". This
    // works because the second %d replaces the count before the second pair is read.
    ATexts.SyncSynchronizedCalendarsEventsFmt =
        QStringLiteral("Synchronized %d {calendar|calendars} and %d {event|events}.");
    ATexts.LogSyncErrorPrefix = QStringLiteral("Sync ERROR: ");
    ATexts.IcsEnterValidUrl = QStringLiteral("Enter a valid ICS URL.");
    ATexts.IcsUrlMustStart = QStringLiteral("The ICS URL must start with http://, https://, webcal:// or webcals://.");
    ATexts.IcsAlreadySubscribed = QStringLiteral("This ICS calendar has already been subscribed.");
    ATexts.LogIcsSubscribed = QStringLiteral("ICS: subscribed calendar ");
    ATexts.LogIcsRemoved = QStringLiteral("ICS: removed calendar ");
    ATexts.LogIcsNoSubscribed = QStringLiteral("ICS Sync: no ICS calendars subscribed.");
    ATexts.IcsNoSubscribed = QStringLiteral("No ICS calendars subscribed.");
    // The name sits between escaped double quotes. FormatText inserts it unchanged even when it
    // holds quotes, % or braces.
    ATexts.LogIcsDisabledFmt = QStringLiteral("ICS Sync: \"%s\" disabled, local events removed and download skipped.");
    ATexts.LogIcsStartingSyncFmt = QStringLiteral("ICS Sync: starting synchronization for \"%s\"");
    // A word between the %d and the pair does not matter, since the count holds until the next %d.
    // 1 and Work give: ICS Sync: 1 valid event from "Work".
    ATexts.LogIcsValidEventsFmt = QStringLiteral("ICS Sync: %d valid {event|events} from \"%s\"");
    // Two %s filled in order, the first inside the parentheses. Given a single argument, the
    // second %s stays in the output as literal text.
    ATexts.LogIcsSyncErrorFmt = QStringLiteral("ICS Sync ERROR (%s): %s");
    // Three %d, each followed by its own pair: 2, 1 and 3 give "Synchronized 2 visible ICS
    // calendars, 1 ICS event (3 hidden calendars skipped)."
    ATexts.IcsSyncSummaryFmt = QStringLiteral(
        "Synchronized %d visible ICS {calendar|calendars}, %d ICS {event|events} (%d hidden {calendar|calendars} "
        "skipped).");
    ATexts.LogIcsSyncPrefix = QStringLiteral("ICS Sync: ");
    ATexts.LogOrlaniTasksNotFound = QStringLiteral("Orlani: tasks.tsv not found at ");
    ATexts.LogOrlaniLoadingTasks = QStringLiteral("Orlani: loading tasks from ");
    // The pair follows the %d, and the words after it carry no braces, so only task or tasks
    // changes with the count.
    ATexts.LogOrlaniLoadedCachedFmt = QStringLiteral("Orlani: loaded and cached %d {task|tasks} in date range");
    ATexts.LogOrlaniErrorPrefix = QStringLiteral("Orlani ERROR: ");

    ATexts.LogIcsStartingDownload = QStringLiteral("ICS: starting download ");
    // The order is %s, %d, %d, and only the last %d comes before the pair. So the character count,
    // not the HTTP status, picks the form: a URL, 200 and 1 end in "HTTP 200, 1 character".
    ATexts.LogIcsDownloadCompletedFmt =
        QStringLiteral("ICS: download completed %s - HTTP %d, %d {character|characters}");
    ATexts.LogIcsDownloadFailedFmt = QStringLiteral("ICS: download failed %s - HTTP %d");
    ATexts.IcsDownloadHttpErrorFmt = QStringLiteral("HTTP %d downloading ICS from %s");
    ATexts.LogIcsEmptyFeedFmt = QStringLiteral("ICS: empty feed for \"%s\"");
    // Arguments go name first and line count second, matching the order of %s and %d in the text.
    // A count of 1 reads "1 unfolded line".
    ATexts.LogIcsParsingFmt = QStringLiteral("ICS: parsing \"%s\" (%d unfolded {line|lines})");
    ATexts.LogIcsSkippedInvalidDtStartFmt =
        QStringLiteral("ICS: event skipped in \"%s\" because DTSTART is invalid (UID=%s, title=%s)");
    ATexts.LogIcsUnreadableDtStartFmt = QStringLiteral("ICS: unreadable DTSTART in \"%s\": %s");
    ATexts.LogIcsUnreadableDtEndFmt = QStringLiteral("ICS: unreadable DTEND in \"%s\": %s");
    // Three %d with no pair, so "VEVENT" and the other words stay the same for any counts.
    ATexts.LogIcsParsingCompletedFmt = QStringLiteral("ICS: parsing completed \"%s\": %d VEVENT, %d valid, %d skipped");
    // Four %s filled strictly left to right. A missing fourth argument leaves "%s" after the dash.
    ATexts.LogIcsSynchronizingFeedFmt = QStringLiteral("ICS: synchronizing feed \"%s\" [%s] for range %s - %s");
    ATexts.LogIcsEventsInRangeFmt =
        QStringLiteral("ICS: \"%s\" -> %d {event|events} in the requested range (%d total in the feed)");
    // 64 MB is part of the wording, not a placeholder, so no argument changes it. The one %s
    // follows the colon.
    ATexts.IcsFeedTooLargeFmt = QStringLiteral("ICS feed larger than 64 MB: %s");
    ATexts.IcsNotACalendarFmt = QStringLiteral("Not an iCalendar feed: %s");
    // These three take the HTTP status as their one %d, with no pair: 404 gives "not found (404)".
    ATexts.IcsFailureNotFoundFmt = QStringLiteral("not found (%d)");
    ATexts.IcsFailureRefusedFmt = QStringLiteral("refused (%d)");
    ATexts.IcsFailureServerErrorFmt = QStringLiteral("server error (%d)");
    ATexts.IcsFailureUnreachable = QStringLiteral("unreachable");
    ATexts.IcsFailureNotACalendar = QStringLiteral("not a calendar");
    ATexts.IcsFailureTooLarge = QStringLiteral("too large");
    ATexts.IcsFailureUnreadable = QStringLiteral("unreadable");
    // The zone name comes first and the calendar name second, following the order of the two %s.
    ATexts.LogIcsUnknownTimeZoneFmt =
        QStringLiteral("ICS: unknown time zone \"%s\" in \"%s\", times read as local time");
    ATexts.LogIcsUnreadableRRuleFmt =
        QStringLiteral("ICS: unreadable recurrence rule in \"%s\" (UID=%s), only the first occurrence is shown");
    // The pair follows the %d at the end, and the two %s come first, so the arguments go calendar,
    // UID, then step count.
    ATexts.LogIcsRecurrenceStepsCutFmt =
        QStringLiteral("ICS: recurrence in \"%s\" (UID=%s) stopped after %d {step|steps}");
    // Unlike the text above, "steps" here has no braces, so it stays plural for every count.
    ATexts.LogIcsFeedRecurrenceStepsCutFmt = QStringLiteral(
        "ICS: recurrences in \"%s\" stopped after %d steps in all, later recurring events show only their first "
        "occurrence");
    ATexts.LogIcsRecurrenceOccurrencesCutFmt =
        QStringLiteral("ICS: recurrence in \"%s\" (UID=%s) stopped after %d occurrences in the range");
    // Two counts, each with its own pair: 1 and 4 give "1 recurring event expanded into 4
    // occurrences".
    ATexts.LogIcsRecurrenceExpandedFmt =
        QStringLiteral("ICS: \"%s\" -> %d recurring {event|events} expanded into %d {occurrence|occurrences}");
    ATexts.LogIcsFeedOccurrencesCutFmt = QStringLiteral(
        "ICS: \"%s\" reached %d occurrences in the range, later recurring events show only their first occurrence");
    // Here the pair comes before the %s, so the count is the first argument. 1 and Home give: ICS:
    // 1 more line about skipped or unreadable content in "Home" left out.
    ATexts.LogIcsContentLinesLeftOutFmt =
        QStringLiteral("ICS: %d more {line|lines} about skipped or unreadable content in \"%s\" left out");

    ATexts.GoogleApiInvalidResponseFmt = QStringLiteral("Google API HTTP %d: invalid response");
    ATexts.GoogleApiUnknownError = QStringLiteral("Unknown error");
    // The code number comes first and the message second. With 403 and Forbidden it reads "Google
    // API error 403: Forbidden".
    ATexts.GoogleApiErrorFmt = QStringLiteral("Google API error %d: %s");
    ATexts.GoogleApiHttpFmt = QStringLiteral("Google API HTTP %d");
    ATexts.GoogleApiRepeatedPageToken =
        QStringLiteral("Google API: a page token came back a second time; the listing was stopped.");
    ATexts.GoogleApiTooManyPagesFmt = QStringLiteral("Google API: more than %d pages in one listing; it was stopped.");

    ATexts.AuthHtmlAccessCancelled =
        QStringLiteral("<html><body><h3>Access cancelled</h3><p>You can return to the app.</p></body></html>");
    ATexts.AuthHtmlInvalidOAuthRequest =
        QStringLiteral("<html><body><h3>Error</h3><p>Invalid OAuth request.</p></body></html>");
    ATexts.AuthNoAuthorizationCode = QStringLiteral("Google did not return any authorization code.");
    // A complete HTML page with an inline style and escaped quotes. It holds no % sign and no
    // braces, so FormatText would copy it unchanged.
    ATexts.AuthHtmlConnected = QStringLiteral(
        "<html><body style=\"font-family:Segoe UI, "
        "sans-serif;background:#151821;color:#f7f8fb;padding:24px;\"><h3>Tallomir connected</h3><p>You can close this "
        "tab and return to the tray utility.</p></body></html>");
    ATexts.AuthInvalidOAuthResponse = QStringLiteral("Invalid OAuth response.");
    ATexts.AuthNoRefreshToken =
        QStringLiteral("Google did not return a refresh token. Check the desktop OAuth client.");
    ATexts.AuthConfigureOAuthFirst = QStringLiteral("Configure the desktop OAuth Client ID in settings first.");
    ATexts.AuthTimeoutNoBrowserResponse = QStringLiteral("OAuth timeout: no response from the browser.");
    ATexts.AuthNoOAuthCode = QStringLiteral("Google did not return the OAuth code.");

    ATexts.UpdateHttpErrorPrefix = QStringLiteral("Update: HTTP error while checking latest version: ");
    ATexts.UpdateEmptyVersion = QStringLiteral("Update: site returned an empty version string.");
    ATexts.UpdateInvalidVersion = QStringLiteral("Update: the site's version text is not a version number.");
    ATexts.UpdateCheckRequested = QStringLiteral("Update: check requested for app version ");
    // The % in "10% check" is followed by a space, so FormatText would copy it as a plain percent
    // sign. Only a % followed by s, d or another % is read as a placeholder.
    ATexts.UpdateSkippedSampling =
        QStringLiteral("Update: skipped by sampling rule (this launch was outside the 10% check window).");
    ATexts.UpdateChecking = QStringLiteral("Update: checking ");
    ATexts.UpdateRemoteUnavailable = QStringLiteral("Update: remote version unavailable.");
    ATexts.UpdateSiteVersion = QStringLiteral("Update: site version is ");
    ATexts.UpdateNoNewerVersion = QStringLiteral("Update: no newer version available.");
    ATexts.UpdateNewVersionAvailable = QStringLiteral("Update: new version available: ");
    ATexts.UpdateDialogPromptFmt =
        QStringLiteral("A new version of Tallomir is available (%s). Open the download page now?");

    // The literal is split after "Remove it, or ", whose trailing space keeps "or correct" apart
    // once the pieces join.
    ATexts.SingleInstanceRefusedFmt = QStringLiteral(
        "Tallomir cannot start: %s must belong to this user and be closed to others. Remove it, or "
        "correct its owner and mode, then start Tallomir again.");
    ATexts.CommandLineUsageFmt = QStringLiteral("Usage: %s [options]");
    ATexts.CommandLineOptionsTitle = QStringLiteral("Options:");
    ATexts.CommandLineHelpOption = QStringLiteral("Show this help and quit");
    ATexts.CommandLineVersionOption = QStringLiteral("Show the version and quit");
    ATexts.CommandLineUnknownOptionFmt = QStringLiteral("Unknown option: %s");
    // Names DISPLAY and WAYLAND_DISPLAY, the environment variables through which X11 and Wayland
    // clients find their display.
    ATexts.NoDisplaySession = QStringLiteral(
        "Tallomir cannot start: there is no desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set).");
    ATexts.DisplayRefusedFmt = QStringLiteral("Tallomir cannot start: the display %s refused the connection.");

    // Two %s in order: Standup and 10:30 give "Now: Standup, until 10:30".
    ATexts.TrayNowFmt = QStringLiteral("Now: %s, until %s");
    ATexts.TrayNextFmt = QStringLiteral("Next: %s %s");
    // Adds a %d with no pair after it, so "min" stays the same for 1 or 30.
    ATexts.TrayNextInMinutesFmt = QStringLiteral("Next: %s %s (in %d min)");
    ATexts.TrayNoMoreEventsToday = QStringLiteral("No more events today");
    ATexts.FreshnessUpdating = QStringLiteral("Updating\u2026");
    ATexts.FreshnessSignInExpired = QStringLiteral("Google: sign-in expired \u2013 open Settings");
    ATexts.FreshnessOfflineNoCopy = QStringLiteral("Offline \u2013 nothing synchronized yet");
    ATexts.FreshnessNeverUpdated = QStringLiteral("Not synchronized yet");
    ATexts.FreshnessOfflineFmt = QStringLiteral("Offline \u2013 showing the copy from %s");
    ATexts.FreshnessFailedFmt = QStringLiteral("Update failed \u2013 showing the copy from %s");
    ATexts.FreshnessJustNow = QStringLiteral("Updated just now");
    ATexts.FreshnessMinutesAgoFmt = QStringLiteral("Updated %d min ago");
    ATexts.FreshnessUpdatedAtFmt = QStringLiteral("Updated at %s");
    ATexts.FreshnessHint = QStringLiteral("Click to synchronize now");
    ATexts.JoinButton = QStringLiteral("Join");
    ATexts.JoinHintFmt = QStringLiteral("Meeting link: %s");
    ATexts.MainHintAbout = QStringLiteral("About Tallomir");
    ATexts.MainAgendaName = QStringLiteral("Coming days");
    ATexts.MainMonthName = QStringLiteral("Month calendar");

    ATexts.SettingsShowReminders = QStringLiteral("Show reminders");
    ATexts.SettingsDefaultReminder = QStringLiteral("Reminder for events without one");
    ATexts.SettingsLanguage = QStringLiteral("Language (from the next start)");
    ATexts.SettingsLanguageSystemFmt = QStringLiteral("System (%s)");
    ATexts.ReminderNone = QStringLiteral("None");
    // 1 gives "1 minute" and 15 gives "15 minutes". For 0 the form depends on the language passed
    // to FormatText, singular only for French.
    ATexts.ReminderMinutesFmt = QStringLiteral("%d {minute|minutes}");
    ATexts.ReminderActionOpen = QStringLiteral("Open");
    ATexts.ReminderActionJoin = QStringLiteral("Join");
    ATexts.ReminderActionSnooze = QStringLiteral("Snooze 5 min");
    // 2 gives "and 2 more reminders", and 1 gives "and 1 more reminder".
    ATexts.ReminderMoreFmt = QStringLiteral("and %d more {reminder|reminders}");
    ATexts.LogRemindersNoServiceFmt =
        QStringLiteral("Reminders: no notification service answers (%s); the tray icon shows them instead");
    ATexts.LogRemindersErrorPrefix = QStringLiteral("Reminders ERROR: ");
    ATexts.LogIcsUnreadableTriggerFmt = QStringLiteral("ICS: unreadable alarm TRIGGER in \"%s\", ignored: %s");

    // Lowercase phrases without a closing period, which read correctly inside the parentheses of
    // LogProfileFileSetAsideFmt and LogProfileFileNotSetAsideFmt.
    ATexts.StorageNotRegularFile = QStringLiteral("not a regular file");
    ATexts.StorageLinkOutsideFolder = QStringLiteral("a link to a file outside its folder");
    ATexts.StorageNotJsonObject = QStringLiteral("not a JSON object");
    // Three %s filled left to right. a.json, not a JSON object and a.json.bad give "a.json could
    // not be read (not a JSON object); it was kept as a.json.bad and starts again from its
    // defaults".
    ATexts.LogProfileFileSetAsideFmt =
        QStringLiteral("%s could not be read (%s); it was kept as %s and starts again from its defaults");
    ATexts.LogProfileFileNotSetAsideFmt = QStringLiteral("%s could not be read (%s) nor kept aside: %s");
    ATexts.LogIcsAlarmsCutFmt =
        QStringLiteral("ICS: events in \"%s\" with more than %d reminders keep only their earliest ones");
    ATexts.LogIcsFeedRemindersCutFmt =
        QStringLiteral("ICS: \"%s\" reached %d reminders in the range, later events keep none of their own");
    ATexts.LogIcsFeedEventsCutFmt =
        QStringLiteral("ICS: \"%s\" reached %d events in the range, later events are left out");
    // Here %d comes before %s, unlike the ICS texts above, so the count is the first argument.
    ATexts.LogCacheEventsCutFmt =
        QStringLiteral("Sync: the cache holds at most %d events, those of \"%s\" beyond them are left out");
    // No pair follows the %d, so "in a minute" and "the others" read the same for any count.
    ATexts.LogRemindersRateCutFmt =
        QStringLiteral("Reminders: more than %d in a minute, the others of that minute are not shown");
    ATexts.AuthSigningOut = QStringLiteral("Signing out\u2026");
    ATexts.DisplayNoAnswerFmt = QStringLiteral("Tallomir cannot start: the display %s does not answer.");
    // The literal is split after "is not ", whose trailing space keeps "not installed" apart. The
    // %s comes before the colon.
    ATexts.WaylandPluginMissingFmt = QStringLiteral(
        "Tallomir cannot start on the Wayland display %s: Qt's Wayland support (package qt6-wayland) is not "
        "installed.");
}

}  // namespace tallomir

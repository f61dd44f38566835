/*
 * Fills a TTallomirStrings record with the German wording of every user-facing and log text
 * assigned below, one assignment per field. LoadGermanTexts writes each field it names through the
 * reference it receives, so the caller's record is changed in place; any field not assigned here
 * keeps whatever value it held before the call. The record mixes plain labels, printf-style
 * templates with %s and %d, brace-marked singular|plural pairs, fixed-length lists and complete
 * HTML pages. The function has no branches or lookups, so the order of the assignments has no
 * effect on the result.
 */
#include "i18n/Localization.h"

namespace tallomir {

// Takes the record by non-const reference and returns nothing, so the texts land directly in the
// caller's object. QStringLiteral builds each string from its literal at compile time, so nothing
// here parses or checks the wording at run time.
void LoadGermanTexts(TTallomirStrings& ATexts)
{
    ATexts.AppTitle = QStringLiteral("Tallomir");
    // The caption repeats the application title, then a spaced hyphen, as its own literal. It is
    // not built from AppTitle, so a change to AppTitle has to be copied here by hand.
    ATexts.SettingsCaption = QStringLiteral("Tallomir - Einstellungen");
    ATexts.MainHintCalendar = QStringLiteral("Kalender");
    ATexts.MainHintChangeTheme = QStringLiteral("Design wechseln");
    ATexts.MainHintPinTopmost = QStringLiteral("Immer im Vordergrund halten");
    ATexts.MainHintAddEvent = QStringLiteral("Termin hinzufügen");
    ATexts.MainHintHelp = QStringLiteral("Hilfe öffnen");
    ATexts.MainHintSettings = QStringLiteral("Einstellungen");
    ATexts.MainHintRefreshCalendars = QStringLiteral("Kalender aktualisieren");
    ATexts.MainHintQuitApp = QStringLiteral("Beenden");
    ATexts.MainHintToday = QStringLiteral("Zurück zu heute");
    // The single %s sits at the very end, after the colon, so whatever is substituted reads as the
    // detail of the failure. The parenthesised question is fixed wording, not a placeholder.
    ATexts.HelpOpenFailedFmt =
        QStringLiteral("Die Hilfe konnte nicht geöffnet werden (kein Programm für PDF-Dateien?): %s");

    ATexts.TabGeneral = QStringLiteral("Allgemein");
    ATexts.TabCalendars = QStringLiteral("Kalender");
    ATexts.TabInfoLog = QStringLiteral("Info/Protokoll");
    ATexts.SettingsStartupBehavior = QStringLiteral("Start und Verhalten");
    ATexts.SettingsAdvanced = QStringLiteral("Erweitert");
    ATexts.SettingsCalendarSync = QStringLiteral("Kalender und Synchronisierung");
    ATexts.SettingsStartAutomatically = QStringLiteral("Beim Anmelden automatisch starten");
    ATexts.SettingsShowDescription = QStringLiteral("Beschreibung statt Uhrzeit in den Details zeigen");
    ATexts.SettingsStartMinimized = QStringLiteral("Minimiert im Infobereich starten");
    ATexts.SettingsUseLocalCache = QStringLiteral("Lokalen Offline-Cache nutzen (nur bei Bedarf ändern)");
    ATexts.SettingsOrlaniIntegration = QStringLiteral("Orlani-Integration");
    ATexts.SettingsCliensplus = QStringLiteral("Cliens+ (nur für Cliens+-Kalender)");
    ATexts.SettingsShowEventDots = QStringLiteral("Tage mit Terminen im Monat markieren");
    ATexts.SettingsFirstDayOfWeek = QStringLiteral("Erster Wochentag (Montag/Sonntag)");
    ATexts.SettingsDaysToShow = QStringLiteral("Tage in der Liste");
    ATexts.SettingsAutomaticSyncEvery = QStringLiteral("Automatisch synchronisieren alle X Minuten");
    // The label is cut to "hinzuf." with a trailing dot to keep the button short. The full verb
    // appears elsewhere, as in MainHintAddEvent.
    ATexts.SettingsAddIcs = QStringLiteral("ICS hinzuf.");
    ATexts.SettingsRemove = QStringLiteral("Entfernen");
    ATexts.SettingsRename = QStringLiteral("Umbenennen");
    ATexts.SettingsSyncNow = QStringLiteral("Abgleichen");
    ATexts.SettingsCalendarColor = QStringLiteral("Farbe:");
    // Twelve palette names in one brace list, and each name's position is its index in
    // PaletteColorNames. Reordering the list therefore renames colours rather than moving them,
    // and adding or removing an entry changes the count of twelve this list holds.
    ATexts.PaletteColorNames = {QStringLiteral("Blau"), QStringLiteral("Petrol"), QStringLiteral("Orange"),
                                QStringLiteral("Lila"), QStringLiteral("Rot"),    QStringLiteral("Grün"),
                                QStringLiteral("Rosa"), QStringLiteral("Indigo"), QStringLiteral("Braun"),
                                QStringLiteral("Cyan"), QStringLiteral("Oliv"),   QStringLiteral("Schiefer")};
    ATexts.SettingsCustomColor = QStringLiteral("Eigene\u2026");
    ATexts.CustomColorCaption = QStringLiteral("Kalenderfarbe");
    ATexts.SettingsLogin = QStringLiteral("Anmelden");
    ATexts.SettingsRefresh = QStringLiteral("Aktualisieren");
    ATexts.SettingsLogout = QStringLiteral("Abmelden");
    ATexts.SettingsLocalOAuthPort = QStringLiteral("OAuth-Port");
    ATexts.SettingsOAuthClientId = QStringLiteral("Client-ID");
    ATexts.SettingsOAuthClientSecret = QStringLiteral("Clientschlüssel");
    // Long texts are written as adjacent literals inside one QStringLiteral, and the compiler
    // joins them into one string. The split points carry no meaning, but a space has to end one
    // piece or start the next, as after "APIs &" here; otherwise the words run together.
    ATexts.SettingsOAuthWhere = QStringLiteral(
        "Zum Anmelden legen Sie in der Google Cloud Console einen OAuth-Client vom Typ \"Desktop-App\" an (APIs & "
        "Dienste > Anmeldedaten) und fügen hier seine ID und seinen Schlüssel ein.");
    ATexts.SettingsCancelSignIn = QStringLiteral("Anmeldung abbrechen");
    ATexts.SettingsShowLog = QStringLiteral("Protokoll zeigen");
    ATexts.SettingsCheckUpdates = QStringLiteral("Updates suchen");
    ATexts.SettingsShowTutorial = QStringLiteral("Einführung");

    // Seven two-letter weekday names, with Sunday (So) at index 0 and Saturday (Sa) at index 6. A
    // list starting on Monday would shift every name by one for anything that indexes it with a
    // Sunday-first day number.
    ATexts.WeekdayShort = {QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
                           QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa")};
    ATexts.Today = QStringLiteral("Heute");
    ATexts.Tomorrow = QStringLiteral("Morgen");
    ATexts.AllDay = QStringLiteral("Ganztägig");
    ATexts.EventUntitled = QStringLiteral("(ohne Titel)");
    ATexts.GoogleAccountDefault = QStringLiteral("Google-Konto");
    ATexts.ThemeLight = QStringLiteral("Hell");
    ATexts.ThemeDark = QStringLiteral("Dunkel");
    ATexts.ThemeSystem = QStringLiteral("System");
    ATexts.NoEvents = QStringLiteral("Keine Termine");
    ATexts.EmptyStateTitle = QStringLiteral("Noch nichts zu zeigen");
    ATexts.EmptyStateText = QStringLiteral(
        "Tallomir zeigt hier die nächsten Tage Ihrer Kalender: Ihre Google-Kalender und Kalender, die im Web als "
        "ICS-Feed veröffentlicht sind.");
    ATexts.EmptyStateSignIn = QStringLiteral("Bei Google anmelden");
    ATexts.EmptyStateSubscribe = QStringLiteral("Kalender abonnieren (ICS)");
    ATexts.EmptyStateAddGoogle = QStringLiteral("Google-Kalender hinzufügen");
    // The \n escapes break this text into lines, and each \n\n leaves a blank line. This separates
    // the numbered steps and their warning, the OAuth alternative, and the closing question.
    // Because the text ends on a yes/no question, it reads as a prompt that expects a confirm or
    // cancel answer.
    ATexts.GoogleIcalSteps = QStringLiteral(
        "Einen Google-Kalender über seine Privatadresse hinzufügen:\n"
        "1. Google Kalender im Browser öffnen und die Einstellungen (Zahnrad) aufrufen.\n"
        "2. Unter \"Einstellungen für meine Kalender\" den Kalender wählen und \"Kalender integrieren\" öffnen.\n"
        "3. Die \"Privatadresse im iCal-Format\" kopieren.\n"
        "4. In Tallomir \"Kalender abonnieren\" wählen und die Adresse einfügen.\n"
        "Die Adresse nicht weitergeben: Wer sie hat, kann den Kalender lesen.\n\n"
        "Der andere Weg ist ein eigener OAuth-Client aus der Google Cloud Console: Seine ID und sein Secret gehören in "
        "die Felder auf dem Reiter Kalender der Einstellungen.\n\n"
        "Jetzt die Adresse eines Google-Kalenders abonnieren?");
    ATexts.DayLoading = QStringLiteral("Wird geladen\u2026");
    ATexts.DayNotLoaded = QStringLiteral("Noch nicht geladen");

    ATexts.InfoTagline = QStringLiteral("Ein ganz kleiner Kalender im Infobereich");
    ATexts.InfoMadeBy = QStringLiteral("Von den Tallomir-Autoren.");
    ATexts.InfoMemoDescription = QStringLiteral(
        "Tallomir ist ein winziger Kalender für den Infobereich des Desktops. Er verbindet sich mit Google Kalender, "
        "kann ICS-Kalender abonnieren und zeigt anstehende Termine in einem kompakten Fenster, das nicht im Weg ist.");
    ATexts.InfoMemoQuickGuide = QStringLiteral("Kurzanleitung:");
    // Each quick-guide line begins with "- ", so the lines read as a bulleted list when they are
    // placed under InfoMemoQuickGuide.
    ATexts.InfoMemoGuideOpenCalendar =
        QStringLiteral("- Klicken Sie auf das Symbol im Infobereich, um den Kalender zu öffnen.");
    ATexts.InfoMemoGuideSelectDay = QStringLiteral("- Wählen Sie einen Tag, um die anstehenden Termine zu sehen.");
    ATexts.InfoMemoGuideDoubleClick =
        QStringLiteral("- Ein Doppelklick auf einen Tag oder Termin öffnet ihn in Google Kalender.");
    ATexts.InfoMemoGuideCalendarsTab = QStringLiteral(
        "- Im Reiter Kalender verbinden Sie Google Kalender, aktualisieren Kalender, fügen ICS-Abos hinzu und wählen "
        "Farben.");
    ATexts.InfoMemoGuideGeneralTab = QStringLiteral(
        "- Im Reiter Allgemein stellen Sie Start, Cache, Synchronisierungsintervall, sichtbare Tage und "
        "Integrationen ein.");
    ATexts.InfoMemoGuideShowLog = QStringLiteral(
        "- Schalten Sie in diesem Reiter \"Protokoll zeigen\" ein, um Synchronisierung, Anmeldung oder Update-Suche "
        "zu verfolgen.");

    ATexts.EventTooltipTitle = QStringLiteral("Titel");
    ATexts.EventTooltipDateTime = QStringLiteral("Datum und Uhrzeit");
    ATexts.EventTooltipDescriptionNotes = QStringLiteral("Beschreibung oder Notizen");
    ATexts.EventTooltipLocation = QStringLiteral("Ort");
    ATexts.EventTooltipVisibility = QStringLiteral("Sichtbarkeit");

    ATexts.TrayShowApp = QStringLiteral("Anzeigen");
    ATexts.TraySettings = QStringLiteral("Einstellungen");
    ATexts.TrayHelp = QStringLiteral("Hilfe");
    ATexts.TrayTutorial = QStringLiteral("Einführung");
    ATexts.TrayExitApp = QStringLiteral("Beenden");

    ATexts.TutorialPrevious = QStringLiteral("Zurück");
    ATexts.TutorialNext = QStringLiteral("Weiter");
    // One %s stands before the verb. With the application name substituted, the button reads
    // "<name> verwenden".
    ATexts.TutorialStartUsingAppFmt = QStringLiteral("%s verwenden");
    ATexts.TutorialDontShowAgain = QStringLiteral("Nicht mehr zeigen");
    // TutorialPageTitles and TutorialPageTexts each hold four entries, and entry n of one belongs
    // with entry n of the other. A new page must be added to both lists at the same position so
    // they stay the same length and stay paired.
    ATexts.TutorialPageTitles = {
        QStringLiteral("Ihr Kalender im Infobereich"),
        QStringLiteral("Der Monat und die nächsten Tage"),
        QStringLiteral("Jeder Termin im Detail"),
        QStringLiteral("Ihre eigenen Kalender"),
    };
    ATexts.TutorialPageTexts = {
        QStringLiteral("Klicken Sie auf das Tallomir-Symbol im Infobereich, um den Kalender zu öffnen; ein weiterer "
                       "Klick blendet ihn wieder aus."),
        QStringLiteral("Wählen Sie einen Tag im Monat, und seine Termine stehen oben in der Liste. Tage mit Terminen "
                       "tragen eine kleine Markierung, und Heute bringt Sie zurück."),
        QStringLiteral("Lassen Sie den Mauszeiger auf einem Termin ruhen, um die Details zu lesen. Ein Doppelklick "
                       "auf einen Tag oder Termin öffnet ihn in Google Kalender."),
        QStringLiteral("Melden Sie sich in den Einstellungen bei Google an oder fügen Sie einen Kalender über seine "
                       "ICS-Adresse hinzu. Ein Klick auf das farbige Kästchen eines Kalenders blendet ihn ein oder "
                       "aus, und Sie wählen seine Farbe."),
    };

    ATexts.OrlaniFileNotFound = QStringLiteral("Datei nicht gefunden:");
    ATexts.OrlaniCreateTasksFirst =
        QStringLiteral("Legen Sie die Datei tasks.tsv an, bevor Sie die Integration einschalten.");
    ATexts.SubscribeIcsTitle = QStringLiteral("ICS-Kalender abonnieren");
    ATexts.SubscribeIcsPrompt = QStringLiteral("Adresse (URL) des ICS-Kalenders:");
    ATexts.IcsSubscriptionErrorPrefix = QStringLiteral("Fehler beim ICS-Abo: ");
    ATexts.IcsCheckingAddress = QStringLiteral("Adresse wird geprüft...");
    // The %s falls mid-sentence, before the advice to check the address. The full stop after it is
    // fixed text, so the substituted value should not end with its own full stop.
    ATexts.IcsNotSubscribedFmt =
        QStringLiteral("Nicht abonniert: %s. Prüfen Sie die Adresse und versuchen Sie es erneut.");
    ATexts.RenameIcsTitle = QStringLiteral("Kalender umbenennen");
    ATexts.RenameIcsPrompt = QStringLiteral("Name des Kalenders:");
    ATexts.IcsStatusUpdatedFmt = QStringLiteral("Aktualisiert %s");
    ATexts.IcsStatusFailedFmt = QStringLiteral("Letzte Aktualisierung fehlgeschlagen: %s");
    ATexts.IcsStatusNotUpdated = QStringLiteral("Noch nicht aktualisiert");
    ATexts.SourcesNotUpdatedFmt = QStringLiteral("Nicht aktualisiert: %s");
    ATexts.NoSelectedRow = QStringLiteral("Keine Zeile ausgewählt.");
    ATexts.CalendarHintGoogle = QStringLiteral("Google Kalender");
    ATexts.CalendarHintFeedFmt = QStringLiteral("ICS-Feed von %s");
    ATexts.CalendarHintShown = QStringLiteral("Im Kalender angezeigt");
    ATexts.CalendarHintHidden = QStringLiteral("Im Kalender ausgeblendet");

    ATexts.AuthStatusInProgress = QStringLiteral("Verbindung mit Google wird hergestellt...");
    ATexts.AuthStatusNeedsRefresh = QStringLiteral("Google-Sitzung vorhanden, muss aber erneuert werden");
    // This text and the other prefix texts ending in "als " or ": " keep a trailing space, so a
    // value appended directly after them is separated by that space. For example, "Verbunden als "
    // followed by an account name reads as one line. Without the space the two would run together.
    ATexts.AuthStatusConnectedAs = QStringLiteral("Verbunden als ");
    ATexts.AuthStatusConfigureOAuth =
        QStringLiteral("Richten Sie die OAuth-Client-ID für Desktop ein, um Google Kalender zu verbinden");
    ATexts.AuthStatusNotConnected = QStringLiteral("Google Kalender nicht verbunden");
    ATexts.SyncStatusInProgress = QStringLiteral("Synchronisierung läuft...");
    ATexts.SyncStatusLastSync = QStringLiteral("Zuletzt synchronisiert: ");
    ATexts.SyncStatusNoSyncRun = QStringLiteral("Noch keine Synchronisierung");

    ATexts.LogAppStartedAuthStatus = QStringLiteral("Tallomir gestartet. Anmeldestatus: ");
    ATexts.LogUpdateErrorPrefix = QStringLiteral("Update-FEHLER: ");
    ATexts.LogOpenUrlRefused = QStringLiteral("Öffnen der URL abgelehnt, keine http://- oder https://-Adresse: ");
    ATexts.AuthAlreadyInProgress = QStringLiteral("Anmeldung läuft bereits.");
    ATexts.AuthOpeningBrowserStatus = QStringLiteral("Browser wird für die Google-Freigabe geöffnet...");
    ATexts.LogOAuthOpeningBrowser = QStringLiteral("OAuth2: Browser wird zur Autorisierung geöffnet...");
    ATexts.AuthCompleted = QStringLiteral("Anmeldung abgeschlossen.");
    ATexts.AuthNotCompleted = QStringLiteral("Anmeldung nicht abgeschlossen.");
    ATexts.AuthSignInCancelled = QStringLiteral("Anmeldung abgebrochen.");
    ATexts.LogOAuthSucceeded = QStringLiteral("OAuth2: Anmeldung erfolgreich");
    ATexts.LogOAuthNotCompleted = QStringLiteral("OAuth2: Anmeldung nicht abgeschlossen");
    ATexts.LogOAuthErrorPrefix = QStringLiteral("OAuth2-FEHLER: ");
    ATexts.AuthDisconnected = QStringLiteral("Google-Konto getrennt.");
    ATexts.LogOAuthRevocationNotSentPrefix = QStringLiteral(
        "OAuth2: Der Widerruf konnte nicht an Google gesendet werden; das lokale Token wurde trotzdem gelöscht: ");
    // Two %d placeholders: the first is the busy port, the second the port used instead. With 8080
    // and 8081 the text reads "Port 8080 ist belegt; diese Anmeldung wartet stattdessen auf Port
    // 8081 von 127.0.0.1."
    ATexts.LogOAuthPortInUseFmt =
        QStringLiteral("OAuth2: Port %d ist belegt; diese Anmeldung wartet stattdessen auf Port %d von 127.0.0.1.");
    ATexts.SyncAlreadyInProgress = QStringLiteral("Synchronisierung läuft bereits.");
    ATexts.SyncConfigureOAuth = QStringLiteral("Richten Sie die OAuth-Client-ID in den Einstellungen ein.");
    ATexts.SyncGoogleInProgress = QStringLiteral("Google Kalender wird synchronisiert...");
    ATexts.LogSyncCheckingToken = QStringLiteral("Sync: Token wird geprüft...");
    ATexts.SyncConnectBeforeSynchronizing = QStringLiteral("Verbinden Sie Google Kalender, bevor Sie synchronisieren.");
    ATexts.LogSyncValidToken = QStringLiteral("Sync: Token gültig");
    ATexts.LogSyncFetchingCalendars = QStringLiteral("Sync: Kalender werden abgerufen...");
    // No brace pair is needed here because "Kalender" has the same form in singular and plural.
    // The next line does need one, because the adjective changes: "sichtbarer" before the bar is
    // the singular and "sichtbare" after it is the plural.
    ATexts.LogSyncFoundCalendarsFmt = QStringLiteral("Sync: %d Kalender gefunden");
    ATexts.LogSyncVisibleCalendarsFmt = QStringLiteral("Sync: %d {sichtbarer|sichtbare} Kalender");
    ATexts.LogSyncFetchingEvents = QStringLiteral("Sync: Termine werden abgerufen...");
    ATexts.LogSyncFoundEventsFmt = QStringLiteral("Sync: %d {Termin|Termine} gefunden");
    // Two %d placeholders, and only the second has a brace pair after it. The calendar count needs
    // none, for the reason given above; the event count chooses between "Termin" and "Termine".
    ATexts.SyncSynchronizedCalendarsEventsFmt = QStringLiteral("%d Kalender und %d {Termin|Termine} synchronisiert.");
    ATexts.LogSyncErrorPrefix = QStringLiteral("Sync-FEHLER: ");
    ATexts.IcsEnterValidUrl = QStringLiteral("Geben Sie eine gültige ICS-Adresse ein.");
    // The four schemes are spelled out in the wording as fixed text. They are not placeholders, so
    // the message lists exactly these four.
    ATexts.IcsUrlMustStart =
        QStringLiteral("Die ICS-Adresse muss mit http://, https://, webcal:// oder webcals:// beginnen.");
    ATexts.IcsAlreadySubscribed = QStringLiteral("Dieser ICS-Kalender ist bereits abonniert.");
    ATexts.LogIcsSubscribed = QStringLiteral("ICS: Kalender abonniert ");
    ATexts.LogIcsRemoved = QStringLiteral("ICS: Kalender entfernt ");
    ATexts.LogIcsNoSubscribed = QStringLiteral("ICS-Sync: keine ICS-Kalender abonniert.");
    ATexts.IcsNoSubscribed = QStringLiteral("Keine ICS-Kalender abonniert.");
    ATexts.LogIcsDisabledFmt =
        QStringLiteral("ICS-Sync: \"%s\" ausgeschaltet, lokale Termine entfernt und Download übersprungen.");
    ATexts.LogIcsStartingSyncFmt = QStringLiteral("ICS-Sync: Synchronisierung von \"%s\" beginnt");
    // The order is %d, then the brace pair for that count, then %s for the feed name in quotes.
    // The whole noun phrase changes with the count: "gültiger Termin" in the singular, "gültige
    // Termine" in the plural.
    ATexts.LogIcsValidEventsFmt = QStringLiteral("ICS-Sync: %d {gültiger Termin|gültige Termine} aus \"%s\"");
    // Two %s placeholders: the first goes inside the parentheses, the second follows the colon.
    ATexts.LogIcsSyncErrorFmt = QStringLiteral("ICS-Sync-FEHLER (%s): %s");
    // Three %d placeholders, each followed by its own brace pair. With 2, 15 and 1 the text reads
    // "2 sichtbare ICS-Kalender synchronisiert, 15 ICS-Termine (1 ausgeblendeter Kalender
    // übersprungen)."
    ATexts.IcsSyncSummaryFmt = QStringLiteral(
        "%d {sichtbarer|sichtbare} ICS-Kalender synchronisiert, %d {ICS-Termin|ICS-Termine} (%d "
        "{ausgeblendeter|ausgeblendete} Kalender übersprungen).");
    ATexts.LogIcsSyncPrefix = QStringLiteral("ICS-Sync: ");
    ATexts.LogOrlaniTasksNotFound = QStringLiteral("Orlani: tasks.tsv nicht gefunden unter ");
    ATexts.LogOrlaniLoadingTasks = QStringLiteral("Orlani: Aufgaben werden geladen aus ");
    ATexts.LogOrlaniLoadedCachedFmt =
        QStringLiteral("Orlani: %d {Aufgabe|Aufgaben} im Zeitraum geladen und zwischengespeichert");
    ATexts.LogOrlaniErrorPrefix = QStringLiteral("Orlani-FEHLER: ");

    ATexts.LogIcsStartingDownload = QStringLiteral("ICS: Download beginnt ");
    // The download templates do not share one argument order. The completed text takes %s, %d, %d
    // and the failed log takes %s, %d, but IcsDownloadHttpErrorFmt below puts its %d before its
    // %s.
    ATexts.LogIcsDownloadCompletedFmt = QStringLiteral("ICS: Download abgeschlossen %s - HTTP %d, %d Zeichen");
    ATexts.LogIcsDownloadFailedFmt = QStringLiteral("ICS: Download fehlgeschlagen %s - HTTP %d");
    ATexts.IcsDownloadHttpErrorFmt = QStringLiteral("HTTP %d beim ICS-Download von %s");
    ATexts.LogIcsEmptyFeedFmt = QStringLiteral("ICS: leerer Feed für \"%s\"");
    // The %s for the feed name comes first, then %d and its brace pair inside the parentheses.
    // "entfaltete" stays fixed, while the brace pair chooses between "Zeile" and "Zeilen".
    ATexts.LogIcsParsingFmt = QStringLiteral("ICS: \"%s\" wird gelesen (%d entfaltete {Zeile|Zeilen})");
    // Three %s placeholders in the order feed name, UID, title. Only the feed name is quoted.
    ATexts.LogIcsSkippedInvalidDtStartFmt =
        QStringLiteral("ICS: Termin in \"%s\" übersprungen, weil DTSTART ungültig ist (UID=%s, Titel=%s)");
    ATexts.LogIcsUnreadableDtStartFmt = QStringLiteral("ICS: unlesbares DTSTART in \"%s\": %s");
    ATexts.LogIcsUnreadableDtEndFmt = QStringLiteral("ICS: unlesbares DTEND in \"%s\": %s");
    // One %s, then three %d: entries read, valid, skipped. "VEVENT" is kept as the untranslated
    // iCalendar component name, so it needs no plural form.
    ATexts.LogIcsParsingCompletedFmt = QStringLiteral("ICS: \"%s\" gelesen: %d VEVENT, %d gültig, %d übersprungen");
    // Four %s placeholders: the quoted feed name, the bracketed value after it, and the two ends
    // of the range joined by " - ".
    ATexts.LogIcsSynchronizingFeedFmt = QStringLiteral("ICS: Feed \"%s\" [%s] wird synchronisiert für %s - %s");
    ATexts.LogIcsEventsInRangeFmt =
        QStringLiteral("ICS: \"%s\" -> %d {Termin|Termine} im gewünschten Zeitraum (%d insgesamt im Feed)");
    // The size limit is literal text in this wording, not a placeholder. The only substituted
    // value is the %s after the colon.
    ATexts.IcsFeedTooLargeFmt = QStringLiteral("ICS-Feed größer als 64 MB: %s");
    ATexts.IcsNotACalendarFmt = QStringLiteral("Kein iCalendar-Feed: %s");
    // The failure reasons from here to IcsFailureUnreadable are lowercase fragments, not
    // sentences: three carry a %d in parentheses and four carry none. Their shape fits a slot
    // after a colon, such as the %s of IcsStatusFailedFmt.
    ATexts.IcsFailureNotFoundFmt = QStringLiteral("nicht gefunden (%d)");
    ATexts.IcsFailureRefusedFmt = QStringLiteral("abgelehnt (%d)");
    ATexts.IcsFailureServerErrorFmt = QStringLiteral("Serverfehler (%d)");
    ATexts.IcsFailureUnreachable = QStringLiteral("nicht erreichbar");
    ATexts.IcsFailureNotACalendar = QStringLiteral("kein Kalender");
    ATexts.IcsFailureTooLarge = QStringLiteral("zu groß");
    ATexts.IcsFailureUnreadable = QStringLiteral("unlesbar");
    // Two %s placeholders, both quoted: the time-zone name first, then the feed name.
    ATexts.LogIcsUnknownTimeZoneFmt =
        QStringLiteral("ICS: unbekannte Zeitzone \"%s\" in \"%s\", Zeiten als Ortszeit gelesen");
    ATexts.LogIcsUnreadableRRuleFmt =
        QStringLiteral("ICS: unlesbare Wiederholungsregel in \"%s\" (UID=%s), nur das erste Vorkommen wird gezeigt");
    ATexts.LogIcsRecurrenceStepsCutFmt =
        QStringLiteral("ICS: Wiederholung in \"%s\" (UID=%s) nach %d {Schritt|Schritten} angehalten");
    // The number of steps here is always at least one and is written with the fixed plural
    // "Schritten", so this template has no brace pair. The per-event text above it has one:
    // "Schritt|Schritten".
    ATexts.LogIcsFeedRecurrenceStepsCutFmt = QStringLiteral(
        "ICS: Wiederholungen in \"%s\" nach insgesamt %d Schritten angehalten, spätere Serientermine zeigen nur ihr "
        "erstes Vorkommen");
    ATexts.LogIcsRecurrenceOccurrencesCutFmt =
        QStringLiteral("ICS: Wiederholung in \"%s\" (UID=%s) nach %d Vorkommen im Zeitraum angehalten");
    // Two %d placeholders. Only the first has a brace pair, because "Vorkommen" has the same form
    // in singular and plural.
    ATexts.LogIcsRecurrenceExpandedFmt =
        QStringLiteral("ICS: \"%s\" -> %d {Serientermin|Serientermine} zu %d Vorkommen erweitert");
    ATexts.LogIcsFeedOccurrencesCutFmt = QStringLiteral(
        "ICS: \"%s\" hat %d Vorkommen im Zeitraum erreicht, spätere Serientermine zeigen nur ihr erstes Vorkommen");
    ATexts.LogIcsContentLinesLeftOutFmt = QStringLiteral(
        "ICS: %d {weitere Zeile|weitere Zeilen} zu übersprungenen oder unlesbaren Inhalten in \"%s\" ausgelassen");

    // The Google API templates start with the HTTP status as %d. GoogleApiErrorFmt adds a %s for
    // the message text after the colon.
    ATexts.GoogleApiInvalidResponseFmt = QStringLiteral("Google API HTTP %d: ungültige Antwort");
    ATexts.GoogleApiUnknownError = QStringLiteral("Unbekannter Fehler");
    ATexts.GoogleApiErrorFmt = QStringLiteral("Google-API-Fehler %d: %s");
    ATexts.GoogleApiHttpFmt = QStringLiteral("Google API HTTP %d");
    ATexts.GoogleApiRepeatedPageToken =
        QStringLiteral("Google API: Ein Seitentoken kam ein zweites Mal zurück; die Auflistung wurde angehalten.");
    ATexts.GoogleApiTooManyPagesFmt =
        QStringLiteral("Google API: mehr als %d Seiten in einer Auflistung; sie wurde angehalten.");

    // Each AuthHtml text is a complete document from <html> to </html>, so it can stand alone as a
    // page body. The double quotes inside the style attribute of AuthHtmlConnected are escaped as
    // \" to keep them within the C++ literal.
    ATexts.AuthHtmlAccessCancelled =
        QStringLiteral("<html><body><h3>Zugriff abgebrochen</h3><p>Sie können zur App zurückkehren.</p></body></html>");
    ATexts.AuthHtmlInvalidOAuthRequest =
        QStringLiteral("<html><body><h3>Fehler</h3><p>Ungültige OAuth-Anfrage.</p></body></html>");
    ATexts.AuthNoAuthorizationCode = QStringLiteral("Google hat keinen Autorisierungscode zurückgegeben.");
    ATexts.AuthHtmlConnected = QStringLiteral(
        "<html><body style=\"font-family:Segoe UI, "
        "sans-serif;background:#151821;color:#f7f8fb;padding:24px;\"><h3>Tallomir verbunden</h3><p>Sie können "
        "diesen Tab schließen und zum Programm im Infobereich zurückkehren.</p></body></html>");
    ATexts.AuthInvalidOAuthResponse = QStringLiteral("Ungültige OAuth-Antwort.");
    ATexts.AuthNoRefreshToken =
        QStringLiteral("Google hat kein Aktualisierungstoken zurückgegeben. Prüfen Sie den OAuth-Client für Desktop.");
    ATexts.AuthConfigureOAuthFirst =
        QStringLiteral("Richten Sie zuerst die OAuth-Client-ID für Desktop in den Einstellungen ein.");
    ATexts.AuthTimeoutNoBrowserResponse = QStringLiteral("OAuth-Zeitüberschreitung: keine Antwort vom Browser.");
    ATexts.AuthNoOAuthCode = QStringLiteral("Google hat den OAuth-Code nicht zurückgegeben.");

    ATexts.UpdateHttpErrorPrefix = QStringLiteral("Update: HTTP-Fehler beim Abruf der neuesten Version: ");
    ATexts.UpdateEmptyVersion = QStringLiteral("Update: Die Website lieferte eine leere Version.");
    ATexts.UpdateInvalidVersion = QStringLiteral("Update: Der Versionstext der Website ist keine Versionsnummer.");
    ATexts.UpdateCheckRequested = QStringLiteral("Update: Suche angefordert für App-Version ");
    ATexts.UpdateSkippedSampling = QStringLiteral(
        "Update: durch die Stichprobenregel übersprungen (dieser Start lag außerhalb des 10%-Prüffensters).");
    ATexts.UpdateChecking = QStringLiteral("Update: Prüfe ");
    ATexts.UpdateRemoteUnavailable = QStringLiteral("Update: Version der Website nicht verfügbar.");
    ATexts.UpdateSiteVersion = QStringLiteral("Update: Version der Website ist ");
    ATexts.UpdateNoNewerVersion = QStringLiteral("Update: keine neuere Version verfügbar.");
    ATexts.UpdateNewVersionAvailable = QStringLiteral("Update: neue Version verfügbar: ");
    // The %s sits inside the parentheses, and the text ends on a question, so it works as a yes/no
    // prompt.
    ATexts.UpdateDialogPromptFmt =
        QStringLiteral("Eine neue Version von Tallomir ist verfügbar (%s). Download-Seite jetzt öffnen?");

    // The %s names the item whose owner and permissions the text asks the user to correct. The
    // rest is fixed advice to remove it or fix it and start again.
    ATexts.SingleInstanceRefusedFmt = QStringLiteral(
        "Tallomir kann nicht starten: %s muss diesem Benutzer gehören und für andere gesperrt sein. Entfernen Sie es "
        "oder korrigieren Sie Besitzer und Rechte, dann starten Sie Tallomir erneut.");
    ATexts.CommandLineUsageFmt = QStringLiteral("Aufruf: %s [Optionen]");
    ATexts.CommandLineOptionsTitle = QStringLiteral("Optionen:");
    ATexts.CommandLineHelpOption = QStringLiteral("Diese Hilfe zeigen und beenden");
    ATexts.CommandLineVersionOption = QStringLiteral("Die Version zeigen und beenden");
    ATexts.CommandLineUnknownOptionFmt = QStringLiteral("Unbekannte Option: %s");
    // The two environment variable names, DISPLAY and WAYLAND_DISPLAY, are kept untranslated,
    // because the user has to recognise them exactly.
    ATexts.NoDisplaySession = QStringLiteral(
        "Tallomir kann nicht starten: keine Desktop-Sitzung (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).");
    ATexts.DisplayRefusedFmt = QStringLiteral("Tallomir kann nicht starten: Die Anzeige %s lehnt die Verbindung ab.");

    ATexts.TrayNowFmt = QStringLiteral("Jetzt: %s, bis %s");
    ATexts.TrayNextFmt = QStringLiteral("Als Nächstes: %s %s");
    // Three placeholders, %s, %s, %d. The minutes are abbreviated as "Min." after the number, so
    // this template needs no singular|plural pair.
    ATexts.TrayNextInMinutesFmt = QStringLiteral("Als Nächstes: %s %s (in %d Min.)");
    ATexts.TrayNoMoreEventsToday = QStringLiteral("Heute keine Termine mehr");
    ATexts.FreshnessUpdating = QStringLiteral("Wird aktualisiert\u2026");
    ATexts.FreshnessSignInExpired = QStringLiteral("Google: Anmeldung abgelaufen \u2013 Einstellungen öffnen");
    ATexts.FreshnessOfflineNoCopy = QStringLiteral("Offline \u2013 noch nichts abgeglichen");
    ATexts.FreshnessNeverUpdated = QStringLiteral("Noch nicht abgeglichen");
    ATexts.FreshnessOfflineFmt = QStringLiteral("Offline \u2013 gespeicherter Stand von %s");
    ATexts.FreshnessFailedFmt = QStringLiteral("Aktualisierung fehlgeschlagen \u2013 Stand von %s");
    ATexts.FreshnessJustNow = QStringLiteral("Gerade aktualisiert");
    // Uses the abbreviation "Min." after %d, so one template serves every count without a brace
    // pair.
    ATexts.FreshnessMinutesAgoFmt = QStringLiteral("Vor %d Min. aktualisiert");
    ATexts.FreshnessUpdatedAtFmt = QStringLiteral("Aktualisiert: %s");
    ATexts.FreshnessHint = QStringLiteral("Klicken, um jetzt abzugleichen");
    ATexts.JoinButton = QStringLiteral("Beitreten");
    ATexts.JoinHintFmt = QStringLiteral("Besprechungslink: %s");
    ATexts.MainHintAbout = QStringLiteral("Über Tallomir");
    ATexts.MainAgendaName = QStringLiteral("Nächste Tage");
    ATexts.MainMonthName = QStringLiteral("Monatskalender");

    ATexts.SettingsShowReminders = QStringLiteral("Erinnerungen anzeigen");
    ATexts.SettingsDefaultReminder = QStringLiteral("Erinnerung für Termine ohne eigene");
    // The label itself tells the user that a language change applies only from the next start.
    ATexts.SettingsLanguage = QStringLiteral("Sprache (ab dem nächsten Start)");
    ATexts.SettingsLanguageSystemFmt = QStringLiteral("System (%s)");
    ATexts.ReminderNone = QStringLiteral("Keine");
    // The brace pair follows %d: a count of 1 gives "1 Minute" and 10 gives "10 Minuten".
    ATexts.ReminderMinutesFmt = QStringLiteral("%d {Minute|Minuten}");
    ATexts.ReminderActionOpen = QStringLiteral("Öffnen");
    ATexts.ReminderActionJoin = QStringLiteral("Beitreten");
    ATexts.ReminderActionSnooze = QStringLiteral("5 Min. später");
    // The noun phrase changes as a whole with the count: "weitere Erinnerung" in the singular,
    // "weitere Erinnerungen" in the plural.
    ATexts.ReminderMoreFmt = QStringLiteral("und %d {weitere Erinnerung|weitere Erinnerungen}");
    ATexts.LogRemindersNoServiceFmt = QStringLiteral(
        "Erinnerungen: kein Benachrichtigungsdienst antwortet (%s); das Tray-Symbol zeigt sie stattdessen");
    ATexts.LogRemindersErrorPrefix = QStringLiteral("Erinnerungen FEHLER: ");
    ATexts.LogIcsUnreadableTriggerFmt = QStringLiteral("ICS: unlesbarer Alarm-TRIGGER in \"%s\", ignoriert: %s");

    // These three reasons are lowercase fragments that fit inside the parentheses of the
    // profile-file templates below, as in "(kein JSON-Objekt)".
    ATexts.StorageNotRegularFile = QStringLiteral("keine reguläre Datei");
    ATexts.StorageLinkOutsideFolder = QStringLiteral("eine Verknüpfung zu einer Datei außerhalb ihres Ordners");
    ATexts.StorageNotJsonObject = QStringLiteral("kein JSON-Objekt");
    // Three %s placeholders: the file that could not be read, the reason in parentheses, and the
    // name it is kept under.
    ATexts.LogProfileFileSetAsideFmt = QStringLiteral(
        "%s konnte nicht gelesen werden (%s); die Datei bleibt als %s erhalten und beginnt mit den Vorgaben neu");
    // Three %s placeholders again. Here the reason sits in the parentheses, and the error from the
    // failed move is added after the colon.
    ATexts.LogProfileFileNotSetAsideFmt = QStringLiteral("%s konnte weder gelesen (%s) noch beiseitegelegt werden: %s");
    // Each of the following cut messages pairs a quoted %s for the source with a %d limit. The
    // limit is a count written in plain plural, with no brace pair.
    ATexts.LogIcsAlarmsCutFmt =
        QStringLiteral("ICS: Termine in \"%s\" mit mehr als %d Erinnerungen behalten nur die frühesten");
    ATexts.LogIcsFeedRemindersCutFmt =
        QStringLiteral("ICS: \"%s\" hat %d Erinnerungen im Zeitraum erreicht, spätere Termine behalten keine eigenen");
    ATexts.LogIcsFeedEventsCutFmt =
        QStringLiteral("ICS: \"%s\" hat %d Termine im Zeitraum erreicht, spätere Termine werden ausgelassen");
    ATexts.LogCacheEventsCutFmt = QStringLiteral(
        "Synchronisierung: Der Cache fasst höchstens %d Termine, die darüber hinaus von \"%s\" werden ausgelassen");
    ATexts.LogRemindersRateCutFmt =
        QStringLiteral("Erinnerungen: mehr als %d in einer Minute, die übrigen dieser Minute werden nicht gezeigt");
    ATexts.AuthSigningOut = QStringLiteral("Abmeldung\u2026");
    ATexts.DisplayNoAnswerFmt = QStringLiteral("Tallomir kann nicht starten: Die Anzeige %s antwortet nicht.");
    // The Qt package name is fixed wording, so the user can see what to install. The single %s
    // names the Wayland display.
    ATexts.WaylandPluginMissingFmt = QStringLiteral(
        "Tallomir kann auf der Wayland-Anzeige %s nicht starten: Die Wayland-Unterstützung von Qt (Paket qt6-wayland) "
        "ist nicht installiert.");
}

}  // namespace tallomir

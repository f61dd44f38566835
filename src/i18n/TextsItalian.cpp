/*
 * Fills the Italian variant of the application's string table. The single function writes a fixed
 * Italian text into each field of the TTallomirStrings object it receives, grouped by where the
 * text appears: main window hints, settings, agenda and calendar labels, info and tutorial pages,
 * tray menu, ICS, OAuth and sync status, log lines, update checks, startup errors, freshness
 * labels and reminders. Fields ending in Fmt hold %s and %d markers to be filled with values
 * later, and several also contain brace groups such as {evento|eventi} that put a singular and a
 * plural wording next to a count. The function has no branches and no return value.
 */
#include "i18n/Localization.h"

namespace tallomir {

// Assigns every listed field by plain assignment, so calling it twice gives the same result. Any
// field of ATexts that is not assigned here keeps whatever value it held before the call. Each
// QStringLiteral builds its QString from the literal at compile time, so no run-time conversion
// from the source encoding is involved.
void LoadItalianTexts(TTallomirStrings& ATexts)
{
    // The product name is not translated. The settings caption below repeats it literally instead
    // of building it from AppTitle, so a rename has to touch both lines.
    ATexts.AppTitle = QStringLiteral("Tallomir");
    ATexts.SettingsCaption = QStringLiteral("Tallomir - Impostazioni");
    ATexts.MainHintCalendar = QStringLiteral("Calendario");
    ATexts.MainHintChangeTheme = QStringLiteral("Cambia tema");
    ATexts.MainHintPinTopmost = QStringLiteral("Mantieni l'app sempre in primo piano");
    ATexts.MainHintAddEvent = QStringLiteral("Aggiungi un evento");
    ATexts.MainHintHelp = QStringLiteral("Apri la guida");
    ATexts.MainHintSettings = QStringLiteral("Impostazioni");
    ATexts.MainHintRefreshCalendars = QStringLiteral("Aggiorna calendari");
    ATexts.MainHintQuitApp = QStringLiteral("Esci dall'app");
    ATexts.MainHintToday = QStringLiteral("Torna a oggi");
    // The single %s comes after the colon, where the text places the detail of the failure. A
    // translation should keep exactly one %s, because a Fmt string that gains or loses a marker no
    // longer matches the values meant to fill it.
    ATexts.HelpOpenFailedFmt = QStringLiteral("Impossibile aprire la guida (nessun programma per i file PDF?): %s");

    ATexts.TabGeneral = QStringLiteral("Generale");
    ATexts.TabCalendars = QStringLiteral("Calendari");
    ATexts.TabInfoLog = QStringLiteral("Info/Log");
    ATexts.SettingsStartupBehavior = QStringLiteral("Avvio e comportamento");
    ATexts.SettingsAdvanced = QStringLiteral("Avanzate");
    ATexts.SettingsCalendarSync = QStringLiteral("Calendario e sincronizzazione");
    ATexts.SettingsStartAutomatically = QStringLiteral("Avvia automaticamente all'accesso");
    ATexts.SettingsShowDescription = QStringLiteral("Mostra la descrizione nei dettagli (invece dell'orario)");
    ATexts.SettingsStartMinimized = QStringLiteral("Avvia minimizzata nel tray");
    ATexts.SettingsUseLocalCache = QStringLiteral("Usa la cache locale offline (cambia solo se necessario)");
    ATexts.SettingsOrlaniIntegration = QStringLiteral("Integrazione Orlani");
    // The parenthesis limits the option to Cliens+ calendars. The brand names Cliens+ and Orlani
    // stay untranslated as they stand.
    ATexts.SettingsCliensplus = QStringLiteral("Cliens+ (solo per calendari Cliens+)");
    ATexts.SettingsShowEventDots = QStringLiteral("Segna nel mese i giorni con eventi");
    // The label names both possible first days in one string. The weekday abbreviations further
    // down always start from Sunday whatever this setting holds.
    ATexts.SettingsFirstDayOfWeek = QStringLiteral("Primo giorno della settimana (lunedì/domenica)");
    ATexts.SettingsDaysToShow = QStringLiteral("Giorni da mostrare nell'elenco");
    ATexts.SettingsAutomaticSyncEvery = QStringLiteral("Sincronizzazione automatica ogni X minuti");
    // Deliberately abbreviated ("agg." for aggiungi), which suggests a narrow button. A longer
    // wording may not fit the space the label is given.
    ATexts.SettingsAddIcs = QStringLiteral("agg. ICS");
    ATexts.SettingsRemove = QStringLiteral("Rimuovi");
    ATexts.SettingsRename = QStringLiteral("Rinomina");
    ATexts.SettingsSyncNow = QStringLiteral("Sincronizza");
    ATexts.SettingsCalendarColor = QStringLiteral("Colore:");
    // Twelve colour names in a fixed order. Anything that looks a name up by position gets a
    // different name if entries are reordered, and an index beyond the last entry, 11, has no
    // name, so the list should keep its length and order.
    ATexts.PaletteColorNames = {QStringLiteral("Blu"),   QStringLiteral("Verde acqua"), QStringLiteral("Arancione"),
                                QStringLiteral("Viola"), QStringLiteral("Rosso"),       QStringLiteral("Verde"),
                                QStringLiteral("Rosa"),  QStringLiteral("Indaco"),      QStringLiteral("Marrone"),
                                QStringLiteral("Ciano"), QStringLiteral("Oliva"),       QStringLiteral("Ardesia")};
    ATexts.SettingsCustomColor = QStringLiteral("Personalizza\u2026");
    ATexts.CustomColorCaption = QStringLiteral("Colore del calendario");
    ATexts.SettingsLogin = QStringLiteral("Accedi");
    ATexts.SettingsRefresh = QStringLiteral("Aggiorna");
    ATexts.SettingsLogout = QStringLiteral("Disconnetti");
    ATexts.SettingsLocalOAuthPort = QStringLiteral("Porta OAuth locale");
    ATexts.SettingsOAuthClientId = QStringLiteral("Client ID");
    ATexts.SettingsOAuthClientSecret = QStringLiteral("Client secret");
    // Two adjacent literals joined into one string. The trailing space after "> " is what keeps
    // "Credenziali" from running into the previous word. The embedded \" marks quote the client
    // type exactly as the Google console names it.
    ATexts.SettingsOAuthWhere = QStringLiteral(
        "Per accedere, crea un client OAuth di tipo \"App desktop\" nella Google Cloud console (API e servizi > "
        "Credenziali) e incolla qui il suo ID e il secret.");
    ATexts.SettingsCancelSignIn = QStringLiteral("Annulla accesso");
    ATexts.SettingsShowLog = QStringLiteral("Mostra log");
    ATexts.SettingsCheckUpdates = QStringLiteral("Aggiornamenti");
    ATexts.SettingsShowTutorial = QStringLiteral("Avvia tutorial");

    // Seven abbreviations indexed from Sunday. Index 0 gives "Dom", index 1 "Lun" and index 6
    // "Sab", so code that counts Monday as day 1 lines up with these positions without an offset.
    ATexts.WeekdayShort = {QStringLiteral("Dom"), QStringLiteral("Lun"), QStringLiteral("Mar"), QStringLiteral("Mer"),
                           QStringLiteral("Gio"), QStringLiteral("Ven"), QStringLiteral("Sab")};
    ATexts.Today = QStringLiteral("Oggi");
    ATexts.Tomorrow = QStringLiteral("Domani");
    ATexts.AllDay = QStringLiteral("Tutto il giorno");
    // The parentheses are part of the text, so the placeholder title shows as "(senza titolo)"
    // exactly as written.
    ATexts.EventUntitled = QStringLiteral("(senza titolo)");
    ATexts.GoogleAccountDefault = QStringLiteral("Account Google");
    ATexts.ThemeLight = QStringLiteral("Chiaro");
    ATexts.ThemeDark = QStringLiteral("Scuro");
    ATexts.ThemeSystem = QStringLiteral("Sistema");
    ATexts.NoEvents = QStringLiteral("Nessun evento");
    ATexts.EmptyStateTitle = QStringLiteral("Ancora niente da mostrare");
    // Adjacent literals are concatenated before QStringLiteral sees them. The space at the end of
    // the first piece separates "web" from "come".
    ATexts.EmptyStateText = QStringLiteral(
        "Tallomir mostra qui i prossimi giorni dei tuoi calendari: i calendari Google e i calendari pubblicati sul web "
        "come feed ICS.");
    ATexts.EmptyStateSignIn = QStringLiteral("Accedi a Google");
    ATexts.EmptyStateSubscribe = QStringLiteral("Iscriviti a un calendario (ICS)");
    ATexts.EmptyStateAddGoogle = QStringLiteral("Aggiungi un calendario Google");
    // A multi-line message built from literals that each end in \n. The blank lines (\n\n)
    // separate the steps from the OAuth alternative and from the closing question. It ends with a
    // question, so it reads as a yes/no prompt rather than a plain notice.
    ATexts.GoogleIcalSteps = QStringLiteral(
        "Aggiungere un calendario Google tramite il suo indirizzo segreto:\n"
        "1. Apri Google Calendar nel browser e vai alle sue impostazioni (l'ingranaggio).\n"
        "2. In \"Impostazioni dei miei calendari\" scegli il calendario e apri \"Integra calendario\".\n"
        "3. Copia l'\"Indirizzo segreto in formato iCal\".\n"
        "4. In Tallomir scegli \"Iscriviti a un calendario\" e incolla l'indirizzo.\n"
        "Tieni l'indirizzo per te: chi lo possiede può leggere il calendario.\n\n"
        "L'altra via è un client OAuth tuo dalla console Google Cloud: il suo ID e il suo segreto vanno nei campi "
        "della scheda Calendari delle impostazioni.\n\n"
        "Iscriversi ora all'indirizzo di un calendario Google?");
    ATexts.DayLoading = QStringLiteral("Caricamento\u2026");
    ATexts.DayNotLoaded = QStringLiteral("Non ancora caricato");

    ATexts.InfoTagline = QStringLiteral("Piccolissimo calendario nel tray");
    ATexts.InfoMadeBy = QStringLiteral("Realizzato dagli autori di Tallomir.");
    // Three literal pieces form one paragraph. Each piece ends in a space ("può ", "iscriversi "),
    // and dropping any of those spaces would glue two words together in the displayed text.
    ATexts.InfoMemoDescription = QStringLiteral(
        "Tallomir è un piccolo calendario per il desktop che vive nel tray. Si collega a Google Calendar, può "
        "iscriversi "
        "a calendari ICS e mostra i prossimi eventi in un popup compatto pensato per restare discreto.");
    ATexts.InfoMemoQuickGuide = QStringLiteral("Guida rapida:");
    ATexts.InfoMemoGuideOpenCalendar = QStringLiteral("- Fai clic sull'icona nel tray per aprire il calendario.");
    ATexts.InfoMemoGuideSelectDay = QStringLiteral("- Seleziona un giorno per vedere i prossimi eventi.");
    // The quick-guide lines each start with "- " so they read as bullet points when shown one
    // after another.
    ATexts.InfoMemoGuideDoubleClick =
        QStringLiteral("- Fai doppio clic su un giorno o su un evento per aprirlo in Google Calendar.");
    ATexts.InfoMemoGuideCalendarsTab = QStringLiteral(
        "- Usa la scheda Calendari per collegare Google Calendar, aggiornare i calendari, aggiungere sottoscrizioni "
        "ICS e scegliere i colori.");
    ATexts.InfoMemoGuideGeneralTab = QStringLiteral(
        "- Usa la scheda Generale per controllare avvio, cache, intervallo di sincronizzazione, giorni visibili e "
        "integrazioni.");
    // The quoted name has to match the SettingsShowLog label, "Mostra log", for the instruction to
    // make sense to the reader.
    ATexts.InfoMemoGuideShowLog = QStringLiteral(
        "- Abilita \"Mostra log\" in questa scheda quando vuoi controllare sincronizzazione, autenticazione o "
        "aggiornamenti.");

    // Labels for the event tooltip fields, one word or short phrase each, shown next to the event
    // values.
    ATexts.EventTooltipTitle = QStringLiteral("Titolo");
    ATexts.EventTooltipDateTime = QStringLiteral("Data e ora");
    ATexts.EventTooltipDescriptionNotes = QStringLiteral("Descrizione o note");
    ATexts.EventTooltipLocation = QStringLiteral("Luogo");
    ATexts.EventTooltipVisibility = QStringLiteral("Visibilità");

    ATexts.TrayShowApp = QStringLiteral("Mostra app");
    ATexts.TraySettings = QStringLiteral("Impostazioni");
    ATexts.TrayHelp = QStringLiteral("Guida");
    ATexts.TrayTutorial = QStringLiteral("Tutorial");
    ATexts.TrayExitApp = QStringLiteral("Esci dall'app");

    ATexts.TutorialPrevious = QStringLiteral("Indietro");
    ATexts.TutorialNext = QStringLiteral("Avanti");
    // One %s, which the surrounding words suggest is filled with the application name.
    ATexts.TutorialStartUsingAppFmt = QStringLiteral("Inizia a usare %s");
    ATexts.TutorialDontShowAgain = QStringLiteral("Non mostrare più");
    // Four tutorial page titles. Entry i here belongs with entry i of TutorialPageTexts, so both
    // lists need the same count and order.
    ATexts.TutorialPageTitles = {
        QStringLiteral("Il calendario nell'area di notifica"),
        QStringLiteral("Il mese e i prossimi giorni"),
        QStringLiteral("Ogni evento nei dettagli"),
        QStringLiteral("I tuoi calendari"),
    };
    // Four page bodies matching the four titles above. Each body is split over two literals, and
    // the space at the end of the first literal separates the words at the join.
    ATexts.TutorialPageTexts = {
        QStringLiteral("Fai clic sull'icona di Tallomir nell'area di notifica per aprire il calendario; fai di nuovo "
                       "clic per nasconderlo."),
        QStringLiteral("Scegli un giorno nel mese e i suoi eventi vengono in cima all'elenco. I giorni con eventi "
                       "hanno un piccolo segno e Oggi ti riporta a oggi."),
        QStringLiteral("Fermati con il puntatore su un evento per leggerne i dettagli. Un doppio clic su un giorno o "
                       "su un evento lo apre in Google Calendar."),
        QStringLiteral("Nelle impostazioni accedi a Google o aggiungi un calendario con il suo indirizzo ICS. Fai clic "
                       "sul riquadro colorato di un calendario per mostrarlo o nasconderlo, e scegline il colore."),
    };

    ATexts.OrlaniFileNotFound = QStringLiteral("File non trovato:");
    ATexts.OrlaniCreateTasksFirst = QStringLiteral("Crea il file tasks.tsv prima di attivare l'integrazione.");
    ATexts.SubscribeIcsTitle = QStringLiteral("Sottoscrivi calendario ICS");
    ATexts.SubscribeIcsPrompt = QStringLiteral("Inserisci l'URL del calendario ICS:");
    // Prefix fields ending in ": " carry their own trailing space so that the value placed after
    // them is already separated from the text.
    ATexts.IcsSubscriptionErrorPrefix = QStringLiteral("Errore sottoscrizione ICS: ");
    ATexts.IcsCheckingAddress = QStringLiteral("Verifica dell'indirizzo...");
    // One %s placed before the advice to check the address and try again.
    ATexts.IcsNotSubscribedFmt = QStringLiteral("Non sottoscritto: %s. Controlla l'indirizzo e riprova.");
    ATexts.RenameIcsTitle = QStringLiteral("Rinomina calendario");
    ATexts.RenameIcsPrompt = QStringLiteral("Nome del calendario:");
    // The two ICS status formats each take one %s, placed after "Aggiornato" and after the colon.
    ATexts.IcsStatusUpdatedFmt = QStringLiteral("Aggiornato %s");
    ATexts.IcsStatusFailedFmt = QStringLiteral("Ultimo aggiornamento non riuscito: %s");
    ATexts.IcsStatusNotUpdated = QStringLiteral("Non ancora aggiornato");
    // A single %s after the colon.
    ATexts.SourcesNotUpdatedFmt = QStringLiteral("Non aggiornati: %s");
    ATexts.NoSelectedRow = QStringLiteral("Nessuna riga selezionata.");
    ATexts.CalendarHintGoogle = QStringLiteral("Google Calendar");
    // One %s after "da".
    ATexts.CalendarHintFeedFmt = QStringLiteral("Feed ICS da %s");
    ATexts.CalendarHintShown = QStringLiteral("Mostrato nel calendario");
    ATexts.CalendarHintHidden = QStringLiteral("Nascosto nel calendario");

    ATexts.AuthStatusInProgress = QStringLiteral("Connessione a Google in corso...");
    ATexts.AuthStatusNeedsRefresh = QStringLiteral("Sessione Google presente ma da aggiornare");
    // The trailing space is part of the text, so the account name that follows is separated
    // without extra code. SyncStatusLastSync below follows the same pattern.
    ATexts.AuthStatusConnectedAs = QStringLiteral("Connesso come ");
    ATexts.AuthStatusConfigureOAuth =
        QStringLiteral("Configura il Client ID OAuth desktop per collegare Google Calendar");
    ATexts.AuthStatusNotConnected = QStringLiteral("Google Calendar non collegato");
    ATexts.SyncStatusInProgress = QStringLiteral("Sincronizzazione in corso...");
    ATexts.SyncStatusLastSync = QStringLiteral("Ultima sincronizzazione: ");
    ATexts.SyncStatusNoSyncRun = QStringLiteral("Nessuna sincronizzazione eseguita");

    ATexts.LogAppStartedAuthStatus = QStringLiteral("Tallomir avviato. Stato autenticazione: ");
    ATexts.LogUpdateErrorPrefix = QStringLiteral("Errore aggiornamento: ");
    // The message names the only two schemes the text describes as accepted, and ends with ": " so
    // the refused URL can follow it.
    ATexts.LogOpenUrlRefused = QStringLiteral("Apertura URL rifiutata, non è un indirizzo http:// o https://: ");
    ATexts.AuthAlreadyInProgress = QStringLiteral("Autenticazione già in corso.");
    ATexts.AuthOpeningBrowserStatus = QStringLiteral("Apertura del browser per autorizzare Google...");
    ATexts.LogOAuthOpeningBrowser = QStringLiteral("OAuth2: apertura browser per autorizzazione...");
    ATexts.AuthCompleted = QStringLiteral("Autenticazione completata.");
    ATexts.AuthNotCompleted = QStringLiteral("Autenticazione non completata.");
    ATexts.AuthSignInCancelled = QStringLiteral("Accesso annullato.");
    ATexts.LogOAuthSucceeded = QStringLiteral("OAuth2: autenticazione riuscita");
    ATexts.LogOAuthNotCompleted = QStringLiteral("OAuth2: autenticazione non completata");
    ATexts.LogOAuthErrorPrefix = QStringLiteral("Errore OAuth2: ");
    ATexts.AuthDisconnected = QStringLiteral("Account Google scollegato.");
    // The message states that the local token was deleted even though the revocation could not be
    // sent, and the failure detail follows the final ": ".
    ATexts.LogOAuthRevocationNotSentPrefix =
        QStringLiteral("OAuth2: impossibile inviare la revoca a Google; il token locale è stato eliminato comunque: ");
    // Two %d markers: the first is the port found occupied, the second the port this sign-in
    // listens on instead, both on 127.0.0.1. A translation must not swap their order.
    ATexts.LogOAuthPortInUseFmt =
        QStringLiteral("OAuth2: la porta %d è occupata; questo accesso ascolta invece sulla porta %d di 127.0.0.1.");
    ATexts.SyncAlreadyInProgress = QStringLiteral("Sincronizzazione già in corso.");
    ATexts.SyncConfigureOAuth = QStringLiteral("Configura il Client ID OAuth nelle impostazioni.");
    ATexts.SyncGoogleInProgress = QStringLiteral("Sincronizzazione Google Calendar in corso...");
    ATexts.LogSyncCheckingToken = QStringLiteral("Sync: controllo token...");
    ATexts.SyncConnectBeforeSynchronizing = QStringLiteral("Collega Google Calendar prima di sincronizzare.");
    ATexts.LogSyncValidToken = QStringLiteral("Sync: token valido");
    ATexts.LogSyncFetchingCalendars = QStringLiteral("Sync: recupero calendari...");
    // The {singular|plural} group follows the %d count. With the wording as shown, 1 reads
    // "calendario trovato" and 3 reads "calendari trovati".
    ATexts.LogSyncFoundCalendarsFmt = QStringLiteral("Sync: %d {calendario trovato|calendari trovati}");
    ATexts.LogSyncVisibleCalendarsFmt = QStringLiteral("Sync: %d {calendario visibile|calendari visibili}");
    ATexts.LogSyncFetchingEvents = QStringLiteral("Sync: recupero eventi...");
    ATexts.LogSyncFoundEventsFmt = QStringLiteral("Sync: %d {evento trovato|eventi trovati}");
    // Two counts, each followed by its own plural group: calendars first, then events. For 1 and 5
    // the text would read "1 calendario e 5 eventi".
    ATexts.SyncSynchronizedCalendarsEventsFmt =
        QStringLiteral("Sincronizzazione completata: %d {calendario|calendari} e %d {evento|eventi}.");
    ATexts.LogSyncErrorPrefix = QStringLiteral("Errore sync: ");
    ATexts.IcsEnterValidUrl = QStringLiteral("Inserisci un URL ICS valido.");
    // The accepted schemes are listed in the text only, so any change to the accepted schemes has
    // to be mirrored here by hand.
    ATexts.IcsUrlMustStart = QStringLiteral("L'URL ICS deve iniziare con http://, https://, webcal:// o webcals://.");
    ATexts.IcsAlreadySubscribed = QStringLiteral("Questo calendario ICS è già sottoscritto.");
    ATexts.LogIcsSubscribed = QStringLiteral("ICS: calendario sottoscritto ");
    ATexts.LogIcsRemoved = QStringLiteral("ICS: calendario rimosso ");
    ATexts.LogIcsNoSubscribed = QStringLiteral("Sync ICS: nessun calendario ICS sottoscritto.");
    ATexts.IcsNoSubscribed = QStringLiteral("Nessun calendario ICS sottoscritto.");
    // The calendar name sits inside escaped quotes, \"%s\", so it appears in quotation marks in
    // the log.
    ATexts.LogIcsDisabledFmt =
        QStringLiteral("Sync ICS: \"%s\" disabilitato, eventi locali rimossi e download saltato.");
    ATexts.LogIcsStartingSyncFmt = QStringLiteral("Sync ICS: avvio sincronizzazione per \"%s\"");
    // Count first and calendar name second. This is the order of the markers in this string and
    // has to stay so.
    ATexts.LogIcsValidEventsFmt = QStringLiteral("Sync ICS: %d {evento valido|eventi validi} da \"%s\"");
    // Two %s: the first, in parentheses, is the calendar name and the second is the error text.
    ATexts.LogIcsSyncErrorFmt = QStringLiteral("Errore sync ICS (%s): %s");
    // Three %d markers, each with its own brace group: visible calendars, events, then skipped
    // hidden calendars. The third group is split across two literals, which still join into a
    // single group because the literals are concatenated first.
    ATexts.IcsSyncSummaryFmt = QStringLiteral(
        "Sincronizzazione ICS: %d {calendario visibile|calendari visibili}, %d {evento|eventi} (%d {calendario "
        "nascosto saltato|calendari nascosti saltati}).");
    ATexts.LogIcsSyncPrefix = QStringLiteral("Sync ICS: ");
    ATexts.LogOrlaniTasksNotFound = QStringLiteral("Orlani: tasks.tsv non trovato in ");
    ATexts.LogOrlaniLoadingTasks = QStringLiteral("Orlani: caricamento task da ");
    // The brace alternatives here are whole phrases ("task caricato e salvato"), and only the
    // participles change because "task" is invariable in Italian.
    ATexts.LogOrlaniLoadedCachedFmt =
        QStringLiteral("Orlani: %d {task caricato e salvato|task caricati e salvati} in cache nell'intervallo date");
    ATexts.LogOrlaniErrorPrefix = QStringLiteral("Errore Orlani: ");

    ATexts.LogIcsStartingDownload = QStringLiteral("ICS: avvio download ");
    // Markers in order: %s for the address, %d for the HTTP status, %d for the character count,
    // which alone carries a plural group.
    ATexts.LogIcsDownloadCompletedFmt =
        QStringLiteral("ICS: download completato %s - HTTP %d, %d {carattere|caratteri}");
    ATexts.LogIcsDownloadFailedFmt = QStringLiteral("ICS: download non riuscito %s - HTTP %d");
    // Here the HTTP status comes before the address, the reverse of the download log lines, so
    // each string has to be filled in its own order.
    ATexts.IcsDownloadHttpErrorFmt = QStringLiteral("HTTP %d durante il download ICS da %s");
    ATexts.LogIcsEmptyFeedFmt = QStringLiteral("ICS: feed vuoto per \"%s\"");
    // Besides the feed name, a count of reassembled lines takes the plural group.
    ATexts.LogIcsParsingFmt = QStringLiteral("ICS: analisi \"%s\" (%d {riga ricomposta|righe ricomposte})");
    ATexts.LogIcsSkippedInvalidDtStartFmt =
        QStringLiteral("ICS: evento saltato in \"%s\" perché DTSTART non è valido (UID=%s, titolo=%s)");
    ATexts.LogIcsUnreadableDtStartFmt = QStringLiteral("ICS: DTSTART non leggibile in \"%s\": %s");
    ATexts.LogIcsUnreadableDtEndFmt = QStringLiteral("ICS: DTEND non leggibile in \"%s\": %s");
    // Three counts. The first, before the untranslated word VEVENT, has no brace group, and only
    // the valid and skipped counts switch between singular and plural.
    ATexts.LogIcsParsingCompletedFmt =
        QStringLiteral("ICS: analisi completata \"%s\": %d VEVENT, %d {valido|validi}, %d {saltato|saltati}");
    // Four %s markers: the feed name in quotes, a value in square brackets, then the start and end
    // of the range on either side of " - ".
    ATexts.LogIcsSynchronizingFeedFmt = QStringLiteral("ICS: sincronizzazione feed \"%s\" [%s] per intervallo %s - %s");
    // Two counts with their own plural groups: events in the requested range, then total events in
    // the feed.
    ATexts.LogIcsEventsInRangeFmt =
        QStringLiteral("ICS: \"%s\" -> %d {evento|eventi} nell'intervallo richiesto (%d {totale|totali} nel feed)");
    // The 64 MB limit is written into the text rather than passed as a marker, so if the real size
    // limit differs or changes, this message has to be edited too.
    ATexts.IcsFeedTooLargeFmt = QStringLiteral("Feed ICS più grande di 64 MB: %s");
    ATexts.IcsNotACalendarFmt = QStringLiteral("Non è un feed iCalendar: %s");
    // The short failure words from here down are lowercase fragments that read as a clause. The
    // three with %d put the status code in parentheses.
    ATexts.IcsFailureNotFoundFmt = QStringLiteral("non trovato (%d)");
    ATexts.IcsFailureRefusedFmt = QStringLiteral("rifiutato (%d)");
    ATexts.IcsFailureServerErrorFmt = QStringLiteral("errore del server (%d)");
    ATexts.IcsFailureUnreachable = QStringLiteral("irraggiungibile");
    ATexts.IcsFailureNotACalendar = QStringLiteral("non è un calendario");
    ATexts.IcsFailureTooLarge = QStringLiteral("troppo grande");
    ATexts.IcsFailureUnreadable = QStringLiteral("illeggibile");
    // Two %s: the unknown zone name first, then the calendar name. The message also tells the
    // reader that times were read as local time.
    ATexts.LogIcsUnknownTimeZoneFmt =
        QStringLiteral("ICS: fuso orario sconosciuto \"%s\" in \"%s\", orari letti come ora locale");
    // Feed name and UID, in that order. The text says that only the first occurrence is shown when
    // the rule can't be read.
    ATexts.LogIcsUnreadableRRuleFmt = QStringLiteral(
        "ICS: regola di ricorrenza non leggibile in \"%s\" (UID=%s), è mostrata solo la prima occorrenza");
    // A step count with a plural group follows the feed name and UID.
    ATexts.LogIcsRecurrenceStepsCutFmt =
        QStringLiteral("ICS: ricorrenza in \"%s\" (UID=%s) interrotta dopo %d {passo|passi}");
    // Unlike the per-event message above, "%d passi" here has no brace group, so the count is
    // always followed by the plural word.
    ATexts.LogIcsFeedRecurrenceStepsCutFmt = QStringLiteral(
        "ICS: ricorrenze in \"%s\" interrotte dopo %d passi in tutto, gli eventi ricorrenti successivi mostrano solo "
        "la prima occorrenza");
    // "%d occorrenze" is fixed plural, with no brace group.
    ATexts.LogIcsRecurrenceOccurrencesCutFmt =
        QStringLiteral("ICS: ricorrenza in \"%s\" (UID=%s) interrotta dopo %d occorrenze nell'intervallo");
    // Two counts: expanded recurring events, then the occurrences they produced, each with its own
    // group.
    ATexts.LogIcsRecurrenceExpandedFmt = QStringLiteral(
        "ICS: \"%s\" -> %d {evento ricorrente espanso|eventi ricorrenti espansi} in %d {occorrenza|occorrenze}");
    ATexts.LogIcsFeedOccurrencesCutFmt = QStringLiteral(
        "ICS: \"%s\" ha raggiunto %d occorrenze nell'intervallo, gli eventi ricorrenti successivi mostrano solo la "
        "prima occorrenza");
    // Two brace groups depend on the same count: "altra riga|altre righe" before the feed name and
    // "omessa|omesse" at the end.
    ATexts.LogIcsContentLinesLeftOutFmt = QStringLiteral(
        "ICS: %d {altra riga|altre righe} su contenuti saltati o non leggibili in \"%s\" {omessa|omesse}");

    // The Google API messages take the HTTP or API status as %d. GoogleApiErrorFmt adds the error
    // text as %s after it.
    ATexts.GoogleApiInvalidResponseFmt = QStringLiteral("Google API HTTP %d: risposta non valida");
    ATexts.GoogleApiUnknownError = QStringLiteral("Errore sconosciuto");
    ATexts.GoogleApiErrorFmt = QStringLiteral("Errore Google API %d: %s");
    ATexts.GoogleApiHttpFmt = QStringLiteral("Google API HTTP %d");
    ATexts.GoogleApiRepeatedPageToken =
        QStringLiteral("Google API: un token di pagina è tornato una seconda volta; l'elenco è stato interrotto.");
    // The %d is the page limit, so the message reads "more than N pages".
    ATexts.GoogleApiTooManyPagesFmt =
        QStringLiteral("Google API: più di %d pagine in un solo elenco; l'elenco è stato interrotto.");

    // A complete small HTML document rather than plain text, which suggests it is returned to the
    // browser tab that finished the OAuth redirect.
    ATexts.AuthHtmlAccessCancelled =
        QStringLiteral("<html><body><h3>Accesso annullato</h3><p>Puoi tornare all'app.</p></body></html>");
    ATexts.AuthHtmlInvalidOAuthRequest =
        QStringLiteral("<html><body><h3>Errore</h3><p>Richiesta OAuth non valida.</p></body></html>");
    ATexts.AuthNoAuthorizationCode = QStringLiteral("Google non ha restituito alcun codice di autorizzazione.");
    // The only styled page: inline CSS sets the font stack, a dark background and light text. The
    // escaped \" quotes belong to the style attribute, and the split literals join without
    // changing the markup.
    ATexts.AuthHtmlConnected = QStringLiteral(
        "<html><body style=\"font-family:Segoe UI, "
        "sans-serif;background:#151821;color:#f7f8fb;padding:24px;\"><h3>Tallomir collegato</h3><p>Puoi chiudere "
        "questa scheda e tornare all'utilità nel tray.</p></body></html>");
    ATexts.AuthInvalidOAuthResponse = QStringLiteral("Risposta OAuth non valida.");
    ATexts.AuthNoRefreshToken =
        QStringLiteral("Google non ha restituito un refresh token. Controlla il client OAuth desktop.");
    ATexts.AuthConfigureOAuthFirst = QStringLiteral("Configura prima il Client ID OAuth desktop nelle impostazioni.");
    ATexts.AuthTimeoutNoBrowserResponse = QStringLiteral("Timeout OAuth: nessuna risposta dal browser.");
    ATexts.AuthNoOAuthCode = QStringLiteral("Google non ha restituito il codice OAuth.");

    // Ends with ": " so that the HTTP detail can follow the prefix.
    ATexts.UpdateHttpErrorPrefix =
        QStringLiteral("Aggiornamento: errore HTTP durante il controllo dell'ultima versione: ");
    ATexts.UpdateEmptyVersion = QStringLiteral("Aggiornamento: il sito ha restituito una versione vuota.");
    ATexts.UpdateInvalidVersion =
        QStringLiteral("Aggiornamento: il testo di versione del sito non è un numero di versione.");
    // UpdateCheckRequested, UpdateChecking and UpdateSiteVersion end in a space because a version
    // or address follows them.
    ATexts.UpdateCheckRequested = QStringLiteral("Aggiornamento: controllo richiesto per versione app ");
    // The 10% sampling share appears only as text, and "skipped" describes a launch that fell
    // outside the check window.
    ATexts.UpdateSkippedSampling = QStringLiteral(
        "Aggiornamento: saltato dalla regola di campionamento (questo avvio era fuori dalla finestra di controllo del "
        "10%).");
    ATexts.UpdateChecking = QStringLiteral("Aggiornamento: controllo ");
    ATexts.UpdateRemoteUnavailable = QStringLiteral("Aggiornamento: versione remota non disponibile.");
    ATexts.UpdateSiteVersion = QStringLiteral("Aggiornamento: versione sul sito ");
    ATexts.UpdateNoNewerVersion = QStringLiteral("Aggiornamento: nessuna versione più recente disponibile.");
    ATexts.UpdateNewVersionAvailable = QStringLiteral("Aggiornamento: nuova versione disponibile: ");
    // One %s for the new version, and the text ends with a question, so it reads as a yes/no
    // dialog.
    ATexts.UpdateDialogPromptFmt =
        QStringLiteral("È disponibile una nuova versione di Tallomir (%s). Aprire ora la pagina di download?");

    // A single %s names the path that must belong to the current user and be closed to others. The
    // second literal tells the user to remove the path or fix its owner and permissions, then
    // start again.
    ATexts.SingleInstanceRefusedFmt = QStringLiteral(
        "Tallomir non può avviarsi: %s deve appartenere a questo utente ed essere chiuso agli altri. "
        "Rimuovilo, o correggine proprietario e permessi, poi avvia di nuovo Tallomir.");
    // The %s comes before "[opzioni]", the position where a program name goes in a usage line.
    ATexts.CommandLineUsageFmt = QStringLiteral("Uso: %s [opzioni]");
    ATexts.CommandLineOptionsTitle = QStringLiteral("Opzioni:");
    ATexts.CommandLineHelpOption = QStringLiteral("Mostra questo aiuto ed esce");
    ATexts.CommandLineVersionOption = QStringLiteral("Mostra la versione ed esce");
    ATexts.CommandLineUnknownOptionFmt = QStringLiteral("Opzione sconosciuta: %s");
    // The text names both environment variables, DISPLAY and WAYLAND_DISPLAY, and says neither is
    // set.
    ATexts.NoDisplaySession = QStringLiteral(
        "Tallomir non può avviarsi: nessuna sessione desktop (DISPLAY e WAYLAND_DISPLAY non sono impostate).");
    // The display name is inserted as %s. DisplayNoAnswerFmt below follows the same pattern for a
    // display that does not answer.
    ATexts.DisplayRefusedFmt = QStringLiteral("Tallomir non può avviarsi: il display %s ha rifiutato la connessione.");

    // Two %s: the event title, then the end time after "fino alle".
    ATexts.TrayNowFmt = QStringLiteral("In corso: %s, fino alle %s");
    ATexts.TrayNextFmt = QStringLiteral("Prossimo: %s %s");
    // Same two %s as TrayNextFmt plus a %d giving the minutes until the event, in parentheses.
    ATexts.TrayNextInMinutesFmt = QStringLiteral("Prossimo: %s %s (tra %d min)");
    ATexts.TrayNoMoreEventsToday = QStringLiteral("Nessun altro evento oggi");
    ATexts.FreshnessUpdating = QStringLiteral("Aggiornamento\u2026");
    ATexts.FreshnessSignInExpired = QStringLiteral("Google: accesso scaduto \u2013 apri le Impostazioni");
    ATexts.FreshnessOfflineNoCopy = QStringLiteral("Offline \u2013 nessuna sincronizzazione finora");
    ATexts.FreshnessNeverUpdated = QStringLiteral("Non ancora sincronizzato");
    // The %s in parentheses holds the information about the saved copy being shown.
    ATexts.FreshnessOfflineFmt = QStringLiteral("Offline \u2013 mostro la copia salvata (%s)");
    ATexts.FreshnessFailedFmt = QStringLiteral("Aggiornamento non riuscito \u2013 mostro la copia salvata (%s)");
    ATexts.FreshnessJustNow = QStringLiteral("Aggiornato adesso");
    // A minute count with no brace group. It uses the abbreviation "min", which is the same in
    // singular and plural.
    ATexts.FreshnessMinutesAgoFmt = QStringLiteral("Aggiornato %d min fa");
    ATexts.FreshnessUpdatedAtFmt = QStringLiteral("Aggiornato: %s");
    ATexts.FreshnessHint = QStringLiteral("Fai clic per sincronizzare adesso");
    // JoinButton and ReminderActionJoin carry the same word but are separate fields, so each can
    // be changed without affecting the other.
    ATexts.JoinButton = QStringLiteral("Partecipa");
    ATexts.JoinHintFmt = QStringLiteral("Link della riunione: %s");
    ATexts.MainHintAbout = QStringLiteral("Informazioni su Tallomir");
    ATexts.MainAgendaName = QStringLiteral("Prossimi giorni");
    ATexts.MainMonthName = QStringLiteral("Calendario del mese");

    ATexts.SettingsShowReminders = QStringLiteral("Mostra promemoria");
    ATexts.SettingsDefaultReminder = QStringLiteral("Promemoria per gli eventi che non ne hanno");
    // The label says a language change takes effect from the next start.
    ATexts.SettingsLanguage = QStringLiteral("Lingua (dal prossimo avvio)");
    // The %s inside the parentheses follows "Sistema", the spot where the language in use by the
    // system would be named.
    ATexts.SettingsLanguageSystemFmt = QStringLiteral("Sistema (%s)");
    ATexts.ReminderNone = QStringLiteral("Nessuno");
    // The count with a singular and plural group: 1 gives "1 minuto", 15 gives "15 minuti".
    ATexts.ReminderMinutesFmt = QStringLiteral("%d {minuto|minuti}");
    ATexts.ReminderActionOpen = QStringLiteral("Apri");
    ATexts.ReminderActionJoin = QStringLiteral("Partecipa");
    // The snooze length of 5 minutes is written into the label, not supplied as a marker.
    ATexts.ReminderActionSnooze = QStringLiteral("Rimanda di 5 min");
    // "e %d" continues an earlier list, and the group chooses "altro promemoria" or "altri
    // promemoria".
    ATexts.ReminderMoreFmt = QStringLiteral("e %d {altro promemoria|altri promemoria}");
    // The %s holds the detail of why no notification service answered. The text says the tray icon
    // shows the reminders instead.
    ATexts.LogRemindersNoServiceFmt = QStringLiteral(
        "Promemoria: nessun servizio di notifica risponde (%s); li mostra l'icona nell'area di notifica");
    ATexts.LogRemindersErrorPrefix = QStringLiteral("Errore promemoria: ");
    ATexts.LogIcsUnreadableTriggerFmt = QStringLiteral("ICS: TRIGGER di allarme non leggibile in \"%s\", ignorato: %s");

    ATexts.StorageNotRegularFile = QStringLiteral("non è un file regolare");
    ATexts.StorageLinkOutsideFolder = QStringLiteral("un collegamento a un file fuori dalla sua cartella");
    ATexts.StorageNotJsonObject = QStringLiteral("non è un oggetto JSON");
    // Three %s in order: the file that could not be read, the reason, and the name it was kept
    // under before starting from the default values.
    ATexts.LogProfileFileSetAsideFmt =
        QStringLiteral("Impossibile leggere %s (%s): è stato conservato come %s e riparte dai valori predefiniti");
    // Also three %s: the file, the read reason, then the reason it could not be set aside.
    ATexts.LogProfileFileNotSetAsideFmt = QStringLiteral("Impossibile leggere %s (%s) o metterlo da parte: %s");
    // Feed name then the per-event reminder limit as %d.
    ATexts.LogIcsAlarmsCutFmt =
        QStringLiteral("ICS: gli eventi di \"%s\" con più di %d promemoria tengono solo i primi");
    ATexts.LogIcsFeedRemindersCutFmt = QStringLiteral(
        "ICS: \"%s\" ha raggiunto %d promemoria nell'intervallo, gli eventi successivi non ne hanno di propri");
    ATexts.LogIcsFeedEventsCutFmt =
        QStringLiteral("ICS: \"%s\" ha raggiunto %d eventi nell'intervallo, gli eventi successivi sono esclusi");
    // Here %d, the cache limit, comes before %s, the calendar name, the opposite of most ICS
    // messages.
    ATexts.LogCacheEventsCutFmt = QStringLiteral(
        "Sincronizzazione: la cache contiene al massimo %d eventi, quelli di \"%s\" oltre il limite sono esclusi");
    // The %d is the per-minute limit above which further reminders are not shown.
    ATexts.LogRemindersRateCutFmt =
        QStringLiteral("Promemoria: più di %d in un minuto, gli altri di quel minuto non vengono mostrati");
    ATexts.AuthSigningOut = QStringLiteral("Disconnessione in corso\u2026");
    ATexts.DisplayNoAnswerFmt = QStringLiteral("Tallomir non può avviarsi: il display %s non risponde.");
    // The %s is the Wayland display name. The message names the Qt Wayland package by its package
    // name, qt6-wayland.
    ATexts.WaylandPluginMissingFmt = QStringLiteral(
        "Tallomir non può avviarsi sul display Wayland %s: il supporto Wayland di Qt (pacchetto qt6-wayland) non è "
        "installato.");
}

}  // namespace tallomir

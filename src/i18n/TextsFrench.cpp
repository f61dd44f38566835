/*
 * Fills a TTallomirStrings record with the French texts for menus, hints, settings, status lines,
 * log entries, errors and small HTML pages. LoadFrenchTexts takes the record by reference and
 * assigns each field in turn, either a QStringLiteral, which builds the QString at compile time,
 * or a braced list that replaces a whole list field at once. Fields it does not assign keep
 * whatever the record already held. Many texts carry printf-style %s and %d slots and
 * {singular|plural} pairs, and their number and order are part of each text's shape.
 */
#include "i18n/Localization.h"

namespace tallomir {

// Returns nothing and has no failure path, since every step is a plain assignment. Calling it
// twice leaves the same record. Calling it after another loader overwrites only the fields named
// here.
void LoadFrenchTexts(TTallomirStrings& ATexts)
{
    // The product name stays untranslated. Many later literals spell it out again by hand rather
    // than through a slot, so a rename has to touch each of them.
    ATexts.AppTitle = QStringLiteral("Tallomir");
    ATexts.SettingsCaption = QStringLiteral("Tallomir - Paramètres");
    ATexts.MainHintCalendar = QStringLiteral("Calendrier");
    ATexts.MainHintChangeTheme = QStringLiteral("Changer de thème");
    ATexts.MainHintPinTopmost = QStringLiteral("Garder au premier plan");
    ATexts.MainHintAddEvent = QStringLiteral("Ajouter un événement");
    ATexts.MainHintHelp = QStringLiteral("Ouvrir l'aide");
    ATexts.MainHintSettings = QStringLiteral("Paramètres");
    ATexts.MainHintRefreshCalendars = QStringLiteral("Actualiser les calendriers");
    ATexts.MainHintQuitApp = QStringLiteral("Quitter");
    ATexts.MainHintToday = QStringLiteral("Revenir à aujourd'hui");
    ATexts.HelpOpenFailedFmt =
        QStringLiteral("Impossible d'ouvrir l'aide (aucun programme pour les fichiers PDF\u00A0?)\u00A0: %s");

    ATexts.TabGeneral = QStringLiteral("Général");
    ATexts.TabCalendars = QStringLiteral("Calendriers");
    ATexts.TabInfoLog = QStringLiteral("Infos/Journal");
    ATexts.SettingsStartupBehavior = QStringLiteral("Démarrage et comportement");
    ATexts.SettingsAdvanced = QStringLiteral("Avancé");
    ATexts.SettingsCalendarSync = QStringLiteral("Calendrier et synchronisation");
    ATexts.SettingsStartAutomatically = QStringLiteral("Lancer automatiquement à l'ouverture de session");
    ATexts.SettingsShowDescription = QStringLiteral("Afficher la description dans les détails (au lieu de l'heure)");
    ATexts.SettingsStartMinimized = QStringLiteral("Démarrer réduit dans la zone de notification");
    ATexts.SettingsUseLocalCache = QStringLiteral("Utiliser le cache local hors ligne (à changer si nécessaire)");
    ATexts.SettingsOrlaniIntegration = QStringLiteral("Intégration Orlani");
    ATexts.SettingsCliensplus = QStringLiteral("Cliens+ (calendriers Cliens+ uniquement)");
    ATexts.SettingsShowEventDots = QStringLiteral("Marquer les jours avec événements dans le mois");
    ATexts.SettingsFirstDayOfWeek = QStringLiteral("Premier jour de la semaine (lundi/dimanche)");
    ATexts.SettingsDaysToShow = QStringLiteral("Jours affichés dans la liste");
    ATexts.SettingsAutomaticSyncEvery = QStringLiteral("Synchronisation automatique toutes les X minutes");
    ATexts.SettingsAddIcs = QStringLiteral("Ajout ICS");
    ATexts.SettingsRemove = QStringLiteral("Retirer");
    ATexts.SettingsRename = QStringLiteral("Renommer");
    ATexts.SettingsSyncNow = QStringLiteral("Synchroniser");
    ATexts.SettingsCalendarColor = QStringLiteral("Couleur\u00A0:");
    // Assigning a braced list replaces the whole field with these twelve names in this order.
    // Adding or dropping an entry changes the list's length as well as its contents.
    ATexts.PaletteColorNames = {QStringLiteral("Bleu"),   QStringLiteral("Bleu canard"), QStringLiteral("Orange"),
                                QStringLiteral("Violet"), QStringLiteral("Rouge"),       QStringLiteral("Vert"),
                                QStringLiteral("Rose"),   QStringLiteral("Indigo"),      QStringLiteral("Marron"),
                                QStringLiteral("Cyan"),   QStringLiteral("Olive"),       QStringLiteral("Ardoise")};
    ATexts.SettingsCustomColor = QStringLiteral("Personnaliser\u2026");
    ATexts.CustomColorCaption = QStringLiteral("Couleur du calendrier");
    ATexts.SettingsLogin = QStringLiteral("Connexion");
    ATexts.SettingsRefresh = QStringLiteral("Actualiser");
    ATexts.SettingsLogout = QStringLiteral("Déconnexion");
    ATexts.SettingsLocalOAuthPort = QStringLiteral("Port OAuth");
    ATexts.SettingsOAuthClientId = QStringLiteral("ID client");
    ATexts.SettingsOAuthClientSecret = QStringLiteral("Code secret client");
    // Adjacent string literals are joined at compile time, so the two lines form one sentence. The
    // quotes around the application type are escaped so they end up inside the text.
    ATexts.SettingsOAuthWhere = QStringLiteral(
        "Pour vous connecter, créez un client OAuth de type \"Application de bureau\" dans la console Google Cloud "
        "(API et services > Identifiants) et collez ici son ID et son code secret.");
    ATexts.SettingsCancelSignIn = QStringLiteral("Annuler la connexion");
    ATexts.SettingsShowLog = QStringLiteral("Afficher le journal");
    ATexts.SettingsCheckUpdates = QStringLiteral("Mises à jour");
    ATexts.SettingsShowTutorial = QStringLiteral("Tutoriel");

    // Seven abbreviations with Sunday at index 0 and Saturday at index 6, so the list's position
    // order differs from the Monday-first order that a French week uses.
    ATexts.WeekdayShort = {QStringLiteral("Dim"), QStringLiteral("Lun"), QStringLiteral("Mar"), QStringLiteral("Mer"),
                           QStringLiteral("Jeu"), QStringLiteral("Ven"), QStringLiteral("Sam")};
    ATexts.Today = QStringLiteral("Aujourd'hui");
    ATexts.Tomorrow = QStringLiteral("Demain");
    ATexts.AllDay = QStringLiteral("Toute la journée");
    ATexts.EventUntitled = QStringLiteral("(sans titre)");
    ATexts.GoogleAccountDefault = QStringLiteral("Compte Google");
    ATexts.ThemeLight = QStringLiteral("Clair");
    ATexts.ThemeDark = QStringLiteral("Sombre");
    ATexts.ThemeSystem = QStringLiteral("Système");
    ATexts.NoEvents = QStringLiteral("Aucun événement");
    ATexts.EmptyStateTitle = QStringLiteral("Rien à afficher pour l'instant");
    ATexts.EmptyStateText = QStringLiteral(
        "Tallomir affiche ici les prochains jours de vos calendriers\u00A0: vos calendriers Google et les calendriers "
        "publiés sur le web sous forme de flux ICS.");
    ATexts.EmptyStateSignIn = QStringLiteral("Se connecter à Google");
    ATexts.EmptyStateSubscribe = QStringLiteral("S'abonner à un calendrier (ICS)");
    ATexts.EmptyStateAddGoogle = QStringLiteral("Ajouter un agenda Google");
    // Single \n breaks end each numbered step. The two \n\n pairs leave blank lines between the
    // steps, the OAuth alternative and the closing yes/no question, which ends the text.
    ATexts.GoogleIcalSteps = QStringLiteral(
        "Ajouter un agenda Google par son adresse secrète\u00A0:\n"
        "1. Ouvrez Google Agenda dans le navigateur et allez dans ses paramètres (la roue dentée).\n"
        "2. Sous \"Paramètres de mes agendas\", choisissez l'agenda et ouvrez \"Intégrer l'agenda\".\n"
        "3. Copiez l'\"Adresse secrète au format iCal\".\n"
        "4. Dans Tallomir, choisissez \"S'abonner à un calendrier\" et collez l'adresse.\n"
        "Gardez l'adresse pour vous\u00A0: qui la possède peut lire l'agenda.\n\n"
        "L'autre voie est votre propre client OAuth de la console Google Cloud\u00A0: son ID et son secret se "
        "saisissent dans les champs de l'onglet Calendriers des paramètres.\n\n"
        "S'abonner maintenant à l'adresse d'un agenda Google\u00A0?");
    ATexts.DayLoading = QStringLiteral("Chargement\u2026");
    ATexts.DayNotLoaded = QStringLiteral("Pas encore chargé");

    ATexts.InfoTagline = QStringLiteral("Un tout petit calendrier dans la zone de notification");
    ATexts.InfoMadeBy = QStringLiteral("Par les auteurs de Tallomir.");
    ATexts.InfoMemoDescription = QStringLiteral(
        "Tallomir est un tout petit calendrier pour la zone de notification du bureau. Il se connecte à Google "
        "Agenda, peut s'abonner à des calendriers ICS et affiche les prochains événements dans une fenêtre compacte "
        "qui ne vous gêne pas.");
    ATexts.InfoMemoQuickGuide = QStringLiteral("En bref\u00A0:");
    // Each quick-guide line starts with "- ", so the lines read as a list when placed one under
    // another after the heading text above them.
    ATexts.InfoMemoGuideOpenCalendar =
        QStringLiteral("- Cliquez sur l'icône de la zone de notification pour ouvrir le calendrier.");
    ATexts.InfoMemoGuideSelectDay = QStringLiteral("- Choisissez un jour pour voir les événements à venir.");
    ATexts.InfoMemoGuideDoubleClick =
        QStringLiteral("- Double-cliquez sur un jour ou un événement pour l'ouvrir dans Google Agenda.");
    ATexts.InfoMemoGuideCalendarsTab = QStringLiteral(
        "- L'onglet Calendriers permet de connecter Google Agenda, d'actualiser les calendriers, d'ajouter des "
        "abonnements ICS et de choisir les couleurs.");
    ATexts.InfoMemoGuideGeneralTab = QStringLiteral(
        "- L'onglet Général règle le démarrage, le cache, l'intervalle de synchronisation, les jours affichés et "
        "les intégrations.");
    ATexts.InfoMemoGuideShowLog = QStringLiteral(
        "- Activez \"Afficher le journal\" dans cet onglet pour suivre la synchronisation, la connexion ou la "
        "recherche de mises à jour.");

    ATexts.EventTooltipTitle = QStringLiteral("Titre");
    ATexts.EventTooltipDateTime = QStringLiteral("Date et heure");
    ATexts.EventTooltipDescriptionNotes = QStringLiteral("Description ou notes");
    ATexts.EventTooltipLocation = QStringLiteral("Lieu");
    ATexts.EventTooltipVisibility = QStringLiteral("Visibilité");

    ATexts.TrayShowApp = QStringLiteral("Afficher");
    ATexts.TraySettings = QStringLiteral("Paramètres");
    ATexts.TrayHelp = QStringLiteral("Aide");
    ATexts.TrayTutorial = QStringLiteral("Tutoriel");
    ATexts.TrayExitApp = QStringLiteral("Quitter");

    ATexts.TutorialPrevious = QStringLiteral("Précédent");
    ATexts.TutorialNext = QStringLiteral("Suivant");
    ATexts.TutorialStartUsingAppFmt = QStringLiteral("Commencer avec %s");
    ATexts.TutorialDontShowAgain = QStringLiteral("Ne plus afficher");
    // Four titles, each with a trailing comma that C++ allows in a braced list. They pair by
    // position with the four page texts that follow, so both lists need the same length and order.
    ATexts.TutorialPageTitles = {
        QStringLiteral("Votre calendrier dans la zone de notification"),
        QStringLiteral("Le mois et les jours à venir"),
        QStringLiteral("Chaque événement en détail"),
        QStringLiteral("Vos propres calendriers"),
    };
    // Each entry is the body for the title at the same index. Entry 0 matches the tray title and
    // entry 3 matches the own-calendars title.
    ATexts.TutorialPageTexts = {
        QStringLiteral("Cliquez sur l'icône de Tallomir dans la zone de notification pour ouvrir le calendrier\u00A0; "
                       "cliquez à nouveau pour le masquer."),
        QStringLiteral("Choisissez un jour dans le mois et ses événements passent en haut de la liste. Les jours "
                       "avec des événements portent une petite marque, et Aujourd'hui vous ramène au jour même."),
        QStringLiteral("Laissez le pointeur sur un événement pour lire ses détails. Un double-clic sur un jour ou un "
                       "événement l'ouvre dans Google Agenda."),
        QStringLiteral("Dans les paramètres, connectez-vous à Google ou ajoutez un calendrier par son adresse ICS. "
                       "Cliquez sur la case colorée d'un calendrier pour l'afficher ou le masquer, et choisissez sa "
                       "couleur."),
    };

    ATexts.OrlaniFileNotFound = QStringLiteral("Fichier introuvable\u00A0:");
    // tasks.tsv is a file name and stays exactly as written inside the French sentence.
    ATexts.OrlaniCreateTasksFirst = QStringLiteral("Créez le fichier tasks.tsv avant d'activer l'intégration.");
    ATexts.SubscribeIcsTitle = QStringLiteral("S'abonner à un calendrier ICS");
    ATexts.SubscribeIcsPrompt = QStringLiteral("Adresse (URL) du calendrier ICS\u00A0:");
    // Ends with a colon and a plain trailing space, so the text can be followed directly by the
    // error detail without any slot.
    ATexts.IcsSubscriptionErrorPrefix = QStringLiteral("Erreur d'abonnement ICS\u00A0: ");
    ATexts.IcsCheckingAddress = QStringLiteral("Vérification de l'adresse...");
    // The %s slot sits mid-sentence, followed by advice to check the address and try again.
    ATexts.IcsNotSubscribedFmt = QStringLiteral("Pas d'abonnement\u00A0: %s. Vérifiez l'adresse et réessayez.");
    ATexts.RenameIcsTitle = QStringLiteral("Renommer le calendrier");
    ATexts.RenameIcsPrompt = QStringLiteral("Nom du calendrier\u00A0:");
    // The word "le" before %s makes the slot read as a date or time, as in "Mis à jour le" plus a
    // timestamp.
    ATexts.IcsStatusUpdatedFmt = QStringLiteral("Mis à jour le %s");
    ATexts.IcsStatusFailedFmt = QStringLiteral("Échec de la dernière mise à jour\u00A0: %s");
    ATexts.IcsStatusNotUpdated = QStringLiteral("Pas encore mis à jour");
    ATexts.SourcesNotUpdatedFmt = QStringLiteral("Pas à jour\u00A0: %s");
    ATexts.NoSelectedRow = QStringLiteral("Aucune ligne sélectionnée.");
    ATexts.CalendarHintGoogle = QStringLiteral("Google Agenda");
    // The %s follows "de", so it reads as the origin of the feed.
    ATexts.CalendarHintFeedFmt = QStringLiteral("Flux ICS de %s");
    ATexts.CalendarHintShown = QStringLiteral("Affiché dans le calendrier");
    ATexts.CalendarHintHidden = QStringLiteral("Masqué dans le calendrier");

    ATexts.AuthStatusInProgress = QStringLiteral("Connexion à Google en cours...");
    ATexts.AuthStatusNeedsRefresh = QStringLiteral("Session Google présente mais à renouveler");
    // Like the other …Prefix and sentence-start texts here, it ends in a space and has no slot, so
    // the name must be appended after it.
    ATexts.AuthStatusConnectedAs = QStringLiteral("Connecté en tant que ");
    ATexts.AuthStatusConfigureOAuth =
        QStringLiteral("Configurez l'ID client OAuth de bureau pour connecter Google Agenda");
    ATexts.AuthStatusNotConnected = QStringLiteral("Google Agenda non connecté");
    ATexts.SyncStatusInProgress = QStringLiteral("Synchronisation en cours...");
    ATexts.SyncStatusLastSync = QStringLiteral("Dernière synchronisation\u00A0: ");
    ATexts.SyncStatusNoSyncRun = QStringLiteral("Aucune synchronisation effectuée");

    // Ends with colon, no-break space and a plain space, ready for the connection state to be
    // appended.
    ATexts.LogAppStartedAuthStatus = QStringLiteral("Tallomir démarré. État de la connexion\u00A0: ");
    ATexts.LogUpdateErrorPrefix = QStringLiteral("ERREUR de mise à jour\u00A0: ");
    ATexts.LogOpenUrlRefused =
        QStringLiteral("Ouverture refusée, ce n'est pas une adresse http:// ou https://\u00A0: ");
    ATexts.AuthAlreadyInProgress = QStringLiteral("Connexion déjà en cours.");
    ATexts.AuthOpeningBrowserStatus = QStringLiteral("Ouverture du navigateur pour autoriser Google...");
    ATexts.LogOAuthOpeningBrowser = QStringLiteral("OAuth2\u00A0: ouverture du navigateur pour l'autorisation...");
    ATexts.AuthCompleted = QStringLiteral("Connexion terminée.");
    ATexts.AuthNotCompleted = QStringLiteral("Connexion non terminée.");
    ATexts.AuthSignInCancelled = QStringLiteral("Connexion annulée.");
    ATexts.LogOAuthSucceeded = QStringLiteral("OAuth2\u00A0: connexion réussie");
    ATexts.LogOAuthNotCompleted = QStringLiteral("OAuth2\u00A0: connexion non terminée");
    ATexts.LogOAuthErrorPrefix = QStringLiteral("ERREUR OAuth2\u00A0: ");
    ATexts.AuthDisconnected = QStringLiteral("Compte Google déconnecté.");
    // Holds two no-break spaces, before the semicolon and before the final colon, and ends with a
    // space so the reason can be appended.
    ATexts.LogOAuthRevocationNotSentPrefix = QStringLiteral(
        "OAuth2\u00A0: la révocation n'a pas pu être envoyée à Google\u00A0; le jeton local a tout de même été "
        "supprimé\u00A0: ");
    ATexts.LogOAuthPortInUseFmt = QStringLiteral(
        "OAuth2\u00A0: le port %d est occupé\u00A0; cette connexion écoute plutôt sur le port %d de 127.0.0.1.");
    ATexts.SyncAlreadyInProgress = QStringLiteral("Synchronisation déjà en cours.");
    ATexts.SyncConfigureOAuth = QStringLiteral("Configurez l'ID client OAuth dans les paramètres.");
    ATexts.SyncGoogleInProgress = QStringLiteral("Synchronisation de Google Agenda en cours...");
    ATexts.LogSyncCheckingToken = QStringLiteral("Sync\u00A0: vérification du jeton...");
    ATexts.SyncConnectBeforeSynchronizing = QStringLiteral("Connectez Google Agenda avant de synchroniser.");
    ATexts.LogSyncValidToken = QStringLiteral("Sync\u00A0: jeton valide");
    ATexts.LogSyncFetchingCalendars = QStringLiteral("Sync\u00A0: récupération des calendriers...");
    // The brace pair sits right after the count. A count of 1 reads "1 calendrier trouvé" with the
    // left form, and 3 reads "3 calendriers trouvés" with the right form.
    ATexts.LogSyncFoundCalendarsFmt = QStringLiteral("Sync\u00A0: %d {calendrier trouvé|calendriers trouvés}");
    ATexts.LogSyncVisibleCalendarsFmt = QStringLiteral("Sync\u00A0: %d {calendrier visible|calendriers visibles}");
    ATexts.LogSyncFetchingEvents = QStringLiteral("Sync\u00A0: récupération des événements...");
    ATexts.LogSyncFoundEventsFmt = QStringLiteral("Sync\u00A0: %d {événement trouvé|événements trouvés}");
    // Two counts, each followed by its own pair. With 2 and 1 it reads "2 calendriers et 1
    // événement."
    ATexts.SyncSynchronizedCalendarsEventsFmt =
        QStringLiteral("Synchronisation terminée\u00A0: %d {calendrier|calendriers} et %d {événement|événements}.");
    ATexts.LogSyncErrorPrefix = QStringLiteral("ERREUR de sync\u00A0: ");
    ATexts.IcsEnterValidUrl = QStringLiteral("Saisissez une adresse ICS valide.");
    ATexts.IcsUrlMustStart =
        QStringLiteral("L'adresse ICS doit commencer par http://, https://, webcal:// ou webcals://.");
    ATexts.IcsAlreadySubscribed = QStringLiteral("Vous êtes déjà abonné à ce calendrier ICS.");
    ATexts.LogIcsSubscribed = QStringLiteral("ICS\u00A0: abonnement au calendrier ");
    ATexts.LogIcsRemoved = QStringLiteral("ICS\u00A0: calendrier supprimé ");
    ATexts.LogIcsNoSubscribed = QStringLiteral("Sync ICS\u00A0: aucun abonnement ICS.");
    ATexts.IcsNoSubscribed = QStringLiteral("Aucun abonnement ICS.");
    // The escaped quotes put the calendar name from %s inside double quotes in the final text.
    ATexts.LogIcsDisabledFmt =
        QStringLiteral("Sync ICS\u00A0: \"%s\" désactivé, événements locaux supprimés et téléchargement ignoré.");
    ATexts.LogIcsStartingSyncFmt = QStringLiteral("Sync ICS\u00A0: début de la synchronisation de \"%s\"");
    ATexts.LogIcsValidEventsFmt =
        QStringLiteral("Sync ICS\u00A0: %d {événement valide|événements valides} depuis \"%s\"");
    ATexts.LogIcsSyncErrorFmt = QStringLiteral("ERREUR de sync ICS (%s)\u00A0: %s");
    // Three counts, each with its own pair, in the order visible, events, then hidden skipped.
    // With 3, 40 and 1 it reads "3 calendriers visibles, 40 événements (1 calendrier masqué
    // ignoré)".
    ATexts.IcsSyncSummaryFmt = QStringLiteral(
        "Synchronisation ICS\u00A0: %d {calendrier visible|calendriers visibles}, %d {événement|événements} (%d "
        "{calendrier masqué ignoré|calendriers masqués ignorés}).");
    ATexts.LogIcsSyncPrefix = QStringLiteral("Sync ICS\u00A0: ");
    ATexts.LogOrlaniTasksNotFound = QStringLiteral("Orlani\u00A0: tasks.tsv introuvable dans ");
    ATexts.LogOrlaniLoadingTasks = QStringLiteral("Orlani\u00A0: chargement des tâches depuis ");
    // The pair covers the whole agreeing phrase, noun and both participles, while "en cache" stays
    // outside because it does not change with the count.
    ATexts.LogOrlaniLoadedCachedFmt = QStringLiteral(
        "Orlani\u00A0: %d {tâche de la période chargée et mise|tâches de la période chargées et mises} en cache");
    ATexts.LogOrlaniErrorPrefix = QStringLiteral("ERREUR Orlani\u00A0: ");

    ATexts.LogIcsStartingDownload = QStringLiteral("ICS\u00A0: début du téléchargement ");
    // The slots are %s, then the HTTP status %d, then a character count %d. Only the second number
    // has a brace pair, since the status code is not counted.
    ATexts.LogIcsDownloadCompletedFmt =
        QStringLiteral("ICS\u00A0: téléchargement terminé %s - HTTP %d, %d {caractère|caractères}");
    ATexts.LogIcsDownloadFailedFmt = QStringLiteral("ICS\u00A0: échec du téléchargement %s - HTTP %d");
    ATexts.IcsDownloadHttpErrorFmt = QStringLiteral("HTTP %d en téléchargeant le ICS depuis %s");
    ATexts.LogIcsEmptyFeedFmt = QStringLiteral("ICS\u00A0: flux vide pour \"%s\"");
    // "lignes dépliées" means unfolded lines. The count follows the feed name inside the
    // parentheses.
    ATexts.LogIcsParsingFmt = QStringLiteral("ICS\u00A0: lecture de \"%s\" (%d {ligne dépliée|lignes dépliées})");
    // Three %s in the order feed name, UID, title. UID and DTSTART are iCalendar property names
    // and stay untranslated.
    ATexts.LogIcsSkippedInvalidDtStartFmt =
        QStringLiteral("ICS\u00A0: événement ignoré dans \"%s\" car DTSTART n'est pas valide (UID=%s, titre=%s)");
    ATexts.LogIcsUnreadableDtStartFmt = QStringLiteral("ICS\u00A0: DTSTART illisible dans \"%s\"\u00A0: %s");
    ATexts.LogIcsUnreadableDtEndFmt = QStringLiteral("ICS\u00A0: DTEND illisible dans \"%s\"\u00A0: %s");
    // One %s and three %d. VEVENT after the first count is an iCalendar component name, so it has
    // no brace pair, while the second and third counts each get one.
    ATexts.LogIcsParsingCompletedFmt =
        QStringLiteral("ICS\u00A0: lecture terminée \"%s\"\u00A0: %d VEVENT, %d {valide|valides}, %d {ignoré|ignorés}");
    ATexts.LogIcsSynchronizingFeedFmt =
        QStringLiteral("ICS\u00A0: synchronisation du flux \"%s\" [%s] pour la période %s - %s");
    ATexts.LogIcsEventsInRangeFmt = QStringLiteral(
        "ICS\u00A0: \"%s\" -> %d {événement|événements} dans la période demandée (%d au total dans le flux)");
    // "Mo" is the French abbreviation for megabyte. The 64 is fixed text rather than a slot, and
    // the %s comes after the colon.
    ATexts.IcsFeedTooLargeFmt = QStringLiteral("Flux ICS de plus de 64 Mo\u00A0: %s");
    ATexts.IcsNotACalendarFmt = QStringLiteral("Ce n'est pas un flux iCalendar\u00A0: %s");
    // These short failure reasons start in lower case and have no final period. Three of them put
    // a status number in parentheses through %d.
    ATexts.IcsFailureNotFoundFmt = QStringLiteral("introuvable (%d)");
    ATexts.IcsFailureRefusedFmt = QStringLiteral("refusé (%d)");
    ATexts.IcsFailureServerErrorFmt = QStringLiteral("erreur du serveur (%d)");
    ATexts.IcsFailureUnreachable = QStringLiteral("injoignable");
    ATexts.IcsFailureNotACalendar = QStringLiteral("pas un calendrier");
    ATexts.IcsFailureTooLarge = QStringLiteral("trop volumineux");
    ATexts.IcsFailureUnreadable = QStringLiteral("illisible");
    // The slots run time-zone name first, then feed name. Swapping them would put the feed name in
    // the time-zone quotes.
    ATexts.LogIcsUnknownTimeZoneFmt =
        QStringLiteral("ICS\u00A0: fuseau horaire inconnu \"%s\" dans \"%s\", heures lues comme heure locale");
    // A recurrence rule that cannot be read still leaves the first occurrence shown, which the
    // text states. The slots are feed name then UID.
    ATexts.LogIcsUnreadableRRuleFmt = QStringLiteral(
        "ICS\u00A0: règle de récurrence illisible dans \"%s\" (UID=%s), seule la première occurrence est affichée");
    // Three slots: feed name, UID, then the step count, whose pair agrees with it.
    ATexts.LogIcsRecurrenceStepsCutFmt =
        QStringLiteral("ICS\u00A0: récurrence dans \"%s\" (UID=%s) arrêtée après %d {étape|étapes}");
    // Adjacent literals join at the space after "étapes au total,", keeping the two halves as one
    // sentence with one space between them.
    ATexts.LogIcsFeedRecurrenceStepsCutFmt = QStringLiteral(
        "ICS\u00A0: récurrences dans \"%s\" arrêtées après %d étapes au total, les événements récurrents suivants "
        "n'affichent que leur première occurrence");
    ATexts.LogIcsRecurrenceOccurrencesCutFmt =
        QStringLiteral("ICS\u00A0: récurrence dans \"%s\" (UID=%s) arrêtée après %d occurrences dans la période");
    ATexts.LogIcsRecurrenceExpandedFmt = QStringLiteral(
        "ICS\u00A0: \"%s\" -> %d {événement récurrent développé|événements récurrents développés} en %d "
        "{occurrence|occurrences}");
    // Three literals join into one. The space stays at the end of "que ", so the joined text reads
    // "que leur" with one space.
    ATexts.LogIcsFeedOccurrencesCutFmt = QStringLiteral(
        "ICS\u00A0: \"%s\" a atteint %d occurrences dans la période, les événements récurrents suivants n'affichent "
        "que "
        "leur première occurrence");
    // The first pair follows %d, and the final pair {omise|omises} agrees with that same count
    // even though the feed name %s sits between them. A count of 2 gives "2 autres lignes …
    // omises".
    ATexts.LogIcsContentLinesLeftOutFmt = QStringLiteral(
        "ICS\u00A0: %d {autre ligne|autres lignes} sur du contenu ignoré ou illisible dans \"%s\" {omise|omises}");

    // %d is the HTTP status. The text states that the response body could not be used.
    ATexts.GoogleApiInvalidResponseFmt = QStringLiteral("API Google HTTP %d\u00A0: réponse non valide");
    ATexts.GoogleApiUnknownError = QStringLiteral("Erreur inconnue");
    ATexts.GoogleApiErrorFmt = QStringLiteral("Erreur de l'API Google %d\u00A0: %s");
    ATexts.GoogleApiHttpFmt = QStringLiteral("API Google HTTP %d");
    ATexts.GoogleApiRepeatedPageToken = QStringLiteral(
        "API Google\u00A0: un jeton de page est revenu une deuxième fois\u00A0; la liste a été arrêtée.");
    // %d is the page limit that was passed, written after "plus de".
    ATexts.GoogleApiTooManyPagesFmt =
        QStringLiteral("API Google\u00A0: plus de %d pages dans une même liste\u00A0; elle a été arrêtée.");

    // Each of these is a whole HTML page in one string, so the markup must stay balanced and
    // complete.
    ATexts.AuthHtmlAccessCancelled =
        QStringLiteral("<html><body><h3>Accès annulé</h3><p>Vous pouvez revenir à l'application.</p></body></html>");
    ATexts.AuthHtmlInvalidOAuthRequest =
        QStringLiteral("<html><body><h3>Erreur</h3><p>Requête OAuth non valide.</p></body></html>");
    ATexts.AuthNoAuthorizationCode = QStringLiteral("Google n'a renvoyé aucun code d'autorisation.");
    // Three literals join into one page. "Segoe UI, " and "sans-serif" meet to form a single font
    // list, and the inline style sets the colours and padding for the page.
    ATexts.AuthHtmlConnected = QStringLiteral(
        "<html><body style=\"font-family:Segoe UI, "
        "sans-serif;background:#151821;color:#f7f8fb;padding:24px;\"><h3>Tallomir est connecté</h3><p>Vous pouvez "
        "fermer cet onglet et revenir au petit programme de la zone de notification.</p></body></html>");
    ATexts.AuthInvalidOAuthResponse = QStringLiteral("Réponse OAuth non valide.");
    ATexts.AuthNoRefreshToken =
        QStringLiteral("Google n'a pas renvoyé de jeton d'actualisation. Vérifiez le client OAuth de bureau.");
    ATexts.AuthConfigureOAuthFirst =
        QStringLiteral("Configurez d'abord l'ID client OAuth de bureau dans les paramètres.");
    ATexts.AuthTimeoutNoBrowserResponse = QStringLiteral("Délai OAuth dépassé\u00A0: aucune réponse du navigateur.");
    ATexts.AuthNoOAuthCode = QStringLiteral("Google n'a pas renvoyé le code OAuth.");

    ATexts.UpdateHttpErrorPrefix =
        QStringLiteral("Mise à jour\u00A0: erreur HTTP en vérifiant la dernière version\u00A0: ");
    ATexts.UpdateEmptyVersion = QStringLiteral("Mise à jour\u00A0: le site a renvoyé une version vide.");
    ATexts.UpdateInvalidVersion =
        QStringLiteral("Mise à jour\u00A0: le texte de version du site n'est pas un numéro de version.");
    ATexts.UpdateCheckRequested = QStringLiteral("Mise à jour\u00A0: vérification demandée pour la version ");
    // Three literals join, with "vérification " keeping its trailing space before "de 10%)." so
    // the words do not run together.
    ATexts.UpdateSkippedSampling = QStringLiteral(
        "Mise à jour\u00A0: ignorée par la règle d'échantillonnage (ce lancement était hors de la fenêtre de "
        "vérification "
        "de 10%).");
    ATexts.UpdateChecking = QStringLiteral("Mise à jour\u00A0: vérification de ");
    ATexts.UpdateRemoteUnavailable = QStringLiteral("Mise à jour\u00A0: version distante indisponible.");
    ATexts.UpdateSiteVersion = QStringLiteral("Mise à jour\u00A0: la version du site est ");
    ATexts.UpdateNoNewerVersion = QStringLiteral("Mise à jour\u00A0: aucune version plus récente.");
    ATexts.UpdateNewVersionAvailable = QStringLiteral("Mise à jour\u00A0: nouvelle version disponible\u00A0: ");
    // %s takes the new version text, and the sentence ends in a question that expects a yes or no
    // answer.
    ATexts.UpdateDialogPromptFmt = QStringLiteral(
        "Une nouvelle version de Tallomir est disponible (%s). Ouvrir la page de téléchargement maintenant\u00A0?");

    // %s names the path that must belong to the current user. The literal split after
    // "Supprimez-le " keeps the space between the two sentences.
    ATexts.SingleInstanceRefusedFmt = QStringLiteral(
        "Tallomir ne peut pas démarrer\u00A0: %s doit appartenir à cet utilisateur et être fermé aux autres. "
        "Supprimez-le "
        "ou corrigez son propriétaire et ses droits, puis relancez Tallomir.");
    // %s is the program name shown before "[options]", which is a notation and stays untranslated.
    ATexts.CommandLineUsageFmt = QStringLiteral("Utilisation\u00A0: %s [options]");
    ATexts.CommandLineOptionsTitle = QStringLiteral("Options\u00A0:");
    ATexts.CommandLineHelpOption = QStringLiteral("Afficher cette aide et quitter");
    ATexts.CommandLineVersionOption = QStringLiteral("Afficher la version et quitter");
    ATexts.CommandLineUnknownOptionFmt = QStringLiteral("Option inconnue\u00A0: %s");
    // DISPLAY and WAYLAND_DISPLAY are environment variable names and must stay exactly as written.
    ATexts.NoDisplaySession = QStringLiteral(
        "Tallomir ne peut pas démarrer\u00A0: aucune session de bureau (ni DISPLAY ni WAYLAND_DISPLAY n'est défini).");
    ATexts.DisplayRefusedFmt =
        QStringLiteral("Tallomir ne peut pas démarrer\u00A0: l'affichage %s refuse la connexion.");

    // The first %s is what is on now and the second is when it ends. It reads, for example, "En
    // cours : Réunion, jusqu'à 10:30".
    ATexts.TrayNowFmt = QStringLiteral("En cours\u00A0: %s, jusqu'à %s");
    ATexts.TrayNextFmt = QStringLiteral("Ensuite\u00A0: %s %s");
    // Two %s slots and then a %d minute count. With 15 the ending reads "(dans 15 min)".
    ATexts.TrayNextInMinutesFmt = QStringLiteral("Ensuite\u00A0: %s %s (dans %d min)");
    ATexts.TrayNoMoreEventsToday = QStringLiteral("Plus d'événements aujourd'hui");
    ATexts.FreshnessUpdating = QStringLiteral("Mise à jour\u2026");
    ATexts.FreshnessSignInExpired = QStringLiteral("Google\u00A0: connexion expirée \u2013 ouvrez les Paramètres");
    ATexts.FreshnessOfflineNoCopy = QStringLiteral("Hors ligne \u2013 rien de synchronisé pour l'instant");
    ATexts.FreshnessNeverUpdated = QStringLiteral("Pas encore synchronisé");
    ATexts.FreshnessOfflineFmt = QStringLiteral("Hors ligne \u2013 copie de %s affichée");
    ATexts.FreshnessFailedFmt = QStringLiteral("Échec de la mise à jour \u2013 copie de %s affichée");
    ATexts.FreshnessJustNow = QStringLiteral("Mis à jour à l'instant");
    // "il y a" means "ago". With %d equal to 7 it reads "Mis à jour il y a 7 min".
    ATexts.FreshnessMinutesAgoFmt = QStringLiteral("Mis à jour il y a %d min");
    ATexts.FreshnessUpdatedAtFmt = QStringLiteral("Mis à jour\u00A0: %s");
    ATexts.FreshnessHint = QStringLiteral("Cliquez pour synchroniser maintenant");
    ATexts.JoinButton = QStringLiteral("Rejoindre");
    ATexts.JoinHintFmt = QStringLiteral("Lien de la réunion\u00A0: %s");
    ATexts.MainHintAbout = QStringLiteral("À propos de Tallomir");
    ATexts.MainAgendaName = QStringLiteral("Prochains jours");
    ATexts.MainMonthName = QStringLiteral("Calendrier du mois");

    ATexts.SettingsShowReminders = QStringLiteral("Afficher les rappels");
    ATexts.SettingsDefaultReminder = QStringLiteral("Rappel pour les événements sans rappel");
    ATexts.SettingsLanguage = QStringLiteral("Langue (au prochain démarrage)");
    // %s takes the name of the language the system would give, shown in parentheses after
    // "Système".
    ATexts.SettingsLanguageSystemFmt = QStringLiteral("Système (%s)");
    ATexts.ReminderNone = QStringLiteral("Aucun");
    // A count of 1 gives "1 minute" and 30 gives "30 minutes".
    ATexts.ReminderMinutesFmt = QStringLiteral("%d {minute|minutes}");
    ATexts.ReminderActionOpen = QStringLiteral("Ouvrir");
    ATexts.ReminderActionJoin = QStringLiteral("Rejoindre");
    // The five minutes are fixed text, not a slot.
    ATexts.ReminderActionSnooze = QStringLiteral("Dans 5 min");
    // Starts with "et" in lower case, so it reads as a continuation. A count of 2 gives "et 2
    // autres rappels".
    ATexts.ReminderMoreFmt = QStringLiteral("et %d {autre rappel|autres rappels}");
    ATexts.LogRemindersNoServiceFmt = QStringLiteral(
        "Rappels\u00A0: aucun service de notification ne répond (%s)\u00A0; l'icône de la barre les affiche à la "
        "place");
    ATexts.LogRemindersErrorPrefix = QStringLiteral("Rappels ERREUR\u00A0: ");
    ATexts.LogIcsUnreadableTriggerFmt =
        QStringLiteral("ICS\u00A0: TRIGGER d'alarme illisible dans \"%s\", ignoré\u00A0: %s");

    ATexts.StorageNotRegularFile = QStringLiteral("pas un fichier ordinaire");
    ATexts.StorageLinkOutsideFolder = QStringLiteral("un lien vers un fichier hors de son dossier");
    ATexts.StorageNotJsonObject = QStringLiteral("pas un objet JSON");
    // Three %s in the order file, reason, then the name the file is now kept under.
    ATexts.LogProfileFileSetAsideFmt =
        QStringLiteral("Impossible de lire %s (%s)\u00A0: il est conservé sous %s et repart de ses valeurs par défaut");
    ATexts.LogProfileFileNotSetAsideFmt =
        QStringLiteral("Impossible de lire %s (%s) ou de le mettre de côté\u00A0: %s");
    ATexts.LogIcsAlarmsCutFmt =
        QStringLiteral("ICS\u00A0: les événements de \"%s\" ayant plus de %d rappels ne gardent que les plus précoces");
    ATexts.LogIcsFeedRemindersCutFmt = QStringLiteral(
        "ICS\u00A0: \"%s\" a atteint %d rappels dans la période, les événements suivants n’en gardent aucun");
    ATexts.LogIcsFeedEventsCutFmt =
        QStringLiteral("ICS\u00A0: \"%s\" a atteint %d événements dans la période, les suivants sont laissés de côté");
    ATexts.LogCacheEventsCutFmt = QStringLiteral(
        "Synchronisation\u00A0: le cache contient au plus %d événements, ceux de \"%s\" au-delà sont laissés de côté");
    ATexts.LogRemindersRateCutFmt =
        QStringLiteral("Rappels\u00A0: plus de %d en une minute, les autres de cette minute ne sont pas affichés");
    ATexts.AuthSigningOut = QStringLiteral("Déconnexion\u2026");
    ATexts.DisplayNoAnswerFmt = QStringLiteral("Tallomir ne peut pas démarrer\u00A0: l’affichage %s ne répond pas.");
    // qt6-wayland is a package name and stays exactly as written. The %s is the Wayland display
    // name.
    ATexts.WaylandPluginMissingFmt = QStringLiteral(
        "Tallomir ne peut pas démarrer sur l’affichage Wayland %s\u00A0: la prise en charge Wayland de Qt (paquet "
        "qt6-wayland) n’est pas installée.");
}

}  // namespace tallomir

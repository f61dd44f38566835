/*
 * Fills a TTallomirStrings record with the Spanish wording for the window, settings, tray menu,
 * tutorial, dialogs, log lines and error messages, using one plain assignment per field and no
 * logic. Many values are printf-style formats with %s and %d placeholders, and a count is often
 * followed by a brace pair holding a singular and a plural wording. Some limits are written into
 * the wording as text rather than passed in as numbers, such as 64 MB, 10% and 5 min. The accented
 * letters come from the source bytes through QStringLiteral, so the file has to stay UTF-8 for
 * them to come out right.
 */
#include "i18n/Localization.h"

namespace tallomir {

// Writes into the record it is given and returns nothing. A field that this function does not
// assign keeps whatever value it had before the call, so a caller that runs another language's
// loader first only gets the fields listed here replaced.
void LoadSpanishTexts(TTallomirStrings& ATexts)
{
    // The product name is left untranslated, and it also appears spelled out inside many later
    // strings instead of being taken from this field, so a rename has to touch those strings as
    // well.
    ATexts.AppTitle = QStringLiteral("Tallomir");
    ATexts.SettingsCaption = QStringLiteral("Tallomir - Ajustes");
    ATexts.MainHintCalendar = QStringLiteral("Calendario");
    ATexts.MainHintChangeTheme = QStringLiteral("Cambiar tema");
    ATexts.MainHintPinTopmost = QStringLiteral("Mantener siempre visible");
    ATexts.MainHintAddEvent = QStringLiteral("Añadir un evento");
    ATexts.MainHintHelp = QStringLiteral("Abrir la ayuda");
    ATexts.MainHintSettings = QStringLiteral("Ajustes");
    ATexts.MainHintRefreshCalendars = QStringLiteral("Actualizar calendarios");
    ATexts.MainHintQuitApp = QStringLiteral("Salir");
    ATexts.MainHintToday = QStringLiteral("Volver a hoy");
    // Takes a single %s after the colon; the parenthetical question is part of the fixed wording
    // and does not depend on what fills the placeholder.
    ATexts.HelpOpenFailedFmt =
        QStringLiteral("No se pudo abrir la ayuda (¿no hay ningún programa para archivos PDF?): %s");

    ATexts.TabGeneral = QStringLiteral("General");
    ATexts.TabCalendars = QStringLiteral("Calendarios");
    ATexts.TabInfoLog = QStringLiteral("Info/Registro");
    ATexts.SettingsStartupBehavior = QStringLiteral("Inicio y comportamiento");
    ATexts.SettingsAdvanced = QStringLiteral("Avanzado");
    ATexts.SettingsCalendarSync = QStringLiteral("Calendario y sincronización");
    ATexts.SettingsStartAutomatically = QStringLiteral("Iniciar automáticamente al entrar en la sesión");
    ATexts.SettingsShowDescription = QStringLiteral("Mostrar la descripción en los detalles (en vez de la hora)");
    ATexts.SettingsStartMinimized = QStringLiteral("Iniciar minimizado en la bandeja");
    ATexts.SettingsUseLocalCache = QStringLiteral("Usar la caché local sin conexión (cambiar solo si hace falta)");
    ATexts.SettingsOrlaniIntegration = QStringLiteral("Integración con Orlani");
    ATexts.SettingsCliensplus = QStringLiteral("Cliens+ (solo para calendarios Cliens+)");
    ATexts.SettingsShowEventDots = QStringLiteral("Marcar en el mes los días con eventos");
    ATexts.SettingsFirstDayOfWeek = QStringLiteral("Primer día de la semana (lunes/domingo)");
    ATexts.SettingsDaysToShow = QStringLiteral("Días que se muestran en la lista");
    ATexts.SettingsAutomaticSyncEvery = QStringLiteral("Sincronizar automáticamente cada X minutos");
    ATexts.SettingsAddIcs = QStringLiteral("Añadir ICS");
    ATexts.SettingsRemove = QStringLiteral("Quitar");
    ATexts.SettingsRename = QStringLiteral("Renombrar");
    ATexts.SettingsSyncNow = QStringLiteral("Sincronizar");
    ATexts.SettingsCalendarColor = QStringLiteral("Color:");
    // Twelve colour names in a fixed order; the only thing that tells them apart is their
    // position, so reordering or dropping one shifts every later name by one slot.
    ATexts.PaletteColorNames = {QStringLiteral("Azul"),   QStringLiteral("Verde azulado"), QStringLiteral("Naranja"),
                                QStringLiteral("Morado"), QStringLiteral("Rojo"),          QStringLiteral("Verde"),
                                QStringLiteral("Rosa"),   QStringLiteral("Índigo"),        QStringLiteral("Marrón"),
                                QStringLiteral("Cian"),   QStringLiteral("Oliva"),         QStringLiteral("Pizarra")};
    ATexts.SettingsCustomColor = QStringLiteral("Personalizado\u2026");
    ATexts.CustomColorCaption = QStringLiteral("Color del calendario");
    ATexts.SettingsLogin = QStringLiteral("Acceder");
    ATexts.SettingsRefresh = QStringLiteral("Actualizar");
    ATexts.SettingsLogout = QStringLiteral("Cerrar sesión");
    ATexts.SettingsLocalOAuthPort = QStringLiteral("Puerto OAuth");
    ATexts.SettingsOAuthClientId = QStringLiteral("ID de cliente");
    ATexts.SettingsOAuthClientSecret = QStringLiteral("Secreto de cliente");
    // The embedded quotes are escaped so the console menu names show quoted. The path "API y
    // servicios > Credenciales" is plain text that names menu entries.
    ATexts.SettingsOAuthWhere = QStringLiteral(
        "Para iniciar sesión, crea un cliente OAuth de tipo \"Aplicación de escritorio\" en la consola de Google "
        "Cloud (API y servicios > Credenciales) y pega aquí su ID y su secreto.");
    ATexts.SettingsCancelSignIn = QStringLiteral("Cancelar inicio de sesión");
    ATexts.SettingsShowLog = QStringLiteral("Mostrar registro");
    ATexts.SettingsCheckUpdates = QStringLiteral("Actualizaciones");
    ATexts.SettingsShowTutorial = QStringLiteral("Iniciar tutorial");

    // Seven short names that start with Sunday, so Sunday is at position 0 and Saturday at
    // position 6.
    ATexts.WeekdayShort = {QStringLiteral("Dom"), QStringLiteral("Lun"), QStringLiteral("Mar"), QStringLiteral("Mié"),
                           QStringLiteral("Jue"), QStringLiteral("Vie"), QStringLiteral("Sáb")};
    ATexts.Today = QStringLiteral("Hoy");
    ATexts.Tomorrow = QStringLiteral("Mañana");
    ATexts.AllDay = QStringLiteral("Todo el día");
    ATexts.EventUntitled = QStringLiteral("(sin título)");
    ATexts.GoogleAccountDefault = QStringLiteral("Cuenta de Google");
    ATexts.ThemeLight = QStringLiteral("Claro");
    ATexts.ThemeDark = QStringLiteral("Oscuro");
    ATexts.ThemeSystem = QStringLiteral("Sistema");
    ATexts.NoEvents = QStringLiteral("No hay eventos");
    ATexts.EmptyStateTitle = QStringLiteral("Todavía no hay nada que mostrar");
    ATexts.EmptyStateText = QStringLiteral(
        "Tallomir muestra aquí los próximos días de tus calendarios: tus calendarios de Google y los calendarios "
        "publicados en la web como feeds ICS.");
    ATexts.EmptyStateSignIn = QStringLiteral("Iniciar sesión en Google");
    ATexts.EmptyStateSubscribe = QStringLiteral("Suscribirse a un calendario (ICS)");
    ATexts.EmptyStateAddGoogle = QStringLiteral("Añadir un calendario de Google");
    // A multi-line message that uses \n for line breaks and \n\n for paragraph gaps. It ends with
    // a question, so it reads as a yes/no prompt whose answer chooses whether to go on to
    // subscribing.
    ATexts.GoogleIcalSteps = QStringLiteral(
        "Añadir un calendario de Google por su dirección secreta:\n"
        "1. Abra Google Calendar en el navegador y vaya a su configuración (el engranaje).\n"
        "2. En \"Configuración de mis calendarios\", elija el calendario y abra \"Integrar el calendario\".\n"
        "3. Copie la \"Dirección secreta en formato iCal\".\n"
        "4. En Tallomir, elija \"Suscribirse a un calendario\" y pegue la dirección.\n"
        "No comparta la dirección: quien la tenga puede leer el calendario.\n\n"
        "La otra vía es un cliente OAuth propio de la consola de Google Cloud: su ID y su secreto van en los campos de "
        "la pestaña Calendarios de la configuración.\n\n"
        "¿Suscribirse ahora a la dirección de un calendario de Google?");
    ATexts.DayLoading = QStringLiteral("Cargando\u2026");
    ATexts.DayNotLoaded = QStringLiteral("Aún no cargado");

    ATexts.InfoTagline = QStringLiteral("Un calendario muy pequeño en la bandeja");
    ATexts.InfoMadeBy = QStringLiteral("Hecho por los autores de Tallomir.");
    ATexts.InfoMemoDescription = QStringLiteral(
        "Tallomir es un pequeño calendario para la bandeja del escritorio. Se conecta a Google Calendar, puede "
        "suscribirse a calendarios ICS y muestra los próximos eventos en una ventana compacta que no estorba.");
    ATexts.InfoMemoQuickGuide = QStringLiteral("Guía rápida:");
    // Each quick-guide entry starts with "- " and is stored as its own field rather than as one
    // block, which keeps the guide's order separate from the wording.
    ATexts.InfoMemoGuideOpenCalendar = QStringLiteral("- Haz clic en el icono de la bandeja para abrir el calendario.");
    ATexts.InfoMemoGuideSelectDay = QStringLiteral("- Elige un día para ver los próximos eventos.");
    ATexts.InfoMemoGuideDoubleClick =
        QStringLiteral("- Haz doble clic en un día o un evento para abrirlo en Google Calendar.");
    ATexts.InfoMemoGuideCalendarsTab = QStringLiteral(
        "- En la pestaña Calendarios puedes conectar Google Calendar, actualizar los calendarios, añadir "
        "suscripciones ICS y elegir colores.");
    ATexts.InfoMemoGuideGeneralTab = QStringLiteral(
        "- En la pestaña General controlas el inicio, la caché, el intervalo de sincronización, los días visibles y "
        "las integraciones.");
    ATexts.InfoMemoGuideShowLog = QStringLiteral(
        "- Activa \"Mostrar registro\" en esta pestaña cuando quieras revisar la sincronización, el inicio de sesión "
        "o la búsqueda de actualizaciones.");

    ATexts.EventTooltipTitle = QStringLiteral("Título");
    ATexts.EventTooltipDateTime = QStringLiteral("Fecha y hora");
    ATexts.EventTooltipDescriptionNotes = QStringLiteral("Descripción o notas");
    ATexts.EventTooltipLocation = QStringLiteral("Lugar");
    ATexts.EventTooltipVisibility = QStringLiteral("Visibilidad");

    ATexts.TrayShowApp = QStringLiteral("Mostrar");
    ATexts.TraySettings = QStringLiteral("Ajustes");
    ATexts.TrayHelp = QStringLiteral("Ayuda");
    ATexts.TrayTutorial = QStringLiteral("Tutorial");
    ATexts.TrayExitApp = QStringLiteral("Salir");

    ATexts.TutorialPrevious = QStringLiteral("Anterior");
    ATexts.TutorialNext = QStringLiteral("Siguiente");
    // The single %s holds a name, so the result reads "Empezar a usar" followed by that name.
    ATexts.TutorialStartUsingAppFmt = QStringLiteral("Empezar a usar %s");
    ATexts.TutorialDontShowAgain = QStringLiteral("No volver a mostrar");
    // Four page titles; by their content each one matches the page text in the same position of
    // TutorialPageTexts below, so the two lists must keep the same count and order.
    ATexts.TutorialPageTitles = {
        QStringLiteral("Tu calendario en la bandeja"),
        QStringLiteral("El mes y los próximos días"),
        QStringLiteral("Cada evento en detalle"),
        QStringLiteral("Tus propios calendarios"),
    };
    // Four page texts, one for each title above in the same order; the long sentences are split
    // across adjacent literals that the compiler joins into one string.
    ATexts.TutorialPageTexts = {
        QStringLiteral("Haz clic en el icono de Tallomir en la bandeja para abrir el calendario; vuelve a hacer clic "
                       "para ocultarlo."),
        QStringLiteral("Elige un día del mes y sus eventos pasan al principio de la lista. Los días con eventos "
                       "llevan una pequeña marca, y Hoy te devuelve al día de hoy."),
        QStringLiteral("Deja el puntero sobre un evento para leer sus detalles. Un doble clic en un día o un evento "
                       "lo abre en Google Calendar."),
        QStringLiteral("En Ajustes, inicia sesión en Google o añade un calendario con su dirección ICS. Haz clic en "
                       "la casilla de color de un calendario para mostrarlo u ocultarlo, y elige su color."),
    };

    ATexts.OrlaniFileNotFound = QStringLiteral("No se encuentra el archivo:");
    // tasks.tsv is a file name and stays literal in every language.
    ATexts.OrlaniCreateTasksFirst = QStringLiteral("Crea el archivo tasks.tsv antes de activar la integración.");
    ATexts.SubscribeIcsTitle = QStringLiteral("Suscribirse a un calendario ICS");
    ATexts.SubscribeIcsPrompt = QStringLiteral("Dirección (URL) del calendario ICS:");
    ATexts.IcsSubscriptionErrorPrefix = QStringLiteral("Error de suscripción ICS: ");
    ATexts.IcsCheckingAddress = QStringLiteral("Comprobando la dirección...");
    // %s comes before the fixed advice to check the address, so the filled-in text ends up in the
    // middle of the sentence.
    ATexts.IcsNotSubscribedFmt = QStringLiteral("Sin suscripción: %s. Revisa la dirección y vuelve a intentarlo.");
    ATexts.RenameIcsTitle = QStringLiteral("Renombrar calendario");
    ATexts.RenameIcsPrompt = QStringLiteral("Nombre del calendario:");
    ATexts.IcsStatusUpdatedFmt = QStringLiteral("Actualizado %s");
    ATexts.IcsStatusFailedFmt = QStringLiteral("Falló la última actualización: %s");
    ATexts.IcsStatusNotUpdated = QStringLiteral("Aún sin actualizar");
    ATexts.SourcesNotUpdatedFmt = QStringLiteral("Sin actualizar: %s");
    ATexts.NoSelectedRow = QStringLiteral("No hay ninguna fila seleccionada.");
    ATexts.CalendarHintGoogle = QStringLiteral("Google Calendar");
    // The %s sits at the end, after "de", so whatever fills it names where the feed comes from.
    ATexts.CalendarHintFeedFmt = QStringLiteral("Feed ICS de %s");
    ATexts.CalendarHintShown = QStringLiteral("Visible en el calendario");
    ATexts.CalendarHintHidden = QStringLiteral("Oculto en el calendario");

    ATexts.AuthStatusInProgress = QStringLiteral("Conectando con Google...");
    ATexts.AuthStatusNeedsRefresh = QStringLiteral("Hay una sesión de Google, pero hay que renovarla");
    // Ends with a trailing space because it is a prefix. Text appended after it, such as an
    // account name, joins without a separator of its own.
    ATexts.AuthStatusConnectedAs = QStringLiteral("Conectado como ");
    ATexts.AuthStatusConfigureOAuth =
        QStringLiteral("Configura el ID de cliente OAuth de escritorio para conectar Google Calendar");
    ATexts.AuthStatusNotConnected = QStringLiteral("Google Calendar no está conectado");
    ATexts.SyncStatusInProgress = QStringLiteral("Sincronizando...");
    // A prefix that ends in ": " and is meant to be followed directly by a time text.
    ATexts.SyncStatusLastSync = QStringLiteral("Última sincronización: ");
    ATexts.SyncStatusNoSyncRun = QStringLiteral("Aún no se ha sincronizado");

    // A prefix that ends in ": "; the session state text is appended after it.
    ATexts.LogAppStartedAuthStatus = QStringLiteral("Tallomir iniciado. Estado de la sesión: ");
    ATexts.LogUpdateErrorPrefix = QStringLiteral("ERROR de actualización: ");
    ATexts.LogOpenUrlRefused = QStringLiteral("Apertura rechazada, no es una dirección http:// o https://: ");
    ATexts.AuthAlreadyInProgress = QStringLiteral("Ya hay un inicio de sesión en curso.");
    ATexts.AuthOpeningBrowserStatus = QStringLiteral("Abriendo el navegador para autorizar a Google...");
    ATexts.LogOAuthOpeningBrowser = QStringLiteral("OAuth2: abriendo el navegador para la autorización...");
    ATexts.AuthCompleted = QStringLiteral("Sesión iniciada.");
    ATexts.AuthNotCompleted = QStringLiteral("No se completó el inicio de sesión.");
    ATexts.AuthSignInCancelled = QStringLiteral("Inicio de sesión cancelado.");
    ATexts.LogOAuthSucceeded = QStringLiteral("OAuth2: autenticación correcta");
    ATexts.LogOAuthNotCompleted = QStringLiteral("OAuth2: autenticación no completada");
    ATexts.LogOAuthErrorPrefix = QStringLiteral("ERROR de OAuth2: ");
    ATexts.AuthDisconnected = QStringLiteral("Cuenta de Google desconectada.");
    // A prefix: the fixed explanation ends with ": " so that a reason can follow it.
    ATexts.LogOAuthRevocationNotSentPrefix =
        QStringLiteral("OAuth2: no se pudo enviar la revocación a Google; el token local se borró de todos modos: ");
    ATexts.LogOAuthPortInUseFmt = QStringLiteral(
        "OAuth2: el puerto %d está ocupado; este inicio de sesión escucha en su lugar en el puerto %d de 127.0.0.1.");
    ATexts.SyncAlreadyInProgress = QStringLiteral("Ya hay una sincronización en curso.");
    ATexts.SyncConfigureOAuth = QStringLiteral("Configura el ID de cliente OAuth en Ajustes.");
    ATexts.SyncGoogleInProgress = QStringLiteral("Sincronizando Google Calendar...");
    ATexts.LogSyncCheckingToken = QStringLiteral("Sync: comprobando el token...");
    ATexts.SyncConnectBeforeSynchronizing = QStringLiteral("Conecta Google Calendar antes de sincronizar.");
    ATexts.LogSyncValidToken = QStringLiteral("Sync: token válido");
    ATexts.LogSyncFetchingCalendars = QStringLiteral("Sync: obteniendo calendarios...");
    // The brace pair gives the singular wording and then the plural wording for the %d just before
    // it. Both halves must keep that order, and the | stays unescaped.
    ATexts.LogSyncFoundCalendarsFmt = QStringLiteral("Sync: %d {calendario encontrado|calendarios encontrados}");
    ATexts.LogSyncVisibleCalendarsFmt = QStringLiteral("Sync: %d {calendario visible|calendarios visibles}");
    ATexts.LogSyncFetchingEvents = QStringLiteral("Sync: obteniendo eventos...");
    ATexts.LogSyncFoundEventsFmt = QStringLiteral("Sync: %d {evento encontrado|eventos encontrados}");
    // Two counts, each followed by its own brace pair, so the calendar count and the event count
    // agree with their nouns independently.
    ATexts.SyncSynchronizedCalendarsEventsFmt =
        QStringLiteral("Sincronización completada: %d {calendario|calendarios} y %d {evento|eventos}.");
    ATexts.LogSyncErrorPrefix = QStringLiteral("ERROR de sync: ");
    ATexts.IcsEnterValidUrl = QStringLiteral("Escribe una dirección ICS válida.");
    ATexts.IcsUrlMustStart = QStringLiteral("La URL ICS debe empezar por http://, https://, webcal:// o webcals://.");
    ATexts.IcsAlreadySubscribed = QStringLiteral("Ya estás suscrito a este calendario ICS.");
    ATexts.LogIcsSubscribed = QStringLiteral("ICS: suscripción al calendario ");
    ATexts.LogIcsRemoved = QStringLiteral("ICS: calendario quitado ");
    ATexts.LogIcsNoSubscribed = QStringLiteral("Sync ICS: no hay calendarios ICS suscritos.");
    ATexts.IcsNoSubscribed = QStringLiteral("No hay calendarios ICS suscritos.");
    // The %s is wrapped in escaped quotes and holds a calendar name; the rest of the sentence is
    // fixed.
    ATexts.LogIcsDisabledFmt =
        QStringLiteral("Sync ICS: \"%s\" desactivado, eventos locales quitados y descarga omitida.");
    ATexts.LogIcsStartingSyncFmt = QStringLiteral("Sync ICS: empieza la sincronización de \"%s\"");
    ATexts.LogIcsValidEventsFmt = QStringLiteral("Sync ICS: %d {evento válido|eventos válidos} de \"%s\"");
    ATexts.LogIcsSyncErrorFmt = QStringLiteral("ERROR de sync ICS (%s): %s");
    // Three %d in order: visible calendars, events and hidden calendars skipped. With 2, 15 and 1
    // the plural halves apply to the first two and the singular half to the last, and the split
    // literal keeps the third brace pair intact.
    ATexts.IcsSyncSummaryFmt = QStringLiteral(
        "Sincronización ICS: %d {calendario visible|calendarios visibles}, %d {evento|eventos} (%d {calendario oculto "
        "omitido|calendarios ocultos omitidos}).");
    ATexts.LogIcsSyncPrefix = QStringLiteral("Sync ICS: ");
    ATexts.LogOrlaniTasksNotFound = QStringLiteral("Orlani: no se encuentra tasks.tsv en ");
    ATexts.LogOrlaniLoadingTasks = QStringLiteral("Orlani: cargando tareas de ");
    // One brace pair spans two adjacent literals; the compiler joins them, so the | and the
    // closing brace still belong to the same pair.
    ATexts.LogOrlaniLoadedCachedFmt = QStringLiteral(
        "Orlani: %d {tarea del intervalo de fechas cargada y guardada|tareas del intervalo de fechas cargadas y "
        "guardadas} en caché");
    ATexts.LogOrlaniErrorPrefix = QStringLiteral("ERROR de Orlani: ");

    ATexts.LogIcsStartingDownload = QStringLiteral("ICS: empieza la descarga ");
    // Three placeholders in order: %s, then the HTTP status as %d, then a character count as %d
    // with its own brace pair.
    ATexts.LogIcsDownloadCompletedFmt =
        QStringLiteral("ICS: descarga completada %s - HTTP %d, %d {carácter|caracteres}");
    ATexts.LogIcsDownloadFailedFmt = QStringLiteral("ICS: falló la descarga %s - HTTP %d");
    ATexts.IcsDownloadHttpErrorFmt = QStringLiteral("HTTP %d al descargar el ICS de %s");
    ATexts.LogIcsEmptyFeedFmt = QStringLiteral("ICS: feed vacío para \"%s\"");
    ATexts.LogIcsParsingFmt = QStringLiteral("ICS: leyendo \"%s\" (%d {línea desplegada|líneas desplegadas})");
    // Three %s in order: feed name, UID and title. Swapping them would put the UID where the title
    // is expected.
    ATexts.LogIcsSkippedInvalidDtStartFmt =
        QStringLiteral("ICS: evento omitido en \"%s\" porque DTSTART no es válido (UID=%s, título=%s)");
    ATexts.LogIcsUnreadableDtStartFmt = QStringLiteral("ICS: DTSTART ilegible en \"%s\": %s");
    ATexts.LogIcsUnreadableDtEndFmt = QStringLiteral("ICS: DTEND ilegible en \"%s\": %s");
    // One %s and then three %d: total VEVENT count, valid count and skipped count. VEVENT is a
    // fixed iCalendar keyword and has no plural pair, unlike the other two counts.
    ATexts.LogIcsParsingCompletedFmt =
        QStringLiteral("ICS: lectura completada \"%s\": %d VEVENT, %d {válido|válidos}, %d {omitido|omitidos}");
    // Four %s in order: feed name, the bracketed value, range start and range end.
    ATexts.LogIcsSynchronizingFeedFmt =
        QStringLiteral("ICS: sincronizando el feed \"%s\" [%s] para el intervalo %s - %s");
    // Only the first %d has a plural pair; the total in the parentheses is a bare number.
    ATexts.LogIcsEventsInRangeFmt =
        QStringLiteral("ICS: \"%s\" -> %d {evento|eventos} en el intervalo pedido (%d en total en el feed)");
    // The 64 MB limit is written into the text, so changing the size limit elsewhere does not
    // change this message.
    ATexts.IcsFeedTooLargeFmt = QStringLiteral("Feed ICS de más de 64 MB: %s");
    ATexts.IcsNotACalendarFmt = QStringLiteral("No es un feed iCalendar: %s");
    // These failure phrases and the ones that follow are lowercase and have no closing
    // punctuation, so they read correctly when placed inside a longer sentence. Three of them take
    // a %d inside parentheses.
    ATexts.IcsFailureNotFoundFmt = QStringLiteral("no encontrado (%d)");
    ATexts.IcsFailureRefusedFmt = QStringLiteral("rechazado (%d)");
    ATexts.IcsFailureServerErrorFmt = QStringLiteral("error del servidor (%d)");
    ATexts.IcsFailureUnreachable = QStringLiteral("inaccesible");
    ATexts.IcsFailureNotACalendar = QStringLiteral("no es un calendario");
    ATexts.IcsFailureTooLarge = QStringLiteral("demasiado grande");
    ATexts.IcsFailureUnreadable = QStringLiteral("ilegible");
    // Two %s: the zone name comes first and the feed name second, which is the reverse of most ICS
    // messages here.
    ATexts.LogIcsUnknownTimeZoneFmt =
        QStringLiteral("ICS: zona horaria desconocida \"%s\" en \"%s\", horas leídas como hora local");
    ATexts.LogIcsUnreadableRRuleFmt =
        QStringLiteral("ICS: regla de repetición ilegible en \"%s\" (UID=%s), solo se muestra la primera repetición");
    // This message covers a single event, named by feed and UID, and its %d takes a plural pair.
    // The feed-wide message below has no UID and uses a bare "pasos".
    ATexts.LogIcsRecurrenceStepsCutFmt =
        QStringLiteral("ICS: repetición en \"%s\" (UID=%s) detenida tras %d {paso|pasos}");
    ATexts.LogIcsFeedRecurrenceStepsCutFmt = QStringLiteral(
        "ICS: repeticiones en \"%s\" detenidas tras %d pasos en total, los eventos periódicos siguientes solo "
        "muestran su primera repetición");
    // The %d counts repetitions inside the requested range, not steps taken, and has no plural
    // pair.
    ATexts.LogIcsRecurrenceOccurrencesCutFmt =
        QStringLiteral("ICS: repetición en \"%s\" (UID=%s) detenida tras %d repeticiones en el intervalo");
    ATexts.LogIcsRecurrenceExpandedFmt = QStringLiteral(
        "ICS: \"%s\" -> %d {evento periódico desplegado|eventos periódicos desplegados} en %d "
        "{repetición|repeticiones}");
    ATexts.LogIcsFeedOccurrencesCutFmt = QStringLiteral(
        "ICS: \"%s\" llegó a %d repeticiones en el intervalo, los eventos periódicos siguientes solo muestran su "
        "primera repetición");
    // The second brace pair has no %d of its own; it agrees the verb with the same leading count.
    // A count of 1 reads "línea más … no se muestra".
    ATexts.LogIcsContentLinesLeftOutFmt = QStringLiteral(
        "ICS: %d {línea más|líneas más} sobre contenido omitido o ilegible en \"%s\" no se {muestra|muestran}");

    ATexts.GoogleApiInvalidResponseFmt = QStringLiteral("API de Google HTTP %d: respuesta no válida");
    ATexts.GoogleApiUnknownError = QStringLiteral("Error desconocido");
    // %d comes first and %s second; the error text follows the colon.
    ATexts.GoogleApiErrorFmt = QStringLiteral("Error %d de la API de Google: %s");
    ATexts.GoogleApiHttpFmt = QStringLiteral("API de Google HTTP %d");
    ATexts.GoogleApiRepeatedPageToken =
        QStringLiteral("API de Google: un token de página volvió por segunda vez; se detuvo la lista.");
    ATexts.GoogleApiTooManyPagesFmt = QStringLiteral("API de Google: más de %d páginas en una lista; se detuvo.");

    // Complete HTML documents rather than plain text; the tags stay untranslated and only the
    // visible wording changes.
    ATexts.AuthHtmlAccessCancelled =
        QStringLiteral("<html><body><h3>Acceso cancelado</h3><p>Puedes volver a la aplicación.</p></body></html>");
    ATexts.AuthHtmlInvalidOAuthRequest =
        QStringLiteral("<html><body><h3>Error</h3><p>Solicitud OAuth no válida.</p></body></html>");
    ATexts.AuthNoAuthorizationCode = QStringLiteral("Google no devolvió ningún código de autorización.");
    // Carries its own inline style, with a dark background, light text and padding. The font list
    // is split across literals, so the quote inside the style attribute must stay balanced.
    ATexts.AuthHtmlConnected = QStringLiteral(
        "<html><body style=\"font-family:Segoe UI, "
        "sans-serif;background:#151821;color:#f7f8fb;padding:24px;\"><h3>Tallomir conectado</h3><p>Puedes cerrar "
        "esta pestaña y volver al programa de la bandeja.</p></body></html>");
    ATexts.AuthInvalidOAuthResponse = QStringLiteral("Respuesta OAuth no válida.");
    ATexts.AuthNoRefreshToken =
        QStringLiteral("Google no devolvió un token de actualización. Revisa el cliente OAuth de escritorio.");
    ATexts.AuthConfigureOAuthFirst =
        QStringLiteral("Configura primero el ID de cliente OAuth de escritorio en Ajustes.");
    ATexts.AuthTimeoutNoBrowserResponse = QStringLiteral("Tiempo de OAuth agotado: el navegador no respondió.");
    ATexts.AuthNoOAuthCode = QStringLiteral("Google no devolvió el código OAuth.");

    // The update messages that follow mostly start with "Actualización: "; the prefixes among them
    // end with a space or ": " so a value can be appended.
    ATexts.UpdateHttpErrorPrefix = QStringLiteral("Actualización: error HTTP al comprobar la última versión: ");
    ATexts.UpdateEmptyVersion = QStringLiteral("Actualización: el sitio devolvió una versión vacía.");
    ATexts.UpdateInvalidVersion =
        QStringLiteral("Actualización: el texto de versión del sitio no es un número de versión.");
    ATexts.UpdateCheckRequested = QStringLiteral("Actualización: comprobación pedida para la versión ");
    // The 10% figure is fixed wording, not a filled-in value.
    ATexts.UpdateSkippedSampling = QStringLiteral(
        "Actualización: omitida por la regla de muestreo (este inicio quedó fuera de la ventana de comprobación "
        "del 10%).");
    ATexts.UpdateChecking = QStringLiteral("Actualización: comprobando ");
    ATexts.UpdateRemoteUnavailable = QStringLiteral("Actualización: versión remota no disponible.");
    ATexts.UpdateSiteVersion = QStringLiteral("Actualización: la versión del sitio es ");
    ATexts.UpdateNoNewerVersion = QStringLiteral("Actualización: no hay ninguna versión más reciente.");
    ATexts.UpdateNewVersionAvailable = QStringLiteral("Actualización: nueva versión disponible: ");
    // The single %s is the new version text, shown in parentheses.
    ATexts.UpdateDialogPromptFmt =
        QStringLiteral("Hay una nueva versión de Tallomir (%s). ¿Abrir ahora la página de descarga?");

    // The %s sits in the middle of the sentence and names the item whose owner and permissions are
    // being described.
    ATexts.SingleInstanceRefusedFmt = QStringLiteral(
        "Tallomir no puede iniciarse: %s debe pertenecer a este usuario y estar cerrado a los demás. Bórralo o "
        "corrige su propietario y sus permisos, y vuelve a iniciar Tallomir.");
    // %s precedes the literal "[opciones]" and holds whatever name the usage line should show.
    ATexts.CommandLineUsageFmt = QStringLiteral("Uso: %s [opciones]");
    ATexts.CommandLineOptionsTitle = QStringLiteral("Opciones:");
    ATexts.CommandLineHelpOption = QStringLiteral("Muestra esta ayuda y sale");
    ATexts.CommandLineVersionOption = QStringLiteral("Muestra la versión y sale");
    ATexts.CommandLineUnknownOptionFmt = QStringLiteral("Opción desconocida: %s");
    // DISPLAY and WAYLAND_DISPLAY are environment variable names and must stay literal.
    ATexts.NoDisplaySession = QStringLiteral(
        "Tallomir no puede iniciarse: no hay sesión de escritorio (no están definidas ni DISPLAY ni WAYLAND_DISPLAY).");
    ATexts.DisplayRefusedFmt = QStringLiteral("Tallomir no puede iniciarse: la pantalla %s rechaza la conexión.");

    // Two %s in order: the event text after "Ahora:" and the end time after "hasta las".
    ATexts.TrayNowFmt = QStringLiteral("Ahora: %s, hasta las %s");
    ATexts.TrayNextFmt = QStringLiteral("Próximo: %s %s");
    // Two %s followed by a %d for the minutes; the minute count has no plural pair because "min"
    // does not change.
    ATexts.TrayNextInMinutesFmt = QStringLiteral("Próximo: %s %s (en %d min)");
    ATexts.TrayNoMoreEventsToday = QStringLiteral("No hay más eventos hoy");
    ATexts.FreshnessUpdating = QStringLiteral("Actualizando\u2026");
    ATexts.FreshnessSignInExpired = QStringLiteral("Google: la sesión ha caducado \u2013 abre Ajustes");
    ATexts.FreshnessOfflineNoCopy = QStringLiteral("Sin conexión \u2013 aún no hay nada sincronizado");
    ATexts.FreshnessNeverUpdated = QStringLiteral("Aún sin sincronizar");
    ATexts.FreshnessOfflineFmt = QStringLiteral("Sin conexión \u2013 copia de %s");
    ATexts.FreshnessFailedFmt = QStringLiteral("Error al actualizar \u2013 copia de %s");
    ATexts.FreshnessJustNow = QStringLiteral("Actualizado ahora mismo");
    // Uses a bare "min", so the %d needs no plural pair.
    ATexts.FreshnessMinutesAgoFmt = QStringLiteral("Actualizado hace %d min");
    ATexts.FreshnessUpdatedAtFmt = QStringLiteral("Actualizado: %s");
    ATexts.FreshnessHint = QStringLiteral("Haz clic para sincronizar ahora");
    ATexts.JoinButton = QStringLiteral("Unirse");
    ATexts.JoinHintFmt = QStringLiteral("Enlace de la reunión: %s");
    ATexts.MainHintAbout = QStringLiteral("Acerca de Tallomir");
    ATexts.MainAgendaName = QStringLiteral("Próximos días");
    ATexts.MainMonthName = QStringLiteral("Calendario del mes");

    ATexts.SettingsShowReminders = QStringLiteral("Mostrar recordatorios");
    ATexts.SettingsDefaultReminder = QStringLiteral("Recordatorio para eventos sin uno propio");
    ATexts.SettingsLanguage = QStringLiteral("Idioma (desde el próximo inicio)");
    ATexts.SettingsLanguageSystemFmt = QStringLiteral("Sistema (%s)");
    ATexts.ReminderNone = QStringLiteral("Ninguno");
    // The %d is followed by a plural pair, so 1 reads "1 minuto" and 10 reads "10 minutos".
    ATexts.ReminderMinutesFmt = QStringLiteral("%d {minuto|minutos}");
    ATexts.ReminderActionOpen = QStringLiteral("Abrir");
    ATexts.ReminderActionJoin = QStringLiteral("Unirse");
    // The 5 minutes is written into the label, so changing the snooze length elsewhere does not
    // update this text.
    ATexts.ReminderActionSnooze = QStringLiteral("Posponer 5 min");
    // Starts in lowercase with "y" because it continues a list of reminders rather than opening a
    // sentence.
    ATexts.ReminderMoreFmt = QStringLiteral("y %d {recordatorio más|recordatorios más}");
    ATexts.LogRemindersNoServiceFmt = QStringLiteral(
        "Recordatorios: ningún servicio de notificaciones responde (%s); el icono de la bandeja los muestra en su "
        "lugar");
    ATexts.LogRemindersErrorPrefix = QStringLiteral("Recordatorios ERROR: ");
    ATexts.LogIcsUnreadableTriggerFmt = QStringLiteral("ICS: TRIGGER de alarma ilegible en \"%s\", ignorado: %s");

    // Short lowercase reasons with no final period, worded to sit inside parentheses like the
    // second %s of the profile-file messages below.
    ATexts.StorageNotRegularFile = QStringLiteral("no es un archivo normal");
    ATexts.StorageLinkOutsideFolder = QStringLiteral("un enlace a un archivo fuera de su carpeta");
    ATexts.StorageNotJsonObject = QStringLiteral("no es un objeto JSON");
    // Three %s in order: the file, the reason in parentheses and the name under which the file is
    // kept.
    ATexts.LogProfileFileSetAsideFmt = QStringLiteral(
        "No se pudo leer %s (%s): se conserva como %s y vuelve a empezar con los valores predeterminados");
    // Three %s: the file, the reason, and after the colon the text of the failure to set it aside.
    ATexts.LogProfileFileNotSetAsideFmt = QStringLiteral("No se pudo leer %s (%s) ni apartarlo: %s");
    // %s is the feed name and %d the per-event reminder limit; the limit has no plural pair.
    ATexts.LogIcsAlarmsCutFmt =
        QStringLiteral("ICS: los eventos de \"%s\" con más de %d recordatorios conservan solo los primeros");
    ATexts.LogIcsFeedRemindersCutFmt = QStringLiteral(
        "ICS: \"%s\" alcanzó %d recordatorios en el intervalo, los eventos posteriores no conservan los suyos");
    ATexts.LogIcsFeedEventsCutFmt =
        QStringLiteral("ICS: \"%s\" alcanzó %d eventos en el intervalo, los posteriores se omiten");
    ATexts.LogCacheEventsCutFmt = QStringLiteral(
        "Sincronización: la caché guarda como máximo %d eventos, los de \"%s\" que pasan del límite se omiten");
    ATexts.LogRemindersRateCutFmt =
        QStringLiteral("Recordatorios: más de %d en un minuto, los demás de ese minuto no se muestran");
    ATexts.AuthSigningOut = QStringLiteral("Cerrando sesión\u2026");
    ATexts.DisplayNoAnswerFmt = QStringLiteral("Tallomir no puede iniciarse: la pantalla %s no responde.");
    // qt6-wayland is a package name and stays literal; the %s is the Wayland display name.
    ATexts.WaylandPluginMissingFmt = QStringLiteral(
        "Tallomir no puede iniciarse en la pantalla Wayland %s: el soporte Wayland de Qt (paquete qt6-wayland) no está "
        "instalado.");
}

}  // namespace tallomir

# An Italian user (LANG=it_IT.UTF-8): the tray menu, the settings window, the popup's day captions and detail lines
# and the activity log speak Italian. Menu, windows and popup are read through the accessibility interface.
# Usage: italian.sh TALLOMIR OUTPUT_DIR
set -u
. "$(dirname "$0")/harness.sh"
e2e_journey "$0" "$@"
export LANG=it_IT.UTF-8
e2e_accessible

# One cached Google event on each of the coming three days.
LEvent()
{
    printf '{"eventId":"e%s","calendarId":"lavoro@example.com","calendarName":"Lavoro","calendarColor":"#3F7FE0",' "$1"
    printf '"title":"%s","startAt":"%s","endAt":"%s","allDay":false}' "$2" "$(e2e_utc "$1" "$3")" "$(e2e_utc "$1" "$4")"
}
e2e_settings '{"dontShowTutorial":true,"openMinimizedToTray":true,"eventListDays":4,"themeMode":2}'
printf '{"lastSyncUtc":"2026-01-01T08:00:00Z","calendars":[{"id":"lavoro@example.com","summary":"Lavoro","backgroundColor":"#3F7FE0","calendarType":"google"}],
"events":[%s,%s,%s]}' "$(LEvent 0 "Riunione del team" 23:00 23:30)" "$(LEvent 1 "Pranzo con Anna" 12:30 13:30)" \
    "$(LEvent 2 "Dentista" 11:00 12:00)" >"$XDG_DATA_HOME/tallomir/cache.json"

# No Google client is configured in this build's tests: the status asks for one.
QT_QPA_PLATFORM=xcb e2e_spawn tallomir "$E2E_PROGRAM"
e2e_wait_for 15 e2e_tray_icon tallomir || e2e_fail "the icon is not embedded in the tray"

# The tray menu.
e2e_icon_menu
e2e_screenshot menu
e2e_menu_items >"$E2E_TMP/menu.txt"
printf '%s\n' "Mostra app" "Impostazioni" "Guida" "Tutorial" "Esci dall'app" | diff -u - "$E2E_TMP/menu.txt" >&2 ||
    e2e_fail "the tray menu is not Italian"
xdotool key Escape
LNoMenu() { ! e2e_menu_shown; }
e2e_wait_for 5 LNoMenu || e2e_fail "Escape did not close the menu"

# The settings window: caption, tabs, buttons, status.
e2e_open_settings Impostazioni "Tallomir - Impostazioni"
e2e_wait_for 10 e2e_a11y_has "page tab" Calendari || e2e_fail "the settings window cannot be read"
for LTab in Generale Calendari "Info/Log"; do
    e2e_a11y_match "page tab" "$LTab" || e2e_fail "no $LTab tab"
done
for LButton in "agg. ICS" Rimuovi Sincronizza; do
    e2e_a11y_match "push button" "$LButton" || e2e_fail "no $LButton button"
done
awk -F '\t' '$2 == "text" && $4 ~ /^Configura il Client ID OAuth desktop per collegare Google Calendar/' "$E2E_TMP/a11y.txt" | grep -q . ||
    e2e_fail "the status is not Italian"
e2e_screenshot settings-calendari
e2e_a11y_click "page tab" Generale
e2e_wait_for 5 e2e_a11y_find "check box" "Integrazione Orlani" || e2e_fail "the General tab is not Italian"
e2e_screenshot settings-generale

# The popup: "Oggi", "Domani", then "Lunedì 4 maggio" style captions; Italian details.
e2e_show_popup
e2e_popup_rows >"$E2E_TMP/rows.txt"
e2e_screenshot popup
LWeekday() { echo "Lunedì Martedì Mercoledì Giovedì Venerdì Sabato Domenica" | cut -d ' ' -f "$1"; }
LMonth() { echo "gennaio febbraio marzo aprile maggio giugno luglio agosto settembre ottobre novembre dicembre" |
    cut -d ' ' -f "$1"; }
LCaption() { echo "$(LWeekday "$(date -d "+$1 day" +%u)") $(date -d "+$1 day" +%-d) $(LMonth "$(date -d "+$1 day" +%-m)")"; }
{
    printf 'Oggi\t\n  Riunione del team\t23:00 - 23:30  Lavoro\n'
    printf 'Domani\t\n  Pranzo con Anna\t12:30 - 13:30  Lavoro\n'
    printf '%s\t\n  Dentista\t11:00 - 12:00  Lavoro\n' "$(LCaption 2)"
    printf '%s\t\nNessun evento\t\n' "$(LCaption 3)"
} >"$E2E_TMP/expected.txt"
diff -u "$E2E_TMP/expected.txt" "$E2E_TMP/rows.txt" >&2 || e2e_fail "the popup's list is not the Italian one"
e2e_hide_popup

# The activity log.
e2e_activity_has "Tallomir avviato. Stato autenticazione: Configura il Client ID OAuth desktop" ||
    e2e_fail "the start line is not Italian: $(head -n 3 "$(e2e_activity_log)")"
e2e_activity_has "started\|Configure the" && e2e_fail "English lines in the log: $(cat "$(e2e_activity_log)")"
e2e_log "done"

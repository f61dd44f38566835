# Orlani tasks as a user turns them on: a tasks.tsv in Documents/orlani, the integration ticked in the settings
# window, a refresh from the popup; each task then stands on its day with the dot of its colour. The popup is read
# through the accessibility interface and its dots are measured on a screenshot.
# Usage: tasks.sh TALLOMIR OUTPUT_DIR
set -u
. "$(dirname "$0")/harness.sh"
e2e_journey "$0" "$@"
e2e_accessible

# The tasks file as Orlani writes it (colour index, title, date in the short form of the user's formats, day first
# in British English, unused, notes; CR LF), with one task long past and one far ahead that the list must not show.
LShort() { date -d "$1" +%d/%m/%Y; }
mkdir -p "$HOME/Documents/orlani"
{
    printf '4\tPay the rent\t%s\t\tBank transfer\r\n' "$(LShort '+1 day')"
    printf '2\tCall the plumber\t%s\t\t\r\n' "$(LShort '+1 day')"
    printf '1\tRenew the passport\t%s\r\n' "$(LShort '+2 day')"
    printf '0\tWater the plants\t%s\r\n' "$(LShort '+3 day')"
    printf '3\tBook the dentist\t%s\r\n' "$(LShort '+5 day')"
    printf '5\tWeekly report\t%s\r\n' "$(LShort '+5 day')"
    printf '4\tOld task\t%s\r\n' "$(LShort '-90 day')"
    printf '4\tFar task\t%s\r\n' "$(LShort '+120 day')"
} >"$HOME/Documents/orlani/tasks.tsv"

e2e_settings '{"dontShowTutorial":true,"openMinimizedToTray":true,"eventListDays":7,"themeMode":1}'
QT_QPA_PLATFORM=xcb e2e_spawn tallomir "$E2E_PROGRAM"
e2e_wait_for 15 e2e_tray_icon tallomir || e2e_fail "the icon is not embedded in the tray"

# Off by default: no task in the popup.
e2e_show_popup
e2e_popup_rows | grep -q "Pay the rent" && e2e_fail "tasks are shown while the integration is off"
e2e_hide_popup

# The integration ticked on the General tab, then a refresh from the popup.
e2e_open_settings Settings "Tallomir - Settings"
e2e_a11y_click "page tab" "General"
e2e_a11y_click "check box" "Orlani integration"
LOn() { grep -q '"orlaniIntegration": *true' "$XDG_DATA_HOME/tallomir/settings.json"; }
e2e_wait_for 5 LOn || e2e_fail "ticking the box did not turn the integration on"
e2e_screenshot settings-integration
e2e_show_popup
e2e_a11y_click "push button" "Refresh calendars"
e2e_wait_for 15 e2e_activity_has "Orlani: loaded and cached 6 tasks in date range" ||
    e2e_fail "the tasks were not loaded: $(tail -n 5 "$(e2e_activity_log)")"
LListed() { e2e_a11y_dump && e2e_popup_rows | grep -q "Pay the rent"; }
e2e_wait_for 5 LListed || e2e_fail "the loaded tasks did not reach the popup"
xdotool mousemove 5 5
e2e_a11y_dump
e2e_popup_rows >"$E2E_TMP/rows.txt"
e2e_screenshot popup-tasks

# Each task on its day, all day long, from "Orlani"; none outside the list's days.
LCaption()
{
    case $1 in
        1) echo Tomorrow ;;
        *) date -d "+$1 day" '+%A, %-d %B' ;;
    esac
}
LOnDay()
{
    e2e_day_rows "$E2E_TMP/rows.txt" "$(LCaption "$1")" | grep -qx "  $2	All day  Orlani" ||
        e2e_fail "$2 is not shown on day +$1: $(cat "$E2E_TMP/rows.txt")"
}
LOnDay 1 "Pay the rent"
LOnDay 1 "Call the plumber"
LOnDay 2 "Renew the passport"
LOnDay 3 "Water the plants"
LOnDay 5 "Book the dentist"
LOnDay 5 "Weekly report"
grep -q "Old task\|Far task" "$E2E_TMP/rows.txt" && e2e_fail "a task outside the list's days is shown"

# The dots: in the picture column at the left of each task's row, the task's colour (index 5 draws an arrow, so
# fewer pixels of its colour).
LDot()
{
    LGeometry=$(awk -F '\t' -v name="  $1" '$1 == "Tallomir" && $2 == "list item" && $3 == name && $6 ~ /showing/ {
        split($5, g, " "); printf "30x%d+%d+%d", g[4], g[1], g[2]; exit }' "$E2E_TMP/a11y.txt")
    [ -n "$LGeometry" ] || e2e_fail "the row of $1 is not showing"
    LCount=$(e2e_pixels "$E2E_OUT/popup-tasks.png" "$LGeometry" "$2")
    e2e_log "$1: $LCount pixels of $2"
    [ "$LCount" -ge "$3" ] || e2e_fail "the row of $1 has no $2 mark ($LCount pixels)"
}
LDot "Pay the rent" "#F44336" 60
LDot "Call the plumber" "#FFEB3B" 60
LDot "Renew the passport" "#00BCD4" 60
LDot "Water the plants" "#9E9E9E" 60
LDot "Book the dentist" "#FF9800" 60
LDot "Weekly report" "#4CAF50" 5
e2e_log "done"

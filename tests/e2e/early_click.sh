# A click on the tray icon the moment it is embedded, while the program may still be reading its 50,000-event
# cache, shows the popup next to the icon with the cached events.
# Usage: early_click.sh TALLOMIR OUTPUT_DIR
set -u
. "$(dirname "$0")/harness.sh"
e2e_journey "$0" "$@"
e2e_accessible
python3 "$E2E_DIR/../../tools/demo/demo_profile.py" "$XDG_DATA_HOME" --events 50000 --hidden

QT_QPA_PLATFORM=xcb e2e_spawn tallomir "$E2E_PROGRAM"
LPid=$E2E_LAST_PID
LStart=$(date +%s%N)
e2e_wait_for 15 e2e_tray_icon tallomir || e2e_fail "the icon is not embedded in the tray"
e2e_click_icon 1
e2e_log "clicked the icon $((($(date +%s%N) - LStart) / 1000000)) ms after the start"

e2e_wait_for 15 e2e_popup || e2e_fail "no popup after a click that came right after the icon"
LListed() { e2e_a11y_dump && [ -n "$(e2e_popup_rows)" ]; }
e2e_wait_for 15 LListed || e2e_fail "the popup's list cannot be read"
e2e_screenshot popup
e2e_popup_rows >"$E2E_TMP/rows.txt"
grep -Eq '^  Event [0-9]+	' "$E2E_TMP/rows.txt" || e2e_fail "the popup does not list the cached events: $(head -n 5 "$E2E_TMP/rows.txt")"
e2e_log "$(grep -Ec '^  Event [0-9]+	' "$E2E_TMP/rows.txt") cached events listed"
kill -0 "$LPid" || e2e_fail "the program ended"

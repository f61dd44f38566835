# Sleep and wake: logind's PrepareForSleep(false) on the system bus (a private bus with a fake logind) re-adds the
# icon at once and runs exactly one synchronization 45 seconds after the wake, in real time.
# Usage: sleep_wake.sh TALLOMIR FAKE_GOOGLE FAKE_LOGIND OUTPUT_DIR
set -u
. "$(dirname "$0")/google.sh"
LProgram=$1
e2e_begin "$4"

e2e_system_bus "$3"

e2e_signed_in "$LProgram" "$2"
LSync='Sync: checking token\.\.\.'
LSyncs=$(e2e_activity_count "$LSync")
LLists=$(e2e_google_count /calendar/v3/users/me/calendarList)
LDone=$(e2e_activity_count "$E2E_ICS_DONE")
LIconBefore=$E2E_ICON

e2e_send logind sleep
e2e_send logind wake
e2e_wait_for 10 e2e_activity_has "System wake detected, refreshing token and network clients" ||
    e2e_fail "no wake after PrepareForSleep(false)"
# The recovery reads the stored token (the keyring answers over D-Bus) before its last line.
e2e_wait_for 10 e2e_activity_has "Token and network clients refreshed after system wake" ||
    e2e_fail "the wake recovery did not finish"
LIconBack() { LIcon=$(e2e_tray_icon tallomir) && [ "$LIcon" != "$LIconBefore" ]; }
e2e_wait_for 10 LIconBack || e2e_fail "the icon was not added again after the wake"
E2E_ICON=$(e2e_tray_icon tallomir)
e2e_log "icon re-added as window $E2E_ICON (was $LIconBefore)"
e2e_screenshot after-wake

# The one synchronization, 45 seconds after the wake by the times of the log's lines (the wake recovery runs
# again just before it).
e2e_wait_for 60 eval '[ "$(e2e_activity_count "$LSync")" -gt "$LSyncs" ]' || e2e_fail "no synchronization within 60 s of the wake"
LMs() { tr -d '\r' | awk '{split($1, t, "[:.]"); print ((t[1] * 60 + t[2]) * 60 + t[3]) * 1000 + t[4]}'; }
LWakeAt=$(grep "System wake detected" "$(e2e_activity_log)" | head -n 1 | LMs)
LSyncAt=$(grep -- "$LSync" "$(e2e_activity_log)" | tail -n 1 | LMs)
LDelay=$((LSyncAt - LWakeAt))
e2e_log "the synchronization started $LDelay ms after the wake"
[ "$LDelay" -ge 45000 ] && [ "$LDelay" -lt 50000 ] || e2e_fail "the synchronization started $LDelay ms after the wake"
e2e_wait_for 20 eval '[ "$(e2e_activity_count "$E2E_ICS_DONE")" -gt "$LDone" ]' || e2e_fail "the synchronization did not end"
[ "$(e2e_activity_count "$LSync")" -eq $((LSyncs + 1)) ] || e2e_fail "more than one synchronization after the wake"
[ "$(e2e_google_count /calendar/v3/users/me/calendarList)" -eq $((LLists + 1)) ] ||
    e2e_fail "the calendar list was not fetched exactly once after the wake"
e2e_show_popup
e2e_popup_shows popup-after-wake-sync "$E2E_PRIMARY_COLOR" "$E2E_TEAM_COLOR"
e2e_app_quit
e2e_log PASS

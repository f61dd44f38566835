# Offline restart: with Google and an ICS feed synchronized, both services stop; the restarted program shows the
# cached events of both, and a refresh fails with a log line for each source and keeps them.
# Usage: offline_restart.sh TALLOMIR FAKE_GOOGLE OUTPUT_DIR
set -u
. "$(dirname "$0")/google.sh"
LProgram=$1
e2e_begin "$3"

e2e_feed_start
e2e_signed_in "$LProgram" "$2" "{\"dontShowTutorial\":true,\"openMinimizedToTray\":true,\"eventListDays\":7,\"themeMode\":2,
  \"icsSubscriptions\":[{\"url\":\"$E2E_FEED\",\"displayName\":\"Team feed\",\"color\":\"$E2E_FEED_COLOR\"}]}"
e2e_activity_has 'ICS Sync: 5 valid events from "Team feed"' || e2e_fail "the feed's events were not synchronized"
e2e_show_popup
e2e_popup_shows popup-online "$E2E_PRIMARY_COLOR" "$E2E_TEAM_COLOR" "$E2E_FEED_COLOR"
e2e_app_quit

e2e_stop "$E2E_GOOGLE_PID"
e2e_stop "$E2E_FEED_PID"
cp "$XDG_DATA_HOME/tallomir/cache.json" "$E2E_TMP/cache-before.json"
e2e_app_start "$LProgram"
e2e_wait_for 10 e2e_started_with 2 "Connected as alice@example.com" || e2e_fail "the restart did not end in a start line"
e2e_show_popup
e2e_popup_shows popup-offline "$E2E_PRIMARY_COLOR" "$E2E_TEAM_COLOR" "$E2E_FEED_COLOR"

# The popup's refresh button: Google, then the feed, each fails with its own line.
e2e_popup_button 4
e2e_wait_for 30 e2e_activity_has 'ICS Sync: Team feed: ' || e2e_fail "the refresh did not end with the feed's failure"
e2e_activity_has "Sync ERROR: " || e2e_fail "no Sync ERROR line for the stopped Google service"
e2e_activity_has 'ICS Sync ERROR (Team feed): ' || e2e_fail "no ICS Sync ERROR line for the stopped feed"
grep "ERROR" "$(e2e_activity_log)" | tr -d '\r' | while read -r LLine; do e2e_log "log: $LLine"; done
for LText in '"title":"Budget review"' '"title":"Team lunch"' '"title":"Conference"' '"title":"Feed stand-up"'; do
    grep -qF "$LText" "$XDG_DATA_HOME/tallomir/cache.json" || e2e_fail "the failed refresh dropped $LText from the cache"
done
e2e_wait_for 5 e2e_popup || e2e_show_popup
E2E_POPUP=$(e2e_popup)
e2e_popup_shows popup-after-failed-refresh "$E2E_PRIMARY_COLOR" "$E2E_TEAM_COLOR" "$E2E_FEED_COLOR"
e2e_screenshot after-failed-refresh
e2e_app_quit
e2e_log PASS

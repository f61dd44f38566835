# Google sign-in and synchronization as a new user does it: tray menu, Settings, Login; the desktop's browser
# (headless Chromium) goes through the fake Google consent and back to the program; Refresh fills the calendar
# list; the popup shows the events on their days in their calendars' colours; the token is kept sealed.
# Usage: google_sign_in.sh TALLOMIR FAKE_GOOGLE OUTPUT_DIR
set -u
. "$(dirname "$0")/google.sh"
LProgram=$1
e2e_begin "$3"

e2e_start_desktop
e2e_start_keyring
e2e_google_start "$2"
e2e_browser_default
e2e_oauth_port
e2e_settings '{"dontShowTutorial":true,"openMinimizedToTray":true,"eventListDays":7,"themeMode":2}'

e2e_app_start "$LProgram"
e2e_open_settings
e2e_screenshot settings-before
e2e_sign_in
e2e_screenshot signed-in

e2e_sync_from_settings
e2e_activity_has "Sync: found 2 calendars" || e2e_fail "the synchronization did not find the two calendars"
e2e_activity_has "Sync: found 3 events" || e2e_fail "the synchronization did not find the three events"
LCache="$XDG_DATA_HOME/tallomir/cache.json"
for LText in '"id":"alice@example.com"' '"id":"team@example.com"' '"title":"Budget review"' '"title":"Team lunch"' \
    '"title":"Conference"'; do
    grep -qF "$LText" "$LCache" || e2e_fail "cache.json lacks $LText"
done
e2e_screenshot synchronized

# Each calendar's colour shows in the popup next to its events.
e2e_show_popup
e2e_popup_shows popup "$E2E_PRIMARY_COLOR" "$E2E_TEAM_COLOR"
# The popup has no entry in the panel's task list.
LSkipping() { xprop -id "$E2E_POPUP" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
e2e_wait_for 5 LSkipping || e2e_fail "the popup is listed in the taskbar: $(xprop -id "$E2E_POPUP" _NET_WM_STATE)"
e2e_screenshot desktop-with-popup

# No token in the clear: neither the access token the program sent nor any token of the fake service's forms.
LAccess=$(e2e_google_requests | python3 -c 'import json,sys; print(next(r["authorization"][7:] for r in json.load(sys.stdin) if r["authorization"].startswith("Bearer ")))')
[ -n "$LAccess" ] || e2e_fail "no access token reached the calendar service"
! grep -rqF "$LAccess" "$HOME" || e2e_fail "the access token is readable in the profile"
e2e_no_token_in_clear

# The sealed token serves the next start: connected at once, and no new sign-in.
e2e_app_quit
e2e_app_start "$LProgram"
e2e_wait_for 10 e2e_started_with 2 "Connected as alice@example.com" ||
    e2e_fail "the restarted program is not connected: $(e2e_start_status)"
[ "$(wc -l <"$E2E_TMP/opened.txt")" -eq 1 ] || e2e_fail "the browser was opened again"
e2e_app_quit
e2e_log PASS

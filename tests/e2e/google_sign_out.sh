# Sign-out: Logout in the settings window revokes the token and deletes it; after a restart the program is not
# connected and still shows the Google events it had cached.
# Usage: google_sign_out.sh TALLOMIR FAKE_GOOGLE OUTPUT_DIR
set -u
. "$(dirname "$0")/google.sh"
LProgram=$1
e2e_begin "$3"

e2e_signed_in "$LProgram" "$2"
e2e_settings_button logout
e2e_wait_for 10 sh -c "[ ! -e '$XDG_DATA_HOME/tallomir/token.dat' ]" || e2e_fail "token.dat is still there after Logout"
e2e_wait_for 10 eval '[ "$(e2e_google_count /revoke)" -eq 1 ]' || e2e_fail "the token was not revoked at the service"
# The refresh token (the fake service's start with "1//") goes: it revokes the whole grant.
e2e_google_requests | python3 -c 'import json,sys; sys.exit(not any(r["target"] == "/revoke" and r["body"].startswith("token=1%2F%2F") for r in json.load(sys.stdin)))' ||
    e2e_fail "the revocation did not send the refresh token"
e2e_screenshot signed-out
e2e_app_quit

e2e_app_start "$LProgram"
e2e_wait_for 10 e2e_started_with 2 "Google Calendar not connected" ||
    e2e_fail "the restarted program does not report that it is not connected: $(e2e_start_status)"
e2e_show_popup
e2e_popup_shows popup-after-restart "$E2E_PRIMARY_COLOR" "$E2E_TEAM_COLOR"
e2e_screenshot restarted
e2e_open_settings
e2e_screenshot settings-after-restart
e2e_app_quit
e2e_log PASS

# First start on a fresh profile (a desktop without a keyring): the icon appears, the tutorial opens by itself and is read through its four
# pages with "Don't show again" ticked, the settings window says Google is not connected, today's log file holds
# the start line; at the next start the tutorial stays closed.
# Usage: first_start.sh TALLOMIR OUTPUT_DIR
set -u
. "$(dirname "$0")/google.sh"
LProgram=$1
e2e_begin "$2"

e2e_start_desktop
# The OAuth client a release build carries; this build has none of its own.
export TALLOMIR_OAUTH_CLIENT_ID=4242-e2e.apps.googleusercontent.com TALLOMIR_OAUTH_CLIENT_SECRET=e2e-secret
e2e_app_start "$LProgram"
e2e_log "icon embedded as window $E2E_ICON"
e2e_wait_for 10 e2e_visible_named '^Start tutorial$' || e2e_fail "the tutorial did not open at the first start"
LTutorial=$(e2e_visible_named '^Start tutorial$')
e2e_size "$LTutorial"
e2e_log "tutorial ${E2E_W}x$E2E_H"

# The bottom row: Previous at the left, the check box in the middle, Next at the right, 30 pixels high.
for LPage in 1 2 3 4; do
    e2e_wait_for 5 e2e_active_is "$LTutorial" || e2e_fail "the tutorial is not the active window on page $LPage"
    e2e_screenshot "tutorial-page$LPage"
    if [ "$LPage" -eq 2 ]; then
        e2e_click_in "$LTutorial" $((E2E_W / 2)) $((E2E_H - 15))
        e2e_wait_for 5 grep -q '"dontShowTutorial":true' "$XDG_DATA_HOME/tallomir/settings.json" ||
            e2e_fail "ticking Don't show again was not saved"
        e2e_screenshot tutorial-ticked
    fi
    LSum=$(e2e_window_sum "$LTutorial")
    e2e_click_in "$LTutorial" $((E2E_W - 71)) $((E2E_H - 15))
    if [ "$LPage" -lt 4 ]; then
        e2e_wait_for 5 eval '[ "$(e2e_window_sum "$LTutorial")" != "$LSum" ]' || e2e_fail "Next did not leave page $LPage"
    fi
done
e2e_wait_for 5 sh -c '! xdotool search --onlyvisible --name "^Start tutorial$"' || e2e_fail "the last page's button did not close the tutorial"

LLog=$(e2e_activity_log)
[ -f "$LLog" ] || e2e_fail "no log file $LLog"
e2e_started_with 1 "Google Calendar not connected" || e2e_fail "the start line says: $(e2e_start_status)"
e2e_log "log file $(basename "$LLog") starts with: $(head -n 1 "$LLog" | tr -d '\r')"

e2e_open_settings
e2e_screenshot settings
# The General tab, the first of the three tabs under the status lines.
e2e_click_in "$E2E_SETTINGS" 75 107
e2e_screenshot settings-general
e2e_app_quit

# The next start: only the icon (a new profile starts in the tray), and no tutorial; the tutorial would be on its
# way once the icon is in the tray, so a short look suffices.
e2e_app_start "$LProgram"
e2e_wait_for 10 e2e_started_with 2 "Google Calendar not connected" || e2e_fail "no second start line"
! e2e_wait_for 2 e2e_visible_named '^Start tutorial$' || e2e_fail "the tutorial opened again"
e2e_no_popup || e2e_fail "the popup is shown although the profile starts in the tray"
e2e_show_popup
e2e_screenshot second-start
e2e_app_quit
e2e_log PASS

# First start on a fresh profile (a desktop without a keyring): the icon appears, the tutorial opens by itself
# with "Don't show again" ticked and leaves the icon working (page 1 asks for that click), is read through its four
# pages and ends in the popup; the settings window says Google is not connected, today's log file holds the start
# line; at the next start the tutorial stays closed.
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

# Page 1 says to click the icon to open the calendar and again to hide it: both work while the tutorial, which
# stays open, is shown.
e2e_show_popup
e2e_visible_named '^Start tutorial$' >/dev/null || e2e_fail "the tutorial closed when the icon was clicked"
e2e_screenshot tutorial-with-popup
e2e_center "$E2E_ICON"
LPopupActive() { e2e_active_is "$(e2e_popup)"; }
e2e_wait_for 5 LPopupActive || e2e_fail "the popup lost the activation to the tutorial"
xdotool mousemove "$E2E_X" "$E2E_Y" click 1
e2e_wait_for 5 e2e_no_popup || e2e_fail "a second click on the icon did not hide the popup"
e2e_click_in "$LTutorial" $((E2E_W / 2)) $((E2E_H / 2))

# The bottom row: Previous at the left, the check box in the middle, Next at the right, 30 pixels high.
for LPage in 1 2 3 4; do
    e2e_wait_for 5 e2e_active_is "$LTutorial" || e2e_fail "the tutorial is not the active window on page $LPage"
    e2e_screenshot "tutorial-page$LPage"
    if [ "$LPage" -eq 2 ]; then
        # Ticked from the start; unticked, it asks to be shown again; ticked again for the rest of the journey.
        e2e_click_in "$LTutorial" $((E2E_W / 2)) $((E2E_H - 15))
        e2e_wait_for 5 grep -q '"dontShowTutorial":false' "$XDG_DATA_HOME/tallomir/settings.json" ||
            e2e_fail "unticking Don't show again was not saved"
        e2e_screenshot tutorial-unticked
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
e2e_wait_for 5 e2e_popup || e2e_fail "Start using Tallomir did not open the popup"
e2e_screenshot tutorial-ended-in-popup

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

# The whole program on a real X11 tray: the icon, a second start, the popup placed next to the icon, hiding on
# Escape, on a click elsewhere and on a click on the icon, the pin, the tray menu, and Exit App.
# Usage: popup.sh TALLOMIR OUTPUT_DIR
set -u
. "$(dirname "$0")/harness.sh"
e2e_session_bus "$0" "$@"
LProgram=$1
e2e_begin "$2"

e2e_start_desktop

# A profile that has seen the tutorial and starts in the tray.
e2e_settings '{"dontShowTutorial":true,"openMinimizedToTray":true,"eventListDays":7,"themeMode":2}'

QT_QPA_PLATFORM=xcb e2e_spawn tallomir "$LProgram"
LPid=$E2E_LAST_PID
e2e_wait_for 15 e2e_tray_icon tallomir || e2e_fail "the icon is not embedded in the tray"
LIcon=$(e2e_tray_icon tallomir)
e2e_log "icon embedded as window $LIcon"
e2e_no_popup || e2e_fail "the popup is shown although the profile starts in the tray"

# A second copy ends at once with exit code 0 and brings the running copy's popup up.
LStart=$(date +%s%N)
QT_QPA_PLATFORM=xcb "$LProgram" >"$E2E_TMP/second.log" 2>&1
LCode=$?
LElapsed=$((($(date +%s%N) - LStart) / 1000000))
[ "$LCode" -eq 0 ] || e2e_fail "the second copy ended with $LCode"
e2e_log "the second copy ended with 0 after $LElapsed ms"
[ "$LElapsed" -lt 5000 ] || e2e_fail "the second copy took $LElapsed ms"
kill -0 "$LPid" || e2e_fail "the first copy ended"
e2e_wait_for 5 e2e_popup || e2e_fail "the second start did not show the popup"

# Escape, typed as a user types it (to the focused window), hides it.
e2e_wait_for 5 e2e_active_is "$(e2e_popup)" || e2e_fail "the popup shown by the second start is not active"
xdotool key Escape
e2e_wait_for 5 e2e_no_popup || e2e_fail "Escape did not hide the popup"

# The command line answers beside the running copy without asking it for anything: no popup comes up.
QT_QPA_PLATFORM=xcb "$LProgram" --version >"$E2E_TMP/version.log" 2>&1 || e2e_fail "--version ended with $?"
QT_QPA_PLATFORM=xcb "$LProgram" --help >"$E2E_TMP/help.log" 2>&1 || e2e_fail "--help ended with $?"
QT_QPA_PLATFORM=xcb "$LProgram" --bogus >"$E2E_TMP/bogus.log" 2>&1
LCode=$?
[ "$LCode" -eq 2 ] || e2e_fail "an unknown option ended with $LCode"
! e2e_wait_for 2 e2e_popup || e2e_fail "the command line brought the running copy's popup up"
kill -0 "$LPid" || e2e_fail "the first copy ended"

# A left click on the icon shows it next to the icon, inside the work area (the screen above the 32-pixel panel),
# at once after the hiding (the window system may not have settled the last focus change yet).
e2e_center "$LIcon"
LIconX=$E2E_X
LIconY=$E2E_Y
LPlaced()
{
    LWindow=$(e2e_popup) || return 1
    eval "$(xdotool getwindowgeometry --shell "$LWindow")"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1920 ] && [ $((Y + HEIGHT)) -le 1048 ] &&
        [ $((LIconX - X - WIDTH)) -le 40 ] && [ $((X + WIDTH - LIconX)) -le 40 ] && e2e_active_is "$LWindow"
}
xdotool mousemove "$LIconX" "$LIconY" click 1
e2e_wait_for 5 e2e_popup || e2e_fail "no popup after a left click"
e2e_wait_for 5 LPlaced || e2e_fail "the popup is not active next to the icon inside the work area"
eval "$(xdotool getwindowgeometry --shell "$(e2e_popup)")"
e2e_log "popup at $X,$Y size ${WIDTH}x$HEIGHT, icon at $LIconX,$LIconY"
e2e_screenshot popup
xprop -id "$(e2e_popup)" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || e2e_fail "the popup asks for a taskbar entry"

# A click on another program's window hides it (a click on the bare root window moves no focus in openbox).
e2e_spawn xlogo xlogo -geometry 200x200+200+200
e2e_wait_for 10 e2e_visible_named '^xlogo$' || e2e_fail "xlogo did not start"
xdotool mousemove 300 300 click 1
e2e_wait_for 5 e2e_no_popup || e2e_fail "a click elsewhere did not hide the popup"

# Pinned, it stays on top after a click elsewhere. The pin is the second of the 30-pixel buttons that end at the
# right edge: six of them, without a Google account to offer "+".
xdotool mousemove "$LIconX" "$LIconY" click 1
e2e_wait_for 5 LPlaced || e2e_fail "no active popup after the second left click"
eval "$(xdotool getwindowgeometry --shell "$(e2e_popup)")"
LOnTop() { xprop -id "$(e2e_popup)" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
xdotool mousemove $((X + WIDTH - 1 - 5 * 30 + 15)) $((Y + 22)) click 1
e2e_wait_for 5 LOnTop || e2e_fail "the pinned popup is not on top"
LPinned=$(e2e_popup)
xdotool mousemove 300 300 click 1
LLeft() { ! e2e_active_is "$LPinned"; }
e2e_wait_for 5 LLeft || e2e_fail "the click elsewhere did not take the activation from the popup"
e2e_popup >/dev/null || e2e_fail "the pinned popup was hidden by a click elsewhere"
e2e_screenshot pinned

# A click on the icon hides the shown popup, pinned or not.
xdotool mousemove "$LIconX" "$LIconY" click 1
e2e_wait_for 5 e2e_no_popup || e2e_fail "a click on the icon did not hide the shown popup"

# The tray menu: Settings, then Exit App (the fifth entry; the separator is skipped by the menu).
e2e_menu_at "$LIconX" "$LIconY"
xdotool key Down Down Return
e2e_wait_for 10 e2e_visible_named '^Tallomir - Settings$' || e2e_fail "the menu's Settings did not show the settings window"
e2e_screenshot settings
e2e_menu_at "$LIconX" "$LIconY"
xdotool key --delay 30 Down Down Down Down Down Return
e2e_wait_for 10 sh -c "! kill -0 $LPid 2>/dev/null" || e2e_fail "Exit App did not end the program"
wait "$LPid"
LCode=$?
[ "$LCode" -eq 0 ] || e2e_fail "the program ended with $LCode"
e2e_wait_for 5 sh -c "! xwininfo -tree -id $(xdotool search --class tint2 | head -n 1) | grep -qi '\"tallomir\"'" ||
    e2e_fail "the icon stayed in the tray"
e2e_log "done"

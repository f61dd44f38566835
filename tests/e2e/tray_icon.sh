# The tray icon on a real X11 tray: embedded, clicked, its menu's commands, a tray restart and a resume.
# Usage: tray_icon.sh TRAY_PROBE FAKE_LOGIND OUTPUT_DIR
set -u
. "$(dirname "$0")/harness.sh"
e2e_session_bus "$0" "$@"
LProbe=$1
LLogind=$2
e2e_begin "$3"

# A private bus stands in for the system bus, with a fake logind on it.
e2e_system_bus "$LLogind"

e2e_start_display
e2e_start_wm
e2e_start_tray

e2e_pipe probe 7
QT_QPA_PLATFORM=xcb e2e_spawn probe "$LProbe"
LProbePid=$E2E_LAST_PID
e2e_wait_for 10 e2e_has_line probe "ready 1" || e2e_fail "the icon was not added"
e2e_wait_for 10 e2e_tray_icon tallomir_tray_probe || e2e_fail "the icon is not embedded in the tray"
LIcon=$(e2e_tray_icon tallomir_tray_probe)
e2e_log "icon embedded as window $LIcon"
e2e_screenshot tray

# A left click toggles, with the position of the click.
e2e_center "$LIcon"
xdotool mousemove "$E2E_X" "$E2E_Y" click 1
e2e_wait_for 5 e2e_has_line probe "toggle $E2E_X $E2E_Y" || e2e_fail "no toggle at $E2E_X $E2E_Y after a left click"

# A title with markup reaches the tooltip as written: nothing is loaded (an image read from /dev/zero would fill the
# memory), nothing is styled.
e2e_send probe 'tooltip Now: <img src="/dev/zero"> <b>Standup</b>, until 11:00'
xdotool mousemove "$((E2E_X + 1))" "$E2E_Y"
LTooltipShown()
{
    for LWindow in $(xdotool search --onlyvisible --classname tallomir_tray_probe 2>/dev/null); do
        xprop -id "$LWindow" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP && return 0
    done
    return 1
}
e2e_wait_for 10 LTooltipShown || e2e_fail "no tooltip over the icon"
e2e_screenshot tooltip-markup
LResident=$(awk '/^VmRSS/ { print $2 }' "/proc/$LProbePid/status")
[ "$LResident" -lt 300000 ] || e2e_fail "the probe holds $LResident kB after showing the tooltip"
xdotool mousemove "$E2E_X" "$((E2E_Y - 200))"
e2e_wait_for 5 eval '! LTooltipShown' || e2e_fail "the tooltip stayed"
xdotool mousemove "$E2E_X" "$E2E_Y"

# Each menu command through a right click and the keyboard; the separator is skipped by the menu itself.
LVisible() { xdotool search --onlyvisible --classname tallomir_tray_probe 2>/dev/null | wc -l; }
LWindowsBefore=$(LVisible)
LDowns=1
LChoose()
{
    xdotool click 3
    e2e_wait_for 5 eval '[ "$(LVisible)" -gt "$LWindowsBefore" ]' || return 1
    [ "$LDowns" -eq 1 ] && e2e_screenshot menu
    xdotool key --repeat "$LDowns" --delay 80 Down key --delay 80 Return
    e2e_wait_for 10 eval '[ "$(e2e_count_lines probe "$LExpected")" -gt "$LCountBefore" ]'
}
for LExpected in "show $E2E_X $E2E_Y" settings help tutorial exit; do
    LCountBefore=$(e2e_count_lines probe "$LExpected")
    # On a loaded machine a click or a key can be lost before the popped-up menu has its grab; a user tries again.
    if ! LChoose; then
        e2e_log "menu item $LDowns: trying again"
        xdotool key Escape
        e2e_wait_for 5 eval '[ "$(LVisible)" -le "$LWindowsBefore" ]'
        LChoose || { e2e_screenshot menu-failed; e2e_fail "menu item $LDowns did not raise '$LExpected'"; }
    fi
    e2e_wait_for 5 eval '[ "$(LVisible)" -le "$LWindowsBefore" ]' || e2e_fail "the menu stayed open"
    LDowns=$((LDowns + 1))
done

# The tutorial's pages, for the screenshots.
e2e_send probe show-tutorial
e2e_wait_for 10 xdotool search --onlyvisible --name "^Start tutorial$" || e2e_fail "the tutorial did not show"
for LPage in 1 2 3 4; do
    e2e_screenshot "tutorial-page$LPage"
    e2e_send probe tutorial-next
    e2e_wait_for 5 e2e_has_line probe "page $LPage" || [ "$LPage" -eq 4 ] || e2e_fail "no page $LPage"
done
e2e_wait_for 5 sh -c '! xdotool search --onlyvisible --name "^Start tutorial$"' || e2e_fail "the last page did not close"

# The tray goes away and comes back: the icon returns by itself, else through IconIsAvailable.
e2e_stop_tray
e2e_send probe available
e2e_wait_for 5 e2e_has_line probe "available [01]" || e2e_fail "no answer to available"
e2e_start_tray
if e2e_wait_for 10 e2e_tray_icon tallomir_tray_probe; then
    e2e_log "the icon came back by itself"
else
    e2e_send probe available
    e2e_wait_for 10 e2e_tray_icon tallomir_tray_probe || e2e_fail "the icon did not come back"
    e2e_log "the icon came back through IconIsAvailable"
fi
LIcon=$(e2e_tray_icon tallomir_tray_probe)
e2e_center "$LIcon"
LToggles=$(e2e_count_lines probe "toggle .*")
xdotool mousemove "$E2E_X" "$E2E_Y" click 1
e2e_wait_for 5 eval '[ "$(e2e_count_lines probe "toggle .*")" -gt "$LToggles" ]' || e2e_fail "no toggle after the restart"
e2e_screenshot tray-restarted

# A resume: logind says PrepareForSleep(false) once; the icon is re-added and OnSystemWake fires once.
e2e_send logind sleep
e2e_send logind wake
e2e_wait_for 10 e2e_has_line probe wake || e2e_fail "no wake after PrepareForSleep(false)"
e2e_wait_for 10 e2e_tray_icon tallomir_tray_probe || e2e_fail "the icon is gone after the resume"
# The probe answers in order: once it has answered, any second wake would already be in its log. The tray embeds
# the re-added icon a moment later.
LAvailable()
{
    LAnswers=$(e2e_count_lines probe "available .")
    e2e_send probe available
    e2e_wait_for 5 eval '[ "$(e2e_count_lines probe "available .")" -gt "$LAnswers" ]' &&
        [ "$(grep "^available " "$E2E_TMP/probe.log" | tail -n 1)" = "available 1" ]
}
e2e_wait_for 10 LAvailable || e2e_fail "the icon is not available after the resume"
[ "$(e2e_count_lines probe wake)" -eq 1 ] || e2e_fail "OnSystemWake fired $(e2e_count_lines probe wake) times"
e2e_screenshot tray-resumed

e2e_send probe quit
e2e_wait_for 10 sh -c "! kill -0 $LProbePid" || e2e_fail "the probe did not quit"
e2e_wait_for 5 sh -c '! xwininfo -root -tree | grep -q tallomir_tray_probe' || e2e_fail "the icon stayed after the end"
e2e_log "PASS"

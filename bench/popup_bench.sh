# The built program under Xvfb with openbox and tint2, on a demo profile holding a 5,000-event cache. Prints the
# time from start to the tray icon embedded, from a click to the popup shown, the list rebuild on a day click (the
# offscreen benchmark of the same code), and the resident memory and CPU time over 60 s of idling with a reminder
# 15 minutes before every timed event.
# Usage: sh bench/popup_bench.sh BUILD_DIR [IDLE_SECONDS]
set -u
LRoot=$(cd "$(dirname "$0")/.." && pwd)
LBuild=$(cd "$1" && pwd)
LIdle=${2:-60}
. "$LRoot/tests/e2e/harness.sh"
e2e_session_bus "$0" "$@"
e2e_begin "$LBuild/bench/popup_bench"
e2e_start_desktop
python3 "$LRoot/tools/demo/demo_profile.py" "$XDG_DATA_HOME" --events 5000 --hidden --reminder 15

# Both waits poll from inside one X client (tallomir_x_wait): a look with xdotool or xwininfo costs tens of
# milliseconds, more than the times measured.
LNowMs() { echo $(($(date +%s%N) / 1000000)); }
LStart=$(LNowMs)
QT_QPA_PLATFORM=xcb e2e_spawn tallomir "$LBuild/src/tallomir"
LPid=$E2E_LAST_PID
LIconMs=$("$LBuild/bench/tallomir_x_wait" icon "$LStart" tallomir) || e2e_fail "no tray icon"
LIcon=$(e2e_tray_icon tallomir)

e2e_center "$LIcon"
xdotool mousemove "$E2E_X" "$E2E_Y"
sleep 1
LPopupMs=$("$LBuild/bench/tallomir_x_wait" click "$E2E_X" "$E2E_Y" Tallomir) || e2e_fail "no popup"
xdotool key Escape

LTicks=$(getconf CLK_TCK)
LCpu() { awk '{print $14 + $15}' "/proc/$LPid/stat"; }
LCpuBefore=$(LCpu)
sleep "$LIdle"
LCpuAfter=$(LCpu)
LRss=$(awk '/VmRSS/ {print $2}' "/proc/$LPid/status")

LUiBench() {
    "$LBuild/bench/tallomir_ui_bench" --benchmark_filter="$1" --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="$1" 'index($1, name) {print $3 " " $5}'
}
LRebuild=$(LUiBench 'BM_MainListRebuild/10000/1')
LDayClick=$(LUiBench 'BM_DayClick/10000/1')

printf 'start to tray icon embedded: %d ms (target 300 ms)\n' "$LIconMs"
printf 'click to popup shown:        %d ms (target 100 ms)\n' "$LPopupMs"
printf 'list rebuild on a day click: %s (10,000 visible events, Cliens+ on; target 4 ms)\n' "$LRebuild"
printf 'whole day click:             %s (the rebuild, the day saved in the settings, today marked)\n' "$LDayClick"
printf 'resident memory after %d s:  %d MB (target 45 MB)\n' "$LIdle" $((LRss / 1024))
awk -v a="$LCpuBefore" -v b="$LCpuAfter" -v t="$LTicks" -v s="$LIdle" \
    'BEGIN { printf "CPU over %d s of idling:     %.2f s\n", s, (b - a) / t }'

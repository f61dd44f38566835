# The built program under Xvfb with openbox and tint2. Prints the time from start to the tray icon embedded with
# an empty profile and with caches of 5,000 and 50,000 events, each the median of START_RUNS (5) starts taken in
# turn with those of a bare Qt tray program (bench/x/BareTray.cpp), the floor, so that a busy machine weighs on
# both alike; then, on the 5,000-event profile, the time from a
# click to the popup shown, the list rebuild on a day click (the offscreen benchmark of the same code), and over
# IDLE_SECONDS (60) of idling, with a reminder 15 minutes before every timed event, the resident memory, the CPU
# time and the wakeups of all the program's threads.
# A desktop has logind on its system bus; here a private bus stands in, with the fake logind of the tests.
# Usage: sh bench/popup_bench.sh BUILD_DIR [IDLE_SECONDS] [START_RUNS]
set -u
LRoot=$(cd "$(dirname "$0")/.." && pwd)
LBuild=$(cd "$1" && pwd)
LIdle=${2:-60}
LRuns=${3:-5}
. "$LRoot/tests/e2e/harness.sh"
e2e_session_bus "$0" "$@"
e2e_begin "$LBuild/bench/popup_bench"
e2e_start_desktop
e2e_system_bus "$LBuild/tests/e2e/tallomir_fake_logind"

# Both waits poll from inside one X client (tallomir_x_wait): a look with xdotool or xwininfo costs tens of
# milliseconds, more than the times measured.
LNowMs() { echo $(($(date +%s%N) / 1000000)); }

# LProfile NAME [DEMO PROFILE OPTIONS...]: a profile that each start gets a fresh copy of (none at all without
# options), so that no start finds what an earlier one wrote.
LProfile()
{
    LName=$1
    mkdir -p "$E2E_TMP/profiles/$LName"
    shift
    [ $# -eq 0 ] || python3 "$LRoot/tools/demo/demo_profile.py" "$E2E_TMP/profiles/$LName" "$@"
}

# LStart PROFILE: starts the program on a copy of the profile and sets LIconMs and LPid.
LStart()
{
    export XDG_DATA_HOME="$E2E_TMP/data"
    rm -rf "$XDG_DATA_HOME"
    cp -r "$E2E_TMP/profiles/$1" "$XDG_DATA_HOME"
    LStartMs=$(LNowMs)
    QT_QPA_PLATFORM=xcb e2e_spawn tallomir "$LBuild/src/tallomir"
    LPid=$E2E_LAST_PID
    LIconMs=$("$LBuild/bench/tallomir_x_wait" icon "$LStartMs" tallomir) || e2e_fail "no tray icon"
}

# LStartBare: the same for the bare tray program.
LStartBare()
{
    LStartMs=$(LNowMs)
    QT_QPA_PLATFORM=xcb e2e_spawn bare "$LBuild/bench/tallomir_bare_tray"
    LPid=$E2E_LAST_PID
    LIconMs=$("$LBuild/bench/tallomir_x_wait" icon "$LStartMs" tallomir_bare_tray) || e2e_fail "no bare tray icon"
}

LMedian() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

LProfile empty
LProfile demo --events 5000 --hidden --reminder 15
LProfile large --events 50000 --hidden
LBareTimes=""
LEmptyTimes=""
LDemoTimes=""
LLargeTimes=""
LRun=0
while [ "$LRun" -lt "$LRuns" ]; do
    LStartBare
    LBareTimes="$LBareTimes $LIconMs"
    e2e_stop "$LPid"
    LStart empty
    LEmptyTimes="$LEmptyTimes $LIconMs"
    e2e_stop "$LPid"
    LStart demo
    LDemoTimes="$LDemoTimes $LIconMs"
    e2e_stop "$LPid"
    LStart large
    LLargeTimes="$LLargeTimes $LIconMs"
    e2e_stop "$LPid"
    LRun=$((LRun + 1))
done
LBareIconMs=$(echo "$LBareTimes" | LMedian)
LEmptyIconMs=$(echo "$LEmptyTimes" | LMedian)
LDemoIconMs=$(echo "$LDemoTimes" | LMedian)
LLargeIconMs=$(echo "$LLargeTimes" | LMedian)

LStart demo
LIcon=$(e2e_tray_icon tallomir)

e2e_center "$LIcon"
xdotool mousemove "$E2E_X" "$E2E_Y"
sleep 1
LPopupMs=$("$LBuild/bench/tallomir_x_wait" click "$E2E_X" "$E2E_Y" Tallomir) || e2e_fail "no popup"
xdotool key Escape
sleep 1

LTicks=$(getconf CLK_TCK)
LCpu() { awk '{print $14 + $15}' "/proc/$LPid/stat"; }
# Every time a thread went to sleep waiting for something: timers, the event loop, D-Bus.
LWakeups() { cat /proc/"$LPid"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
LCpuBefore=$(LCpu)
LWakeupsBefore=$(LWakeups)
sleep "$LIdle"
LCpuAfter=$(LCpu)
LWakeupsAfter=$(LWakeups)
LRss=$(awk '/VmRSS/ {print $2}' "/proc/$LPid/status")
LThreads=$(ls /proc/"$LPid"/task | wc -l)

LUiBench() {
    "$LBuild/bench/tallomir_ui_bench" --benchmark_filter="$1" --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="$1" 'index($1, name) {print $3 " " $5}'
}
LRebuild=$(LUiBench 'BM_MainListRebuild/10000/1')
LDayClick=$(LUiBench 'BM_DayClick/10000/1')

LFloor() { awk -v a="$1" -v b="$LBareIconMs" 'BEGIN { printf "%.2f", a / b }'; }
printf 'start to tray icon embedded: %d ms bare Qt tray program (the floor; median of %d, as below)\n' "$LBareIconMs" \
    "$LRuns"
printf '                             %d ms empty profile, %sx the floor (target 100 ms)\n' "$LEmptyIconMs" \
    "$(LFloor "$LEmptyIconMs")"
printf '                             %d ms 5,000 events, %sx the floor (target 150 ms)\n' "$LDemoIconMs" \
    "$(LFloor "$LDemoIconMs")"
printf '                             %d ms 50,000 events, %sx the floor (target 300 ms)\n' "$LLargeIconMs" \
    "$(LFloor "$LLargeIconMs")"
printf '                             each run in ms: floor%s; empty%s; 5,000%s; 50,000%s\n' "$LBareTimes" \
    "$LEmptyTimes" "$LDemoTimes" "$LLargeTimes"
printf 'click to popup shown:        %d ms (target 100 ms)\n' "$LPopupMs"
printf 'list rebuild on a day click: %s (10,000 visible events, Cliens+ on; target 4 ms)\n' "$LRebuild"
printf 'whole day click:             %s (the rebuild, the day saved in the settings, today marked)\n' "$LDayClick"
printf 'resident memory after %d s:  %d MB (target 45 MB)\n' "$LIdle" $((LRss / 1024))
awk -v a="$LCpuBefore" -v b="$LCpuAfter" -v t="$LTicks" -v s="$LIdle" \
    'BEGIN { printf "CPU over %d s of idling:     %.2f s\n", s, (b - a) / t }'
printf 'wakeups over %d s of idling:  %d, all %d threads (target: the watchdog'"'"'s %d and the event loop'"'"'s own)\n' \
    "$LIdle" $((LWakeupsAfter - LWakeupsBefore)) "$LThreads" $((LIdle / 10))

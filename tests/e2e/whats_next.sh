# What's next and join, as a keyboard user and the tray's host meet them: a desktop whose tray speaks the
# StatusNotifierItem protocol (our host on the journey's bus), a cached meeting about to start, the icon's
# tooltip read through the host, the popup opened by the host's click, the meeting reached with the arrow keys and
# joined with J; the browser is given exactly the meeting's address.
# Usage: whats_next.sh TALLOMIR OUTPUT_DIR
set -u
. "$(dirname "$0")/harness.sh"
e2e_journey "$0" "$@"
E2E_DIR=$(dirname "$0")

e2e_spawn host /usr/bin/python3 -u "$E2E_DIR/sni_host.py" --watch
e2e_wait_for 10 e2e_has_line host watching || e2e_fail "the tray host did not start: $(cat "$E2E_TMP/host.log")"

# The browser records the addresses it is given and opens nothing.
e2e_recording_browser

# A meeting that starts at the next whole minute after a quarter of an hour from now, and lasts an hour.
LStart=$(( ($(date +%s) / 60 + 16) * 60 ))
LLink="https://meet.google.com/abc-defg-hij"
e2e_settings '{"dontShowTutorial":true,"openMinimizedToTray":true,"eventListDays":2,"themeMode":1,"useLocalCache":true}'
printf '%s' '{"lastSyncUtc":"'"$(date -u -d "@$(($(date +%s) - 120))" +%Y-%m-%dT%H:%M:%SZ)"'","lastSyncMessage":"",
"calendars":[{"id":"work@example.com","summary":"Work","backgroundColor":"#3F7FE0","foregroundColor":"#FFFFFF",
"primary":true,"selected":true,"accessRole":"reader","calendarType":"google"}],"events":[{"eventId":"m1",
"calendarId":"work@example.com","calendarName":"Work","calendarColor":"#3F7FE0","calendarForegroundColor":"#FFFFFF",
"title":"Design review","startAt":"'"$(date -u -d "@$LStart" +%Y-%m-%dT%H:%M:%SZ)"'","endAt":"'"$(date -u -d "@$((LStart + 3600))" +%Y-%m-%dT%H:%M:%SZ)"'",
"allDay":false,"meetingLink":"'"$LLink"'"}]}' >"$XDG_DATA_HOME/tallomir/cache.json"

QT_QPA_PLATFORM=xcb e2e_spawn tallomir "$E2E_PROGRAM"
LItem() { grep '^item ' "$E2E_TMP/host.log" | tail -n 1 | grep .; }
e2e_wait_for 15 LItem || e2e_fail "no item registered with the tray host: $(cat "$E2E_TMP/tallomir.log")"
set -- $(LItem)
LService=$2
LPath=$3

# Past midnight the meeting is tomorrow's and the tray says today holds nothing more.
if [ "$(date -d "@$LStart" +%F)" = "$(date +%F)" ]; then
    LExpected="^Next: $(date -d "@$LStart" +%H:%M) Design review \(in 1[56] min\)$"
else
    LExpected="^No more events today$"
fi
LTooltip() { /usr/bin/python3 "$E2E_DIR/sni_host.py" --tooltip "$LService" "$LPath" >"$E2E_TMP/tooltip.txt" 2>&1 &&
    grep -Eq "$LExpected" "$E2E_TMP/tooltip.txt"; }
e2e_wait_for 10 LTooltip || e2e_fail "the tray's tooltip is not what is next: $(cat "$E2E_TMP/tooltip.txt")"

/usr/bin/python3 "$E2E_DIR/sni_host.py" --activate "$LService" "$LPath" 1900 1060 || e2e_fail "the host's click was refused"
e2e_wait_for 5 e2e_popup || e2e_fail "no popup after the host's click"
LActive() { e2e_active_is "$(e2e_popup)"; }
e2e_wait_for 5 LActive || e2e_fail "the popup is not the active window"

# From the keyboard alone: Down to the meeting, J to join it.
xdotool key Down
sleep 0.3
e2e_screenshot popup-keyboard
xdotool key j
e2e_wait_for 10 test -s "$E2E_TMP/opened.txt" || e2e_fail "J opened nothing: $(tail -n 5 "$(e2e_activity_log)")"
[ "$(cat "$E2E_TMP/opened.txt")" = "$LLink" ] || e2e_fail "the browser was given: $(cat "$E2E_TMP/opened.txt")"
xdotool key Escape
e2e_wait_for 5 e2e_no_popup || e2e_fail "Escape did not hide the popup"
e2e_log "done"

# The first minutes of a new user: a fresh profile, the tutorial read to its end and leading into the popup, the
# popup's panel for a program with nothing to show (no OAuth client: subscribing first), "Subscribe" from it to a feed on 127.0.0.1 that names itself, the feed's events in the popup
# under its name; then the feed's server fails (500), which the calendar's row and the settings' status say; at the
# next start a synchronization runs by itself and brings the event the feed has gained meanwhile.
# The windows are read through the accessibility interface.
# Usage: first_minutes.sh TALLOMIR OUTPUT_DIR
set -u
. "$(dirname "$0")/harness.sh"
e2e_journey "$0" "$@"
e2e_accessible

# The feed: a review tomorrow and a festival the day after; it calls itself "Harbour office". Its server answers
# a feed with the status in NAME.status beside it, when there is one.
LDay() { date -d "+$1 day" +%Y%m%d; }
LFeedText()
{
    printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Harbour office\r\n'
    printf 'BEGIN:VEVENT\r\nUID:review@harbour.example\r\nDTSTART;TZID=Europe/Rome:%sT100000\r\n' "$(LDay 1)"
    printf 'DTEND;TZID=Europe/Rome:%sT113000\r\nSUMMARY:Harbour review\r\nEND:VEVENT\r\n' "$(LDay 1)"
    printf 'BEGIN:VEVENT\r\nUID:lanterns@harbour.example\r\nDTSTART;VALUE=DATE:%s\r\n' "$(LDay 2)"
    printf 'SUMMARY:Lantern festival\r\nEND:VEVENT\r\n'
    for LExtra in "$@"; do printf '%b' "$LExtra"; done
    printf 'END:VCALENDAR\r\n'
}
mkdir "$E2E_TMP/feeds"
LFeedText >"$E2E_TMP/feeds/harbour.ics"
e2e_spawn feeds /usr/bin/python3 -u "$E2E_DIR/feed_server.py" "$E2E_TMP/feeds"
e2e_wait_for 10 grep -q "port [0-9]" "$E2E_TMP/feeds.log" || e2e_fail "the feed server did not start"
LFeed="http://127.0.0.1:$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$E2E_TMP/feeds.log" | head -n 1)/harbour.ics"
LSettingsFile="$XDG_DATA_HOME/tallomir/settings.json"

# A fresh profile: no settings file, no cache.
rm -f "$LSettingsFile" "$XDG_DATA_HOME/tallomir/cache.json"
QT_QPA_PLATFORM=xcb e2e_spawn tallomir-1 "$E2E_PROGRAM"
LApp=$E2E_LAST_PID
e2e_wait_for 15 e2e_tray_icon tallomir || e2e_fail "the icon is not embedded in the tray"

# The tutorial opens by itself; each page has its title; its last button ends it in the popup, and that counts as
# seen.
e2e_wait_for 10 e2e_visible_named '^Start tutorial$' || e2e_fail "the tutorial did not open at the first start"
for LTitle in "Your calendar in the tray" "The month and the days ahead" "Every event in detail" "Your own calendars"; do
    e2e_wait_for 5 e2e_a11y_has label "$LTitle" || e2e_fail "the tutorial does not show the page \"$LTitle\""
    e2e_screenshot "tutorial-$(printf '%s' "$LTitle" | tr ' ' '-')"
    if [ "$LTitle" = "Your own calendars" ]; then e2e_a11y_click "push button" "Start using Tallomir"; else
        e2e_a11y_click "push button" "Next"; fi
done
e2e_wait_for 5 sh -c "! xdotool search --onlyvisible --name '^Start tutorial$'" || e2e_fail "the tutorial did not close"
e2e_wait_for 5 grep -q '"dontShowTutorial":true' "$LSettingsFile" || e2e_fail "finishing the tutorial was not kept"

# Nothing to show yet: the popup's panel says so and offers the two ways in.
e2e_wait_for 5 e2e_popup || e2e_fail "Start using Tallomir did not open the popup"
e2e_wait_for 10 e2e_a11y_has label "Nothing to show yet" || e2e_fail "the popup has no panel for a program without sources"
e2e_a11y_match "push button" "Add a Google calendar" || e2e_fail "the panel offers no way to a Google calendar"
e2e_screenshot popup-empty
e2e_a11y_click "push button" "Subscribe to a calendar \(ICS\)"
e2e_wait_for 10 e2e_visible_named '^Subscribe ICS calendar$' || e2e_fail "Subscribe showed no dialog"
LDialog=$(e2e_visible_named '^Subscribe ICS calendar$')
e2e_wait_for 5 e2e_active_is "$LDialog" || e2e_fail "the dialog is not active"
xdotool type --delay 15 "$LFeed"
xdotool key Return
e2e_wait_for 10 sh -c "! xdotool search --onlyvisible --name '^Subscribe ICS calendar$'" || e2e_fail "the dialog stayed open"
e2e_wait_for 10 e2e_a11y_has "list item" "\[ICS\] Harbour office" || e2e_fail "the feed is not listed by its own name"
e2e_wait_for 15 e2e_activity_has 'ICS Sync: 2 valid events from "Harbour office"' ||
    e2e_fail "the feed was not synchronized: $(tail -n 5 "$(e2e_activity_log)")"
e2e_screenshot settings-subscribed

# The popup stays open beside the settings window, with the feed's events under the feed's name.
e2e_popup >/dev/null || e2e_fail "the popup closed when the settings window opened"
e2e_a11y_dump && e2e_popup_rows >"$E2E_TMP/rows-subscribed.txt"
e2e_day_rows "$E2E_TMP/rows-subscribed.txt" Tomorrow | grep -qx "  Harbour review	10:00 - 11:30  Harbour office" ||
    e2e_fail "tomorrow does not show the feed's review: $(cat "$E2E_TMP/rows-subscribed.txt")"
e2e_day_rows "$E2E_TMP/rows-subscribed.txt" "$(date -d '+2 day' '+%A, %-d %B')" |
    grep -qx "  Lantern festival	All day  Harbour office" ||
    e2e_fail "the day after tomorrow does not show the feed's festival: $(cat "$E2E_TMP/rows-subscribed.txt")"
e2e_screenshot popup-subscribed

# The feed's server fails: the row and the status of the settings window say so after Sync now.
echo 500 >"$E2E_TMP/feeds/harbour.ics.status"
e2e_a11y_click "push button" "Sync now"
LFailedRow()
{
    e2e_a11y_dump && awk -F '\t' '$2 == "list item" && $3 == "[ICS] Harbour office" { print $4 }' "$E2E_TMP/a11y.txt" |
        grep -q "^Last update failed: server error (500) · Updated "
}
e2e_wait_for 15 LFailedRow || e2e_fail "the feed's row does not say its server failed"
awk -F '\t' '$2 == "text" && $4 ~ /Not updated: Harbour office \(server error \(500\)\)/' "$E2E_TMP/a11y.txt" | grep -q . ||
    e2e_fail "the settings' status does not name the failed feed"
e2e_screenshot settings-failed

# The server mends and the feed gains an event; the next start synchronizes by itself and shows it.
e2e_icon_menu
e2e_menu_choose "Exit App"
e2e_wait_for 15 sh -c "! kill -0 $LApp 2>/dev/null" || e2e_fail "Exit App did not end the program"
e2e_stop "$LApp"
rm "$E2E_TMP/feeds/harbour.ics.status"
LFeedText "BEGIN:VEVENT\r\nUID:ferry@harbour.example\r\nDTSTART;VALUE=DATE:$(LDay 1)\r\nSUMMARY:Ferry to the island\r\nEND:VEVENT\r\n" \
    >"$E2E_TMP/feeds/harbour.ics"
QT_QPA_PLATFORM=xcb e2e_spawn tallomir-2 "$E2E_PROGRAM"
e2e_wait_for 15 e2e_tray_icon tallomir || e2e_fail "the icon is not embedded in the tray after the restart"
e2e_wait_for 20 e2e_activity_has 'ICS Sync: 3 valid events from "Harbour office"' ||
    e2e_fail "no synchronization at the start: $(tail -n 5 "$(e2e_activity_log)")"
e2e_show_popup
e2e_popup_rows >"$E2E_TMP/rows-restarted.txt"
e2e_day_rows "$E2E_TMP/rows-restarted.txt" Tomorrow | grep -qx "  Ferry to the island	All day  Harbour office" ||
    e2e_fail "the feed's new event is not in the popup: $(cat "$E2E_TMP/rows-restarted.txt")"
e2e_screenshot popup-restarted
e2e_log PASS

# ICS subscriptions as a user makes them: the settings window's "Add ICS" with the address typed into its dialog,
# the feed's events in the popup, an address that answers 404 refused in the dialog, a feed that names itself and
# later goes missing, hiding a calendar and removing it. The popup and the
# settings window are read through the accessibility interface (what a screen reader reads), and screenshotted.
# Usage: ics.sh TALLOMIR OUTPUT_DIR
set -u
. "$(dirname "$0")/harness.sh"
e2e_journey "$0" "$@"
e2e_accessible

# A feed of the coming days (a meeting in the user's zone, a one-day festival), served on 127.0.0.1; missing.ics
# answers 404; ferry.ics names itself.
LDay() { date -d "+$1 day" +%Y%m%d; }
mkdir "$E2E_TMP/feeds"
sed -e "s/@DAY1@/$(LDay 1)/g" -e "s/@DAY2@/$(LDay 2)/g" -e "s/@DAY3@/$(LDay 3)/g" -e 's/$/\r/' \
    >"$E2E_TMP/feeds/harbour.ics" <<'ICS'
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Harbour office//Calendar//EN
BEGIN:VEVENT
UID:review@harbour.example
DTSTAMP:20260101T000000Z
DTSTART;TZID=Europe/Rome:@DAY1@T100000
DTEND;TZID=Europe/Rome:@DAY1@T113000
SUMMARY:Harbour review
LOCATION:Pier 3
END:VEVENT
BEGIN:VEVENT
UID:lanterns@harbour.example
DTSTAMP:20260101T000000Z
DTSTART;VALUE=DATE:@DAY2@
DTEND;VALUE=DATE:@DAY3@
SUMMARY:Lantern festival
END:VEVENT
END:VCALENDAR
ICS
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Ferry timetable\r\nBEGIN:VEVENT\r\nUID:crossing@ferry.example\r\nDTSTART;VALUE=DATE:%s\r\nSUMMARY:Ferry to the island\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' \
    "$(LDay 1)" >"$E2E_TMP/feeds/ferry.ics"
e2e_serve_folder "$E2E_TMP/feeds"
LFeed="http://127.0.0.1:$E2E_HTTP_PORT/harbour.ics"
# A feed that gives itself no name is named by its host and the last segment of its path.
LFeedName="127.0.0.1/harbour.ics"
LMissing="http://127.0.0.1:$E2E_HTTP_PORT/missing.ics"
LFerry="http://127.0.0.1:$E2E_HTTP_PORT/ferry.ics"
# Log lines write a feed's address, and a name that is its address, by its server only.
LServerShown="http://127.0.0.1:$E2E_HTTP_PORT/…"

# A profile that starts in the tray and has one Google calendar in its cache: the other source that must stay.
e2e_settings '{"dontShowTutorial":true,"openMinimizedToTray":true,"eventListDays":7,"themeMode":1}'
LGoogleStart=$(e2e_utc 1 15:00)
LGoogleEnd=$(e2e_utc 1 16:00)
printf '%s' '{"lastSyncUtc":"","lastSyncMessage":"","calendars":[{"id":"work@example.com","summary":"Work",
"backgroundColor":"#3F7FE0","foregroundColor":"#FFFFFF","primary":true,"selected":true,"accessRole":"reader",
"calendarType":"google"}],"events":[{"eventId":"g1","calendarId":"work@example.com","calendarName":"Work",
"calendarColor":"#3F7FE0","calendarForegroundColor":"#FFFFFF","title":"Budget call","startAt":"'"$LGoogleStart"'",
"endAt":"'"$LGoogleEnd"'","allDay":false}]}' >"$XDG_DATA_HOME/tallomir/cache.json"

QT_QPA_PLATFORM=xcb e2e_spawn tallomir "$E2E_PROGRAM"
e2e_wait_for 15 e2e_tray_icon tallomir || e2e_fail "the icon is not embedded in the tray"

# Settings from the tray menu; the window opens on its Calendars tab.
e2e_open_settings Settings "Tallomir - Settings"
e2e_wait_for 10 e2e_a11y_find "push button" "Add ICS" || e2e_fail "the Calendars tab is not showing"

# LAddIcs URL SHOT [refused]: Add ICS, the address typed into the dialog as a user types it, Enter; the dialog
# closes, unless "refused" is given (the address is looked at at once and the dialog comes back).
LAddIcs()
{
    e2e_a11y_click "push button" "Add ICS"
    e2e_wait_for 10 e2e_visible_named '^Subscribe ICS calendar$' || e2e_fail "Add ICS showed no dialog"
    LDialog=$(e2e_visible_named '^Subscribe ICS calendar$')
    e2e_wait_for 5 e2e_active_is "$LDialog" || e2e_fail "the dialog is not active"
    xdotool type --delay 15 "$1"
    e2e_screenshot "add-ics-$2"
    xdotool key Return
    [ "${3:-}" = refused ] && return 0
    e2e_wait_for 5 sh -c "! xdotool search --onlyvisible --name '^Subscribe ICS calendar$'" ||
        e2e_fail "the dialog stayed open"
}
# LFeedDetail NAME_REGEX: the detail line of the calendar row named "[ICS] NAME" in the last dump.
LFeedDetail() { awk -F '\t' -v name="^\\[ICS\\] ($1)\$" '$2 == "list item" && $3 ~ name { print $4 }' "$E2E_TMP/a11y.txt"; }
LRows() { e2e_a11y_dump && e2e_popup_rows >"$E2E_TMP/rows-$1.txt"; }

LAddIcs "$LFeed" feed
e2e_wait_for 10 e2e_a11y_has "list item" "\[ICS\] $LFeedName" || e2e_fail "no [ICS] row for the feed"
e2e_wait_for 15 e2e_activity_has "ICS Sync: Synchronized 1 visible ICS calendar, 2 ICS events" ||
    e2e_fail "the feed was not synchronized: $(tail -n 5 "$(e2e_activity_log)")"
e2e_a11y_has "list item" "Work" || e2e_fail "the Google calendar's row is gone"
e2e_screenshot settings-feed

# The popup shows the feed's events on their days, beside the Google event.
e2e_show_popup
LRows feed
e2e_day_rows "$E2E_TMP/rows-feed.txt" Tomorrow | grep -qx "  Harbour review	10:00 - 11:30  $LFeedName" ||
    e2e_fail "tomorrow does not show the feed's review at 10:00: $(cat "$E2E_TMP/rows-feed.txt")"
e2e_day_rows "$E2E_TMP/rows-feed.txt" Tomorrow | grep -qx "  Budget call	15:00 - 16:00  Work" ||
    e2e_fail "tomorrow does not show the Google event: $(cat "$E2E_TMP/rows-feed.txt")"
e2e_day_rows "$E2E_TMP/rows-feed.txt" "$(date -d '+2 day' '+%A, %-d %B')" | grep -qx "  Lantern festival	All day  $LFeedName" ||
    e2e_fail "the day after tomorrow does not show the feed's festival: $(cat "$E2E_TMP/rows-feed.txt")"
e2e_day_rows "$E2E_TMP/rows-feed.txt" "$(date -d '+3 day' '+%A, %-d %B')" | grep -q "Lantern festival" &&
    e2e_fail "the one-day festival is shown on its exclusive end day too"
e2e_screenshot popup-feed
e2e_hide_popup

# An address that answers 404 is looked at before it is kept: the dialog comes back and says why, nothing is added.
LAddIcs "$LMissing" missing refused
LRefused() { e2e_visible_named '^Subscribe ICS calendar$' >/dev/null && e2e_a11y_has label "Not subscribed: not found \(404\)\. Check the address and try again\..*"; }
e2e_wait_for 15 LRefused || e2e_fail "the dialog did not come back saying the address answers 404"
e2e_screenshot add-ics-refused
xdotool key Escape
e2e_wait_for 5 sh -c "! xdotool search --onlyvisible --name '^Subscribe ICS calendar$'" || e2e_fail "Escape left the dialog open"
e2e_a11y_has "list item" "\[ICS\] 127\.0\.0\.1/missing\.ics" && e2e_fail "the address that answers 404 was subscribed"
grep -q "missing.ics" "$XDG_DATA_HOME/tallomir/settings.json" && e2e_fail "the address that answers 404 was saved"

# A feed that names itself is listed by that name; once it goes missing, its row and the log say so, and the
# other feed and the Google event stay.
LAddIcs "$LFerry" ferry
e2e_wait_for 10 e2e_a11y_has "list item" "\[ICS\] Ferry timetable" || e2e_fail "the feed is not listed by its own name"
e2e_wait_for 15 e2e_activity_has "ICS Sync: 1 valid event from \"Ferry timetable\"" || e2e_fail "the ferry was not merged"
rm "$E2E_TMP/feeds/ferry.ics"
e2e_a11y_click "push button" "Sync now"
e2e_wait_for 15 e2e_activity_has "ICS Sync ERROR (Ferry timetable): HTTP 404 downloading ICS from $LServerShown" ||
    e2e_fail "no log line for the feed that answers 404: $(tail -n 5 "$(e2e_activity_log)")"
e2e_activity_has "ICS: download failed $LServerShown - HTTP 404" || e2e_fail "the download's failure is not logged"
e2e_activity_has "ICS Sync: 2 valid events from \"$LServerShown\"" || e2e_fail "the good feed was not merged again"
e2e_activity_has "harbour\.ics\|missing\.ics\|ferry\.ics" && e2e_fail "a feed's address was logged whole"
LFerryFailed() { e2e_a11y_dump && LFeedDetail "Ferry timetable" | grep -q "^Last update failed: not found (404) · Updated "; }
e2e_wait_for 10 LFerryFailed || e2e_fail "the ferry's row does not say it failed: $(LFeedDetail "Ferry timetable")"
LFeedDetail "127\.0\.0\.1/harbour\.ics" | grep -q "^Updated " || e2e_fail "the harbour's row does not say when it was updated"
e2e_screenshot settings-missing
e2e_show_popup
LRows missing
for LTitle in "Harbour review" "Lantern festival" "Budget call" "Ferry to the island"; do
    grep -q "^  $LTitle	" "$E2E_TMP/rows-missing.txt" || e2e_fail "$LTitle left the popup after the 404"
done
e2e_hide_popup

# Hiding the feed's calendar with the eye button at its row's right end takes its events out of the popup.
e2e_a11y_click "list item" "\[ICS\] $LFeedName" 23
LHidden() { grep -q "\"ics_http%3A%2F%2F127.0.0.1%3A$E2E_HTTP_PORT%2Fharbour.ics\": *\"False\"" \
    "$XDG_DATA_HOME/tallomir/settings.json"; }
e2e_wait_for 5 LHidden || e2e_fail "the eye button did not hide the calendar: $(cat "$XDG_DATA_HOME/tallomir/settings.json")"
e2e_screenshot settings-hidden
e2e_show_popup
LRows hidden
grep -q "^  Harbour review	\|^  Lantern festival	" "$E2E_TMP/rows-hidden.txt" &&
    e2e_fail "the hidden calendar's events are still in the popup"
grep -q "^  Budget call	15:00 - 16:00  Work$" "$E2E_TMP/rows-hidden.txt" || e2e_fail "hiding took the Google event"
e2e_screenshot popup-hidden
e2e_hide_popup

# Remove: the selected row leaves the list, its events leave the cache.
e2e_a11y_click "list item" "\[ICS\] $LFeedName"
e2e_a11y_click "push button" "Remove"
e2e_wait_for 5 e2e_a11y_lacks "list item" "\[ICS\] $LFeedName" || e2e_fail "Remove did not drop the row"
e2e_a11y_match "list item" "\[ICS\] Ferry timetable" || e2e_fail "Remove dropped the other feed's row"
e2e_activity_has "ICS: removed calendar $LServerShown" || e2e_fail "the removal is not logged"
grep -q "harbour.example" "$XDG_DATA_HOME/tallomir/cache.json" && e2e_fail "the removed feed's events stayed cached"
e2e_screenshot settings-removed
e2e_log "done"

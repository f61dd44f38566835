# A feed whose event starts three minutes from now with an alarm that falls due forty seconds from now: the desktop's
# notification service (our fake on the journey's session bus) gets exactly one reminder, not before it is due and
# soon after, with the program's icon and its actions. Started again, the program shows it no second time.
# Usage: reminders.sh TALLOMIR FAKE_NOTIFICATIONS OUTPUT_DIR
set -u
. "$(dirname "$0")/harness.sh"
e2e_session_bus "$0" "$@"
E2E_PROGRAM=$1
LFake=$2
e2e_begin "$3"
e2e_start_desktop
e2e_accessible

LStart=$(($(date +%s) + 180))
LDue=$((LStart - 140))
mkdir "$E2E_TMP/feeds"
cat >"$E2E_TMP/feeds/team.ics" <<FEED
BEGIN:VCALENDAR
VERSION:2.0
BEGIN:VEVENT
UID:review-1
SUMMARY:Design review
LOCATION:Room 4 https://meet.google.com/aaa-bbbb-ccc
DTSTART:$(date -u -d "@$LStart" +%Y%m%dT%H%M%SZ)
DTEND:$(date -u -d "@$((LStart + 1800))" +%Y%m%dT%H%M%SZ)
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:Reminder
TRIGGER:-PT2M20S
END:VALARM
END:VEVENT
END:VCALENDAR
FEED
e2e_serve_folder "$E2E_TMP/feeds"
LUrl="http://127.0.0.1:$E2E_HTTP_PORT/team.ics"

e2e_spawn notifications "$LFake" --log "$E2E_TMP/notes.jsonl"
e2e_wait_for 10 e2e_has_line notifications ready || e2e_fail "the fake notification service did not start"

e2e_settings '{"dontShowTutorial":true,"openMinimizedToTray":true,"eventListDays":3,
"icsSubscriptions":[{"url":"'"$LUrl"'","displayName":"Team","color":"#8E44AD"}]}'
QT_QPA_PLATFORM=xcb e2e_spawn tallomir "$E2E_PROGRAM"
LProgram=$E2E_LAST_PID
e2e_wait_for 15 e2e_tray_icon tallomir || e2e_fail "the icon is not embedded in the tray"
e2e_show_popup
e2e_a11y_click "push button" "Refresh calendars"
e2e_wait_for 15 e2e_activity_has "ICS Sync: Synchronized 1 visible ICS calendar" ||
    e2e_fail "the feed was not synchronized: $(tail -n 5 "$(e2e_activity_log)")"
e2e_hide_popup
[ "$(date +%s)" -lt "$LDue" ] || e2e_fail "the set-up took longer than the forty seconds before the reminder"

LNotes() { cat "$E2E_TMP/notes.jsonl" 2>/dev/null | grep -c '"summary":"Design review"'; }
LOne() { [ "$(LNotes)" -ge 1 ]; }
e2e_wait_for 60 LOne || e2e_fail "no reminder reached the notification service"
e2e_screenshot reminder
LAt=$(sed -n 's/.*"at":\([0-9]*\).*/\1/p' "$E2E_TMP/notes.jsonl" | head -n 1)
e2e_log "due ${LDue}000, shown $LAt"
[ "$LAt" -ge "${LDue}000" ] || e2e_fail "the reminder came $(( ${LDue}000 - LAt )) ms early"
[ "$LAt" -le "$(( LDue + 5 ))000" ] || e2e_fail "the reminder came $(( LAt - ${LDue}000 )) ms late"
grep -q '"icon":"tallomir"' "$E2E_TMP/notes.jsonl" || e2e_fail "the reminder lacks the program's icon"
grep -q '"actions":\["open","Open","join","Join","snooze","Snooze 5 min"\]' "$E2E_TMP/notes.jsonl" ||
    e2e_fail "the reminder lacks its actions: $(cat "$E2E_TMP/notes.jsonl")"
sleep 3
[ "$(LNotes)" -eq 1 ] || e2e_fail "the reminder came $(LNotes) times"

# Started again with the same profile: the event is still ahead and its reminder within the catch-up window.
e2e_stop "$LProgram"
QT_QPA_PLATFORM=xcb e2e_spawn tallomir "$E2E_PROGRAM"
e2e_wait_for 15 e2e_tray_icon tallomir || e2e_fail "the icon is not embedded in the tray after the restart"
LStarts() { [ "$(grep -c "Tallomir started" "$(e2e_activity_log)")" -ge 2 ]; }
e2e_wait_for 15 LStarts || e2e_fail "the second start is not in the activity log"
sleep 5
[ "$(LNotes)" -eq 1 ] || e2e_fail "the restart showed the reminder again"
e2e_log "done"

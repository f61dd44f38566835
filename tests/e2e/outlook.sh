# A calendar published the way Outlook publishes one: Windows zone names with their VTIMEZONE blocks, a custom zone
# known only from its block, a weekly meeting with one occurrence cancelled (EXDATE) and one moved (RECURRENCE-ID).
# After a refresh from the popup every occurrence of the coming two weeks stands on its day at the user's local
# hour, read through the accessibility interface.
# Usage: outlook.sh TALLOMIR OUTPUT_DIR FIXTURE
set -u
. "$(dirname "$0")/harness.sh"
e2e_journey "$0" "$@"
LFixture=$3
e2e_accessible

# The series started four weeks ago and meets on the weekdays of tomorrow and of three days later; of the coming
# occurrences the second is cancelled and the third moved a day later in the afternoon.
LDate() { date -d "+$1 day" +%Y%m%d; }
LWeekday() { LANG=C date -d "+$1 day" +%a | cut -c1-2 | tr '[:lower:]' '[:upper:]'; }
LByDay="$(LWeekday 1),$(LWeekday 4)"
mkdir "$E2E_TMP/feeds"
sed -e "s/@BYDAY@/$LByDay/" -e "s/@SERIES@/$(LDate -27)/g" -e "s/@EXDATE@/$(LDate 4)/" \
    -e "s/@MOVEDFROM@/$(LDate 8)/" -e "s/@MOVEDTO@/$(LDate 9)/g" -e "s/@REVIEW@/$(LDate 5)/g" \
    -e "s/@CALL@/$(LDate 2)/g" "$LFixture" >"$E2E_TMP/feeds/calendar.ics"
grep -q '@[A-Z]*@' "$E2E_TMP/feeds/calendar.ics" && e2e_fail "a placeholder of the fixture is left"
e2e_serve_folder "$E2E_TMP/feeds"
LUrl="http://127.0.0.1:$E2E_HTTP_PORT/calendar.ics"

e2e_settings '{"dontShowTutorial":true,"openMinimizedToTray":true,"eventListDays":14,"themeMode":2,
"icsSubscriptions":[{"url":"'"$LUrl"'","displayName":"Contoso","color":"#8E44AD"}]}'
QT_QPA_PLATFORM=xcb e2e_spawn tallomir "$E2E_PROGRAM"
e2e_wait_for 15 e2e_tray_icon tallomir || e2e_fail "the icon is not embedded in the tray"

e2e_show_popup
e2e_a11y_click "push button" "Refresh calendars"
e2e_wait_for 15 e2e_activity_has "ICS Sync: Synchronized 1 visible ICS calendar" ||
    e2e_fail "the feed was not synchronized: $(tail -n 5 "$(e2e_activity_log)")"
e2e_activity_has "unknown time zone\|unreadable\|ERROR" && e2e_fail "the feed's zones were not all understood: $(cat "$(e2e_activity_log)")"
LListed() { e2e_a11y_dump && e2e_popup_rows | grep -q "Weekly sync"; }
e2e_wait_for 5 LListed || e2e_fail "the feed's events did not reach the popup"
xdotool mousemove 5 5
e2e_screenshot popup-outlook

# Every event row with the caption of its day: "caption<TAB>text<TAB>detail".
e2e_a11y_dump
e2e_popup_rows | awk -F '\t' '$2 == "" { caption = $1; next } /^  / { print caption "\t" $0 }' >"$E2E_TMP/rows.txt"
LCaption()
{
    case $1 in
        0) echo Today ;;
        1) echo Tomorrow ;;
        *) date -d "+$1 day" '+%A, %-d %B' ;;
    esac
}
# LLocal DAY HH:MM ZONE: that wall-clock time of the zone, as the user's clock shows it.
LLocal() { date -d "TZ=\"$3\" $(date -d "+$1 day" +%F) $2" +%H:%M; }
# LExpect TITLE DAY START END ZONE
LExpect()
{
    printf '%s\t  %s\t%s - %s  Contoso\n' "$(LCaption "$2")" "$1" "$(LLocal "$2" "$3" "$5")" "$(LLocal "$2" "$4" "$5")"
}
{
    LExpect "Weekly sync" 1 09:00 09:45 America/New_York
    LExpect "Vendor call" 2 16:30 17:00 Asia/Kolkata
    LExpect "Quarterly review" 5 11:30 13:00 Europe/Berlin
    LExpect "Weekly sync" 9 14:00 14:45 America/New_York
    LExpect "Weekly sync" 11 09:00 09:45 America/New_York
} >"$E2E_TMP/expected.txt"
e2e_log "expected: $(cat "$E2E_TMP/expected.txt")"
if ! diff -u "$E2E_TMP/expected.txt" "$E2E_TMP/rows.txt" >"$E2E_TMP/rows.diff"; then
    cat "$E2E_TMP/rows.diff" >&2
    e2e_fail "the popup does not show the published occurrences at their local hours"
fi
e2e_log "done"

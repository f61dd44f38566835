# Helpers of the journeys that sign in to the fake Google service: the fake service and its data, an ICS feed on
# 127.0.0.1, the desktop's browser (headless Chromium), the program's tray menu, settings window and popup.
# Sourced first thing by a journey, it brings the harness and runs the journey inside its private session bus.
. "$(dirname "$0")/harness.sh"
e2e_session_bus "$0" "$@"

# The local date DAYS days from today (yyyy-mm-dd), and the zone offset of that date (+hh:mm).
e2e_day() { date -d "+$1 days" +%F; }
e2e_offset() { date -d "$(e2e_day "$1") 12:00" +%:z; }

# e2e_google_start FAKE_GOOGLE: writes the fake service's data and starts it: a user, two calendars, events today,
# tomorrow and in two days; the program is pointed at it through the endpoint variables and the OAuth client.
E2E_PRIMARY_COLOR="#E04F8F"
E2E_TEAM_COLOR="#1FB5A6"
e2e_google_start()
{
    cat >"$E2E_TMP/google.json" <<JSON
{
  "clientId": "4242-e2e.apps.googleusercontent.com",
  "clientSecret": "e2e-secret",
  "user": {"email": "alice@example.com", "name": "Alice Example"},
  "calendars": [
    {"id": "alice@example.com", "summary": "Alice", "backgroundColor": "$E2E_PRIMARY_COLOR",
     "foregroundColor": "#FFFFFF", "primary": true, "selected": true, "accessRole": "owner"},
    {"id": "team@example.com", "summary": "Team", "backgroundColor": "$E2E_TEAM_COLOR",
     "foregroundColor": "#FFFFFF", "selected": true, "accessRole": "reader"}
  ],
  "events": {
    "alice@example.com": [
      {"id": "ev1", "status": "confirmed", "summary": "Budget review",
       "start": {"dateTime": "$(e2e_day 0)T10:00:00$(e2e_offset 0)"},
       "end": {"dateTime": "$(e2e_day 0)T11:00:00$(e2e_offset 0)"}},
      {"id": "ev2", "status": "confirmed", "summary": "Conference",
       "start": {"date": "$(e2e_day 2)"}, "end": {"date": "$(e2e_day 3)"}}
    ],
    "team@example.com": [
      {"id": "ev3", "status": "confirmed", "summary": "Team lunch",
       "start": {"dateTime": "$(e2e_day 1)T12:30:00$(e2e_offset 1)"},
       "end": {"dateTime": "$(e2e_day 1)T13:30:00$(e2e_offset 1)"}}
    ]
  }
}
JSON
    e2e_spawn google "$1" --port 0 --data "$E2E_TMP/google.json"
    E2E_GOOGLE_PID=$E2E_LAST_PID
    e2e_wait_for 10 grep -q "^[0-9]" "$E2E_TMP/google.log" || e2e_fail "the fake Google service did not start"
    E2E_GOOGLE="http://127.0.0.1:$(head -n 1 "$E2E_TMP/google.log")"
    for LName in AUTHORIZATION_ENDPOINT TOKEN_ENDPOINT REVOKE_ENDPOINT USER_INFO_ENDPOINT CALENDAR_API_BASE; do
        export "TALLOMIR_GOOGLE_$LName=$E2E_GOOGLE"
    done
    export TALLOMIR_OAUTH_CLIENT_ID=4242-e2e.apps.googleusercontent.com TALLOMIR_OAUTH_CLIENT_SECRET=e2e-secret
    e2e_log "fake Google at $E2E_GOOGLE"
}

# The requests the fake service has received, as JSON.
e2e_google_requests() { curl -s "$E2E_GOOGLE/_fake/requests"; }
# e2e_google_count PATH: how many requests for PATH (up to the query) it has received.
e2e_google_count() { e2e_google_requests | python3 -c 'import json,sys; print(sum(1 for r in json.load(sys.stdin) if r["target"].split("?")[0] == sys.argv[1]))' "$1"; }

# e2e_feed_start: serves $E2E_TMP/feed/team.ics on 127.0.0.1 (a stand-up on five days from today); its address
# goes to E2E_FEED.
E2E_FEED_COLOR="#D9A21B"
e2e_feed_start()
{
    mkdir -p "$E2E_TMP/feed"
    printf '%s\r\n' BEGIN:VCALENDAR VERSION:2.0 PRODID:-//e2e//feed//EN BEGIN:VEVENT UID:standup@e2e \
        "DTSTAMP:$(date -u +%Y%m%dT%H%M%SZ)" "DTSTART:$(e2e_day 0 | tr -d -)T150000" \
        "DTEND:$(e2e_day 0 | tr -d -)T153000" "SUMMARY:Feed stand-up" RRULE:FREQ=DAILY\;COUNT=5 END:VEVENT \
        END:VCALENDAR >"$E2E_TMP/feed/team.ics"
    e2e_serve_folder "$E2E_TMP/feed"
    E2E_FEED_PID=$E2E_LAST_PID
    E2E_FEED="http://127.0.0.1:$E2E_HTTP_PORT/team.ics"
    e2e_log "ICS feed at $E2E_FEED"
}

# The desktop's default browser for http and https in the private profile: headless Chromium, which loads the
# address, follows the redirects and ends. Each address it was given is appended to $E2E_TMP/opened.txt.
e2e_browser_default()
{
    e2e_recording_browser 'exec chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$(mktemp -d)" --dump-dom "$1" >/dev/null 2>&1'
}

# e2e_oauth_port: a free port of 127.0.0.1 for the sign-in's redirect, written to the program's OAuth file (the
# documented default may be taken by another run on the same machine).
e2e_oauth_port()
{
    LPort=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    mkdir -p "$XDG_DATA_HOME/tallomir"
    printf '{"clientId":"","clientSecret":"","redirectPort":%s}' "$LPort" >"$XDG_DATA_HOME/tallomir/google_oauth.json"
}

# e2e_app_start PROGRAM: starts the program on the desktop and waits for its icon in the tray; its PID goes to
# E2E_APP_PID, the icon's window to E2E_ICON.
E2E_APP_RUNS=0
e2e_app_start()
{
    E2E_APP_RUNS=$((E2E_APP_RUNS + 1))
    QT_QPA_PLATFORM=xcb e2e_spawn "tallomir-$E2E_APP_RUNS" "$1"
    E2E_APP_PID=$E2E_LAST_PID
    e2e_wait_for 20 e2e_tray_icon tallomir || e2e_fail "the icon is not embedded in the tray"
    E2E_ICON=$(e2e_tray_icon tallomir)
}

# e2e_tray_menu DOWNS: opens the icon's menu and picks its DOWNS-th entry with the keyboard (1 Show App,
# 2 Settings, 3 Help, 4 Tutorial, 5 Exit App; the separator is skipped by the menu).
e2e_tray_menu()
{
    e2e_center "$E2E_ICON"
    e2e_menu_at "$E2E_X" "$E2E_Y"
    xdotool key --repeat "$1" --delay 30 Down key Return
}

# e2e_app_quit: Exit App from the tray menu; waits for the program to end with 0.
e2e_app_quit()
{
    e2e_tray_menu 5
    e2e_wait_for 15 sh -c "! kill -0 $E2E_APP_PID 2>/dev/null" || e2e_fail "Exit App did not end the program"
    wait "$E2E_APP_PID"
    LCode=$?
    [ "$LCode" -eq 0 ] || e2e_fail "the program ended with $LCode"
    e2e_stop "$E2E_APP_PID"
}

# e2e_open_settings: the settings window from the tray menu; its window id goes to E2E_SETTINGS.
e2e_open_settings()
{
    e2e_tray_menu 2
    e2e_wait_for 10 e2e_visible_named '^Tallomir - Settings$' || e2e_fail "the menu's Settings did not show the settings window"
    E2E_SETTINGS=$(e2e_visible_named '^Tallomir - Settings$')
}

# Buttons of the settings window's Calendars tab (the tab it opens on), as points of its fixed 640x560 layout:
# the first row holds Add ICS, Remove and Sync now, the second the Google logo, Login, Refresh and Logout.
e2e_settings_button()
{
    case $1 in
        login) e2e_click_in "$E2E_SETTINGS" 115 177 ;;
        refresh) e2e_click_in "$E2E_SETTINGS" 205 177 ;;
        logout) e2e_click_in "$E2E_SETTINGS" 300 177 ;;
        sync) e2e_click_in "$E2E_SETTINGS" 250 134 ;;
        *) e2e_fail "no settings button $1" ;;
    esac
}

# e2e_activity_count REGEX: how many lines of today's activity log match REGEX.
e2e_activity_count() { grep -c -- "$1" "$(e2e_activity_log)" 2>/dev/null || true; }

# e2e_sync_from_settings: Refresh in the settings window, which synchronizes Google and then the ICS feeds;
# waits for the end of the ICS step.
E2E_ICS_DONE='ICS Sync: \(no ICS calendars subscribed\|Synchronized\)'
e2e_sync_from_settings()
{
    LBefore=$(e2e_activity_count "$E2E_ICS_DONE")
    e2e_settings_button refresh
    e2e_wait_for 20 eval '[ "$(e2e_activity_count "$E2E_ICS_DONE")" -gt "$LBefore" ]' ||
        e2e_fail "the synchronization from the settings window did not end"
}

# e2e_sign_in: Login in the settings window; the desktop's browser goes through the fake consent and back to the
# program's loopback address. Waits for the token file.
e2e_sign_in()
{
    e2e_settings_button login
    e2e_wait_for 30 e2e_activity_has "OAuth2: authentication succeeded" || {
        e2e_screenshot sign-in-failed
        e2e_fail "the sign-in did not succeed"
    }
    e2e_wait_for 5 test -s "$XDG_DATA_HOME/tallomir/token.dat" || e2e_fail "no token.dat after the sign-in"
    grep -q "^$E2E_GOOGLE/o/oauth2/v2/auth?" "$E2E_TMP/opened.txt" || e2e_fail "the browser was not given the consent page"
}

# e2e_show_popup: a left click on the icon; the popup's window id goes to E2E_POPUP.
e2e_show_popup()
{
    e2e_center "$E2E_ICON"
    xdotool mousemove "$E2E_X" "$E2E_Y" click 1
    e2e_wait_for 5 e2e_popup || e2e_fail "no popup after a left click on the icon"
    E2E_POPUP=$(e2e_popup)
}

# e2e_popup_shows NAME COLOUR...: a picture of the popup as NAME.png in which each colour (a calendar's dot)
# covers at least 20 pixels.
e2e_popup_shows()
{
    LName=$1
    shift
    import -window "$E2E_POPUP" "$E2E_OUT/$LName.png"
    for LColour in "$@"; do
        LCount=$(e2e_pixels "$E2E_OUT/$LName.png" "$(identify -format '%wx%h+0+0' "$E2E_OUT/$LName.png")" "$LColour")
        [ "$LCount" -ge 20 ] || e2e_fail "the popup shows no $LColour ($LCount pixels)"
    done
}

# e2e_no_token_in_clear: the token's texts appear in no file under the profile (the fake service's access tokens
# start with "ya29.", its refresh tokens with "1//").
e2e_no_token_in_clear()
{
    LFound=$(grep -rlE 'ya29\.|1//' "$HOME" 2>/dev/null)
    [ -z "$LFound" ] || e2e_fail "a token in the clear in: $LFound"
}

# e2e_signed_in PROGRAM FAKE_GOOGLE [SETTINGS_JSON]: the desktop, the fake service and the program started in the
# tray, signed in from the settings window and synchronized once (the settings window stays open).
e2e_signed_in()
{
    e2e_start_desktop
    e2e_start_keyring
    e2e_google_start "$2"
    e2e_browser_default
    e2e_oauth_port
    e2e_settings "${3:-{\"dontShowTutorial\":true,\"openMinimizedToTray\":true,\"eventListDays\":7,\"themeMode\":2\}}"
    e2e_app_start "$1"
    e2e_open_settings
    e2e_sign_in
    e2e_sync_from_settings
    grep -qF '"title":"Budget review"' "$XDG_DATA_HOME/tallomir/cache.json" || e2e_fail "no Google events in the cache"
}

# e2e_popup_button N: a click on the N-th of the seven 30-pixel buttons at the popup's top right, counted from the
# right (1 quit, 2 settings, 3 help, 4 refresh, 5 new event, 6 pin, 7 theme).
e2e_popup_button()
{
    eval "$(xdotool getwindowgeometry --shell "$E2E_POPUP")"
    xdotool mousemove $((X + WIDTH - 1 - $1 * 30 + 15)) $((Y + 22)) click 1
}

# The authentication status of the program's last start, as its start line in the activity log gives it.
e2e_start_status()
{
    grep "Tallomir started. Authentication status: " "$(e2e_activity_log)" 2>/dev/null | tail -n 1 | tr -d '\r' |
        sed 's/.*Authentication status: //'
}
# e2e_started_with N STATUS: whether the log holds N start lines, the last one with STATUS.
e2e_started_with()
{
    [ "$(e2e_activity_count "Tallomir started. ")" -eq "$1" ] && [ "$(e2e_start_status)" = "$2" ]
}

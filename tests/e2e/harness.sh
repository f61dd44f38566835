# End-to-end harness, sourced by the journeys: a private X display (Xvfb) with a window manager (openbox) and a
# tray (tint2), a private session bus, a private profile, and helpers that wait for conditions instead of sleeping.
# A journey starts with `e2e_session_bus "$0" "$@"` and `e2e_begin OUTPUT_DIR`; whatever it starts with e2e_spawn
# is stopped, last started first, when it exits.

E2E_PIDS=""

e2e_log() { printf '%s %s\n' "$(date +%T)" "$*" >&2; }
e2e_fail()
{
    e2e_log "FAIL: $*"
    exit 1
}

# Runs the journey again inside a session bus of its own (no StatusNotifierWatcher there, so Qt uses XEmbed). Of
# the machine's services the bus starts only the accessibility bus: the others would run with the real user's
# HOME (a keyring daemon, for one); a journey starts what else it needs itself.
e2e_session_bus()
{
    if [ -z "${E2E_IN_SESSION_BUS:-}" ]; then
        LBusDir=$(mktemp -d)
        mkdir "$LBusDir/services"
        cp /usr/share/dbus-1/services/org.a11y.Bus.service "$LBusDir/services/" 2>/dev/null
        cat >"$LBusDir/session.conf" <<CONFIG
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$LBusDir/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
        E2E_IN_SESSION_BUS=1 dbus-run-session --config-file="$LBusDir/session.conf" -- sh "$@"
        LCode=$?
        rm -rf "$LBusDir"
        exit "$LCode"
    fi
}

e2e_begin()
{
    E2E_OUT=$1
    rm -rf "$E2E_OUT"
    mkdir -p "$E2E_OUT"
    E2E_TMP=$(mktemp -d)
    mkdir -m 700 "$E2E_TMP/run"
    # British English: English texts with the 24-hour times and day-first dates the journeys read back.
    export HOME="$E2E_TMP/home" XDG_DATA_HOME="$E2E_TMP/home/.local/share" XDG_CONFIG_HOME="$E2E_TMP/home/.config" \
        XDG_CACHE_HOME="$E2E_TMP/home/.cache" XDG_RUNTIME_DIR="$E2E_TMP/run" TZ=Europe/Rome LANG=en_GB.UTF-8 \
        TMPDIR="$E2E_TMP"
    mkdir -p "$HOME"
    unset LC_ALL LC_TIME LC_MESSAGES LANGUAGE XDG_CURRENT_DESKTOP WAYLAND_DISPLAY DBUS_SYSTEM_BUS_ADDRESS
    trap e2e_end EXIT
    trap 'exit 1' INT TERM
}

e2e_end()
{
    for LPid in $E2E_PIDS; do
        kill "$LPid" 2>/dev/null
        wait "$LPid" 2>/dev/null
    done
    E2E_PIDS=""
    # The logs of every process stay with the screenshots.
    cp "$E2E_TMP"/*.log "$E2E_OUT"/ 2>/dev/null
    cp "$HOME"/Documents/Tallomir/logs/*.log "$E2E_OUT"/ 2>/dev/null
    rm -rf "$E2E_TMP"
}

# e2e_spawn NAME COMMAND...: starts a process in the background, its output in $E2E_TMP/NAME.log (standard input
# from $E2E_TMP/NAME.in when that fifo or file exists); its PID goes to E2E_LAST_PID.
e2e_spawn()
{
    LName=$1
    shift
    if [ -e "$E2E_TMP/$LName.in" ]; then
        "$@" <"$E2E_TMP/$LName.in" >"$E2E_TMP/$LName.log" 2>&1 &
    else
        "$@" </dev/null >"$E2E_TMP/$LName.log" 2>&1 &
    fi
    E2E_LAST_PID=$!
    E2E_PIDS="$E2E_LAST_PID $E2E_PIDS"
}

# e2e_stop PID: stops one process started by e2e_spawn and waits for it.
e2e_stop()
{
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    LKept=""
    for LPid in $E2E_PIDS; do
        [ "$LPid" = "$1" ] || LKept="$LKept $LPid"
    done
    E2E_PIDS=$LKept
}

# e2e_wait_for SECONDS COMMAND...: true as soon as the command succeeds, false when the time is up.
e2e_wait_for()
{
    LEnd=$(($(date +%s) + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s)" -lt "$LEnd" ] || return 1
        sleep 0.05
    done
}

# e2e_has_line NAME REGEX: whether the log of NAME has a whole line matching REGEX.
e2e_has_line() { grep -qx -- "$2" "$E2E_TMP/$1.log"; }
e2e_count_lines() { grep -cx -- "$2" "$E2E_TMP/$1.log"; }

# e2e_pipe NAME FD: makes the fifo that e2e_spawn gives NAME as its input and keeps it open on descriptor FD,
# so the reader never sees its end between two lines; e2e_send NAME LINE writes a line to it.
e2e_pipe()
{
    mkfifo "$E2E_TMP/$1.in"
    eval "exec $2<>\"\$E2E_TMP/$1.in\""
}
e2e_send() { printf '%s\n' "$2" >>"$E2E_TMP/$1.in"; }

e2e_start_display()
{
    for LNumber in $(seq 90 140); do
        [ -e "/tmp/.X$LNumber-lock" ] && continue
        e2e_spawn xvfb Xvfb ":$LNumber" -screen 0 "${E2E_SCREEN:-1920x1080}x24" -nolisten tcp -noreset
        if e2e_wait_for 10 xdpyinfo -display ":$LNumber"; then
            export DISPLAY=":$LNumber"
            return 0
        fi
        e2e_stop "$E2E_LAST_PID"
    done
    e2e_fail "no X display could be started"
}

e2e_start_wm()
{
    e2e_spawn openbox openbox --sm-disable
    e2e_wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || e2e_fail "openbox did not start"
}

# A panel at the bottom with the tray only; its PID goes to E2E_TRAY_PID.
e2e_start_tray()
{
    cat >"$E2E_TMP/tint2rc" <<'RC'
panel_items = TS
panel_position = bottom right horizontal
panel_size = 100% 32
panel_background_id = 1
background_color = #2B3340 100
border_width = 0
systray_padding = 6 4 6
systray_icon_size = 24
time1_format = %H:%M
clock_font_color = #FFFFFF 100
RC
    E2E_TRAY_RUNS=$((${E2E_TRAY_RUNS:-0} + 1))
    e2e_spawn "tint2-$E2E_TRAY_RUNS" tint2 -c "$E2E_TMP/tint2rc"
    E2E_TRAY_PID=$E2E_LAST_PID
    e2e_wait_for 20 grep -q "systray started" "$E2E_TMP/tint2-$E2E_TRAY_RUNS.log" || e2e_fail "tint2's tray did not start"
}

e2e_stop_tray() { e2e_stop "$E2E_TRAY_PID"; }

# e2e_tray_icon CLASS: prints the window id of the icon of the program whose class is CLASS, embedded in the tray.
e2e_tray_icon()
{
    LPanel=$(xdotool search --class tint2 2>/dev/null | head -n 1)
    [ -n "$LPanel" ] || return 1
    xwininfo -tree -id "$LPanel" | grep -i "\"$1\"" | awk '{print $1; exit}' | grep .
}

# e2e_center WINDOW: sets E2E_X and E2E_Y to the window's centre on the screen.
e2e_center()
{
    eval "$(xdotool getwindowgeometry --shell "$1")"
    E2E_X=$((X + WIDTH / 2))
    E2E_Y=$((Y + HEIGHT / 2))
}

e2e_screenshot() { import -window root "$E2E_OUT/$1.png"; }

# The display, the window manager and the tray, in that order.
e2e_start_desktop()
{
    e2e_start_display
    e2e_start_wm
    e2e_start_tray
}

# e2e_settings JSON: the program's settings file in the private profile.
e2e_settings()
{
    mkdir -p "$XDG_DATA_HOME/tallomir"
    printf '%s' "$1" >"$XDG_DATA_HOME/tallomir/settings.json"
}

# The program's activity log of today, in the folder Tallomir/logs of the Documents folder.
e2e_activity_log() { printf '%s/Documents/Tallomir/logs/tallomir_%s.log' "$HOME" "$(date +%Y_%m_%d)"; }
# e2e_activity_has REGEX: whether a line of today's activity log matches REGEX (anywhere in the line).
e2e_activity_has() { grep -q -- "$1" "$(e2e_activity_log)" 2>/dev/null; }

# The popup: a visible window of the program at least 250 pixels wide (the icon is 24) named as the program (the
# settings window is not); prints its id.
e2e_popup()
{
    for LWindow in $(xdotool search --onlyvisible --classname tallomir 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$LWindow")"
        [ "$WIDTH" -ge 250 ] && [ "$(xdotool getwindowname "$LWindow" 2>/dev/null)" = Tallomir ] &&
            { echo "$LWindow"; return 0; }
    done
    return 1
}
e2e_no_popup() { ! e2e_popup >/dev/null; }

# e2e_visible_named REGEX: prints the id of a visible window whose title matches REGEX.
e2e_visible_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep .; }

# A visible menu of the program: Qt shows its menus as override-redirect windows (tooltips too, told apart by type;
# the 24-pixel tray icon too, told apart by size).
e2e_menu_shown()
{
    for LWindow in $(xdotool search --onlyvisible --classname tallomir 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$LWindow")"
        [ "$WIDTH" -gt 40 ] && xwininfo -id "$LWindow" | grep -q "Override Redirect State: yes" &&
            ! xprop -id "$LWindow" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP && return 0
    done
    return 1
}

# e2e_active_is WINDOW: whether the window manager names WINDOW as the active window.
e2e_active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# ---- Shared helpers added with the sign-in journeys ----

# A keyring of the profile's own on the session bus (the Secret Service a desktop user has), created and unlocked
# with a password of the journey's: the program keeps its key there.
e2e_start_keyring()
{
    printf '%s' "e2e-keyring-password" >"$E2E_TMP/keyring.in"
    e2e_spawn keyring gnome-keyring-daemon --foreground --unlock --components=secrets
    e2e_wait_for 10 sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets | grep -q "boolean true"' ||
        e2e_fail "the keyring did not start"
}

# e2e_click_in WINDOW X Y: a left click at X,Y of the window's inside (its client area, without the frame).
e2e_click_in()
{
    LAt=$(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')
    xdotool mousemove $((${LAt% *} + $2)) $((${LAt#* } + $3)) click 1
}

# e2e_size WINDOW: sets E2E_W and E2E_H to the size of the window's inside.
e2e_size()
{
    eval "$(xwininfo -id "$1" 2>/dev/null | awk '/^ *Width:/ {print "E2E_W=" $2} /^ *Height:/ {print "E2E_H=" $2}')"
}

# e2e_window_sum WINDOW: a checksum of what the window shows, to wait for it to change.
e2e_window_sum() { import -window "$1" rgb:- 2>/dev/null | md5sum | cut -d ' ' -f 1; }

# e2e_system_bus FAKE_LOGIND: a private bus given as the system bus (DBUS_SYSTEM_BUS_ADDRESS) with the fake logind
# on it; "e2e_send logind sleep" and "e2e_send logind wake" make it announce a suspend and a resume.
e2e_system_bus()
{
    e2e_spawn systembus dbus-daemon --session --nofork --nopidfile --print-address=1
    e2e_wait_for 10 grep -q "^unix:" "$E2E_TMP/systembus.log" || e2e_fail "no private system bus"
    DBUS_SYSTEM_BUS_ADDRESS=$(grep -m 1 "^unix:" "$E2E_TMP/systembus.log")
    export DBUS_SYSTEM_BUS_ADDRESS
    e2e_pipe logind 8
    e2e_spawn logind "$1"
    e2e_wait_for 10 e2e_has_line logind ready || e2e_fail "the fake logind did not start"
}

# ---- Feeds on 127.0.0.1, and the program read through its accessibility interface ----

# The folder of the journey's script (the harness's own when the journey sits beside it).
E2E_DIR=$(cd "$(dirname "$0")" && pwd)

# e2e_journey "$0" "$@", for a journey called with the program, the output folder and maybe more: its own session
# bus, a fresh profile, the desktop; the program's path goes to E2E_PROGRAM.
e2e_journey()
{
    e2e_session_bus "$@"
    E2E_PROGRAM=$2
    e2e_begin "$3"
    e2e_start_desktop
}

# e2e_recording_browser [COMMAND]: the desktop's default browser for http and https in the private profile, a script
# that appends each address it is given to $E2E_TMP/opened.txt and then runs COMMAND, a shell line in which "$1" is
# the address (without one it opens nothing).
e2e_recording_browser()
{
    cat >"$E2E_TMP/browser.sh" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$E2E_TMP/opened.txt"
${1:-}
SCRIPT
    chmod 700 "$E2E_TMP/browser.sh"
    mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
    cat >"$XDG_DATA_HOME/applications/e2e-browser.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=E2E browser
Exec=$E2E_TMP/browser.sh %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;
DESKTOP
    printf '[Default Applications]\nx-scheme-handler/http=e2e-browser.desktop\nx-scheme-handler/https=e2e-browser.desktop\n' \
        >"$XDG_CONFIG_HOME/mimeapps.list"
}

# e2e_serve_folder FOLDER: serves the files of FOLDER over HTTP on 127.0.0.1 only (a missing file answers 404);
# the port goes to E2E_HTTP_PORT.
e2e_serve_folder()
{
    e2e_spawn http /usr/bin/python3 -u -m http.server --bind 127.0.0.1 --directory "$1" 0
    e2e_wait_for 10 grep -q "port [0-9]" "$E2E_TMP/http.log" || e2e_fail "the feed server did not start"
    E2E_HTTP_PORT=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$E2E_TMP/http.log" | head -n 1)
}

# Qt programs started after this expose their windows through AT-SPI, the interface screen readers read, on the
# journey's session bus; its bus and registry run before they start, and each object that takes the keyboard
# focus is written to $E2E_TMP/focus.log ("role<TAB>name").
e2e_accessible()
{
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # The bus starts them with its own environment, from before the private profile: they get the profile's.
    dbus-update-activation-environment HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR TMPDIR \
        DISPLAY || e2e_fail "the session bus did not take the profile's environment"
    /usr/bin/python3 "$E2E_DIR/a11y.py" --start || e2e_fail "the accessibility bus did not start"
    e2e_spawn focus /usr/bin/python3 -u "$E2E_DIR/a11y.py" --focus
    e2e_wait_for 10 grep -q "^watching$" "$E2E_TMP/focus.log" || e2e_fail "the focus watcher did not start"
}

# e2e_menu_items: the items of the menu that is open, in order, one a line: Down until the focus comes back to the
# first item.
e2e_menu_items()
{
    LFirst=""
    for LStep in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
        LSeen=$(grep -c . "$E2E_TMP/focus.log")
        xdotool key Down
        LMoved() { [ "$(grep -c . "$E2E_TMP/focus.log")" -gt "$LSeen" ]; }
        e2e_wait_for 5 LMoved || e2e_fail "Down moved the focus nowhere"
        LItem=$(tail -n 1 "$E2E_TMP/focus.log")
        [ "$LItem" = "$LFirst" ] && return 0
        [ -n "$LFirst" ] || LFirst=$LItem
        printf '%s\n' "$LItem" | cut -f 2
    done
    e2e_fail "the menu never came back to its first item"
}

# e2e_menu_choose NAME: in the menu that is open, Down until the item NAME has the focus, then Enter. Menus are in
# no window's tree; the focus tells which item the keys reached.
e2e_menu_choose()
{
    for LStep in 1 2 3 4 5 6 7 8 9 10; do
        LSeen=$(grep -c . "$E2E_TMP/focus.log")
        xdotool key Down
        LMoved() { [ "$(grep -c . "$E2E_TMP/focus.log")" -gt "$LSeen" ]; }
        e2e_wait_for 5 LMoved || e2e_fail "Down moved the focus nowhere"
        if [ "$(tail -n 1 "$E2E_TMP/focus.log")" = "menu item	$1" ]; then
            xdotool key Return
            return 0
        fi
    done
    e2e_fail "the menu has no item $1"
}

# e2e_a11y_dump: what the program's showing windows hold, one object a line, tab-separated: window name, role,
# name, description, "x y w h" on the screen, states; into $E2E_TMP/a11y.txt. False while it is not registered.
e2e_a11y_dump() { /usr/bin/python3 "$E2E_DIR/a11y.py" tallomir >"$E2E_TMP/a11y.txt" 2>"$E2E_TMP/a11y.err"; }

# e2e_a11y_match ROLE NAME_REGEX: whether the last dump has an object of ROLE whose whole name matches the
# extended regular expression (showing, or scrolled out of its list); a picture button without a name is known by
# its description (its hint). e2e_a11y_has and e2e_a11y_lacks dump anew.
e2e_a11y_match()
{
    awk -F '\t' -v role="$1" -v name="^($2)\$" '$2 == role && ($3 == "" ? $4 : $3) ~ name { found = 1 }
        END { exit !found }' "$E2E_TMP/a11y.txt"
}
e2e_a11y_has() { e2e_a11y_dump && e2e_a11y_match "$@"; }
e2e_a11y_lacks() { e2e_a11y_dump && ! e2e_a11y_match "$@"; }

# e2e_a11y_find ROLE NAME_REGEX [DX]: dumps anew and prints "X Y", the middle of the first showing object of that
# role and name, as e2e_a11y_match knows it (DX from its right edge instead, when given).
e2e_a11y_find()
{
    e2e_a11y_dump || return 1
    awk -F '\t' -v role="$1" -v name="^($2)\$" -v dx="${3:-}" '
        $2 == role && ($3 == "" ? $4 : $3) ~ name && $6 ~ /showing/ {
            split($5, g, " ")
            if (g[3] > 0 && g[4] > 0) {
                print (dx == "" ? int(g[1] + g[3] / 2) : g[1] + g[3] - dx), int(g[2] + g[4] / 2)
                found = 1
                exit
            }
        }
        END { exit !found }' "$E2E_TMP/a11y.txt"
}

# e2e_a11y_click ROLE NAME_REGEX [DX]: a real pointer click there (e2e_a11y_find).
e2e_a11y_click()
{
    e2e_wait_for 5 e2e_a11y_find "$@" || e2e_fail "no $1 named $2 is showing"
    # shellcheck disable=SC2046
    xdotool mousemove $(e2e_a11y_find "$@") click 1
}

# The tray icon clicked with BUTTON (1 left, 3 right).
e2e_click_icon()
{
    e2e_center "$(e2e_tray_icon tallomir)" || e2e_fail "no icon in the tray"
    xdotool mousemove "$E2E_X" "$E2E_Y" click "$1"
}

# e2e_menu_at X Y: the tray menu from a right click there. Without a menu after three seconds comes a second
# click, as a user would give: one CI run saw no menu after the first (the popup had just been hidden).
e2e_menu_at()
{
    for LTry in 1 2; do
        xdotool mousemove "$1" "$2" click 3
        e2e_wait_for 3 e2e_menu_shown && return 0
        e2e_log "no tray menu after right click $LTry"
    done
    e2e_fail "no tray menu after a right click"
}

# e2e_icon_menu: the tray menu from a right click on the icon.
e2e_icon_menu()
{
    e2e_center "$(e2e_tray_icon tallomir)" || e2e_fail "no icon in the tray"
    e2e_menu_at "$E2E_X" "$E2E_Y"
}

# e2e_open_settings MENU_ITEM CAPTION: the settings window from the tray menu's item; its window id goes to
# E2E_SETTINGS.
e2e_open_settings()
{
    e2e_icon_menu
    e2e_menu_choose "$1"
    e2e_wait_for 10 e2e_visible_named "^$2\$" || e2e_fail "the menu's $1 did not show the settings window"
    E2E_SETTINGS=$(e2e_visible_named "^$2\$")
}

# The popup shown by a left click on the icon, its list readable; e2e_hide_popup hides it with Escape.
e2e_show_popup()
{
    e2e_click_icon 1
    e2e_wait_for 5 e2e_popup || e2e_fail "no popup after a left click on the icon"
    LActive() { e2e_active_is "$(e2e_popup)"; }
    e2e_wait_for 5 LActive || e2e_fail "the popup is not the active window"
    LListed() { e2e_a11y_dump && [ -n "$(e2e_popup_rows)" ]; }
    e2e_wait_for 10 LListed || e2e_fail "the popup's list cannot be read"
}
e2e_hide_popup()
{
    xdotool key Escape
    e2e_wait_for 5 e2e_no_popup || e2e_fail "Escape did not hide the popup"
}

# The rows of the popup's list in the last dump, "text<TAB>detail line" (an event's text starts with two spaces).
e2e_popup_rows() { awk -F '\t' '$1 == "Tallomir" && $2 == "list item" { print $3 "\t" $4 }' "$E2E_TMP/a11y.txt"; }

# e2e_day_rows ROWS CAPTION: the rows of ROWS (lines of e2e_popup_rows) under the day caption CAPTION (a caption
# is a row without a detail line).
e2e_day_rows()
{
    awk -F '\t' -v caption="$2" '$2 == "" { inside = ($1 == caption); next } inside' "$1"
}

# e2e_utc DAYS HH:MM: that local time DAYS days from today, as UTC text the way the program stores it.
e2e_utc() { date -u -d "@$(date -d "$(date -d "$1 day" +%F) $2" +%s)" +%Y-%m-%dT%H:%M:%SZ; }

# e2e_pixels IMAGE WxH+X+Y COLOUR: how many pixels of that part of the image have exactly that colour (#RRGGBB).
e2e_pixels()
{
    convert "$1" -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" -format '%[fx:round(mean*w*h)]' \
        info:
}

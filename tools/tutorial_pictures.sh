# The four tutorial pictures (836 x 470) from the real program under Xvfb with openbox and tint2, on the demo
# profile of a busy week in the light look, in English (page<n>.png) and in each other language (page<n>-<code>.png):
# a screen of 1254 x 705 (one and a half times the picture) is shot, marked with rings and numbered badges (the
# tutorial window says the words) and scaled down.
#   1. the tray icon and the popup it opens;  2. the month and the days listed under it;
#   3. an event row with its details, shown when the pointer rests on it;  4. the settings window's Calendars tab.
# Usage: sh tools/tutorial_pictures.sh BUILD_DIR OUTPUT_DIR   (OUTPUT_DIR: resources/tutorial to replace them)
. "$(dirname "$0")/desktop_session.sh" "$@"
E2E_SCREEN=1254x705
e2e_start_desktop
# A quiet desktop background instead of X's black.
convert -size 1254x705 gradient:'#E9F0FA-#B8CBE6' "$E2E_TMP/background.png"
display -window root "$E2E_TMP/background.png"

LAccent='#F2994A'
# LMark SHOT OUT NUMBER BADGE_X BADGE_Y SHAPE...: rings (circle X Y R) and frames (frame X1 Y1 X2 Y2) on SHOT,
# then the numbered badge, then the scaled picture in OUT.
LMark()
{
    LShot=$1
    LTarget=$2
    LNumber=$3
    LBadgeX=$4
    LBadgeY=$5
    shift 5
    LDraw=""
    while [ $# -gt 0 ]; do
        case $1 in
            circle) LDraw="$LDraw circle $2,$3 $(($2 + $4)),$3"; shift 4 ;;
            frame) LDraw="$LDraw roundrectangle $2,$3 $4,$5 10,10"; shift 5 ;;
        esac
    done
    convert "$LShot" -fill none -stroke "$LAccent" -strokewidth 5 -draw "$LDraw" \
        -fill "$LAccent" -stroke white -strokewidth 3 -draw "circle $LBadgeX,$LBadgeY $((LBadgeX + 26)),$LBadgeY" \
        -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 32 -gravity NorthWest \
        -annotate "+$((LBadgeX - 10))+$((LBadgeY - 20))" "$LNumber" \
        -resize 836x470! "$LTarget"
}

# LPictures LANG SUFFIX SETTINGS_TITLE COLOR_LEFT COLOR_RIGHT [DEMO_ARGS]: the four pictures in one language;
# the colour's label and picker span COLOR_LEFT to COLOR_RIGHT of the settings window, which differ by language.
LPictures()
{
    LLang=$1
    LSuffix=$2
    LSettingsTitle=$3
    LColorLeft=$4
    LColorRight=$5
    LDemoArgs=${6:-}
    rm -rf "$XDG_DATA_HOME/tallomir"
    python3 "$LRoot/tools/demo/demo_profile.py" "$XDG_DATA_HOME" --theme light --hidden ${LDemoArgs:+"$LDemoArgs"}
    # A client id, as a released build has, so that the Calendars tab shows its usual lines.
    LANG=$LLang QT_QPA_PLATFORM=xcb TALLOMIR_OAUTH_CLIENT_ID=tutorial.apps.googleusercontent.com \
        e2e_spawn "tallomir$LSuffix" "$LProgram"
    LPid=$E2E_LAST_PID
    e2e_wait_for 15 e2e_tray_icon tallomir || e2e_fail "${LSuffix:-en}: no tray icon"
    e2e_center "$(e2e_tray_icon tallomir)"
    LIconX=$E2E_X
    LIconY=$E2E_Y

    # 1: a click on the icon opens the popup beside it.
    xdotool mousemove "$LIconX" "$LIconY" click 1
    e2e_wait_for 5 e2e_popup || e2e_fail "${LSuffix:-en}: no popup"
    LPopup=$(e2e_popup)
    LPlaced() { e2e_active_is "$LPopup"; }
    e2e_wait_for 5 LPlaced || e2e_fail "${LSuffix:-en}: the popup is not active"
    eval "$(xdotool getwindowgeometry --shell "$LPopup")"
    LLeft=$X
    LTop=$Y
    LWidth=$WIDTH
    LHeight=$HEIGHT
    xdotool mousemove $((LLeft - 200)) $((LTop + 200))
    e2e_screenshot shot1$LSuffix
    LMark "$E2E_OUT/shot1$LSuffix.png" "$LOut/page1$LSuffix.png" 1 $((LIconX - 70)) $((LIconY - 60)) \
        circle "$LIconX" "$LIconY" 22 frame $((LLeft - 4)) $((LTop - 4)) $((LLeft + LWidth + 3)) $((LTop + LHeight + 3))

    # 2: the month on top (the calendar is 252 pixels under the 46-pixel title), the days listed under it.
    LCalendarTop=$((LTop + 47))
    LListTop=$((LCalendarTop + 252))
    LMark "$E2E_OUT/shot1$LSuffix.png" "$LOut/page2$LSuffix.png" 2 $((LLeft - 60)) $((LCalendarTop + 40)) \
        frame $((LLeft - 3)) $((LCalendarTop - 2)) $((LLeft + LWidth + 2)) $((LListTop - 2)) \
        frame $((LLeft - 3)) $((LListTop + 2)) $((LLeft + LWidth + 2)) $((LTop + LHeight + 2))

    # 3: an event row: resting on it shows its details, a double click opens it.
    LRowY=$((LListTop + 50))
    xdotool mousemove $((LLeft + 150)) "$LRowY"
    LHint()
    {
        for LWindow in $(xdotool search --onlyvisible --classname tallomir 2>/dev/null); do
            xprop -id "$LWindow" _NET_WM_WINDOW_TYPE | grep -q TOOLTIP && return 0
        done
        return 1
    }
    e2e_wait_for 5 LHint || e2e_fail "${LSuffix:-en}: no details on the event row"
    e2e_screenshot shot3$LSuffix
    LMark "$E2E_OUT/shot3$LSuffix.png" "$LOut/page3$LSuffix.png" 3 $((LLeft - 60)) "$LRowY" \
        frame $((LLeft + 2)) $((LRowY - 22)) $((LLeft + LWidth - 3)) $((LRowY + 20)) \
        circle $((LLeft + 150)) "$LRowY" 12 circle $((LLeft + 150)) "$LRowY" 24

    # 4: the settings window (tray menu, second entry) opens on its Calendars tab: add an ICS feed, sign in, choose
    # a calendar's colour, and show or hide each calendar in the list.
    xdotool key Escape
    e2e_wait_for 5 e2e_no_popup || e2e_fail "${LSuffix:-en}: the popup did not hide"
    xdotool mousemove "$LIconX" "$LIconY" click 3
    e2e_wait_for 5 e2e_menu_shown || e2e_fail "${LSuffix:-en}: no tray menu"
    xdotool key Down Down Return
    e2e_wait_for 10 e2e_visible_named "$LSettingsTitle" || e2e_fail "${LSuffix:-en}: no settings window"
    LSettings=$(e2e_visible_named "$LSettingsTitle")
    # Where the window's inside begins on the screen (below the window manager's title bar).
    LSX=$(xwininfo -id "$LSettings" | awk '/Absolute upper-left X/ {print $4}')
    LSY=$(xwininfo -id "$LSettings" | awk '/Absolute upper-left Y/ {print $4}')
    # The first calendar selected, so that the picker shows its colour.
    xdotool mousemove $((LSX + 320)) $((LSY + 222)) click 1
    xdotool mousemove 100 600
    sleep 0.3
    e2e_screenshot shot4$LSuffix
    # The Calendars tab's controls, from the window's designed layout.
    LMark "$E2E_OUT/shot4$LSuffix.png" "$LOut/page4$LSuffix.png" 4 $((LSX - 60)) $((LSY + 60)) \
        circle $((LSX + 130)) $((LSY + 178)) 34 circle $((LSX + 54)) $((LSY + 135)) 36 \
        frame $((LSX + LColorLeft)) $((LSY + 115)) $((LSX + LColorRight)) $((LSY + 155)) \
        frame $((LSX + 8)) $((LSY + 203)) $((LSX + 632)) $((LSY + 360))
    e2e_stop "$LPid"
}

LPictures en_US.UTF-8 "" '^Tallomir - Settings$' 374 616
LPictures it_IT.UTF-8 -it '^Tallomir - Impostazioni$' 394 586 --italian
LPictures de_DE.UTF-8 -de '^Tallomir - Einstellungen$' 438 625
LPictures fr_FR.UTF-8 -fr '^Tallomir - Param.+tres$' 408 612
LPictures es_ES.UTF-8 -es '^Tallomir - Ajustes$' 403 589
e2e_log "pictures in $LOut"
[ -n "${TUTORIAL_KEEP_WORK:-}" ] || rm -rf "$LOut/.work"

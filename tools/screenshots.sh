# Screenshots of the popup under Xvfb with openbox and tint2, on demo profiles: empty and a busy week, light and
# dark, in each language (en, it, de, fr, es). Each lands in OUTPUT_DIR as popup-<events>-<theme>-<language>.png
# (the popup alone) and screen-<...>.png (the whole screen); drawn offscreen, the settings window's tabs as
# settings-<language>-<theme>-tab<n>.png, its open colour picker as settings-<language>-<theme>-colors.png and the
# tutorial's pages as tutorial-<language>-<theme>-page<n>.png.
# Usage: sh tools/screenshots.sh BUILD_DIR OUTPUT_DIR
. "$(dirname "$0")/desktop_session.sh" "$@"
e2e_start_desktop

for LEvents in busy empty; do
    for LTheme in dark light; do
        for LLanguage in en it de fr es; do
            LShot="$LEvents-$LTheme-$LLanguage"
            rm -rf "$XDG_DATA_HOME/tallomir"
            LArgs="--theme $LTheme --hidden"
            [ "$LEvents" = empty ] && LArgs="$LArgs --empty"
            [ "$LLanguage" = it ] && LArgs="$LArgs --italian"
            python3 "$LRoot/tools/demo/demo_profile.py" "$XDG_DATA_HOME" $LArgs
            LLang=${LLanguage}_$(echo "$LLanguage" | tr a-z A-Z).UTF-8
            [ "$LLanguage" = en ] && LLang=en_US.UTF-8
            LANG=$LLang QT_QPA_PLATFORM=xcb e2e_spawn "tallomir-$LShot" "$LProgram"
            LPid=$E2E_LAST_PID
            e2e_wait_for 15 e2e_tray_icon tallomir || e2e_fail "no icon for $LShot"
            LIcon=$(e2e_tray_icon tallomir)
            e2e_center "$LIcon"
            xdotool mousemove "$E2E_X" "$E2E_Y" click 1
            e2e_wait_for 5 xdotool search --onlyvisible --name '^Tallomir$' || e2e_fail "no popup for $LShot"
            sleep 0.8
            LWindow=$(xdotool search --onlyvisible --name '^Tallomir$' | head -n 1)
            xdotool mousemove 5 5
            sleep 0.3
            import -window root "$LOut/screen-$LShot.png"
            import -window "$LWindow" "$LOut/popup-$LShot.png"
            e2e_stop "$LPid"
        done
    done
done
TALLOMIR_SCREENSHOT_DIR="$LOut" QT_QPA_PLATFORM=offscreen "$(dirname "$LProgram")/../tests/tallomir_settings_screenshots" ||
    e2e_fail "the settings window's pictures were not written"
rm -rf "$LOut/.work"

# Starts the installed program for a few seconds under a private X display, session bus and profile, with Qt
# naming every plugin file it loads (QT_DEBUG_PLUGINS=1), traces each file to its Debian package and fails when
# that package is neither PACKAGE nor among what PACKAGE depends on, directly or further down. dpkg-shlibdeps
# sees only the libraries the binary links, not the plugins Qt loads while it runs: without the SVG image format
# and icon engine the tray icon and the title bar's buttons come out blank.
# Usage: sh tools/check_package_plugins.sh [PACKAGE [PROGRAM]]   (tallomir and /usr/bin/tallomir by default)
set -u
LPackage=${1:-tallomir}
LProgram=${2:-/usr/bin/$LPackage}
. "$(cd "$(dirname "$0")/.." && pwd)/tests/e2e/harness.sh"
e2e_session_bus "$0" "$@"
e2e_begin "$(mktemp -d)"
trap 'e2e_end; rm -rf "$E2E_OUT"' EXIT

dpkg-query -W -f='${Status}' "$LPackage" 2>/dev/null | grep -q 'install ok installed' ||
    e2e_fail "$LPackage is not installed"
e2e_start_display
# A first start: the icon, the window's buttons and the tutorial with its pages are drawn at once.
QT_QPA_PLATFORM=xcb QT_DEBUG_PLUGINS=1 e2e_spawn program "$LProgram"
LProgramPid=$E2E_LAST_PID
e2e_wait_for 15 xdotool search --onlyvisible --name '^Start tutorial$' || e2e_fail "the program showed no tutorial"
sleep 1
e2e_stop "$LProgramPid"

# Qt writes: qt.core.library: "/usr/lib/x86_64-linux-gnu/qt6/plugins/imageformats/libqsvg.so" loaded library
LPlugins=$(sed -n 's/^qt\.core\.library: "\([^"]*\/plugins\/[^"]*\)" loaded library$/\1/p' "$E2E_TMP/program.log" | sort -u)
[ -n "$LPlugins" ] || e2e_fail "the program named no plugin it loaded; its output: $(head -c 2000 "$E2E_TMP/program.log")"
printf '%s\n' "$LPlugins" | grep -q '/platforms/libqxcb\.so$' || e2e_fail "the X11 platform plugin is not among: $LPlugins"
printf '%s\n' "$LPlugins" | grep -q '/imageformats/libqsvg\.so$' || e2e_fail "the SVG image format is not among: $LPlugins"

# PACKAGE and every installed package its dependencies reach (virtual packages stand in <> and are skipped).
LReached=$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "$LPackage" | sed -n 's/^\([a-z0-9][a-z0-9.+-]*\)$/\1/p' | sort -u)
LMissing=""
for LFile in $LPlugins; do
    LOwner=$(dpkg -S "$(readlink -f "$LFile")" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$LOwner" ] || LOwner=$(dpkg -S "$LFile" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$LOwner" ] || e2e_fail "no package owns the plugin $LFile"
    e2e_log "$LFile: $LOwner"
    printf '%s\n' "$LReached" | grep -qx "$LOwner" || LMissing="$LMissing $LOwner($LFile)"
done
[ -z "$LMissing" ] || e2e_fail "plugins of packages that $LPackage does not depend on:$LMissing"
e2e_log PASS

# The command line: --help and --version answer and end, an unknown option (Qt's own among them) gets the usage on
# standard error and status 2, and a start without a display, or on one that refuses the connection, says so in one
# line and ends with 1. None of them takes the single-instance lock or writes to the profile.
# Usage: command_line.sh TALLOMIR VERSION OUTPUT_DIR
set -u
. "$(dirname "$0")/harness.sh"
LProgram=$1
LVersion=$2
e2e_begin "$3"
unset DISPLAY QT_QPA_PLATFORM

# LRun NAME EXPECTED_STATUS [VAR=VALUE...] -- ARGUMENT...: the program with the given environment and arguments;
# its output in $E2E_TMP/NAME.out and NAME.err.
LRun()
{
    LName=$1
    LExpected=$2
    shift 2
    LEnv=""
    while [ "$1" != "--" ]; do
        LEnv="$LEnv $1"
        shift
    done
    shift
    env $LEnv "$LProgram" "$@" >"$E2E_TMP/$LName.out" 2>"$E2E_TMP/$LName.err"
    LStatus=$?
    [ "$LStatus" -eq "$LExpected" ] || e2e_fail "$LName: status $LStatus, not $LExpected"
    [ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] || e2e_fail "$LName: the runtime folder holds $(ls -A "$XDG_RUNTIME_DIR")"
    [ ! -e "$XDG_DATA_HOME/tallomir" ] || e2e_fail "$LName: a profile was made"
    e2e_log "$LName: status $LStatus"
}
LLines() { wc -l <"$E2E_TMP/$1"; }

LRun version 0 -- --version
[ "$(cat "$E2E_TMP/version.out")" = "tallomir $LVersion" ] || e2e_fail "--version printed $(cat "$E2E_TMP/version.out")"
[ ! -s "$E2E_TMP/version.err" ] || e2e_fail "--version wrote to standard error"
LRun version_short 0 -- -v
cmp -s "$E2E_TMP/version.out" "$E2E_TMP/version_short.out" || e2e_fail "-v differs from --version"

LRun help 0 -- --help
grep -q -- '^Usage: tallomir \[options\]$' "$E2E_TMP/help.out" || e2e_fail "--help has no usage line"
grep -q -- '-h, --help' "$E2E_TMP/help.out" && grep -q -- '-v, --version' "$E2E_TMP/help.out" ||
    e2e_fail "--help does not name both options"
[ ! -s "$E2E_TMP/help.err" ] || e2e_fail "--help wrote to standard error"
LRun help_german 0 LANG=de_DE.UTF-8 -- -h
grep -q '^Aufruf: tallomir \[Optionen\]$' "$E2E_TMP/help_german.out" || e2e_fail "-h under de_DE is not German"

for LOption in --bogus -x -platform; do
    LRun unknown 2 -- "$LOption"
    grep -qx -- "Unknown option: $LOption" "$E2E_TMP/unknown.err" || e2e_fail "$LOption: $(head -n 1 "$E2E_TMP/unknown.err")"
    grep -q '^Usage: tallomir' "$E2E_TMP/unknown.err" || e2e_fail "$LOption: no usage on standard error"
    [ ! -s "$E2E_TMP/unknown.out" ] || e2e_fail "$LOption: wrote to standard output"
done
# Spanish, as a LANGUAGE list picks it.
LRun unknown_spanish 2 LANGUAGE=es:en -- --bogus
grep -qx -- "Opción desconocida: --bogus" "$E2E_TMP/unknown_spanish.err" || e2e_fail "the Spanish complaint is missing"

LRun no_display 1 --
[ "$(LLines no_display.err)" -eq 1 ] || e2e_fail "no display: $(cat "$E2E_TMP/no_display.err")"
grep -q 'neither DISPLAY nor WAYLAND_DISPLAY' "$E2E_TMP/no_display.err" || e2e_fail "no display: $(cat "$E2E_TMP/no_display.err")"

# A display number nothing listens on, and a Wayland socket that is not there.
LFree=90
while [ -e "/tmp/.X11-unix/X$LFree" ] || [ -e "/tmp/.X$LFree-lock" ]; do LFree=$((LFree + 1)); done
LRun refused_x11 1 DISPLAY=:$LFree --
[ "$(LLines refused_x11.err)" -eq 1 ] || e2e_fail "refused X11: $(cat "$E2E_TMP/refused_x11.err")"
grep -q "display :$LFree refused" "$E2E_TMP/refused_x11.err" || e2e_fail "refused X11: $(cat "$E2E_TMP/refused_x11.err")"
LRun refused_wayland 1 WAYLAND_DISPLAY=wayland-none --
[ "$(LLines refused_wayland.err)" -eq 1 ] || e2e_fail "refused Wayland: $(cat "$E2E_TMP/refused_wayland.err")"
grep -q 'display wayland-none refused' "$E2E_TMP/refused_wayland.err" || e2e_fail "refused Wayland"
LRun refused_french 1 LANG=fr_FR.UTF-8 DISPLAY=:$LFree --
grep -q "l'affichage :$LFree refuse la connexion" "$E2E_TMP/refused_french.err" || e2e_fail "the French line is missing"

# A display that takes the connection and never answers, and a Wayland compositor that answers where Qt has no
# Wayland plugin: the start ends with one line instead of waiting for ever or dumping core.
# LListen PATH ANSWER: a Unix socket at PATH that accepts every connection and writes ANSWER (hex) to it once it has
# read 12 bytes, or nothing when ANSWER is empty.
LListen()
{
    python3 -c '
import os, socket, sys, threading
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(8)
answer = bytes.fromhex(sys.argv[2])
def serve(connection):
    connection.recv(12)
    if answer:
        connection.sendall(answer)
    threading.Event().wait()
while True:
    threading.Thread(target=serve, args=(server.accept()[0],), daemon=True).start()
' "$1" "$2" &
    LListener=$!
    e2e_wait_for 10 test -S "$1" || e2e_fail "the listener at $1 did not start"
}
LSilent=$((LFree + 1))
while [ -e "/tmp/.X11-unix/X$LSilent" ] || [ -e "/tmp/.X$LSilent-lock" ]; do LSilent=$((LSilent + 1)); done
mkdir -p /tmp/.X11-unix
LListen "/tmp/.X11-unix/X$LSilent" ""
LRun silent_x11 1 DISPLAY=:$LSilent --
kill "$LListener"
rm -f "/tmp/.X11-unix/X$LSilent"
grep -qx "Tallomir cannot start: the display :$LSilent does not answer." "$E2E_TMP/silent_x11.err" ||
    e2e_fail "silent X11: $(cat "$E2E_TMP/silent_x11.err")"
LListen "$E2E_TMP/wayland-silent" ""
LRun silent_wayland 1 WAYLAND_DISPLAY="$E2E_TMP/wayland-silent" --
kill "$LListener"
grep -q "display $E2E_TMP/wayland-silent does not answer" "$E2E_TMP/silent_wayland.err" ||
    e2e_fail "silent Wayland: $(cat "$E2E_TMP/silent_wayland.err")"
if ls /usr/lib/*/qt6/plugins/platforms/libqwayland* >/dev/null 2>&1; then
    e2e_log "Qt's Wayland plugin is installed: the start without it is not tried here"
else
    # wl_callback.done for object 2, as a compositor answers a sync.
    LListen "$E2E_TMP/wayland-0" "020000000000 0c00 00000000"
    LRun no_wayland_plugin 1 WAYLAND_DISPLAY="$E2E_TMP/wayland-0" --
    kill "$LListener"
    grep -q "package qt6-wayland" "$E2E_TMP/no_wayland_plugin.err" ||
        e2e_fail "no Wayland plugin: $(cat "$E2E_TMP/no_wayland_plugin.err")"
fi

# What the terminal is given back of an unknown option holds no escape sequence.
LRun unknown_escape 2 -- "$(printf -- '--bad\033[2J')"
grep -qx -- 'Unknown option: --bad\\x1B\[2J' "$E2E_TMP/unknown_escape.err" ||
    e2e_fail "the unknown option came back as $(head -n 1 "$E2E_TMP/unknown_escape.err" | od -c | head -n 2)"

e2e_log "PASS"

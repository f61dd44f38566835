# Runs a command on a private X display inside a private session bus, with Qt on X11: for tests that need a real
# display, such as the StatusNotifierItem tray tests. Usage: in_display.sh OUTPUT_DIR COMMAND [ARG...]
set -u
. "$(dirname "$0")/harness.sh"
e2e_session_bus "$0" "$@"
e2e_begin "$1"
shift
e2e_start_display
QT_QPA_PLATFORM=xcb TALLOMIR_TEST_PRIVATE_BUS=1 "$@"

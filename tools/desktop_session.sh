# Sourced by the picture tools as `. "$(dirname "$0")/desktop_session.sh" "$@"` with BUILD_DIR OUTPUT_DIR: sets
# LRoot (the checkout), LProgram (the built program) and LOut (the output folder, made), then runs the rest of the
# tool in a private session bus and profile (tests/e2e/harness.sh), its working files in OUTPUT_DIR/.work.
set -u
LRoot=$(cd "$(dirname "$0")/.." && pwd)
LProgram=$(cd "$1" && pwd)/src/tallomir
mkdir -p "$2"
LOut=$(cd "$2" && pwd)
. "$LRoot/tests/e2e/harness.sh"
e2e_session_bus "$0" "$@"
e2e_begin "$LOut/.work"

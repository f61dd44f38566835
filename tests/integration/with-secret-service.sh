#!/bin/sh
# Runs a command inside a private session bus with a private, unlocked GNOME keyring, so that tests of the
# Secret Service never see the user's own bus or keyring. Usage: with-secret-service.sh COMMAND [ARG...]
# The keyring's password is handed to the tests (TALLOMIR_TEST_KEYRING_PASSWORD): they lock the login
# collection as an auto-login desktop leaves it and unlock it again without a prompt.
set -eu
LHome=$(mktemp -d)
trap 'rm -rf "$LHome"' EXIT
mkdir -m 700 "$LHome/run"
export HOME="$LHome" XDG_DATA_HOME="$LHome/share" XDG_CONFIG_HOME="$LHome/config" XDG_CACHE_HOME="$LHome/cache" \
       XDG_RUNTIME_DIR="$LHome/run" TALLOMIR_TEST_KEYRING_PASSWORD=tallomir-test
# Without a display no password prompt can appear and wait for an answer.
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
LStatus=0
dbus-run-session -- sh -c '
  printf %s "$TALLOMIR_TEST_KEYRING_PASSWORD" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  TALLOMIR_TEST_SECRET_SERVICE=1 exec "$@"' sh "$@" || LStatus=$?
exit $LStatus

#!/bin/bash
# Runs atspi_session.py against the real program: a private X server (Xvfb), a
# private session bus with the accessibility bus on it, and Owezap with Qt's
# accessibility on. Exits 77 (skipped) only when no X server can start.
# Usage: run_atspi_test.sh PROGRAM PROGRAM_DIRECTORY PYTHON
set -u
program=$1 tutorials=$2 python=$3
here=$(cd "$(dirname "$0")" && pwd)
# Under a moved clock (libfaketime in LD_PRELOAD) only the program runs with it: Python's
# sleep fails there, and the buses and the X server have nothing to do with the date.
if [ -n "${LD_PRELOAD:-}" ]; then
  export OWEZAP_PROGRAM_PRELOAD=$LD_PRELOAD
  unset LD_PRELOAD
fi

if [ -z "${OWEZAP_IN_SESSION_BUS:-}" ]; then
  if ! command -v Xvfb >/dev/null; then
    echo "SKIPPED: Xvfb is not installed, so no X server can start"
    exit 77
  fi
  command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing (package dbus)"; exit 1; }
  export OWEZAP_IN_SESSION_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

. "$here/../start_xvfb.sh"
start_xvfb "$work" 1024x768x24

mkdir -p "$work/program" "$work/home"
cp "$tutorials"/*.tut "$work/program/"
export OZDIR="$work/program" HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
export XDG_RUNTIME_DIR="$work/home/runtime" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
env ${OWEZAP_PROGRAM_PRELOAD:+LD_PRELOAD="$OWEZAP_PROGRAM_PRELOAD"} "$program" >"$work/program.log" 2>&1 &
app=$!

timeout 240 "$python" "$here/atspi_session.py" "$(basename "$program")"
status=$?
if [ $status -ne 0 ]; then
  echo "--- the program's output:"
  cat "$work/program.log"
fi
exit $status

#!/bin/bash
# Runs the X-server tests: each SCRIPT (default: every test_*.py beside this file)
# drives the real program as a person does, on a private Xvfb, with or without a
# window manager, through xsession.py (keys and clicks by xdotool, windows and
# fields by AT-SPI, pictures by ImageMagick's import). Each script gets a fresh
# HOME, XDG folders and OZDIR holding the tutorial scripts. Exits 77 (skipped) only
# when no X server can start; otherwise 0 when every script passed.
# Usage: run_xserver_test.sh PROGRAM PROGRAM_DIRECTORY PYTHON none|openbox [SCRIPT...]
# A script sees: OWEZAP_PROGRAM, OWEZAP_WINDOW_MANAGER (none or openbox), OWEZAP_WORK
# (its own scratch folder), OWEZAP_PROGRAM_PRELOAD (the LD_PRELOAD meant for the
# program only), DISPLAY and the session bus.
set -u
program=$1 tutorials=$2 python=$3 manager=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
# Under a moved clock (libfaketime in LD_PRELOAD) only the program runs with it: Python's
# sleep fails there, and the buses and the X server have nothing to do with the date.
if [ -n "${LD_PRELOAD:-}" ]; then
  export OWEZAP_PROGRAM_PRELOAD=$LD_PRELOAD
  unset LD_PRELOAD
fi
case $manager in
  none|openbox) ;;
  *) echo "FAIL: the window manager is 'none' or 'openbox', not '$manager'"; exit 1 ;;
esac

if [ -z "${OWEZAP_IN_SESSION_BUS:-}" ]; then
  if ! command -v Xvfb >/dev/null; then
    echo "SKIPPED: Xvfb is not installed, so no X server can start"
    exit 77
  fi
  for tool in dbus-run-session xdotool import xprop; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is missing (packages dbus, xdotool, imagemagick, x11-utils)"; exit 1; }
  done
  if [ "$manager" = openbox ] && ! command -v openbox >/dev/null; then
    echo "FAIL: openbox is missing (package openbox)"
    exit 1
  fi
  export OWEZAP_IN_SESSION_BUS=1
  exec dbus-run-session -- "$0" "$program" "$tutorials" "$python" "$manager" "$@"
fi

top=$(mktemp -d)
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$top"
}
trap cleanup EXIT

. "$here/../start_xvfb.sh"
start_xvfb "$top" 1280x1024x24

if [ "$manager" = openbox ]; then
  mkdir -p "$top/wm-home"
  HOME="$top/wm-home" openbox --sm-disable >"$top/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "FAIL: openbox did not start:"
    cat "$top/openbox.log"
    exit 1
  fi
fi

# The accessibility bus and its registry run before the program starts: on a busy
# machine a program that starts first may find no registry and never show up there.
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi; Atspi.get_desktop(0).get_child_count()' \
  || { echo "FAIL: the accessibility registry did not start"; exit 1; }

[ $# -gt 0 ] || set -- "$here"/test_*.py
export OWEZAP_PROGRAM=$program OWEZAP_WINDOW_MANAGER=$manager
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
failed=0
for script in "$@"; do
  work="$top/$(basename "$script" .py)"
  mkdir -p "$work/program" "$work/home" "$work/files"
  cp "$tutorials"/*.tut "$work/program/"
  mkdir -m 700 -p "$work/home/runtime"
  echo "== $(basename "$script") (window manager: $manager, display $DISPLAY)"
  OWEZAP_WORK="$work" OZDIR="$work/program" HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    XDG_RUNTIME_DIR="$work/home/runtime" \
    timeout 120 "$python" "$script"
  status=$?
  if [ $status -ne 0 ]; then
    failed=1
    echo "-- $(basename "$script") failed ($status); the program's output:"
    cat "$work"/program*.log 2>/dev/null
  fi
done
exit $failed

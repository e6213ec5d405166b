# Sourced by the scripts that run the program on a private X server.
# start_xvfb FOLDER SIZE: starts Xvfb at the screen size SIZE (1024x768x24), keeps its
# log in FOLDER, sets server (its process) and DISPLAY, and tells the session bus of the
# display; exits 77 (skipped) when no X server can start.
start_xvfb() {
  local folder=$1 size=$2
  # The server picks a free display and writes its number to fd 3.
  exec 3>"$folder/display"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp >"$folder/xvfb.log" 2>&1 &
  server=$!
  for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  exec 3>&-
  if [ ! -s "$folder/display" ]; then
    echo "SKIPPED: no X server could start:"
    cat "$folder/xvfb.log"
    exit 77
  fi
  export DISPLAY=":$(head -n1 "$folder/display")"
  # The accessibility bus and its registry, started on demand by the session bus,
  # synthesize keys on this display.
  dbus-update-activation-environment DISPLAY
}

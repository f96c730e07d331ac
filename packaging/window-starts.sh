# Sourced by the package checks: starts a window program on a private Xvfb server and tells
# whether the window "Diffusion of C gene simulation" is shown there and still running.
#   window_starts LOG COMMAND...     (COMMAND sees DISPLAY set to the private server)
window_starts() {
  local log=$1 display=99 server window shown=1
  shift
  while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
  server=$!
  sleep 1
  DISPLAY=:$display "$@" >"$log" 2>&1 &
  window=$!
  sleep 3
  if kill -0 "$window" 2>/dev/null &&
    DISPLAY=:$display xwininfo -name "Diffusion of C gene simulation" >/dev/null 2>&1; then
    shown=0
    kill "$window"
    wait "$window" 2>/dev/null || true
  else
    cat "$log" >&2
  fi
  kill "$server"
  wait "$server" 2>/dev/null || true
  return $shown
}

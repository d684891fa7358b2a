# Sourced by every script that runs the game in a real X window. xvfb_start starts Xvfb on a free
# display (the server picks it and writes its number back: -displayfd), waits until it listens, and
# exports DISPLAY and the environment the game runs in there. When the script exits, the commands it
# gave to at_exit run first (its own clean-up: the game goes before its display), then the server is
# stopped and waited for; the script's exit status is kept.
#
# Usage: source path/to/xvfb.sh; at_exit "command"...; xvfb_start   (no trap on EXIT of its own)
# shellcheck shell=bash

xvfb_at_exit=()
at_exit() { xvfb_at_exit+=("$1"); }

xvfb_exit() {
  local status=$?
  local hook
  for hook in "${xvfb_at_exit[@]}"; do eval "$hook" || true; done
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  [ -n "${xvfb_dir:-}" ] && rm -rf "$xvfb_dir"
  exit "$status"
}
trap xvfb_exit EXIT

# Starts the server and exports the environment; a server that does not come up ends the script.
xvfb_start() {
  command -v Xvfb >/dev/null || { echo "xvfb: Xvfb is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  xvfb_dir=$(mktemp -d)
  # The screen is larger than every window size the scripts give the game.
  Xvfb -displayfd 3 -screen 0 1200x2000x24 -nolisten tcp 3>"$xvfb_dir/display" 2>"$xvfb_dir/log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$xvfb_dir/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "xvfb: Xvfb exited at its start: $(cat "$xvfb_dir/log")" >&2; exit 1; }
    sleep 0.05
  done
  [ -s "$xvfb_dir/display" ] || { echo "xvfb: Xvfb named no display within 10 s: $(cat "$xvfb_dir/log")" >&2; exit 1; }

  DISPLAY=":$(cat "$xvfb_dir/display")"
  export DISPLAY SDL_VIDEODRIVER=x11
  export SDL_AUDIODRIVER=dummy
  # No session bus: without an address SDL's D-Bus client would look for one, or start one through
  # dbus-launch (X11 autolaunch), which can hang the start or leave a bus daemon behind. An address of a
  # kind it does not know fails at once.
  export DBUS_SESSION_BUS_ADDRESS=disabled:
}

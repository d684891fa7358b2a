#!/usr/bin/env bash
# Memory over a long session of window resizes under Xvfb: the game is resized through N different
# sizes (growing and shrinking, 400..799 x 700..1099), and its resident memory is read after the first
# size and at the end; the peak (VmHWM) is printed. A game that keeps what each size cost grows with N.
# Usage: bench/resize_bench.sh [path/to/torvane] [sizes, default 300] [-- game options, e.g. --whole-frames]
set -euo pipefail

game=build/torvane
sizes=300
extra=()
positional=0
while [ $# -gt 0 ]; do
  case "$1" in
    --) shift; extra=("$@"); break ;;
    *) if [ $positional -eq 0 ]; then game=$1; else sizes=$1; fi; positional=$((positional + 1)) ;;
  esac
  shift
done
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1200x2000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $game_pid 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

"$game" --window 540x960 --data-dir "$work/data" "${extra[@]}" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Torvane$' | head -n 1)
status() { awk -v key="$1:" '$1 == key {print int($2 / 1024)}' "/proc/$game_pid/status"; }
sleep 1
for i in $(seq 0 $((sizes - 1))); do
  # Widths and heights walk through every value of their range in a scrambled order.
  w=$((400 + (i * 37) % 400)) h=$((700 + (i * 53) % 400))
  xdotool windowsize "$window" "$w" "$h"
  sleep 0.1
  kill -0 "$game_pid" 2>/dev/null || { echo "the game died at size $((i + 1)) (${w}x$h):"; tail -n 5 "$work/game.log"; exit 1; }
  [ "$i" -eq 0 ] && first=$(status VmRSS)
done
sleep 1
echo "resize_bench ${extra[*]:-(defaults)}: $sizes sizes, resident after the first ${first} MB, at the end $(status VmRSS) MB, peak $(status VmHWM) MB"

#!/usr/bin/env bash
# The windowed game's benchmarks under Xvfb, each run several times, medians printed:
#   frame time while the board moves (step + draw + present): GL at 1080 x 1920, software at 540 x 960;
#   the intro (decoding and drawing its pictures while the game scene is built): median and slowest
#   frame, GL and software at 540 x 960;
#   start-up, from before the process starts to the first presented frame, the intro's first picture
#   (GL, 540 x 960);
#   first picture, from outside the process: from just before it starts until its window shows a
#   non-black picture (bench/FirstPicture.cpp), GL and software at 540 x 960, beside the smallest SDL
#   game (bench/SmallestSdlGame.cpp) measured the same way in turn;
#   CPU of the idle start screen over 10 s (GL);
#   with --long: peak memory (VmHWM) of a 5-minute scripted session, GL and software.
# Usage: bench/window_bench.sh [path/to/torvane] [--long] [-- extra game options, e.g. --whole-frames]
set -euo pipefail

game=build/torvane
long=""
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --long) long=1 ;;
    --) shift; extra=("$@"); break ;;
    *) game=$1 ;;
  esac
  shift
done
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1200x2000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=0

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
autoplay() {  # seconds, then game options: prints the game's autoplay line
  local seconds=$1; shift
  "$game" --autoplay "$seconds" --seed 3 --data-dir "$(mktemp -d -p "$work")" "${extra[@]}" "$@" 2>/dev/null | grep '^autoplay:'
}

for run in 1 2 3; do autoplay 20 --window 1080x1920; done | tee "$work/gl" | sed 's/^/  GL 1080x1920: /'
echo "GL 1080x1920 frame while moving, median of runs: $(sed -E 's/.*median ([0-9.]+) ms.*/\1/' "$work/gl" | median) ms"

for run in 1 2 3; do SDL_FRAMEBUFFER_ACCELERATION=0 autoplay 20 --software --window 540x960; done | tee "$work/sw" |
  sed 's/^/  software 540x960: /'
echo "software 540x960 frame while moving, median of runs: $(sed -E 's/.*median ([0-9.]+) ms.*/\1/' "$work/sw" | median) ms"

intro() {  # game options: prints the game's intro line
  "$game" --autoplay 0.1 --seed 3 --data-dir "$(mktemp -d -p "$work")" "${extra[@]}" "$@" 2>/dev/null | grep '^intro:'
}
slowest() { sed -E 's/.*slowest ([0-9.]+) ms.*/\1/' | sort -n | tail -n 1; }
for run in 1 2 3; do intro --window 540x960; done | tee "$work/intro-gl" | sed 's/^/  GL 540x960: /'
echo "intro with the game scene building, GL 540x960: slowest frame of 3 runs $(slowest <"$work/intro-gl") ms"
for run in 1 2 3; do SDL_FRAMEBUFFER_ACCELERATION=0 intro --software --window 540x960; done | tee "$work/intro-sw" |
  sed 's/^/  software 540x960: /'
echo "intro with the game scene building, software 540x960: slowest frame of 3 runs $(slowest <"$work/intro-sw") ms"

for run in $(seq 8); do
  before=$(date +%s%3N)
  line=$(autoplay 0.3 --window 540x960)
  shown=$(sed -E 's/.*unix ms ([0-9]+).*/\1/' <<<"$line")
  echo $((shown - before))
done >"$work/start"
echo "start-up to first frame, GL 540x960, 8 runs: $(tr '\n' ' ' <"$work/start")ms; median $(median <"$work/start") ms"

probe=$(dirname "$game")/bench/first_picture
yardstick=$(dirname "$game")/bench/smallest_sdl_game
if [ -x "$probe" ] && [ -x "$yardstick" ]; then
  shown() { "$probe" -- "$@" 2>/dev/null | sed -nE 's/^first picture: ([0-9.]+) ms, top-level windows mapped: ([0-9]+)/\1 \2/p'; }
  for renderer in GL software; do
    flag=() goal=150
    [ "$renderer" = software ] && flag=(--software) goal=80 && export SDL_FRAMEBUFFER_ACCELERATION=0
    for run in $(seq 9); do  # in turn, so both see the same drift of the machine
      shown "$game" "${flag[@]}" --window 540x960 --data-dir "$(mktemp -d -p "$work")" "${extra[@]}" >>"$work/first-$renderer"
      shown "$yardstick" "${flag[@]}" >>"$work/yard-$renderer"
    done
    unset SDL_FRAMEBUFFER_ACCELERATION
    ours=$(cut -d' ' -f1 "$work/first-$renderer" | median)
    theirs=$(cut -d' ' -f1 "$work/yard-$renderer" | median)
    echo "first picture, $renderer 540x960, median of 9: ${ours} ms (goal <= $goal ms, $(sort -u -k2 "$work/first-$renderer" |
      awk '{print $2}' | tr '\n' '/' | sed 's:/$::') top-level windows mapped); the smallest SDL game ${theirs} ms; ratio $(
      awk -v a="$ours" -v b="$theirs" 'BEGIN {printf "%.2f", a / b}')"
  done
else
  echo "first picture: $probe or $yardstick is not built (the X11 and DAMAGE headers come with scripts/setup.sh)"
fi

"$game" --window 540x960 --data-dir "$(mktemp -d -p "$work")" "${extra[@]}" >/dev/null 2>&1 &
pid=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks); sleep 10; t1=$(ticks)
kill $pid; wait $pid 2>/dev/null || true
echo "idle start screen, GL: $(awk -v d=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", 100 * d / hz / 10}')% of one core over 10 s"

if [ -n "$long" ]; then
  peak() {  # game options: runs a 5-minute session and prints its peak resident memory
    "$game" --autoplay 300 --seed 3 --data-dir "$(mktemp -d -p "$work")" "${extra[@]}" "$@" >/dev/null 2>&1 &
    local pid=$! hwm=0
    while kill -0 $pid 2>/dev/null; do
      hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo "$hwm")
      sleep 1
    done
    echo "$((hwm / 1024)) MB"
  }
  echo "peak memory, 5 minutes, GL 540x960: $(peak --window 540x960)"
  echo "peak memory, 5 minutes, software 540x960: $(SDL_FRAMEBUFFER_ACCELERATION=0 peak --software --window 540x960)"
fi

#!/usr/bin/env bash
# The windowed game's benchmarks under Xvfb, each run several times; one table of medians on stdout,
# each figure beside its goal, GL and software side by side (each run's own line goes to stderr):
#   frame while the board moves (step + draw + present), on two cores (taskset -c 0,1): GL at
#   1080 x 1920, software at 540 x 960;
#   the intro (decoding and drawing its pictures while the game scene is built): slowest frame;
#   start-up, from before the process starts to the first presented frame (the intro's first picture);
#   first picture, from outside the process: from just before it starts until its window shows a
#   non-black picture (bench/FirstPicture.cpp), beside the smallest SDL game (bench/SmallestSdlGame.cpp)
#   measured the same way in turn;
#   CPU of the idle start screen over 10 s (all threads, median of 3), with the music playing and with
#   the sound switched off;
#   with --long: peak memory (VmHWM) of a 5-minute scripted session.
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
source "$(dirname "$0")/../tests/e2e/xvfb.sh"
remove_work() { rm -rf "$work"; }
at_exit remove_work
xvfb_start

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
note() { sed "s/^/  $1: /" >&2; }
pin=""      # processors to run the game on, when set
replace=""  # exec: the game takes the caller's process, so a background run's $! is the game's
run() {  # renderer (gl or software), then the game's options; software keeps SDL's window off GL too
  local r=$1 pinned=()
  shift
  [ -n "$pin" ] && pinned=(taskset -c "$pin")
  if [ "$r" = software ]; then
    SDL_FRAMEBUFFER_ACCELERATION=0 $replace "${pinned[@]}" "$game" --software "$@"
  else
    $replace "${pinned[@]}" "$game" "$@"
  fi
}
newdata() { mktemp -d -p "$work"; }
# A data folder whose stored sound switch is off, as a player leaves it in the settings.
mutedata() {
  local d
  d=$(newdata)
  sqlite3 "$d/prefs.sqlite" "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);
    INSERT INTO prefs VALUES('SoundZelk', 2);"
  echo "$d"
}

declare -A figure
moving() {  # renderer size: median of three runs' medians, on two cores
  pin=0,1
  for _ in 1 2 3; do
    run "$1" --autoplay 20 --seed 3 --window "$2" --data-dir "$(newdata)" "${extra[@]}" 2>/dev/null |
      grep '^autoplay:'
  done >"$work/moving"
  pin=""
  note "$1 $2" <"$work/moving"
  sed -E 's/.*median ([0-9.]+) ms.*/\1/' "$work/moving" | median
}
figure[moving-gl]=$(moving gl 1080x1920)
figure[moving-software]=$(moving software 540x960)

intro() {  # renderer: the slowest intro frame of three runs
  for _ in 1 2 3; do
    run "$1" --autoplay 0.1 --seed 3 --window 540x960 --data-dir "$(newdata)" "${extra[@]}" 2>/dev/null |
      grep '^intro:'
  done >"$work/intro"
  note "intro $1" <"$work/intro"
  sed -E 's/.*slowest ([0-9.]+) ms.*/\1/' "$work/intro" | sort -n | tail -n 1
}
figure[intro-gl]=$(intro gl)
figure[intro-software]=$(intro software)

startup() {  # renderer: median of 8 starts, from before the process to the first presented frame
  for _ in $(seq 8); do
    local before line shown
    before=$(date +%s%3N)
    line=$(run "$1" --autoplay 0.3 --window 540x960 --data-dir "$(newdata)" "${extra[@]}" 2>/dev/null |
      grep '^autoplay:')
    shown=$(sed -E 's/.*unix ms ([0-9]+).*/\1/' <<<"$line")
    echo $((shown - before))
  done >"$work/start"
  note "start-up $1, ms" < <(tr '\n' ' ' <"$work/start"; echo)
  median <"$work/start"
}
figure[start-gl]=$(startup gl)
figure[start-software]=$(startup software)

probe=$(dirname "$game")/bench/first_picture
yardstick=$(dirname "$game")/bench/smallest_sdl_game
first() {  # renderer: "ours reference windows", medians of 9 runs of each, in turn so both see the same drift
  local flag=() ours theirs
  [ "$1" = software ] && flag=(--software) && export SDL_FRAMEBUFFER_ACCELERATION=0
  shown() { "$probe" -- "$@" 2>/dev/null | sed -nE 's/^first picture: ([0-9.]+) ms, top-level windows mapped: ([0-9]+)/\1 \2/p'; }
  : >"$work/first" && : >"$work/yard"
  for _ in $(seq 9); do
    shown "$game" "${flag[@]}" --window 540x960 --data-dir "$(newdata)" "${extra[@]}" >>"$work/first"
    shown "$yardstick" "${flag[@]}" >>"$work/yard"
  done
  unset SDL_FRAMEBUFFER_ACCELERATION
  note "first picture $1 (ms, windows mapped)" < <(tr '\n' ' ' <"$work/first"; echo)
  ours=$(cut -d' ' -f1 "$work/first" | median)
  theirs=$(cut -d' ' -f1 "$work/yard" | median)
  echo "$ours $theirs $(awk '{print $2}' "$work/first" | sort -u | tr '\n' '/' | sed 's:/$::')"
}
if [ -x "$probe" ] && [ -x "$yardstick" ]; then
  for r in gl software; do
    read -r figure[first-$r] figure[first-ref-$r] figure[first-windows-$r] < <(first $r)
  done
else
  echo "first picture: $probe or $yardstick is not built (the X11 and DAMAGE headers come with scripts/setup.sh)" >&2
fi

# CPU time of every thread of the game, ns: the scheduler's own count (tick-counted utime would read
# a whole 0.1 % for one 10 ms tick in 10 s). An idle game's threads all live through the 10 s.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
idle() {  # renderer data-folder: % of one core over 10 s on the start screen, 3 s after start
  (replace=exec; run "$1" --window 540x960 --data-dir "$2" "${extra[@]}" >/dev/null 2>&1) &
  local pid=$! t0 t1
  sleep 3
  t0=$(cpu_ns $pid)
  sleep 10
  t1=$(cpu_ns $pid)
  kill $pid
  wait $pid 2>/dev/null || true
  awk -v d=$((t1 - t0)) 'BEGIN {printf "%.3f", 100 * d / 1e9 / 10}'
}
idle3() {  # renderer data-kind: median of three runs
  local d
  for _ in 1 2 3; do
    d=$($2)
    idle "$1" "$d"
    echo
  done >"$work/idle"
  note "idle $1 $2, % of a core" < <(tr '\n' ' ' <"$work/idle"; echo)
  median <"$work/idle"
}
for r in gl software; do
  figure[idle-$r]=$(idle3 $r newdata)
  figure[idle-muted-$r]=$(idle3 $r mutedata)
done

peak() {  # renderer: peak resident memory of a 5-minute session, MiB
  (replace=exec; run "$1" --autoplay 300 --seed 3 --window 540x960 --data-dir "$(newdata)" "${extra[@]}" \
    >/dev/null 2>&1) &
  local pid=$! hwm=0 v
  while kill -0 $pid 2>/dev/null; do
    # An exited game lingers unreaped with no VmHWM line: keep the last figure read.
    v=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$v" ] && hwm=$v
    sleep 1
  done
  awk -v k="$hwm" 'BEGIN {printf "%.1f", k / 1024}'
}
if [ -n "$long" ]; then
  figure[peak-gl]=$(peak gl)
  figure[peak-software]=$(peak software)
fi

row() {  # what, GL figure, GL goal, software figure, software goal
  printf '| %-58s | %9s | %9s | %9s | %9s |\n' "$1" "${2:--}" "${3:--}" "${4:--}" "${5:--}"
}
echo "window benchmarks of $game, medians; load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
row "" "GL" "goal" "software" "goal"
row "frame while moving, 2 cores, ms (GL 1080x1920, sw 540x960)" \
  "${figure[moving-gl]}" "<= 6" "${figure[moving-software]}" ""
row "intro with the game scene building, slowest frame, ms" "${figure[intro-gl]}" "" "${figure[intro-software]}" ""
row "start-up to the first presented frame, ms" "${figure[start-gl]}" "" "${figure[start-software]}" ""
row "first picture, from outside, ms" "${figure[first-gl]:-}" "<= 150" "${figure[first-software]:-}" "<= 80"
row "  the smallest SDL game, the same way, ms" "${figure[first-ref-gl]:-}" "" "${figure[first-ref-software]:-}" ""
row "  top-level windows mapped" "${figure[first-windows-gl]:-}" "" "${figure[first-windows-software]:-}" ""
row "idle start screen, music playing, % of a core" "${figure[idle-gl]}" "<= 0.1" "${figure[idle-software]}" "<= 0.1"
row "idle start screen, sound switched off, % of a core" \
  "${figure[idle-muted-gl]}" "<= 0.1" "${figure[idle-muted-software]}" "<= 0.1"
row "peak memory, 5-minute session, MiB (with --long)" \
  "${figure[peak-gl]:-}" "<= 120" "${figure[peak-software]:-}" "<= 30"

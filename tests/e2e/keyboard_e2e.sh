#!/usr/bin/env bash
# Plays the real game in a real X window (Xvfb) with key events only, as a player without a mouse
# or touch screen would: a key skips the intro; the first start's consent is agreed to with Tab, an
# arrow and Enter; on the next start Tab shows the focus frame on the start screen; the
# records, collection, achievements and about screens open with arrows and Enter and close with Esc;
# the developer keys do nothing without --debug; Esc on the start screen asks before quitting and a
# second Esc stays; the whole tutorial is played with the arrows and Shift; its start button starts
# a run, a move is made with Shift+arrow, Esc pauses and resumes, the pause screen's home button leads
# back to the start screen and a new run; then Esc, the confirm box and Enter quit the game (status
# 0). A second game with --debug shows the game-over screen through its developer key, and its replay
# button, pressed from the keyboard, deals a new run. Checks the game's own screenshots (software
# renderer) and what it stored in prefs.sqlite. On a failure the game's log is printed and its
# folder kept.
# Usage: keyboard_e2e.sh path/to/torvane
set -euo pipefail

game=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pixels() { python3 "$here/png_pixels.py" "$@"; }
failed=""
fail() {
  failed=1
  echo "FAIL: $*" >&2
  if [ -s "$work/game.log" ]; then echo "--- the game's log (last 40 lines):" >&2; tail -n 40 "$work/game.log" >&2; fi
  exit 1
}
for tool in Xvfb xdotool sqlite3 python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ -n "${E2E_KEEP:-}${failed}" ]; then echo "kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1200x2000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8 SDL_FRAMEBUFFER_ACCELERATION=0

shots=0
launch() {  # [game options]: starts the game on the shared data folder, waits for its window
  shots=0
  rm -rf "$work/shots"
  "$game" --software "$@" --log --window 540x960 --seed 7 --data-dir "$work/data" --screenshot-dir "$work/shots" \
    >"$work/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Torvane$' | head -n 1) || fail "no game window"
}
shot() {  # asks the game for a screenshot (F12), waits until it is written, leaves its path in $png
  shots=$((shots + 1))
  png="$work/shots/screenshot-$shots.png"
  xdotool key --window "$window" F12
  for _ in $(seq 100); do [ -s "$png" ] && break; sleep 0.05; done
  [ -s "$png" ] || fail "screenshot $shots was not written"
}
key() {  # keys..., each pressed and released, then a moment for the game to answer
  for k in "$@"; do xdotool key --window "$window" "$k"; sleep 0.12; done
  sleep 0.3
}
stored() { sqlite3 "$work/data/prefs.sqlite" "select value from prefs where key='$1'" 2>/dev/null || true; }
logged() { grep -c -- "$1" "$work/game.log" || true; }
differs() {  # before after x0 y0 x1 y1: how many pixels of the box changed
  pixels --diff "$1" "$2" "$3" "$4" "$5" "$6"
}
wait_for_game_scene() {
  for _ in $(seq 60); do
    grep -q -- '-----------切场景' "$work/game.log" && return 0
    xdotool key --window "$window" space  # any key skips the intro
    sleep 0.2
  done
  fail "the intro did not end"
}

launch
wait_for_game_scene
sleep 0.8
# A first start asks for the consent over the start screen; its buttons answer the keys too: Tab
# lands on Decline, the arrow moves to Agree, Enter agrees.
[ -z "$(stored showPrivacy)" ] || fail "the consent was stored before it was asked"
key Tab Right Return
sleep 0.3
[ "$(stored showPrivacy)" = "1" ] || fail "agreeing from the keys stored no consent"
# The next start goes straight to the start screen, with no focus frame until a key is pressed.
kill -TERM "$game_pid"
wait "$game_pid" || true
launch
wait_for_game_scene
sleep 0.8
shot; bare=$png

# The first Tab shows the frame, on the play button (the top one).
key Tab
shot; start=$png
changed=$(differs "$bare" "$start" 100 380 440 490)
[ "$changed" -gt 200 ] || fail "no focus frame round the play button after Tab ($changed pixels)"
# Without --debug the developer keys open nothing.
key p
shot
[ "$(differs "$start" "$png" 0 0 540 960)" -lt 50 ] || fail "P opened something without --debug"

# A screen opened from the focused button covers the box it is told by, and Esc closes it; the focus
# is then back on the play button.
opens() {  # name "keys to reach its button" x0 y0 x1 y1
  local name=$1
  # shellcheck disable=SC2086
  key $2 Return
  sleep 0.4
  shot
  changed=$(differs "$start" "$png" "$3" "$4" "$5" "$6")
  [ "$changed" -gt 400 ] || fail "the $name screen did not open from the keys ($changed pixels changed)"
  cp "$png" "$work/$name.png"
  key Escape
  sleep 0.4
  shot
  back=$(differs "$start" "$png" 0 0 540 960)
  [ "$back" -lt 50 ] || fail "Esc did not close the $name screen ($back pixels differ from before)"
}
opens records "Down Down" 40 140 500 760
opens collection "Down Down Down" 40 140 500 760
opens achievements "Tab Tab Tab Tab" 40 140 500 760
opens about "Tab Tab Tab Tab Tab" 100 300 440 720

# Esc on the start screen asks; Esc again stays.
key Escape
sleep 0.3
shot; asking=$png
changed=$(differs "$start" "$asking" 100 300 440 660)
[ "$changed" -gt 400 ] || fail "Esc on the start screen did not ask before quitting"
key Escape
sleep 0.3
shot
[ "$(differs "$start" "$png" 0 0 540 960)" -lt 50 ] || fail "the second Esc did not close the question"
kill -0 "$game_pid" 2>/dev/null || fail "the game quit without being told to"

key Return   # play: the first time leads to the tutorial, the focus on the middle cell
[ "$(stored showGuide)" = "1" ] || fail "play did not open the tutorial"

# The tutorial asks for one move at a time and is busy while it types its lines, so each move is
# asked again until the guided board judges it (a judged move is logged); the focus goes with the
# card that moved.
row=3 col=3
judged() { logged '移动方向'; }
to_cell() {  # row col: walks the focus there with the arrow keys
  while [ "$row" -gt "$1" ]; do key Up; row=$((row - 1)); done
  while [ "$row" -lt "$1" ]; do key Down; row=$((row + 1)); done
  while [ "$col" -gt "$2" ]; do key Left; col=$((col - 1)); done
  while [ "$col" -lt "$2" ]; do key Right; col=$((col + 1)); done
}
guide_move() {  # row col direction
  to_cell "$1" "$2"
  local before; before=$(judged)
  for _ in $(seq 60); do
    key "shift+$3"
    if [ "$(judged)" -gt "$before" ]; then
      case $3 in Left) col=$((col - 1)) ;; Right) col=$((col + 1)) ;; Up) row=$((row - 1)) ;; Down) row=$((row + 1)) ;; esac
      return 0
    fi
    sleep 0.3
  done
  shot
  fail "the tutorial did not take the move from $1-$2 (the focus on $row-$col, screenshot $png)"
}
guide_move 3 3 Right    # two Coins merge
guide_move 3 2 Right    # two Spears merge
guide_move 3 3 Right    # the Spear collects the Coin
guide_move 1 4 Down     # a second level-2 Spear
guide_move 2 4 Down     # a level-3 Spear
guide_move 3 4 Left     # it destroys the Shield
# The start button replaces the skip button at the end; Tab finds it (the only button), Enter starts.
for attempt in $(seq 20); do
  sleep 0.5
  shot
  read -r r g b < <(pixels "$png" 270 832)
  [ "$r" -gt 200 ] && [ "$g" -gt 140 ] && [ "$b" -lt 140 ] && break
  [ "$attempt" -lt 20 ] || fail "no start button at the end of the tutorial ($r $g $b)"
done
[ "$(stored totalscore)" = "9" ] || fail "the tutorial's collected Coin did not add 9 to the total ($(stored totalscore))"
key Tab Return
sleep 3

# A move from the keys: Shift+Right on each cell until one is taken; the record of the longest run
# becomes 1.
row=3 col=3
moved=""
for r in 1 2 3 4 5; do
  for c in 1 2 3 4; do
    to_cell "$r" "$c"
    key shift+Right
    sleep 0.2
    if [ "$(stored maxstepcount)" = "1" ]; then moved="$r-$c"; col=$((col + 1)); break 2; fi
  done
done
[ -n "$moved" ] || fail "no key move was taken"
sleep 1.5
shot; board=$png

# Esc pauses (the box covers the board), Esc again resumes with the focus back on its cell.
key Escape
sleep 0.3
shot; paused=$png
[ "$(differs "$board" "$paused" 80 250 460 750)" -gt 400 ] || fail "Esc did not pause the run"
key Escape
sleep 0.3
shot
[ "$(differs "$board" "$png" 0 150 540 960)" -lt 50 ] || fail "Esc did not resume the run as it was"

# The pause screen's home button (after its close, resume and replay buttons) leads to the start
# screen; play deals a new run.
key Escape Tab Tab Tab
sleep 0.2
key Return
sleep 0.6
shot
[ "$(differs "$start" "$png" 0 0 540 960)" -lt 50 ] || fail "the home button did not lead to the start screen"
steps_before=$(logged 'move to target')
key Return
sleep 3
[ "$(logged 'move to target')" -gt "$steps_before" ] || fail "play did not deal a new run"

# Back to the start screen and out: Esc pauses, home, then Esc asks and the OK button quits.
key Escape Tab Tab Tab
sleep 0.2
key Return Escape Right Return
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid" && status=0 || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game quit with status $status"

# The developer key A, with --debug, shows the game-over screen; its buttons are reached from the
# keyboard, and replay deals a new run on the board beneath.
launch --debug
wait_for_game_scene
sleep 0.8
key Tab Return
sleep 3
key a
sleep 1.2
shot; over=$png
key Tab   # from the continue button to the replay button
shot
[ "$(differs "$over" "$png" 60 500 480 900)" -gt 100 ] || fail "the focus frame did not move on the game-over screen"
dealt_before=$(logged 'move to target')
key Return
sleep 3
[ "$(logged 'move to target')" -gt "$dealt_before" ] || fail "the game-over screen's replay did not deal a new run"
kill -TERM "$game_pid"
wait "$game_pid" && status=0 || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game quit with status $status"
grep -q "ERROR: \(Address\|Leak\|Undefined\)Sanitizer\|runtime error:" "$work/game.log" && fail "a sanitizer reported a fault"
echo "keyboard_e2e: ok (moved $moved)"

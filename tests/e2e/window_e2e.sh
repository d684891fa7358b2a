#!/usr/bin/env bash
# Plays the real game in a real X window (Xvfb) with real pointer events, as a person would: the
# intro clip playing (its pictures change) and handing over to the start screen, every screen the
# start screen opens (records, collection, achievements, about), the consent screen (a first start
# shows it; then the developer key P), the play button, the whole tutorial to its start button, the dealt board, drags until a
# move is taken, the pause screen and the rating panel it opens,
# and checks what the game's own screenshots show (software renderer: exact pixels) and what it
# stored in prefs.sqlite; that the window on the X screen shows exactly the frame the game drew, also
# after the window grows and shrinks; and that the game quits cleanly (exit status 0). On a failure the
# game's log is printed and its folder kept.
# Usage: window_e2e.sh path/to/torvane [software|gl] [game options, e.g. --whole-frames]
set -euo pipefail

game=$1
renderer=${2:-software}
shift $(($# < 2 ? $# : 2))
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pixels() { python3 "$here/png_pixels.py" "$@"; }
failed=""
fail() {
  failed=1
  echo "FAIL: $*" >&2
  if [ -n "${game_pid:-}" ] && ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid" && status=0 || status=$?
    echo "the game had exited with status $status" >&2
    game_pid=""
  fi
  if [ -s "$work/game.log" ]; then echo "--- the game's log (last 40 lines):" >&2; tail -n 40 "$work/game.log" >&2; fi
  exit 1
}
for tool in Xvfb xdotool sqlite3 python3 ffmpeg cmp; do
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
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LANG=en_US.UTF-8
case "$renderer" in
  software) export SDL_FRAMEBUFFER_ACCELERATION=0; renderer_flag=--software ;;
  gl) renderer_flag="" ;;
  *) fail "unknown renderer $renderer" ;;
esac

"$game" $renderer_flag "$@" --log --debug --window 540x960 --seed 7 --data-dir "$work/data" --screenshot-dir "$work/shots" \
  >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Torvane$' | head -n 1) || fail "no game window"

shots=0
shot() {  # asks the game for a screenshot (F12), waits until it is written, leaves its path in $png
  shots=$((shots + 1))
  png="$work/shots/screenshot-$shots.png"
  xdotool key --window "$window" F12
  for _ in $(seq 100); do [ -s "$png" ] && break; sleep 0.05; done
  [ -s "$png" ] || fail "screenshot $shots was not written"
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
drag() {  # x y dx [dy]: press, slide in three steps, release
  local dy=${4:-0}
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  for step in 1 2 3; do sleep 0.04; xdotool mousemove --window "$window" $(($1 + $3 * step / 3)) $(($2 + dy * step / 3)); done
  sleep 0.04
  xdotool mouseup 1
}
stored() { sqlite3 "$work/data/prefs.sqlite" "select value from prefs where key='$1'" 2>/dev/null || true; }

# The 540 x 960 window shows the 750-wide canvas at 0.72 pixels per unit; the board's centre is 90
# units below the middle and its cells 148 apart.
cell_x() { echo $((270 + ($2 - 3) * 10656 / 100)); }
cell_y() { echo $((545 + ($1 - 3) * 10656 / 100)); }

# The intro: the cards drop in one after another (the clip is 2.4 s long), then the start screen.
sleep 0.5
shot; intro1=$png
sleep 0.6
shot; intro2=$png
changed=$(pixels --diff "$intro1" "$intro2" 0 380 540 560)   # where the cards land
[ "$changed" -gt 2000 ] || fail "the intro's pictures did not change ($changed pixels)"
yellow_button() {
  read -r r g b < <(pixels "$1" 270 432)
  [ "$r" -gt 200 ] && [ "$g" -gt 140 ] && [ "$b" -lt 140 ]
}
! yellow_button "$intro2" || fail "the start screen showed during the intro"
for _ in $(seq 40); do
  grep -q -- '-----------切场景' "$work/game.log" && break
  sleep 0.1
done
grep -q -- '-----------切场景' "$work/game.log" || fail "the intro did not end: $(tail -5 "$work/game.log")"
sleep 0.5
# A first start asks for the consent above the start screen; agreeing stores it and uncovers the
# start screen.
shot; first_consent=$png
! yellow_button "$first_consent" || fail "the first start showed no consent over the start screen"
[ -z "$(stored showPrivacy)" ] || fail "showPrivacy was stored before the player agreed"
click 371 718
sleep 0.6
[ "$(stored showPrivacy)" = 1 ] || fail "agreeing did not store showPrivacy"
shot; start=$png
yellow_button "$start" || fail "no yellow play button on the start screen ($r $g $b)"

# A screen opened by a click covers the box (x0 y0 x1 y1) it is told by, and its own click closes it.
opens() {  # name  x y (the opening click)  x0 y0 x1 y1  x y (the closing click)  [what it returns to]
  local name=$1 before=${12:-$png}
  click "$2" "$3"
  sleep 0.6
  shot
  changed=$(pixels --diff "$before" "$png" "$4" "$5" "$6" "$7")
  [ "$changed" -gt 400 ] || fail "the $name screen did not open ($changed pixels changed)"
  cp "$png" "$work/$name.png"
  click "$8" "$9"
  sleep 0.6
  shot
  back=$(pixels --diff "$before" "$png" "$4" "$5" "$6" "$7")
  [ "$back" -lt 50 ] || fail "the $name screen did not close ($back pixels differ from before)"
}
opens records 270 588 40 140 500 760 270 902
opens collection 270 660 40 140 500 760 270 902
opens achievements 270 732 40 140 500 760 270 902
opens about 90 881 100 300 440 720 270 902
# The consent screen again, through the developer key; its agree button closes it.
xdotool key --window "$window" P
sleep 0.6
shot; consent=$png
changed=$(pixels --diff "$start" "$consent" 60 200 480 700)
[ "$changed" -gt 400 ] || fail "the consent screen did not open"
click 371 718
sleep 0.6
shot
[ "$(pixels --diff "$start" "$png" 60 200 480 700)" -lt 50 ] || fail "agreeing did not close the consent screen"

click 270 432   # play: the first time leads to the tutorial

# The tutorial asks for one move at a time and is busy while it types its lines, so each move is
# dragged again until the guided board takes it: a drag the board accepts is logged as it starts.
accepted() { grep -c '开始拖拽' "$work/game.log" || true; }
guide_move() {  # row col dx dy
  local before; before=$(accepted)
  for _ in $(seq 60); do
    drag "$(cell_x "$1" "$2")" "$(cell_y "$1" "$2")" "$3" "$4"
    sleep 0.2
    [ "$(accepted)" -gt "$before" ] && return 0
    sleep 0.3
  done
  fail "the tutorial did not take the move from $1-$2"
}
guide_move 3 3 45 0    # two Coins merge
guide_move 3 2 45 0    # two Spears merge
guide_move 3 3 45 0    # the Spear collects the Coin
guide_move 1 4 0 45    # a second level-2 Spear
guide_move 2 4 0 45    # a level-3 Spear
guide_move 3 4 -45 0   # it destroys the Shield
# The start button (yellow, where the skip button was) replaces the skip button at the end.
for attempt in $(seq 20); do
  sleep 0.5
  shot
  read -r r g b < <(pixels "$png" 270 832)
  [ "$r" -gt 200 ] && [ "$g" -gt 140 ] && [ "$b" -lt 140 ] && break
  [ "$attempt" -lt 20 ] || fail "no start button at the end of the tutorial ($r $g $b)"
done
[ "$(stored totalscore)" = "9" ] || fail "the tutorial's collected Coin did not add 9 to the total ($(stored totalscore))"
click 270 840   # its start button starts the run

# The tray between two cards, then a corner of each card's background, clear of its face and pips:
# one decoding of the picture for all of them.
points=(323 545)
for row in 1 2 3 4 5; do
  for col in 1 2 3 4 5; do points+=($(($(cell_x "$row" "$col") + 34)) $(($(cell_y "$row" "$col") + 36))); done
done
cards_on_board() {  # 0 when the screenshot $png shows the blue tray and a card on every cell
  mapfile -t colours < <(pixels "$png" "${points[@]}")
  read -r tr tg tb <<<"${colours[0]}"
  [ "$tb" -gt "$tr" ] || { missing="the board tray is not blue ($tr $tg $tb)"; return 1; }
  for i in $(seq 1 25); do
    read -r r g b <<<"${colours[$i]}"
    diff=$(( (r > tr ? r - tr : tr - r) + (g > tg ? g - tg : tg - g) + (b > tb ? b - tb : tb - b) ))
    [ "$diff" -gt 120 ] || { missing="no card on cell $(( (i - 1) / 5 + 1 ))-$(( (i - 1) % 5 + 1 )) ($r $g $b)"; return 1; }
  done
}
# The deal takes 2.27 s of game time; a busy machine may take longer, so look until it is there.
sleep 2.5
for attempt in $(seq 12); do
  shot
  cards_on_board && break
  [ "$attempt" -lt 12 ] || fail "$missing"
  sleep 0.5
done
dealt=$png

# Drags cards to the right until a move is taken: the record of the longest run becomes $1.
take_move() {
  moved=""
  for row in 1 2 3 4 5; do
    for col in 1 2 3 4; do
      drag "$(cell_x "$row" "$col")" "$(cell_y "$row" "$col")" 45
      for _ in 1 2 3 4; do
        sleep 0.15
        if [ "$(stored maxstepcount)" = "$1" ]; then moved="$row-$col"; return 0; fi
      done
    done
  done
  fail "no drag was taken as move $1"
}
take_move 1
sleep 1.2
shot; after=$png
changed=$(pixels --diff "$dealt" "$after" 70 90 140 125)   # the step label
[ "$changed" -gt 20 ] || fail "the step label did not change after the move from $moved"

# What the X server shows in the window is the frame the game drew, pixel for pixel. The screen is
# read before the screenshot, which presents the whole frame.
screen_shows_frame() {  # 0 when it does; else $wrong says how many bytes differ
  eval "$(xdotool getwindowgeometry --shell "$window")"
  ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -video_size "${WIDTH}x$HEIGHT" -i "$DISPLAY+$X,$Y" -frames:v 1 \
    -f rawvideo -pix_fmt rgb24 "$work/screen.rgb" || fail "the X screen could not be read"
  shot
  ffmpeg -loglevel error -y -i "$png" -f rawvideo -pix_fmt rgb24 "$work/drawn.rgb"
  read -r drawn_w drawn_h < <(pixels --size "$png")
  [ "$drawn_w $drawn_h" = "$WIDTH $HEIGHT" ] || { wrong="a ${drawn_w}x$drawn_h frame in a ${WIDTH}x$HEIGHT window"; return 1; }
  wrong=$(cmp -l "$work/screen.rgb" "$work/drawn.rgb" 2>/dev/null | wc -l || true)
  [ "$wrong" -eq 0 ] || { wrong="$wrong bytes other than the frame drawn"; return 1; }
}
presenting() { grep -m1 -o 'presenting by .*' "$work/game.log"; }
# After a move whose frames were presented in parts; a tip may still be moving then, so look again
# after another move.
for attempt in 1 2 3; do
  take_move $((attempt + 1))
  sleep 3.5
  screen_shows_frame && break
  [ "$attempt" -lt 3 ] || fail "the window shows $wrong ($(presenting))"
done

# The window grows (taller, wider, landscape) and shrinks; each time the game goes on and shows its
# whole frame at the new size. At the screen's corner, so that every size fits on it.
xdotool windowmove "$window" 0 0
for size in 600x960 620x1100 900x700 480x800 540x960; do
  xdotool windowsize "$window" "${size%x*}" "${size#*x}"
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || fail "the game died when the window became $size"
  screen_shows_frame || fail "at $size the window shows $wrong ($(presenting))"
done
take_move $((attempt + 2))

# The pause screen's rate button opens the rating panel over it; the panel's close button leaves the
# pause screen.
click 490 50
sleep 0.6
shot; pause=$png
opens rating 270 682 100 280 440 700 464 242 "$pause"

# A clean quit: SDL turns the signal into a quit request. A crash at exit or a sanitizer's report
# gives another status.
kill -TERM "$game_pid"
wait "$game_pid" && status=0 || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game quit with status $status"
grep -q "ERROR: \(Address\|Leak\|Undefined\)Sanitizer\|runtime error:" "$work/game.log" && fail "a sanitizer reported a fault"
[ "$(stored showGuide)" = "1" ] || fail "showGuide was not stored"
[ "$(stored SoundZelk)" = "1" ] || fail "the sound switch was not stored"
faces=$(sqlite3 "$work/data/prefs.sqlite" "select count(*) from prefs where key like 'cardcollect%' and value = 1")
[ "$faces" -ge 3 ] || fail "only $faces card faces were recorded"
echo "window_e2e ($renderer, $(grep -m1 -o 'presenting by .*' "$work/game.log")): ok (moved $moved, $faces faces recorded, $shots screenshots)"

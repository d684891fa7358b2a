#!/usr/bin/env bash
# Kills the real game (a window under Xvfb, software renderer) with SIGKILL at random moments while it
# plays itself, several times over the same data folder. After each kill the file passes SQLite's
# integrity check, and the next start goes on with a board equal to the last saved run.
# Usage: resume_kill_e2e.sh path/to/torvane [rounds]
set -euo pipefail

game=$1
rounds=${2:-3}
work=$(mktemp -d)
failed=""
fail() {
  failed=1
  echo "FAIL: $*" >&2
  if [ -s "$work/game.log" ]; then echo "--- the game's log (last 20 lines):" >&2; tail -n 20 "$work/game.log" >&2; fi
  exit 1
}
for tool in Xvfb xdotool sqlite3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done
cleanup() {
  [ -n "${game_pid:-}" ] && kill -9 "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ -n "${E2E_KEEP:-}${failed}" ]; then echo "kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1200x2000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"
export SDL_VIDEODRIVER=x11 SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy

db="$work/data/prefs.sqlite"
# The saved run as the game logs a resumed one: "<state> step <n> score <n> cells <card>...".
saved_run() {
  sqlite3 "$db" "SELECT body FROM saved_run" | awk '
    $1 == "state" { state = $2 } $1 == "stepCount" { step = $2 } $1 == "score" { score = $2 }
    $1 == "cells" { $1 = ""; cells = $0 }
    END { if (state != "") printf "%s step %s score %s cells%s\n", state, step, score, cells }'
}

expected=""
for round in $(seq "$rounds"); do
  : >"$work/game.log"
  "$game" --software --log --window 540x960 --seed "$round" --autoplay 60 --data-dir "$work/data" \
    >"$work/game.log" 2>&1 &
  game_pid=$!
  timeout 20 xdotool search --sync --onlyvisible --name '^Torvane$' >/dev/null || fail "no game window"
  xdotool key space  # skips the intro clip
  if [ -n "$expected" ]; then
    for _ in $(seq 100); do grep -q "resumed a saved run" "$work/game.log" && break; sleep 0.05; done
    resumed=$(sed -n 's/.*resumed a saved run: //p' "$work/game.log" | head -n 1)
    [ "$resumed" = "$expected" ] || fail "round $round resumed \"$resumed\", the last saved run was \"$expected\""
  fi
  # Past the deal (2.3 s of game time) and into the moves, at a different moment each round.
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", 2.8 + (r % 150) / 100 }')"
  kill -9 "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  check=$(sqlite3 "$db" "PRAGMA integrity_check")
  [ "$check" = "ok" ] || fail "after the kill of round $round: integrity_check says $check"
  expected=$(saved_run)
  [ -n "$expected" ] || fail "no run was saved in round $round"
done

# The last start only has to resume.
"$game" --software --log --window 540x960 --autoplay 60 --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name '^Torvane$' >/dev/null || fail "no game window"
xdotool key space
for _ in $(seq 100); do grep -q "resumed a saved run" "$work/game.log" && break; sleep 0.05; done
resumed=$(sed -n 's/.*resumed a saved run: //p' "$work/game.log" | head -n 1)
[ "$resumed" = "$expected" ] || fail "the last start resumed \"$resumed\", the last saved run was \"$expected\""
echo "ok: $rounds kills, each resumed"

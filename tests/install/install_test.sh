#!/usr/bin/env bash
# The installed game, moved away from the build tree: `cmake --install` into a DESTDIR in the build
# tree, the prefix copied elsewhere (so nothing of the build tree lies beside the programs), then
# torvane-sim plays a game and the game runs a few seconds under Xvfb from another working folder with
# TORVANE_ASSETS unset: both must say they read the copy's own data. The desktop entry and the
# metainfo must pass their validators, and a copy without its data must stop with one clear error.
#
# usage: install_test.sh BUILD_DIR WORK_DIR   (WORK_DIR is emptied first; it lies in the build tree)
set -euo pipefail
build=$1
work=$2
source "$(cd "$(dirname "$0")" && pwd)/../e2e/xvfb.sh"
fail() { echo "install_test: $*" >&2; exit 1; }

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

rm -rf "$work"
mkdir -p "$work/elsewhere"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log" || fail "install: $(cat "$work/install.log")"
prefix=$work/moved
cp -a "$work/stage/usr" "$prefix"
unset TORVANE_ASSETS
[ ! -e "$prefix/bin/torvane-assets.path" ] || fail "the build tree's marker was installed"

# Each program's own log names the data folder it took; it must be the copy's.
expect_data_line() {  # log file
  local want="data folder $prefix/share/torvane"
  grep -qF "$want" "$1" || fail "no '$want' in $1: $(cat "$1")"
  if grep -E "not found|no such" "$1" >/dev/null; then fail "missing data in $1: $(grep -E 'not found|no such' "$1")"; fi
}

cd "$work/elsewhere"
"$prefix/bin/torvane-sim" --log play --games 1 >"$work/sim.out" 2>"$work/sim.log" ||
  fail "torvane-sim play exited $?: $(cat "$work/sim.log")"
grep -q "games per second" "$work/sim.out" || fail "torvane-sim printed no summary: $(cat "$work/sim.out")"
expect_data_line "$work/sim.log"
# The HTTP module is loaded from beside bin/: a request to a closed loopback port fails in libcurl.
TORVANE_UPDATE_URL=http://127.0.0.1:9/ TORVANE_STORE_SIGN=T3stSigningText0 "$prefix/bin/torvane-sim" --log \
  update-check --network on --data-dir "$work/check" >"$work/check.out" 2>"$work/check.log" ||
  fail "torvane-sim update-check exited $?: $(cat "$work/check.log")"
grep -q "Couldn't connect to server" "$work/check.log" || fail "the request did not reach libcurl: $(cat "$work/check.log")"

xvfb_start
export SDL_FRAMEBUFFER_ACCELERATION=0 LANG=en_US.UTF-8
# --autoplay: after the intro the game plays itself until that many seconds have passed, then quits.
"$prefix/bin/torvane" --log --software --window 540x960 --data-dir "$work/data" --autoplay 8 \
  >"$work/game.out" 2>"$work/game.log" || fail "the game exited $?: $(cat "$work/game.log")"
grep -qE "^autoplay: [1-9][0-9]* moves" "$work/game.out" || fail "the game played no moves: $(cat "$work/game.out")"
expect_data_line "$work/game.log"
# The intro's decoders are loaded from beside bin/ as well: the clip plays instead of counting as ended.
if grep -F "counts as ended" "$work/game.log" >"$work/intro.log"; then fail "the intro did not play: $(cat "$work/intro.log")"; fi

desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix"/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
# The entry names what is installed: its program and its icon.
desktop=$(echo "$prefix"/share/applications/*.desktop)
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "no scalable icon $icon_name"
for size in 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon_name.png
  [ "$(file -b "$png" | grep -o "$size x $size")" = "$size x $size" ] || fail "$png is not $size x $size: $(file -b "$png")"
done
for page in torvane torvane-sim; do
  zcat "$prefix/share/man/man6/$page.6.gz" | grep -q '^\.SH "\?EXIT STATUS' || fail "man page $page(6) has no exit statuses"
done

# Without its data a program says where it looked and stops.
rm -rf "$prefix/share/torvane"
status=0
"$prefix/bin/torvane-sim" play --games 1 >/dev/null 2>"$work/nodata.log" || status=$?
[ "$status" -eq 1 ] || fail "torvane-sim without data exited $status"
grep -qF "$prefix/bin/../share/torvane" "$work/nodata.log" || fail "the error names no place: $(cat "$work/nodata.log")"
status=0
"$prefix/bin/torvane" --software --data-dir "$work/data" >/dev/null 2>"$work/nodata-game.log" || status=$?
[ "$status" -eq 1 ] || fail "the game without data exited $status"
grep -qF "$prefix/bin/../share/torvane" "$work/nodata-game.log" || fail "the game's error names no place: $(cat "$work/nodata-game.log")"
echo "install_test: ok"

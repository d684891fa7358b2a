#!/usr/bin/env bash
# The Debian package: built by CPack from the build tree, its file list must hold the programs, every
# asset (by the rule that installs them: all of assets/ but the developers' notes, and the generated
# ones), the desktop entry, the icon, the metainfo and the man pages, and nothing else: no file of the
# build tree, and no path of the build or source tree inside the programs. Its dependencies come from
# the shared libraries. The unpacked programs play a game from the package's own data.
#
# usage: deb_test.sh BUILD_DIR WORK_DIR SOURCE_DIR   (WORK_DIR is emptied first; it lies in the build tree)
set -euo pipefail
build=$(realpath "$1")
work=$2
source=$(realpath "$3")
fail() { echo "deb_test: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/torvane_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one torvane_*.deb in $work: ${debs[*]}"
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./||' | grep -v '/$' | sort >"$work/files"
echo "deb_test: $(wc -l <"$work/files") files in $(basename "$deb")"

# What the package must hold, file for file.
{
  echo usr/bin/torvane
  echo usr/bin/torvane-sim
  echo usr/lib/torvane/torvane-curl.so
  echo usr/lib/torvane/torvane-webm.so
  (cd "$source/assets" && find . -type f ! -name '*.md' | sed 's|^\./|usr/share/torvane/|')
  [ -d "$build/generated-assets" ] && (cd "$build/generated-assets" && find . -type f | sed 's|^\./|usr/share/torvane/|')
  echo usr/share/applications/com.zelk.torvane.desktop
  echo usr/share/metainfo/com.zelk.torvane.metainfo.xml
  echo usr/share/icons/hicolor/scalable/apps/com.zelk.torvane.svg
  for size in 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x$size/apps/com.zelk.torvane.png"; done
  echo usr/share/man/man6/torvane.6.gz
  echo usr/share/man/man6/torvane-sim.6.gz
} | sort -u >"$work/expected"
diff -u "$work/expected" "$work/files" >"$work/files.diff" || fail "package contents differ (- missing, + unexpected):
$(cat "$work/files.diff")"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libvorbisfile3 libsqlite3 libvpx libopus fonts-noto-cjk; do
  grep -q "$lib" <<<"$depends" || fail "Depends names no $lib: $depends"
done

dpkg-deb -x "$deb" "$work/root"
for program in "$work"/root/usr/bin/*; do
  for tree in "$build" "$source"; do
    if strings -a "$program" | grep -F "$tree" >"$work/paths"; then
      fail "$(basename "$program") holds a path of $tree: $(head -3 "$work/paths")"
    fi
  done
done

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
env -u TORVANE_ASSETS "$work/root/usr/bin/torvane-sim" --log play --games 1 >"$work/sim.out" 2>"$work/sim.log" ||
  fail "the packaged torvane-sim exited $?: $(cat "$work/sim.log")"
grep -qF "data folder $work/root/usr/share/torvane" "$work/sim.log" || fail "the packaged torvane-sim read other data: $(cat "$work/sim.log")"
echo "deb_test: ok"

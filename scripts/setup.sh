#!/usr/bin/env bash
# Installs everything the project needs on a fresh Debian 12 machine: the toolchain, the libraries and
# the tools the tests use. Safe to run again; apt skips what is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libasound2-dev libvorbis-dev libsndfile1-dev
  libvpx-dev libopus-dev libswscale-dev libavutil-dev libcurl4-openssl-dev
  libcpp-httplib-dev nlohmann-json3-dev libssl-dev libsqlite3-dev sqlite3 libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fontconfig xvfb xauth xdotool libgl1-mesa-dri libegl-mesa0
  sox libsox-fmt-all ffmpeg python3 python3-fonttools
  librsvg2-bin desktop-file-utils appstream dpkg-dev binutils file
  openjdk-17-jdk-headless
  libx11-dev libxdamage-dev valgrind heaptrack
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

# sudo resets the environment, so the non-interactive front end is set on its far side.
as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: run as root or install sudo" >&2; exit 1; }
  as_root=(sudo "${as_root[@]}")
fi
echo "setup: installing ${missing[*]}"
# Several set-ups may run at once (worktrees, CI beside a build): wait for apt's lock, do not fail.
apt_get=(apt-get -o DPkg::Lock::Timeout=600)
"${as_root[@]}" "${apt_get[@]}" update
"${as_root[@]}" "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"

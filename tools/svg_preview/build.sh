#!/usr/bin/env bash
# Builds the art contact-sheet tool into /tmp (never into the repo).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-/tmp/svg_preview}"
g++ -std=c++20 -O2 -Wall -Wextra -o "$out" "$here/svg_preview.cpp" $(pkg-config --cflags --libs sdl2 SDL2_image)
echo "built $out"

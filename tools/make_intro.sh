#!/usr/bin/env bash
# Renders the opening scene's intro clip, assets/Video/Intro.webm: the game's backdrop, the three
# card kinds dropping in one after another and the title fading up, with the merge sounds under it.
# Made from the game's own art (the SVGs under assets/UI/Art) and sounds (assets/Sound), so a change
# of the art is a rerun of this script; commit the clip with it.
#
# 540 x 960 at 30 frames a second, 2.4 s, VP9 + Opus in WebM: a few tens of KB.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
art="$root/assets/UI/Art"
sound="$root/assets/Sound"
out="$root/assets/Video/Intro.webm"
font="$(fc-match -f '%{file}' 'Noto Sans CJK SC:bold')"
mkdir -p "$(dirname "$out")"

W=540 H=960 DUR=2.4 CARD=150
svg() { printf -- '-f svg_pipe -width %s -height %s -loop 1 -framerate 30 -t %s -i %s' "$1" "$2" "$DUR" "$3"; }

# A card falls from above to its place in 0.3 s (eased out) starting at time $2, at x $1.
drop() { printf "overlay=x=%s:y='if(lt(t,%s),-%s,if(lt(t,%s+0.3),-%s+(400+%s)*(1-pow(1-(t-%s)/0.3,2)),400))'" \
    "$1" "$2" "$CARD" "$2" "$CARD" "$CARD" "$2"; }

# shellcheck disable=SC2046
ffmpeg -hide_banner -loglevel error -y \
    $(svg "$W" "$H" "$art/UI/ScreenBg.svg") \
    $(svg "$CARD" "$CARD" "$art/Card/Coin3.svg") \
    $(svg "$CARD" "$CARD" "$art/Card/Spear3.svg") \
    $(svg "$CARD" "$CARD" "$art/Card/Shield3.svg") \
    -i "$sound/Card.ogg" -i "$sound/MergeCoin.ogg" -i "$sound/MergeSpear.ogg" \
    -filter_complex "
      [0:v]format=yuv420p[bg];
      [bg][1:v]$(drop 30 0.2)[a];
      [a][2:v]$(drop 195 0.5)[b];
      [b][3:v]$(drop 360 0.8)[c];
      [c]drawtext=fontfile='$font':text='Torvane':fontsize=96:fontcolor=white:borderw=4:bordercolor=0x2B2140:x=(w-text_w)/2:y=230:alpha='min(1,max(0,(t-1.2)/0.5))',
         fade=t=in:st=0:d=0.2,fade=t=out:st=2.1:d=0.3,format=yuv420p[v];
      [4:a]adelay=200|200[s1]; [5:a]adelay=500|500[s2]; [6:a]adelay=1200|1200[s3];
      [s1][s2][s3]amix=inputs=3:duration=longest:normalize=0,apad,atrim=0:$DUR[aout]" \
    -map "[v]" -map "[aout]" -t "$DUR" -r 30 \
    -c:v libvpx-vp9 -b:v 400k -deadline good -cpu-used 4 -row-mt 1 -pix_fmt yuv420p \
    -c:a libopus -b:a 48k -ar 48000 -ac 1 \
    -bitexact -map_metadata -1 "$out"
echo "wrote $out ($(stat -c %s "$out") bytes)"

#!/usr/bin/env bash
# Synthesises every game sound with sox into assets/Sound/<name>.ogg.
# This script is the source of the clips: change a sound here, rerun, commit both.
#
# sox runs with -R (fixed random seed: the noise and pluck voices come out the same
# on every run) and -D (no dither), so a rerun rewrites byte-identical files.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/assets/Sound"
mkdir -p "$out"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT

RATE=44100
# Every clip is levelled by how loud it sounds (tools/loudness.py), not by its highest sample: a
# short click and a long ringing chord with the same peak are heard very differently.
MUSIC_LOUDNESS=-16   # dBFS, RMS over the whole loop
MUSIC_VOLUME=-6      # dB: the game plays the music at volume 0.5
# dB above the music as the player hears it: effects sit just over the music, not on top of it.
EFFECT_OVER_MUSIC=3
EFFECT_LOUDNESS=$((MUSIC_LOUDNESS + MUSIC_VOLUME + EFFECT_OVER_MUSIC))  # dBFS, loudest 50 ms
MAX_PEAK=-1          # dBFS: no clip is raised past this, whatever its loudness asks for

sx() { sox -R -D -V1 "$@"; }
w() { printf '%s/%s.wav' "$T" "$1"; }

# gen NAME DUR SYNTH-AND-EFFECTS...: one synthesised voice, float so mixing never clips.
gen() {
    local name=$1 dur=$2
    shift 2
    sx -n -r "$RATE" -c 1 -e floating-point -b 32 "$(w "$name")" synth "$dur" "$@"
}

# mix OUT IN...: plain sum of the inputs (each at unity gain).
mix() {
    local o=$1 args=()
    shift
    if [ $# -eq 1 ]; then
        cp "$(w "$1")" "$(w "$o")"
        return
    fi
    for f in "$@"; do args+=(-v 1 "$(w "$f")"); done
    sx -m "${args[@]}" -e floating-point -b 32 "$(w "$o")"
}

# ringmod OUT A B: sample-wise product; a low noise band times a sweeping sine
# gives a band of noise that moves with the sine, which is what a swish is.
ringmod() { sx -T "$(w "$2")" "$(w "$3")" -e floating-point -b 32 "$(w "$1")"; }

# fx OUT IN EFFECTS...
fx() {
    local o=$1 i=$2
    shift 2
    sx "$(w "$i")" -e floating-point -b 32 "$(w "$o")" "$@"
}

# finish NAME SRC momentary|mean LOUDNESS: encode the final clip (mono, ogg quality 3) at that
# loudness, measured the way tools/loudness.py measures it, with its peak kept at MAX_PEAK or below.
finish() {
    local probe="$T/$1.probe.wav" level gain
    # measured at a known peak of -6 dBFS, so the gain needed is target minus that loudness
    sx "$(w "$2")" -r "$RATE" -c 1 -b 16 -e signed "$probe" norm -6
    level=$(python3 "$root/tools/loudness.py" "$3" "$probe")
    gain=$(awk -v t="$4" -v l="$level" -v m="$MAX_PEAK" 'BEGIN { g = t - l; if (g > m + 6) g = m + 6; printf "%.2f", g }')
    sx "$(w "$2")" -r "$RATE" -c 1 -C 3 "$out/$1.ogg" norm -6 gain "$gain"
}

hz() { awk -v m="$1" 'BEGIN { printf "%.3f", 440 * 2 ^ ((m - 69) / 12) }'; }
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# bell NAME FREQ RING START GAIN_DB: struck tone, exponential decay over about RING/3 s,
# with a soft octave and a faint inharmonic partial for sparkle.
bell() {
    local n=$1 f=$2 ring=$3 at=$4 g=$5
    gen "$n.a" "$ring" sine "$f" fade l 0.002 "$ring" "$ring" gain "$g" pad "$at"
    gen "$n.b" "$(calc "$ring*0.6")" sine "$(calc "$f*2")" fade l 0.002 "$(calc "$ring*0.6")" "$(calc "$ring*0.6")" gain "$(calc "$g-11")" pad "$at"
    gen "$n.c" "$(calc "$ring*0.3")" sine "$(calc "$f*2.76")" fade l 0.001 "$(calc "$ring*0.3")" "$(calc "$ring*0.3")" gain "$(calc "$g-19")" pad "$at"
    mix "$n" "$n.a" "$n.b" "$n.c"
}

# metal NAME FREQ RING START GAIN_DB: clang with the partials of a struck bar.
metal() {
    local n=$1 f=$2 ring=$3 at=$4 g=$5 i=0
    local parts=()
    for row in "1 0 1" "2.76 -5 0.7" "5.40 -9 0.45" "8.93 -14 0.3"; do
        set -- $row
        local len
        len=$(calc "$ring*$3")
        gen "$n.$i" "$len" sine "$(calc "$f*$1")" fade l 0.001 "$len" "$len" gain "$(calc "$g+$2")" pad "$at"
        parts+=("$n.$i")
        i=$((i + 1))
    done
    gen "$n.hit" 0.012 pinknoise highpass 2500 fade l 0 0.012 0.012 gain "$(calc "$g-6")" pad "$at"
    mix "$n" "${parts[@]}" "$n.hit"
}

# tick NAME START LOWCUT HIGHCUT GAIN_DB LEN: a short filtered noise snap.
tick() {
    gen "$1" "$6" pinknoise sinc "$3-$4" fade l 0 "$6" "$6" gain "$5" pad "$2"
}

# --- Card: one card flicked onto the board --------------------------------------------
gen card.n 0.15 pinknoise lowpass 1400
gen card.s 0.15 sine 5200:1900
ringmod card.rm card.n card.s
fx card.sw card.rm highpass 700 fade q 0.006 0.15 0.12
gen card.t 0.02 square 2400 lowpass 5000 fade l 0 0.02 0.02 gain -16
mix card card.sw card.t
finish Card card momentary "$EFFECT_LOUDNESS"

# --- Card3: the whole board gathered into a deck --------------------------------------
gen c3.n 0.9 pinknoise lowpass 900
gen c3.s 0.9 sine 600:3600
ringmod c3.rm c3.n c3.s
fx c3.sw c3.rm highpass 300 fade h 0.45 0.9 0.45 gain -4
c3=(c3.sw)
i=0
# a riffle that speeds up as the cards pile in
for at in 0.06 0.11 0.155 0.195 0.23 0.262 0.292 0.32 0.346 0.37 0.393 0.415 0.436 0.456 \
    0.475 0.493 0.51 0.527 0.543 0.558; do
    hi=$((4200 + (i % 3) * 900))
    tick "c3.t$i" "$at" 1800 "$hi" "$(calc "-9-($i%2)*3")" 0.022
    c3+=("c3.t$i")
    i=$((i + 1))
done
gen c3.thud 0.12 sine 170:80 fade l 0.002 0.12 0.12 gain -4 pad 0.6
tick c3.slap 0.6 300 2500 -6 0.05
mix card3 "${c3[@]}" c3.thud c3.slap
fx card3.r card3 reverb 20 50 25
finish Card3 card3.r momentary "$EFFECT_LOUDNESS"

# --- GetCoin: a spear picks up a coin (ka-ching) --------------------------------------
gen gc.1 0.08 sine "$(hz 83)" fade t 0.002 0.08 0.03 gain -4
gen gc.1b 0.08 sine "$(calc "$(hz 83)*2")" fade t 0.002 0.08 0.03 gain -16
bell gc.2 "$(hz 88)" 0.9 0.075 0
mix getcoin gc.1 gc.1b gc.2
fx getcoin.r getcoin reverb 15 50 20 trim 0 0.7 fade t 0 0.7 0.1
finish GetCoin getcoin.r momentary "$EFFECT_LOUDNESS"

# --- MergeCoin: two coins melt into one (warm rising ding) ----------------------------
gen mc.glide 0.16 triangle 330:660 lowpass 2000 fade q 0.01 0.16 0.06 gain -8
bell mc.lo "$(hz 69)" 1.4 0.12 -6
bell mc.hi "$(hz 81)" 1.6 0.14 0
bell mc.5 "$(hz 76)" 1.2 0.14 -9
mix mergecoin mc.glide mc.lo mc.hi mc.5
fx mergecoin.r mergecoin reverb 30 50 40 trim 0 0.9 fade t 0 0.9 0.2
finish MergeCoin mergecoin.r momentary "$EFFECT_LOUDNESS"

# --- MergeSpear: two spears forged into one (clang, then a higher clang) --------------
gen ms.n 0.12 pinknoise lowpass 1500
gen ms.s 0.12 sine 2000:7000
ringmod ms.rm ms.n ms.s
fx ms.shing ms.rm fade q 0.01 0.12 0.05 gain -6
metal ms.a 523 0.7 0.0 -4
metal ms.b 784 1.0 0.1 0
mix mergespear ms.shing ms.a ms.b
fx mergespear.r mergespear reverb 25 50 30 trim 0 0.85 fade t 0 0.85 0.2
finish MergeSpear mergespear.r momentary "$EFFECT_LOUDNESS"

# --- GetShield1/2/3: a shield smashed (three takes so repeats don't drone) ------------
# shield NAME THUMP_HZ CRUNCH_LOWPASS DRIVE GLASS_HZ TICK_TIMES
shield() {
    local n=$1 thump=$2 lp=$3 drive=$4 glass=$5 times=$6 parts=() i=0
    gen "$n.thump" 0.26 sine "$thump:45" fade l 0.002 0.26 0.26
    gen "$n.crunch" 0.2 brownnoise lowpass "$lp" highpass 180 overdrive "$drive" fade l 0.001 0.2 0.2 gain -2
    gen "$n.snap" 0.05 pinknoise highpass 1500 fade l 0 0.05 0.05 gain -6
    parts=("$n.thump" "$n.crunch" "$n.snap")
    for at in $times; do
        tick "$n.t$i" "$at" 2200 7000 "$(calc "-12-$i*1.5")" 0.015
        parts+=("$n.t$i")
        i=$((i + 1))
    done
    if [ "$glass" != 0 ]; then
        bell "$n.glass" "$glass" 0.5 0.02 -20
        parts+=("$n.glass")
    fi
    mix "$n" "${parts[@]}"
    fx "$n.r" "$n" reverb 15 50 20 trim 0 0.5 fade t 0 0.5 0.15
}
shield gs1 130 2500 12 0 "0.05 0.09 0.16"
finish GetShield1 gs1.r momentary "$EFFECT_LOUDNESS"
shield gs2 160 3500 20 2600 "0.04 0.07 0.11 0.17 0.24"
finish GetShield2 gs2.r momentary "$EFFECT_LOUDNESS"
shield gs3 115 4500 26 3100 "0.03 0.06 0.085 0.13 0.19 0.27"
finish GetShield3 gs3.r momentary "$EFFECT_LOUDNESS"

# --- CanNotDrag: soft two-note "uh-uh" ------------------------------------------------
# tapering envelopes keep it a murmur rather than an alarm
gen cnd.1 0.12 square 196 lowpass 650 lowpass 900 fade q 0.008 0.12 0.1 gain -6
gen cnd.2 0.18 square 156 lowpass 550 lowpass 800 fade q 0.008 0.18 0.16 gain -6 pad 0.14
gen cnd.s1 0.12 sine 98 fade q 0.008 0.12 0.1 gain -6
gen cnd.s2 0.18 sine 78 fade q 0.008 0.18 0.16 gain -6 pad 0.14
mix cannotdrag cnd.1 cnd.2 cnd.s1 cnd.s2
finish CanNotDrag cannotdrag momentary "$EFFECT_LOUDNESS"

# --- ButtonClick1 (back): low wooden tok that falls ------------------------------------
gen bc1.a 0.06 sine 760:380 fade l 0.001 0.06 0.06
gen bc1.b 0.05 sine 520:300 fade l 0.001 0.05 0.05 gain -5 pad 0.045
tick bc1.t 0 800 3000 -10 0.008
mix click1 bc1.a bc1.b bc1.t
finish ButtonClick1 click1 momentary "$EFFECT_LOUDNESS"

# --- ButtonClick2 (forward): bright pop that rises -------------------------------------
gen bc2.a 0.045 sine 900:1800 fade l 0.001 0.045 0.045
gen bc2.b 0.05 triangle 1800 fade l 0.001 0.05 0.05 gain -10 pad 0.012
tick bc2.t 0 2500 8000 -12 0.006
mix click2 bc2.a bc2.b bc2.t
finish ButtonClick2 click2 momentary "$EFFECT_LOUDNESS"

# --- KeyBoard1..5: typewriter keys, each a little different ----------------------------
# key N LOWCUT HIGHCUT BODY_HZ RING_HZ SECOND_STRIKE
key() {
    local n=kb$1 parts=()
    tick "$n.snap" 0 "$2" "$3" 0 0.012
    gen "$n.body" 0.04 sine "$4" fade l 0.001 0.04 0.04 gain -8
    gen "$n.ring" 0.03 sine "$5" fade l 0.001 0.03 0.03 gain -20
    parts=("$n.snap" "$n.body" "$n.ring")
    if [ "$6" != 0 ]; then
        tick "$n.snap2" "$6" "$2" "$3" -9 0.008
        parts+=("$n.snap2")
    fi
    mix "$n" "${parts[@]}"
    finish "KeyBoard$1" "$n" momentary "$EFFECT_LOUDNESS"
}
key 1 1600 5200 210 4100 0
key 2 1300 4400 190 3700 0.018
key 3 2000 6500 240 4500 0
key 4 1100 3800 175 3300 0
key 5 1500 5800 225 3900 0.022

# --- GetCoinScore: points counted in (sparkly rising arpeggio) -------------------------
gcs=()
i=0
for m in 84 88 91 96 100; do
    bell "gcs.$i" "$(hz "$m")" 0.7 "$(calc "$i*0.05")" "$(calc "-2-$i*0.5")"
    gcs+=("gcs.$i")
    i=$((i + 1))
done
bell gcs.sp1 "$(hz 103)" 0.3 0.24 -12
bell gcs.sp2 "$(hz 108)" 0.3 0.31 -14
mix coinscore "${gcs[@]}" gcs.sp1 gcs.sp2
fx coinscore.r coinscore reverb 35 50 40 trim 0 0.9 fade t 0 0.9 0.25
finish GetCoinScore coinscore.r momentary "$EFFECT_LOUDNESS"

# --- Bgm1: calm eight-bar loop, C  Am  F  G  C  Em  F  G --------------------------------
# Each bar is rendered on its own with its notes' tails, the bars are laid end to end,
# and whatever rings past the last bar line is folded back onto the start: the clip
# then loops with no seam, as if it had been playing forever.
BEAT=0.8
BAR=$(calc "$BEAT*4")
BARS=8
LOOP=$(calc "$BAR*$BARS")
chords=("36 60 64 67" "45 57 60 64" "41 57 60 65" "43 55 59 62"
        "36 60 64 67" "40 55 59 64" "41 57 60 65" "43 55 59 62")
# melody: "beat length midi" with beats counted from the start of the loop
melody=("0 1.5 76" "1.5 0.5 74" "2 1 72" "3 1 67"
        "4 1.5 69" "5.5 0.5 72" "6 2 76"
        "8 1 77" "9 0.5 76" "9.5 0.5 72" "10 2 69"
        "12 1 67" "13 1 71" "14 2 74"
        "16 1 76" "17 1 79" "18 1 76" "19 1 74"
        "20 1.5 76" "21.5 0.5 74" "22 2 71"
        "24 1 69" "25 1 72" "26 1 77" "27 1 76"
        "28 2 74" "30 1 71" "31 1 67")

bars=()
for b in $(seq 0 $((BARS - 1))); do
    set -- ${chords[$b]}
    bass=$1
    shift
    pad=("$@")
    parts=()
    # pad: soft sine + detuned triangle, swelling in and overlapping the next bar
    padlen=$(calc "$BAR+1.2")
    for p in "${pad[@]}"; do
        f=$(hz "$p")
        gen "b$b.p$p" "$padlen" sine "$f" fade h 0.7 "$padlen" 1.6 gain -19
        gen "b$b.q$p" "$padlen" triangle "$(calc "$f*1.004")" lowpass 1200 fade h 0.7 "$padlen" 1.6 gain -27
        parts+=("b$b.p$p" "b$b.q$p")
    done
    # bass: root on beat 1, fifth on beat 3
    for row in "0 $bass" "2 $((bass + 7))"; do
        set -- $row
        f=$(hz "$2")
        gen "b$b.bass$1" 2.4 sine "$f" fade l 0.01 2.4 2.4 gain -12 pad "$(calc "$1*$BEAT")"
        gen "b$b.bassh$1" 1.2 sine "$(calc "$f*2")" fade l 0.01 1.2 1.2 gain -19 pad "$(calc "$1*$BEAT")"
        parts+=("b$b.bass$1" "b$b.bassh$1")
    done
    # arpeggio: plucked eighths over the chord, an octave up, very soft
    arp=("${pad[0]}" "${pad[1]}" "${pad[2]}" "${pad[1]}" "${pad[0]}" "${pad[1]}" "${pad[2]}" "${pad[1]}")
    for k in $(seq 0 7); do
        m=$((arp[k] + 12))
        gen "b$b.a$k" 1.0 pluck "$(hz "$m")" lowpass 2500 fade l 0.002 1.0 1.0 gain "$(calc "-24+($k%4==0)*2")" pad "$(calc "$k*$BEAT/2")"
        parts+=("b$b.a$k")
    done
    mix "bar$b" "${parts[@]}"
    fx "bar$b.at" "bar$b" pad "$(calc "$b*$BAR")"
    bars+=("bar$b.at")
done

mel=()
i=0
for row in "${melody[@]}"; do
    set -- $row
    at=$(calc "$1*$BEAT")
    len=$(calc "$2*$BEAT*2.2+0.4")
    f=$(hz "$3")
    # mallet: fundamental plus the marimba's fourth harmonic, gone quickly
    gen "m$i.a" "$len" sine "$f" fade l 0.004 "$len" "$len" gain -8 pad "$at"
    gen "m$i.b" 0.25 sine "$(calc "$f*4")" fade l 0.001 0.25 0.25 gain -26 pad "$at"
    gen "m$i.c" "$len" triangle "$(calc "$f*2")" lowpass 3000 fade l 0.004 "$len" "$len" gain -22 pad "$at"
    mel+=("m$i.a" "m$i.b" "m$i.c")
    i=$((i + 1))
done
mix melody "${mel[@]}"
mix song "${bars[@]}" melody
fx song.r song pad 0 4 reverb 40 50 70 100 0 -4
fx head song.r trim 0 "$LOOP"
fx tail song.r trim "$LOOP"
mix bgm head tail
fx bgm.len bgm trim 0 "$LOOP"
finish Bgm1 bgm.len mean "$MUSIC_LOUDNESS"

for f in "$out"/*.ogg; do
    printf '%-14s %6.2f s %6d bytes\n' "$(basename "$f" .ogg)" "$(soxi -D "$f")" "$(stat -c %s "$f")"
done

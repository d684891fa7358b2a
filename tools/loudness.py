#!/usr/bin/env python3
"""Prints how loud a 16-bit PCM WAV file is, in dB relative to full scale.

  loudness.py momentary FILE   the loudest 50 ms of the clip (RMS, windows 10 ms apart): how loud
                               a short effect sounds at its height
  loudness.py mean FILE        RMS over the whole clip: how loud a piece of music sits

make_sounds.sh levels every clip with it; tests/platform/SoundLevelsTest.cpp measures the
committed clips the same way.
"""

import math
import struct
import sys
import wave


def samples(path):
    with wave.open(path) as w:
        if w.getsampwidth() != 2:
            sys.exit(f"{path}: 16-bit PCM expected")
        channels = w.getnchannels()
        data = struct.unpack(f"<{w.getnframes() * channels}h", w.readframes(w.getnframes()))
        mono = [sum(data[i:i + channels]) / channels / 32768 for i in range(0, len(data), channels)]
        return mono, w.getframerate()


def rms(xs):
    return math.sqrt(sum(v * v for v in xs) / len(xs)) if xs else 0.0


def momentary(xs, rate, window=0.05, hop=0.01):
    w, h = int(rate * window), int(rate * hop)
    if len(xs) <= w:
        return rms(xs)
    return max(rms(xs[s:s + w]) for s in range(0, len(xs) - w + 1, h))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("momentary", "mean"):
        sys.exit(__doc__)
    xs, rate = samples(sys.argv[2])
    level = momentary(xs, rate) if sys.argv[1] == "momentary" else rms(xs)
    print(f"{20 * math.log10(max(level, 1e-9)):.2f}")


if __name__ == "__main__":
    main()

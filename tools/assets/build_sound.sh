#!/usr/bin/env bash
# Generates assets/sounds/adzan_makkah_full.mp3: an original, gentle chime sequence made with sox
# (no recording). Needs the Debian packages sox and libsox-fmt-mp3. Running it again gives the
# same bytes: every step is deterministic (no dither, no random noise, no time stamps in tags).
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT=assets/sounds/adzan_makkah_full.mp3
command -v sox >/dev/null || { echo "[assets] sox is missing: apt-get install -y sox libsox-fmt-mp3" >&2; exit 1; }
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

RATE=22050
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }
# One soft bell tone: a sine with a quieter octave and twelfth, quick attack, long decay.
note() { # name frequency seconds
  local f=$2 len=$3
  sox -D -n -r $RATE -c 1 "$TMP/$1.wav" synth "$len" sine "$f" sine "$(calc "$f*2")" \
    sine "$(calc "$f*3")" remix 1v0.70,2v0.20,3v0.10 fade q 0.02 "$len" "$(calc "$len*0.85")"
}
rest() { sox -D -n -r $RATE -c 1 "$TMP/$1.wav" trim 0 "$2"; }

# A calm rising phrase (D - F# - A - D), an answer falling back, and a long closing tone.
note d4 293.66 1.6
note fs4 369.99 1.6
note a4 440.00 1.6
note d5 587.33 3.0
note e5 659.25 1.6
note cs5 554.37 1.6
note d5long 587.33 5.0
rest r1 0.6
rest r2 2.0

PHRASE=("$TMP/d4.wav" "$TMP/fs4.wav" "$TMP/a4.wav" "$TMP/d5.wav" "$TMP/r1.wav"
        "$TMP/a4.wav" "$TMP/e5.wav" "$TMP/cs5.wav" "$TMP/d5long.wav" "$TMP/r2.wav")
sox -D "${PHRASE[@]}" "$TMP/phrase.wav"
# Three phrases, the last one softer, with a little room and a slow fade out.
sox -D "$TMP/phrase.wav" "$TMP/soft.wav" vol 0.6
sox -D "$TMP/phrase.wav" "$TMP/phrase.wav" "$TMP/soft.wav" "$TMP/seq.wav"
sox -D "$TMP/seq.wav" "$TMP/wet.wav" gain -10 reverb 40 50 60
sox -D "$TMP/wet.wav" "$TMP/room.wav" gain -n -3 fade t 0.05 -0 4

mkdir -p "$(dirname "$OUT")"
# Mono, 22.05 kHz, 40 kbit/s: the chimes stay below 3 kHz, so this is plenty and small on disk.
sox -D "$TMP/room.wav" --comment "" -C 40 "$TMP/out.mp3"
cp "$TMP/out.mp3" "$OUT"
echo "[assets] wrote $OUT ($(stat -c %s "$OUT") bytes)" >&2

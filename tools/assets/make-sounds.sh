#!/usr/bin/env bash
# Makes the twelve game sounds from nothing but sox synthesis and espeak-ng
# speech. Every step is repeatable: sox runs with a fixed random seed (-R) and
# without dither (-D), so two runs give the same bytes.
#
#   tools/assets/make-sounds.sh [OUTPUT-FOLDER]     (default: resources/sounds)
#
# Each sound is composed at 44100 Hz in 32-bit float from layered voices, then
# converted once at the end to its shipping rate, sample size and exact length.
set -euo pipefail
export LC_ALL=C

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${1:-$top/resources/sounds}
mkdir -p -- "$out"
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

rate=44100
fmt=(-r "$rate" -c 1 -b 32 -e floating-point)
sx() { sox -R -D -V${SOX_VERBOSE:-1} "$@"; }

# gen NAME synth...      make a voice from nothing
# Voices are made at -20 dB so that dozens of them can be summed without
# clipping; the finished sound is normalised at the end.
gen() { local name=$1; shift; sx -n "${fmt[@]}" "$work/$name.wav" "$@" gain -20; }
# fx IN OUT effects...   run effects on a voice
fx() { local in=$1 o=$2; shift 2; sx "$work/$in.wav" "${fmt[@]}" "$work/$o.wav" "$@"; }
# mix OUT IN...          sum voices at their own levels
mix() {
  local o=$1; shift
  if [ $# -eq 1 ]; then cp -- "$work/$1.wav" "$work/$o.wav"; return; fi
  local args=() f
  for f in "$@"; do args+=(-v 1 "$work/$f.wav"); done
  sx -m "${args[@]}" "${fmt[@]}" "$work/$o.wav"
}
# at NAME START          delay a voice so that it starts at START seconds
at() { fx "$1" "$1.at" pad "$2"; mv -- "$work/$1.at.wav" "$work/$1.wav"; }
# calc EXPRESSION        arithmetic with fixed formatting
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }
# hz MIDI-NOTE           equal-tempered pitch
hz() { awk -v n="$1" 'BEGIN { printf "%.3f", 440 * 2 ^ ((n - 69) / 12) }'; }

# fresh VAR...           give each VAR a new voice name
counter=0
fresh() {
  local var
  for var in "$@"; do counter=$((counter + 1)); printf -v "$var" 'v%d' "$counter"; done
}
# ringout NAME SECONDS     room at the end for a reverb to ring out
ringout() { fx "$1" "$1.t" pad 0 "$2"; mv -- "$work/$1.t.wav" "$work/$1.wav"; }

# ---- instruments: each writes one voice NAME, already placed at START -----

# brass NAME START LEN NOTE GAIN-DB [BRIGHTNESS-HZ]
# Two detuned saws and a soft square, through a two-stage low-pass, with a
# fast swell and a short release; a brighter copy fades early for the "blat"
# of the attack.
brass() {
  local name=$1 start=$2 len=$3 f; f=$(hz "$4"); local gain=$5 bright=${6:-2600}
  local body blat
  fresh body blat
  gen "$body" synth "$len" sawtooth "$f" synth "$len" sawtooth mix "$(calc "$f*1.0045")" \
    synth "$len" square mix "$(calc "$f*0.998")" \
    gain -9 lowpass "$bright" lowpass "$(calc "$bright*1.6")" \
    fade q 0.035 "$len" "$(calc "$len*0.3")"
  gen "$blat" synth "$len" sawtooth "$f" \
    gain -18 highpass "$(calc "$bright*0.8")" lowpass 5000 \
    fade q 0.01 "$(calc "$len*0.5")" "$(calc "$len*0.5-0.012")"
  mix "$name" "$body" "$blat"
  fx "$name" "$name.g" gain "$gain" pad "$start"; mv -- "$work/$name.g.wav" "$work/$name.wav"
}

# horn NAME START LEN NOTE GAIN-DB   mellow, slow attack (triangle and saw)
horn() {
  local name=$1 start=$2 len=$3 f; f=$(hz "$4"); local gain=$5
  gen "$name" synth "$len" triangle "$f" synth "$len" sawtooth mix "$(calc "$f*1.003")" \
    gain -9 lowpass 1400 lowpass 2200 tremolo 5.2 8 \
    fade q "$(calc "$len*0.18")" "$len" "$(calc "$len*0.35")" gain "$gain" pad "$start"
}

# strings NAME START LEN NOTE GAIN-DB  a soft ensemble pad
strings() {
  local name=$1 start=$2 len=$3 f; f=$(hz "$4"); local gain=$5
  gen "$name" synth "$len" sawtooth "$(calc "$f*0.996")" synth "$len" sawtooth mix "$(calc "$f*1.004")" \
    synth "$len" sawtooth mix "$f" \
    gain -12 lowpass 900 lowpass 1300 tremolo 4.6 6 \
    fade h "$(calc "$len*0.3")" "$len" "$(calc "$len*0.4")" gain "$gain" pad "$start"
}

# drum NAME START LEN FROM-HZ TO-HZ GAIN-DB   a tuned skin: falling sine plus thump
drum() {
  local name=$1 start=$2 len=$3 a=$4 b=$5 gain=$6
  local skin thump
  fresh skin thump
  gen "$skin" synth "$len" sine "$a/$b" gain -4 fade l 0.002 "$len" "$(calc "$len-0.004")"
  gen "$thump" synth 0.06 brownnoise gain -6 lowpass 600 fade l 0.001 0.06 0.057
  mix "$name" "$skin" "$thump"
  fx "$name" "$name.g" gain "$gain" pad "$start"; mv -- "$work/$name.g.wav" "$work/$name.wav"
}

# snare NAME START LEN GAIN-DB   a snapping noise burst over a short body
snare() {
  local name=$1 start=$2 len=$3 gain=$4
  local rattle body
  fresh rattle body
  gen "$rattle" synth "$len" whitenoise gain -8 highpass 1200 lowpass 7000 fade l 0.001 "$len" "$(calc "$len-0.003")"
  gen "$body" synth "$(calc "$len*0.6")" sine 210/170 gain -8 fade l 0.001 "$(calc "$len*0.6")" "$(calc "$len*0.6-0.003")"
  mix "$name" "$rattle" "$body"
  fx "$name" "$name.g" gain "$gain" pad "$start"; mv -- "$work/$name.g.wav" "$work/$name.wav"
}

# cymbal NAME START LEN GAIN-DB   a crash: bright noise with a slow decay
cymbal() {
  local name=$1 start=$2 len=$3 gain=$4
  gen "$name" synth "$len" whitenoise gain -10 highpass 3500 highpass 3500 \
    fade l 0.003 "$len" "$(calc "$len-0.007")" gain "$gain" pad "$start"
}

# metal NAME START LEN BASE-HZ GAIN-DB   an inharmonic ring: a blade or a bell
metal() {
  local name=$1 start=$2 len=$3 base=$4 gain=$5
  local parts=() ratio i=0 p d
  for ratio in 1 2.32 2.91 4.25 5.43 6.79; do
    i=$((i + 1)); fresh p
    d=$(calc "$len/(1+($i-1)*0.35)")
    gen "$p" synth "$d" sine "$(calc "$base*$ratio")" gain "$(calc "-10-$i*1.5")" fade l 0.001 "$d" "$(calc "$d-0.003")"
    parts+=("$p")
  done
  fresh p
  gen "$p" synth 0.012 whitenoise gain -10 highpass 2500 fade l 0 0.012 0.011
  parts+=("$p")
  mix "$name" "${parts[@]}"
  fx "$name" "$name.g" gain "$gain" pad "$start"; mv -- "$work/$name.g.wav" "$work/$name.wav"
}

# harp NAME START LEN NOTE GAIN-DB   a plucked string
harp() {
  local name=$1 start=$2 len=$3 f; f=$(hz "$4"); local gain=$5
  gen "$name" synth "$len" pluck "$f" gain -6 lowpass 3500 \
    fade l 0 "$len" "$(calc "$len*0.9")" gain "$gain" pad "$start"
}

# speak NAME SECONDS TEXT...   spoken words, trimmed and fitted into SECONDS
speak() {
  local name=$1 fit=$2; shift 2
  espeak-ng -v en-gb-x-rp -s 165 -p 34 -a 100 -w "$work/$name.raw.wav" "$*"
  sx "$work/$name.raw.wav" "${fmt[@]}" "$work/$name.trim.wav" \
    gain -6 silence 1 0.005 0.3% reverse silence 1 0.005 0.3% reverse
  local len factor
  len=$(soxi -D "$work/$name.trim.wav")
  factor=$(awk -v l="$len" -v f="$fit" 'BEGIN { x = l / f; if (x < 1) x = 1; printf "%.4f", x }')
  fx "$name.trim" "$name.tempo" gain -6 tempo -s "$factor" bass +4 lowpass 7000 norm -3
  # the trimmed word may stop mid-wave: let it die away instead of clicking
  len=$(soxi -D "$work/$name.tempo.wav")
  fx "$name.tempo" "$name.fit" fade q 0.004 "$len" 0.05
  ringout "$name.fit" 0.4
  fx "$name.fit" "$name" reverb 22 60 40 100 8
}

# finish IN FILE RATE BITS SECONDS   the shipping format, exactly SECONDS long
finish() {
  local in=$1 file=$2 r=$3 bits=$4 secs=$5 enc=signed-integer samples
  [ "$bits" -eq 8 ] && enc=unsigned-integer
  samples=$(awk -v r="$r" -v s="$secs" 'BEGIN { printf "%d", r * s + 0.5 }')
  fx "$in" "$in.long" pad 0 1
  sx "$work/$in.long.wav" -r "$r" -c 1 -b "$bits" -e "$enc" "$out/$file" \
    highpass 18 rate -v "$r" trim 0 "${samples}s" norm -1 \
    fade q 0.003 "${samples}s" 0.02
}

# ---- the sounds -------------------------------------------------------------

# 165: error beep. A soft descending "uh-oh" of two woody notes.
make_error() {
  local a b
  fresh a b
  gen "$a" synth 0.17 square "$(hz 74)" synth 0.17 triangle mix "$(hz 62)" \
    gain -10 lowpass 1800 lowpass 2600 fade l 0.004 0.17 0.15
  gen "$b" synth 0.26 square "$(hz 69)" synth 0.26 triangle mix "$(hz 57)" \
    gain -10 lowpass 1500 lowpass 2200 fade l 0.004 0.26 0.24
  at "$b" 0.19
  mix err "$a" "$b"
  ringout err 0.3
  fx err err.r reverb 15 50 20 100
  finish err.r 165-error-beep.wav 22050 8 0.52
}

# 167: battle won. A tom and a bright ringing blade strike.
make_battle_won() {
  drum w1 0 0.29 160 95 0
  snare w2 0 0.09 -5
  metal w3 0.025 0.27 1480 -1
  mix won w1 w2 w3
  fx won won.r reverb 12 40 15 100
  finish won.r 167-battle-won.wav 22050 8 0.3
}

# 168: battle lost. A dull clash, two heavy drum beats and a falling groan.
make_battle_lost() {
  metal l1 0 0.16 820 -3
  drum l2 0.01 0.45 105 55 0
  drum l3 0.27 0.45 90 48 -2
  local g; fresh g
  gen "$g" synth 0.46 sawtooth "$(hz 55):$(hz 49)" synth 0.46 sawtooth mix "$(hz 43):$(hz 37)" \
    gain -12 lowpass 700 lowpass 1000 fade q 0.06 0.46 0.3 gain -2
  at "$g" 0.24
  mix lost l1 l2 l3 "$g"
  ringout lost 0.3
  fx lost lost.r reverb 30 60 40 100
  finish lost.r 168-battle-lost.wav 11025 8 0.74
}

# 161: capture of a whole continent. A rising brass flourish onto a held chord,
# with timpani and a cymbal.
make_capture_continent() {
  brass c1 0.00 0.12 67 -3
  brass c2 0.10 0.12 72 -3
  brass c3 0.20 0.12 76 -3
  brass c4 0.30 0.62 79 -1
  brass c5 0.30 0.62 76 -6
  brass c6 0.30 0.62 72 -7
  brass c7 0.30 0.62 48 -6 1200
  drum c8 0.00 0.25 110 80 -4
  drum c9 0.30 0.55 98 65 0
  cymbal c10 0.30 0.7 -10
  mix cc c1 c2 c3 c4 c5 c6 c7 c8 c9 c10
  ringout cc 0.5
  fx cc cc.r reverb 35 50 50 100 10
  finish cc.r 161-capture-continent.wav 11025 8 1.0
}

# 171: capture of a territory. A short snare roll, a drum and a two-note call.
make_capture_territory() {
  local parts=() i t g
  for i in 0 1 2 3 4 5 6 7 8; do
    t=$(calc "$i*0.038"); g=$(calc "-16+$i*1.3")
    snare "r$i" "$t" 0.07 "$g"; parts+=("r$i")
  done
  drum t1 0.36 0.4 120 70 0
  cymbal t2 0.36 0.45 -16
  brass t3 0.36 0.16 74 -3
  brass t4 0.36 0.16 67 -8
  brass t5 0.54 0.56 79 -2
  brass t6 0.54 0.56 74 -7
  brass t7 0.54 0.56 55 -9 1400
  mix ct "${parts[@]}" t1 t2 t3 t4 t5 t6 t7
  ringout ct 0.5
  fx ct ct.r reverb 30 50 40 100 10
  finish ct.r 171-capture-territory.wav 22050 8 1.25
}

# 163: a human player wins. A full fanfare: trumpets in thirds over trombones,
# timpani, and a crash on the last chord.
make_fanfare() {
  local n=0 v parts=()
  # start length trumpet harmony bass
  while read -r s l lead harm bass; do
    n=$((n + 1))
    brass "f${n}a" "$s" "$l" "$lead" -2
    brass "f${n}b" "$s" "$l" "$harm" -7
    parts+=("f${n}a" "f${n}b")
    if [ "$bass" != - ]; then brass "f${n}c" "$s" "$l" "$bass" -6 1100; parts+=("f${n}c"); fi
  done <<'NOTES'
0.00 0.14 72 67 48
0.15 0.14 72 67 -
0.30 0.14 72 67 -
0.45 0.42 79 76 55
0.90 0.19 76 72 52
1.10 0.22 79 76 55
1.35 1.30 84 79 48
NOTES
  brass f8 1.35 1.30 76 -8
  brass f9 1.35 1.30 36 -9 900
  parts+=(f8 f9)
  local t
  for t in 0.00 0.45 0.90; do fresh v; drum "$v" "$t" 0.35 110 78 -2; parts+=("$v"); done
  fresh v; drum "$v" 1.10 0.25 82 60 -4; parts+=("$v")
  local i
  for i in 0 1 2 3 4; do fresh v; drum "$v" "$(calc "1.15+$i*0.04")" 0.12 110 90 "$(calc "-14+$i*2")"; parts+=("$v"); done
  fresh v; drum "$v" 1.35 0.9 110 72 0; parts+=("$v")
  fresh v; cymbal "$v" 1.35 1.4 -8; parts+=("$v")
  mix fan "${parts[@]}"
  ringout fan 0.6
  fx fan fan.r reverb 40 55 60 100 12 fade q 0 2.85 0.35
  finish fan.r 163-fanfare.wav 11025 8 2.85
}

# 164: a computer player wins, or a player is eliminated. A slow lament in
# D minor: low strings, a horn melody, a muffled funeral drum and a bell.
make_lament() {
  local parts=() n=0 s l note v
  # low strings: start length notes...
  while read -r s l notes; do
    for note in $notes; do n=$((n + 1)); strings "p$n" "$s" "$l" "$note" -4; parts+=("p$n"); done
  done <<'CHORDS'
0.0 2.6 38 50 53 57
2.4 2.6 34 46 50 53
4.8 1.8 31 43 46 50
6.4 1.8 33 45 49 52
8.0 2.3 26 38 50 53 57
CHORDS
  while read -r s l note; do
    n=$((n + 1)); horn "m$n" "$s" "$l" "$note" -1; parts+=("m$n")
  done <<'MELODY'
0.00 1.25 69
1.20 0.45 70
1.60 0.85 69
2.40 1.25 65
3.60 0.45 67
4.00 0.85 65
4.80 1.25 62
6.00 0.45 64
6.40 0.85 64
7.20 0.85 61
8.00 2.30 62
MELODY
  for s in 0.0 2.4 4.8 6.4 7.2 8.0; do
    fresh v; drum "$v" "$s" 0.9 70 52 -3; parts+=("$v")
  done
  fresh v; metal "$v" 8.0 2.2 146.8 -7; parts+=("$v")
  mix lam "${parts[@]}"
  ringout lam 1
  fx lam lam.r reverb 60 70 80 100 20 fade q 0 10.3 1.4
  finish lam.r 164-lament.wav 10000 8 10.3
}

# 162: blockade warning. A war horn in open fifths over a drum, with a lift
# into the note and a slow vibrato.
make_horn() {
  local a b c d
  fresh a b c d
  gen "$a" synth 1.0 sawtooth "$(calc "$(hz 45)*0.97")" synth 1.0 sawtooth mix "$(calc "$(hz 45)*0.975")" \
    gain -10 bend 0,50,0.14 lowpass 700 lowpass 1100 tremolo 5 12 \
    fade q 0.14 0.92 0.26
  gen "$b" synth 1.0 sawtooth "$(calc "$(hz 52)*0.97")" \
    gain -14 bend 0,50,0.14 lowpass 800 lowpass 1300 tremolo 5 12 \
    fade q 0.16 0.92 0.26
  gen "$c" synth 1.0 sine "$(hz 33)" gain -12 fade q 0.1 0.92 0.3
  drum "$d" 0 0.5 80 45 -3
  mix horn "$a" "$b" "$c" "$d"
  ringout horn 0.4
  fx horn horn.r overdrive 4 10 reverb 45 40 70 100 15
  finish horn.r 162-blockade-horn.wav 22050 16 1.0
}

# 169: plague. A low cracked bell, a buzzing swarm and a sick, sliding sigh.
make_plague() {
  local parts=() v f i=0
  fresh v; metal "$v" 0 1.04 130.8 -4; parts+=("$v")
  for f in 208 221 246 262 233; do
    i=$((i + 1)); fresh v
    gen "$v" synth 1.0 sawtooth "$f:$(calc "$f*(0.96+$i*0.015)")" gain -16 \
      tremolo "$(calc "21+$i*3.7")" 70 bandpass 1100 1.2q bandpass 1600 2q \
      fade h 0.3 1.0 0.35 pad 0.04
    parts+=("$v")
  done
  fresh v; gen "$v" synth 0.9 triangle "$(hz 68):$(hz 67)" synth 0.9 triangle mix "$(hz 74):$(hz 73)" \
    gain -14 lowpass 2000 fade h 0.25 0.9 0.4 pad 0.12; parts+=("$v")
  fresh v; gen "$v" synth 1.0 pinknoise gain -20 bandpass 500 1q fade h 0.4 1.0 0.5; parts+=("$v")
  mix plague "${parts[@]}"
  ringout plague 0.4
  fx plague plague.r reverb 40 60 50 100 10
  finish plague.r 169-plague.wav 22050 16 1.04
}

# 170: rebellion. An alarm bell struck fast over a roaring, shouting crowd
# and a war drum.
make_rebellion() {
  local parts=() v i s f
  for i in 0 1 2 3 4 5 6; do
    fresh v; metal "$v" "$(calc "$i*0.14")" 0.3 "$(calc "880*(1+($i%2)*0.012)")" -7; parts+=("$v")
  done
  fresh v; gen "$v" synth 1.2 pinknoise gain -9 bandpass 700 0.8q tremolo 6.3 40 \
    fade h 0.25 1.2 0.45; parts+=("$v")
  i=0
  for s in 0.05 0.22 0.38 0.55 0.7; do
    i=$((i + 1)); f=$(calc "150+$i*23"); fresh v
    gen "$v" synth 0.32 sawtooth "$f:$(calc "$f*1.25")" gain -16 \
      bandpass 750 3q bandpass 1150 4q gain 11 fade h 0.05 0.32 0.18 pad "$s"
    parts+=("$v")
  done
  fresh v; drum "$v" 0 0.4 95 55 -4; parts+=("$v")
  fresh v; drum "$v" 0.56 0.4 95 55 -5; parts+=("$v")
  mix reb "${parts[@]}"
  ringout reb 0.3
  fx reb reb.r reverb 30 50 50 100 5
  finish reb.r 170-rebellion.wav 22050 16 1.2
}

# 173: welcome. The spoken greeting over a harp sweep and a warm chord.
make_welcome() {
  speak say 0.98 "Welcome to [[O@v'antIs]]"
  at say 0.07
  local parts=(say) v i=0 note
  for note in 60 64 67 72 76; do
    fresh v; harp "$v" "$(calc "$i*0.045")" 1.0 "$note" -13; parts+=("$v"); i=$((i + 1))
  done
  for note in 48 55 64; do
    fresh v; strings "$v" 0 1.1 "$note" -17; parts+=("$v")
  done
  mix wel "${parts[@]}"
  finish wel 173-welcome.wav 22050 16 1.1
}

# 166: farewell. The spoken word over a gentle falling harp and a resolving
# horn chord.
make_farewell() {
  speak bye 0.8 "Farewell"
  at bye 0.06
  local parts=(bye) v i=0 note
  for note in 79 76 72 67 64 60; do
    fresh v; harp "$v" "$(calc "0.02+$i*0.07")" 1.2 "$note" -10; parts+=("$v"); i=$((i + 1))
  done
  for note in 48 55 64; do
    fresh v; horn "$v" 0.5 1.0 "$note" -8; parts+=("$v")
  done
  mix bye2 "${parts[@]}"
  fx bye2 bye3 fade q 0 1.5 0.25
  finish bye3 166-farewell.wav 22050 16 1.5
}

make_error
make_battle_won
make_battle_lost
make_capture_continent
make_capture_territory
make_fanfare
make_lament
make_horn
make_plague
make_rebellion
make_welcome
make_farewell

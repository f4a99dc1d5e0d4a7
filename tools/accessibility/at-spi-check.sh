#!/usr/bin/env bash
# Reads the program's accessibility tree (what a screen reader sees) under
# Xvfb through AT-SPI: gives the players the colour-blind safe colours from
# Player Setup, starts a game on "Orvantis", moves the keyboard's focus ring
# onto a territory and checks that the map describes it; then opens Game
# Setup and checks that its controls carry names. Takes a screenshot of the
# map with the safe colours and owner marks.
#
#   tools/accessibility/at-spi-check.sh [SCREENSHOT.png] [SCALE]
#
# Needs xvfb, openbox, xdotool, imagemagick, dbus, at-spi2-core and
# python3-pyatspi (not runtime dependencies of the program) and a built
# build/src/app/orvantis. Exit 0 when every check passes.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
shot="${1:-$top/build/at-spi-map.png}"
scale="${2:-1}"
program="${PROGRAM:-$top/build/src/app/orvantis}"
scratch=$(mktemp -d)
mkdir -p "$scratch/home/.config/orvantis" "$scratch/run"
chmod 700 "$scratch/run"
# The owner marks are a setting of the program's own small file.
printf '[map]\nownerMarks=true\n' >"$scratch/home/.config/orvantis/orvantis.ini"

export SCRATCH="$scratch" PROGRAM="$program" SHOT="$shot" SCALE="$scale"
dbus-run-session -- bash -c '
    Xvfb -displayfd 3 -screen 0 1400x950x24 -nolisten tcp 3>"$SCRATCH/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$SCRATCH/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$SCRATCH/display")"
    HOME="$SCRATCH/home" openbox >/dev/null 2>&1 &
    wm=$!
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    bus=$!
    sleep 1
    HOME="$SCRATCH/home" XDG_CONFIG_HOME="$SCRATCH/home/.config" XDG_RUNTIME_DIR="$SCRATCH/run" \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_SCALE_FACTOR="$SCALE" "$PROGRAM" >"$SCRATCH/program.log" 2>&1 &
    app=$!
    /usr/bin/python3 "'"$top"'/tools/accessibility/at_spi_check.py"
    status=$?
    kill $app $bus $wm $xvfb 2>/dev/null
    wait 2>/dev/null
    exit $status
'
status=$?
rm -rf "$scratch"
exit $status

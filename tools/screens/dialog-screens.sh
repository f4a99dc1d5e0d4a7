#!/usr/bin/env bash
# Plays through the program's dialogs under Xvfb with the openbox window
# manager, as a person at the keyboard would, takes a screenshot of each, and
# checks what a window manager shows: every title exactly as the program sets
# it, the map's territory colours behind the Save Game file dialog and the
# title screen behind the Load Game one.
#
#   tools/screens/dialog-screens.sh [OUT] [SCALE]
#
# OUT (default build/dialog-screens) receives the PNGs; SCALE (1 or 2) is the
# device pixel ratio. Needs xvfb, xauth, openbox, xdotool and imagemagick
# (not runtime dependencies of the program) and a built build/src/app/orvantis.
# Exit 0 when every check passes.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out="${1:-$top/build/dialog-screens}"
scale="${2:-1}"
program="${PROGRAM:-$top/build/src/app/orvantis}"
mkdir -p "$out"
out=$(cd "$out" && pwd)
scratch=$(mktemp -d)
mkdir -p "$scratch/home/.config" "$scratch/run" "$scratch/saves"
chmod 700 "$scratch/run"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
HOME="$scratch/home" openbox >/dev/null 2>&1 &
wm=$!
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null
    kill "$wm" "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
sleep 1

# The visible window whose title is exactly $1 (an extended regular
# expression with REGEX=1), waiting up to 10 s for it.
window() {
    local id name
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            name=$(xdotool getwindowname "$id" 2>/dev/null)
            if [ "${REGEX:-0}" = 1 ]; then
                [[ "$name" =~ ^$1$ ]] && { echo "$id"; return 0; }
            elif [ "$name" = "$1" ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}
# Waits for the window titled $1 and takes the whole screen as $2.png.
shot() {
    if ! window "$1" >/dev/null; then
        fail "no window titled \"$1\" (open: $(titles | tr '\n' '|'))"
        return 1
    fi
    sleep 0.6
    titles >>"$scratch/titles"
    import -window root "$out/$2.png"
    echo "$2.png: \"$1\""
}
titles() {
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do xdotool getwindowname "$id"; done | sort -u
}
keys() { xdotool key --delay 120 "$@"; sleep 0.4; }
# Moves the dialog titled $1 to the bottom-right corner, uncovering the map.
aside() {
    local id
    id=$(window "$1") || return 1
    xdotool windowmove "$id" $((1600 - 640 * scale)) $((1000 - 440 * scale))
    sleep 0.8
}
has_colour() {  # png, rrggbb
    local colours
    colours=$(convert "$1" -unique-colors txt:-)
    grep -qi "#$2" <<<"$colours"
}

HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_RUNTIME_DIR="$scratch/run" \
    QT_SCALE_FACTOR="$scale" "$program" >"$scratch/program.log" 2>&1 &
app=$!
main=$(window "Orvantis") || { fail "the main window did not come up"; exit 1; }
xdotool windowactivate "$main" 2>/dev/null
sleep 1
shot "Orvantis" 00-title

keys alt+f Return
shot "Map Selection" 01-map-selection && keys Return
shot "Use This Map?" 02-use-this-map && keys Return
sleep 3
shot "Orvantis" 03-game

saved="$scratch/saves/a folder with a long name/second game.sav"
mkdir -p "$(dirname "$saved")"
keys alt+f Down Down Return
if shot "Save Game as" 04-save-dialog && aside "Save Game as"; then
    import -window root "$out/05-behind-save-dialog.png"
    # The four players' default colours: their territories are on the map.
    for colour in 14f014 ff0000 00b8b8 7f7f40; do
        has_colour "$out/05-behind-save-dialog.png" $colour ||
            fail "behind the Save Game dialog the map has no territory of colour #$colour"
    done
    xdotool type --delay 15 "$saved"
    keys Return
    shot "$saved" 06-game-saved && keys Return
fi

keys alt+h a
shot "About Orvantis" 07-about && keys Escape
keys alt+o Return
shot "Dialog box for Placing Armies" 08-placement-box && keys Escape
# The File menu: New Game, Load Game, Save Game, Load Campaign, Restart
# Current Game, Create a Campaign, Save Configuration, Copy Map, Exit.
keys alt+f Down Down Down Down Down Down Return
shot "Game Configuration Save" 09-configuration-question && keys Escape
keys alt+f Down Down Down Down Return
shot "Game in progress" 10-restart-question && keys Escape

keys alt+f Down Return
shot "Game in progress" 11-quit-question && keys Return
if shot "Load a Saved Game" 12-load-dialog && aside "Load a Saved Game"; then
    import -window root "$out/13-behind-load-dialog.png"
    # The title screen is white around its picture; the loading screen is black.
    mean=$(convert "$out/13-behind-load-dialog.png" -crop 150x600+10+60 -format '%[fx:mean]' info:)
    awk -v m="$mean" 'BEGIN { exit !(m > 0.5) }' ||
        fail "behind the Load Game dialog the screen is dark (mean $mean), not the title screen"
    xdotool type --delay 15 "$saved"
    keys Return
    sleep 2
    REGEX=1 shot "Orvantis( Round: [0-9]+)?" 14-loaded
fi

keys alt+f Up Return
shot "Game in progress" 15-exit-question && keys Return
sleep 1
keys alt+g Return
shot "Unable to Show Statistics" 16-no-statistics && keys Return
keys alt+f Down Down Return
shot "Unable to Save Game" 17-nothing-to-save && keys Return

# Every title as the program set it: nothing appended by Qt.
if grep " — \| - Orvantis" "$scratch/titles"; then fail "titles with the program's name appended"; fi
keys alt+f Up Return
sleep 1
kill -0 "$app" 2>/dev/null && fail "Exit on the title screen left the program running"
app=
echo "$failures failure(s); screenshots in $out"
[ "$failures" -eq 0 ]

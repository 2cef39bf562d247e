#!/usr/bin/env bash
# Where the processor time goes on a screen at rest (not a test): runs the
# real program under a private virtual display with the software renderer,
# leads it to a stage, records a profile of SECONDS with perf and prints the
# game's own functions by the share of samples under them. SDL's batching is
# switched off so that the drawing's cost lands under the game's function
# that asked for it instead of under the flip.
#   usage: tools/bench/profile.sh title|selection|board [SECONDS] [path/to/orielwyn]
#   needs: Xvfb, a C compiler with the X11 headers, xdotool, perf
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
STAGE=${1:?title, selection or board}
SECONDS_TO_RECORD=${2:-5}
GAME=$(realpath "${3:-$ROOT/build/orielwyn}")
WORK=$(mktemp -d /tmp/orielwyn-profile.XXXXXX)
source "$ROOT/tools/realrun/xvfb_env.sh"
GAME_PID=
trap EndRun EXIT
export ORIELWYN_RENDERER=software
export SDL_RENDER_BATCHING=0
mkdir -p "$CONFIG_DIR" "$STATE_DIR"
sed -e 's/^FADE=.*/FADE=0\r/' "$ROOT/data/Default.ini" >"$CONFIG_DIR/orielwyn.ini"
: >"$STATE_DIR/GoodExit.dat"

"$GAME" >"$WORK/out" 2>"$WORK/err" &
GAME_PID=$!
WaitWindow 60
sleep 4
"$XWIN" focus Orielwyn || true
case "$STAGE" in
title) ;;
selection) xdotool key Return; sleep 2 ;;
board) xdotool key Return; sleep 2; xdotool key Return; sleep 6 ;;
*) echo "unknown stage $STAGE" >&2; exit 2 ;;
esac
perf record -F 1000 --call-graph dwarf,16384 -p "$GAME_PID" -o "$WORK/perf.data" -- sleep "$SECONDS_TO_RECORD" \
    >/dev/null 2>&1
"$XWIN" close Orielwyn || true
WaitExit "$GAME_PID" 20 || kill -KILL "$GAME_PID"
GAME_PID=

echo "share of samples under each function (children included), $STAGE, $SECONDS_TO_RECORD s:"
perf report -i "$WORK/perf.data" --children --sort symbol -g none 2>/dev/null |
    grep -E '\[\.\] (T[A-Z][A-Za-z]*::|platform::Sdl|Draw|ImageFont)' | grep -v '(inlined)' |
    awk '{ printf "  %7s  %s\n", $1, $4 }' | head -40

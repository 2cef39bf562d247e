#!/usr/bin/env bash
# Measures the real program under a virtual display (not a test): wall time
# from start until the first frame of the title screen is on screen, the
# splash skipped by a key as soon as the window is there. A harmless key
# (F12) is pressed every few milliseconds until the title shows; the first
# title frame is the first one whose top-right corner is not black (the
# splash draws only its logo, in the middle, on black). Each look takes a
# picture of the whole window, so the result is good to a few tens of
# milliseconds. Prints the machine's load too.
#   usage: tools/bench/title_start.sh [path/to/orielwyn] [runs]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
GAME=$(realpath "${1:-$ROOT/build/orielwyn}")
RUNS=${2:-5}
WORK=$(mktemp -d /tmp/orielwyn-bench.XXXXXX)
source "$ROOT/tools/realrun/xvfb_env.sh"
GAME_PID=
trap EndRun EXIT

# The top-right corner of the window is not black.
NotBlack() {
    "$XWIN" shot Orielwyn "$WORK/shot.ppm" 2>/dev/null || return 1
    local header
    header=$(head -n 3 "$WORK/shot.ppm" | wc -c)
    local rgb=($(od -An -tu1 -j $((header + 3 * (20 * 800 + 780))) -N3 "$WORK/shot.ppm"))
    [ ${#rgb[@]} -eq 3 ] && [ $(( rgb[0] + rgb[1] + rgb[2] )) -gt 0 ]
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$RUNS"); do
    start=$(date +%s%N)
    "$GAME" >"$WORK/out" 2>"$WORK/err" &
    GAME_PID=$!
    shown=
    while [ -z "$shown" ]; do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            echo "the game ended early; stderr:" >&2
            cat "$WORK/err" >&2
            exit 1
        fi
        if [ "$("$XWIN" count Orielwyn)" -ge 1 ]; then
            [ -z "${window:-}" ] && window=$(date +%s%N)
            "$XWIN" focus Orielwyn || true
            xdotool key F12 2>/dev/null || true
            NotBlack && shown=$(date +%s%N)
        fi
        [ $(( ($(date +%s%N) - start) / 1000000000 )) -lt 60 ] || { echo "no title after 60 s" >&2; exit 1; }
    done
    echo "run $run: start to window $(( (window - start) / 1000000 )) ms, to first title frame $(( (shown - start) / 1000000 )) ms"
    unset window
    "$XWIN" close Orielwyn || true
    WaitExit "$GAME_PID" 20 || kill -KILL "$GAME_PID"
    GAME_PID=
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

#!/usr/bin/env bash
# Measures the real program under a virtual display (not a test): wall time
# from start until the first frame of the title screen is shown, the splash
# skipped by a key as soon as the window is there. The times come from the
# game's own trace (ORIELWYN_TRACE): the moment the window is shown and the
# moment the first title frame has been flipped, each with the processor
# time the game had used by then, which the load of the machine hardly
# changes. A harmless key (F12) is pressed every few milliseconds from the
# window's appearance until the title shows. Prints the machine's load too.
# The medians leave the first run out when there are others (the system's
# file cache warms up in it).
#   usage: tools/bench/title_start.sh [path/to/orielwyn] [runs]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
GAME=$(realpath "${1:-$ROOT/build/orielwyn}")
RUNS=${2:-5}
WORK=$(mktemp -d /tmp/orielwyn-bench.XXXXXX)
source "$ROOT/tools/realrun/xvfb_env.sh"
GAME_PID=
trap EndRun EXIT
export ORIELWYN_TRACE=1

# The trace line of a kind: "<wall ns> <processor ns>", or nothing yet.
Traced() { grep -m1 "^orielwyn-trace $1 " "$WORK/err" | awk '{ print $(NF-1), $NF }'; }
Median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$WORK/results"
for run in $(seq "$RUNS"); do
    start=$(date +%s%N)
    "$GAME" >"$WORK/out" 2>"$WORK/err" &
    GAME_PID=$!
    until [ -n "$(Traced 'screen Title')" ]; do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            echo "the game ended early; stderr:" >&2
            cat "$WORK/err" >&2
            exit 1
        fi
        if [ -n "$(Traced 'window shown')" ]; then
            "$XWIN" focus Orielwyn 2>/dev/null || true
            xdotool key F12 2>/dev/null || true
        fi
        sleep 0.005
        [ $(( ($(date +%s%N) - start) / 1000000000 )) -lt 60 ] || { echo "no title after 60 s" >&2; exit 1; }
    done
    read -r window_wall window_cpu <<<"$(Traced 'window shown')"
    read -r title_wall title_cpu <<<"$(Traced 'screen Title')"
    to_window=$(( (window_wall - start) / 1000000 ))
    to_title=$(( (title_wall - start) / 1000000 ))
    cpu=$(( title_cpu / 1000000 ))
    echo "run $run: start to window $to_window ms, to first title frame $to_title ms" \
        "(processor time by then $cpu ms; $(grep -m1 -o 'renderer [a-z]*, [^"]*"[^"]*"' "$WORK/err" || true))"
    [ "$run" -eq 1 ] && [ "$RUNS" -gt 1 ] || echo "$to_title $cpu" >>"$WORK/results"
    "$XWIN" close Orielwyn || true
    WaitExit "$GAME_PID" 20 || kill -KILL "$GAME_PID"
    GAME_PID=
done
echo "median start to first title frame: $(cut -d' ' -f1 "$WORK/results" | Median) ms," \
    "processor time $(cut -d' ' -f2 "$WORK/results" | Median) ms"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

#!/usr/bin/env bash
# Measures the real program under a private virtual display (not a test),
# median of RUNS runs (default 5):
#   - start to window shown, and the processor time used by the first frame,
#   - start to the first frame of the title screen, the splash skipped,
#   - resident and anonymous memory 5 s after the title shows, music playing,
#   - processor time per frame in the title screen, and its use of the
#     processor (the empty screen where there is no title yet),
#   - processor time per frame on a full game board, when BOARD_KEYS names
#     the keys (xdotool names, space-separated, each followed by a second's
#     wait) that lead from the title to a board,
#   - processor use over 10 s with the window unfocused and 10 s paused.
# Processor figures count every thread of the process (the mixer too).
#   usage: tools/bench/perf.sh [path/to/orielwyn]
#   needs: Xvfb, a C compiler with the X11 headers, xdotool
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
GAME=$(realpath "${1:-$ROOT/build/orielwyn}")
RUNS=${RUNS:-5}
WORK=$(mktemp -d /tmp/orielwyn-perf.XXXXXX)
source "$ROOT/tools/realrun/xvfb_env.sh"
GAME_PID=
trap EndRun EXIT
export ORIELWYN_TRACE=1
SHARED="$XDG_DATA_HOME/Pelorin Games/Orielwyn"

Now() { date +%s%N; }
# Processor time of every thread of the game so far, in ns.
Cpu() { cat /proc/"$GAME_PID"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
# The last trace line of a kind: "<wall ns> <processor ns>".
LastTrace() { { grep "^orielwyn-trace $1 " "$WORK/err" || true; } | tail -n 1 | awk '{ print $(NF-1), $NF, $3 }'; }
# Waits up to $2 s for a trace line matching $1; prints its wall clock.
WaitTrace() {
    for _ in $(seq $(( $2 * 20 ))); do
        local line
        line=$(grep -m 1 "^orielwyn-trace $1" "$WORK/err" || true)
        if [ -n "$line" ]; then echo "$line" | awk '{ print $(NF-1) }'; return 0; fi
        sleep 0.05
    done
    return 1
}
# Processor use in % of one core over $1 s.
CpuUse() {
    local c0 t0 c1 t1
    c0=$(Cpu); t0=$(Now); sleep "$1"; c1=$(Cpu); t1=$(Now)
    awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }'
}
# Processor ms per frame over $2 s, from the game's own frame count, into
# RESULTS[$1frame]; processor use over the same time into RESULTS[$1use].
CpuPerFrame() {
    local a b c0 t0
    sleep 1.1
    a=$(LastTrace frames)
    c0=$(Cpu); t0=$(Now)
    sleep "$2"
    b=$(LastTrace frames)
    Record "$1use" "$(awk -v c=$(( $(Cpu) - c0 )) -v t=$(( $(Now) - t0 )) 'BEGIN { printf "%.2f", 100 * c / t }')"
    Record "$1frame" "$(awk -v a="$a" -v b="$b" 'BEGIN { split(a, x, " "); split(b, y, " ");
        if (y[3] > x[3]) printf "%.2f", (y[2] - x[2]) / 1e6 / (y[3] - x[3]); else print "-" }')"
}
Median() { tr ' ' '\n' | grep -v '^-\?$' | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'; }

declare -A RESULTS
Record() { RESULTS[$1]="${RESULTS[$1]:-} $2"; }

for run in $(seq "$RUNS"); do
    rm -rf "$XDG_DATA_HOME"/*
    mkdir -p "$SHARED"
    # The splash only shows with screen fades on; the title is timed without.
    sed -e 's/^FADE=.*/FADE=0\r/' "$ROOT/data/Default.ini" >"$SHARED/orielwyn.ini"
    : >"$SHARED/GoodExit.dat"
    start=$(Now)
    "$GAME" >"$WORK/out" 2>"$WORK/err" &
    GAME_PID=$!
    if ! WaitWindow 60; then
        echo "the window did not appear; stderr:" >&2
        cat "$WORK/err" >&2
        exit 1
    fi
    Record window $(( ($(Now) - start) / 1000000 ))
    # On a busy machine wall time says little: the processor time the game
    # had used when it showed its window, and by its first frame, does not
    # depend on the others.
    for what in "window shown" "frames 1"; do
        if WaitTrace "$what " 10 >/dev/null; then
            Record "cpu${what// /}" "$(grep -m 1 "^orielwyn-trace $what " "$WORK/err" | awk '{ printf "%.0f", $NF / 1e6 }')"
        fi
    done
    if title=$(WaitTrace "screen Title" 10); then
        Record title $(( (title - start) / 1000000 ))
        settled=$title
    else
        Record title -
        settled=$(Now)
    fi
    sleep "$(awk -v s="$settled" -v n="$(Now)" 'BEGIN { r = 5 - (n - s) / 1e9; print (r > 0 ? r : 0) }')"
    Record rss "$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' /proc/$GAME_PID/status)"
    Record anon "$(awk '/^RssAnon/ { printf "%.1f", $2 / 1024 }' /proc/$GAME_PID/status)"
    CpuPerFrame title 5

    if [ -n "${BOARD_KEYS:-}" ]; then
        for key in $BOARD_KEYS; do xdotool key "$key"; sleep 1; done
        sleep 3  # the deal and the build animation
        CpuPerFrame board 5
    fi

    "$XWIN" unfocus -
    sleep 1
    Record unfocused "$(CpuUse 10)"
    "$XWIN" focus Orielwyn
    sleep 1
    xdotool key p
    sleep 1
    Record paused "$(CpuUse 10)"
    xdotool key p

    "$XWIN" close Orielwyn || true
    WaitExit "$GAME_PID" 20 || kill -KILL "$GAME_PID"
    GAME_PID=
done

echo "median of $RUNS runs of $GAME:"
printf '  start to window shown:                   %s ms\n' "$(echo ${RESULTS[window]} | Median)"
printf '  processor time to window shown:          %s ms\n' "$(echo ${RESULTS[cpuwindowshown]:-} | Median)"
printf '  processor time to the first frame:       %s ms\n' "$(echo ${RESULTS[cpuframes1]:-} | Median)"
printf '  start to title, splash skipped:          %s ms\n' "$(echo ${RESULTS[title]} | Median)"
printf '  resident memory, title up 5 s:           %s MiB\n' "$(echo ${RESULTS[rss]} | Median)"
printf '  anonymous memory, title up 5 s:          %s MiB\n' "$(echo ${RESULTS[anon]} | Median)"
printf '  processor per frame, title:              %s ms\n' "$(echo ${RESULTS[titleframe]} | Median)"
printf '  processor use, title (or empty screen):  %s %% of one core\n' "$(echo ${RESULTS[titleuse]} | Median)"
printf '  processor per frame, game board:         %s ms\n' "$(echo ${RESULTS[boardframe]:-} | Median)"
printf '  processor use, game board:               %s %% of one core\n' "$(echo ${RESULTS[boarduse]:-} | Median)"
printf '  processor use, 10 s unfocused:           %s %% of one core\n' "$(echo ${RESULTS[unfocused]} | Median)"
printf '  processor use, 10 s paused:              %s %% of one core\n' "$(echo ${RESULTS[paused]} | Median)"

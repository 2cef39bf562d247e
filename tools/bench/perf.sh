#!/usr/bin/env bash
# Measures the real program under a private virtual display with SDL's
# software renderer (not a test), median of RUNS runs (default 5):
#   - start to the program's main (its libraries loaded) and to its window
#     shown, and the processor time used by then,
#   - start to the first frame of the title screen, the splash skipped, and
#     the processor time used by then,
#   - resident and own (anonymous) memory 5 s after the title shows, music
#     playing,
#   - processor use over MEASURE_S seconds (default 10) and the frames drawn
#     per second, with the pointer still: on the title, in the board
#     selection, on a dealt board at rest, with the window in the background,
#     and paused,
#   - the main thread's processor time per drawn frame.
# Processor use counts every thread of the process (the mixer too), and the
# main thread apart.
# Goals: title <= 3 %, board at rest <= 1 %, background and paused <= 0.5 %
# of one core; window <= 60 ms, title <= 250 ms; resident <= 40 MiB.
#   usage: tools/bench/perf.sh [path/to/orielwyn]
#   needs: Xvfb, a C compiler with the X11 headers, xdotool
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
GAME=$(realpath "${1:-$ROOT/build/orielwyn}")
RUNS=${RUNS:-5}
MEASURE_S=${MEASURE_S:-10}
WORK=$(mktemp -d /tmp/orielwyn-perf.XXXXXX)
source "$ROOT/tools/realrun/xvfb_env.sh"
GAME_PID=
trap EndRun EXIT
# Every drawn frame leaves a trace line: the frames are counted from them.
export ORIELWYN_TRACE=frames
export ORIELWYN_RENDERER=software

Now() { date +%s%N; }
# Processor time of every thread of the game so far, in ns.
Cpu() { cat /proc/"$GAME_PID"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
# The first trace line of a kind: "<wall ns> <processor ns>", or nothing yet.
Traced() { { grep -m 1 "^orielwyn-trace $1 " "$WORK/err" || true; } | awk '{ print $(NF-1), $NF }'; }
# Waits up to $2 s for a trace line of kind $1.
WaitTrace() {
    for _ in $(seq $(( $2 * 50 ))); do
        [ -n "$(Traced "$1")" ] && return 0
        sleep 0.02
    done
    return 1
}
# ... of the main thread alone (the game's loop; the rest is the sound
# mixer and the window system's helpers).
MainCpu() { awk '{ print $1 }' /proc/"$GAME_PID"/task/"$GAME_PID"/schedstat 2>/dev/null || echo 0; }
Frames() { grep -c '^orielwyn-trace frame ' "$WORK/err" || true; }
# Over MEASURE_S s: processor use in % of one core into RESULTS[$1use],
# frames drawn per second into RESULTS[$1fps], processor ms per drawn frame
# into RESULTS[$1frame].
Measure() {
    local c0 t0 f0 m0 c1 t1 f1 m1
    c0=$(Cpu); m0=$(MainCpu); t0=$(Now); f0=$(Frames)
    sleep "$MEASURE_S"
    c1=$(Cpu); m1=$(MainCpu); t1=$(Now); f1=$(Frames)
    Record "$1use" "$(awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }')"
    Record "$1main" "$(awk -v c=$((m1 - m0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / t }')"
    Record "$1fps" "$(awk -v f=$((f1 - f0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.1f", f / (t / 1e9) }')"
    Record "$1frame" "$(awk -v c=$((m1 - m0)) -v f=$((f1 - f0)) 'BEGIN { if (f > 0) printf "%.2f", c / 1e6 / f; else print "-" }')"
}
Key() {
    "$XWIN" focus Orielwyn 2>/dev/null || true
    xdotool key "$1"
}
Median() { tr ' ' '\n' | grep -v '^-\?$' | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'; }

declare -A RESULTS
Record() { RESULTS[$1]="${RESULTS[$1]:-} $2"; }

for run in $(seq "$RUNS"); do
    rm -rf "${XDG_DATA_HOME:?}"/* "${XDG_CONFIG_HOME:?}"/* "${XDG_STATE_HOME:?}"/*
    mkdir -p "$CONFIG_DIR" "$STATE_DIR"
    # The splash only shows with screen fades on; the title is timed without.
    sed -e 's/^FADE=.*/FADE=0\r/' "$ROOT/data/Default.ini" >"$CONFIG_DIR/orielwyn.ini"
    : >"$STATE_DIR/GoodExit.dat"
    start=$(Now)
    "$GAME" >"$WORK/out" 2>"$WORK/err" &
    GAME_PID=$!
    if ! WaitTrace "screen Title" 60; then
        echo "no title after 60 s; stderr:" >&2
        cat "$WORK/err" >&2
        exit 1
    fi
    for what in main:main window:"window shown" title:"screen Title"; do
        read -r wall cpu <<<"$(Traced "${what#*:}")"
        Record "${what%%:*}" $(( (wall - start) / 1000000 ))
        Record "${what%%:*}cpu" $(( cpu / 1000000 ))
    done
    # The pointer rests in the middle of the window, away from the buttons.
    "$XWIN" focus Orielwyn 2>/dev/null || true
    sleep 5
    Record rss "$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' /proc/$GAME_PID/status)"
    Record anon "$(awk '/^RssAnon/ { printf "%.1f", $2 / 1024 }' /proc/$GAME_PID/status)"
    Measure title

    # Enter presses the title's Play, and in the selection plays the first
    # board.
    Key Return
    sleep 2
    Measure selection
    Key Return
    sleep 6  # the deal and the board's build
    Measure board

    "$XWIN" unfocus -
    sleep 1
    Measure background
    "$XWIN" focus Orielwyn
    sleep 1
    Key p
    sleep 1
    Measure paused
    Key p

    "$XWIN" close Orielwyn || true
    WaitExit "$GAME_PID" 20 || kill -KILL "$GAME_PID"
    GAME_PID=
done

M() { echo ${RESULTS[$1]:-} | Median; }
echo "median of $RUNS runs of $GAME (software renderer):"
printf '  start to main (program and libraries loaded): %s ms  (processor %s ms)\n' "$(M main)" "$(M maincpu)"
printf '  start to window shown:               %6s ms  (processor %s ms; goal <= 60 ms)\n' "$(M window)" "$(M windowcpu)"
printf '  start to first title frame:          %6s ms  (processor %s ms; goal <= 250 ms)\n' "$(M title)" "$(M titlecpu)"
printf '  resident memory, title up, music:    %6s MiB (goal <= 40 MiB)\n' "$(M rss)"
printf '  own (anonymous) memory, same:        %6s MiB\n' "$(M anon)"
for stage in title:3 selection:- board:1 background:0.5 paused:0.5; do
    name=${stage%%:*} goal=${stage#*:}
    printf '  processor use, %-11s %s s: %6s %% of one core (main thread %s %%), %s frames/s, %s ms a frame%s\n' \
        "$name," "$MEASURE_S" "$(M ${name}use)" "$(M ${name}main)" "$(M ${name}fps)" "$(M ${name}frame)" \
        "$([ "$goal" = - ] || echo "; goal <= $goal %")"
done

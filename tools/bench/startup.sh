#!/usr/bin/env bash
# Measures the real program under a virtual display (not a test):
#   - wall time from start until its window is shown (the first frame is
#     presented right after the window opens),
#   - resident memory 5 s after start,
#   - processor use over 10 idle seconds (from 8 s on), in % of one core.
#   usage: tools/bench/startup.sh [path/to/orielwyn]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
GAME=$(realpath "${1:-$ROOT/build/orielwyn}")
WORK=$(mktemp -d /tmp/orielwyn-bench.XXXXXX)
source "$ROOT/tools/realrun/xvfb_env.sh"
GAME_PID=
trap EndRun EXIT

start=$(date +%s%N)
"$GAME" >"$WORK/out" 2>"$WORK/err" &
GAME_PID=$!
if ! WaitWindow 60; then
    echo "the window did not appear; stderr:" >&2
    cat "$WORK/err" >&2
    exit 1
fi
shown=$(date +%s%N)
echo "start to window shown: $(( (shown - start) / 1000000 )) ms"

sleep $(awk -v s="$start" -v n="$(date +%s%N)" 'BEGIN { r = 5 - (n - s) / 1e9; print (r > 0 ? r : 0) }')
echo "resident memory after 5 s: $(awk '/^VmRSS/ { print $2 / 1024 " MB" }' /proc/$GAME_PID/status)"

# Idle: the logo splash and the loading are over well before 8 s.
sleep $(awk -v s="$start" -v n="$(date +%s%N)" 'BEGIN { r = 8 - (n - s) / 1e9; print (r > 0 ? r : 0) }')
ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
c0=$(cpu); t0=$(date +%s%N)
sleep 10
c1=$(cpu); t1=$(date +%s%N)
awk -v c="$((c1 - c0))" -v hz="$ticks" -v t="$((t1 - t0))" \
    'BEGIN { printf "processor use over 10 idle s: %.1f %% of one core\n", 100 * c / hz / (t / 1e9) }'
"$XWIN" close Orielwyn || true
WaitExit "$GAME_PID" 20 || true
GAME_PID=

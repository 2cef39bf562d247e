#!/usr/bin/env bash
# Sets up the machine, builds the game and every test, and runs them: the
# unit tests in a normal build and again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the real program under a virtual display.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=${JOBS:-2}
"$ROOT/tools/setup.sh"

echo "== normal build: game and tests"
cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORIELWYN_GAME=ON -DORIELWYN_SANITIZE=OFF
cmake --build "$ROOT/build" -j"$JOBS"
# Under a virtual display, so the SDL drawing tests run instead of skipping.
(cd "$ROOT/build" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$JOBS")

echo "== unit tests under ASan and UBSan"
cmake -S "$ROOT" -B "$ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DORIELWYN_SANITIZE=ON -DORIELWYN_GAME=OFF
cmake --build "$ROOT/build-sanitize" -j"$JOBS"
(cd "$ROOT/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$JOBS")

echo "== the real program under Xvfb"
"$ROOT/tools/realrun/real_run_test.sh" "$ROOT/build/orielwyn"

echo "== a player's journeys in a real window"
python3 "$ROOT/tools/realrun/journey.py" "$ROOT/build/orielwyn" "$ROOT/build"

echo "== the installed game and its Debian package, started under Xvfb"
"$ROOT/tools/package/install_test.sh" "$ROOT/build"

#!/usr/bin/env bash
# Sets up the machine, builds the game and every test, and runs them: the
# unit tests in a normal build and again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the real program under a virtual display.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=${JOBS:-2}
"$ROOT/tools/setup.sh"

# What git sees changed in the checkout before the run: the run may write
# only into its build trees (ignored), never beside or over the sources.
Changes() { git -C "$ROOT" status --porcelain --untracked-files=all 2>/dev/null || true; }
CHANGES_BEFORE=$(Changes)

# Configure TREE ARGS...: a new tree is made for Ninja (a tree that exists
# keeps its generator); the compiler cache, where installed, makes a rebuild
# after a small change, or in a second clone, mostly cache hits.
Configure() {
    local tree=$1 args=()
    shift
    if [ ! -f "$tree/CMakeCache.txt" ] && command -v ninja >/dev/null; then args+=(-G Ninja); fi
    if command -v ccache >/dev/null; then
        args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$ROOT" -B "$tree" "${args[@]}" "$@"
}

echo "== normal build: game and tests"
Configure "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORIELWYN_GAME=ON -DORIELWYN_SANITIZE=OFF
cmake --build "$ROOT/build" -j"$JOBS"

# The sanitizer tree (the test programs only, with line tables for the
# reports rather than full debugging information) builds at a lower
# priority from here on, while the unit tests and the real program run,
# which mostly wait on their clocks and windows; its unit tests run once
# both are done. A failing step stops the build.
echo "== sanitizer build: test programs, beside the other checks"
Configure "$ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
    -DORIELWYN_SANITIZE=ON -DORIELWYN_GAME=OFF
SANITIZE_LOG=$(mktemp /tmp/orielwyn-sanitize-build.XXXXXX)
setsid nice -n 10 cmake --build "$ROOT/build-sanitize" -j"$JOBS" --target unit_tests >"$SANITIZE_LOG" 2>&1 &
SANITIZE_BUILD=$!
trap 'kill -- -"$SANITIZE_BUILD" 2>/dev/null || true; rm -f "$SANITIZE_LOG"' EXIT

echo "== unit tests"
# Under a virtual display, so the SDL drawing tests run instead of skipping.
(cd "$ROOT/build" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$JOBS")

echo "== the real program under Xvfb"
"$ROOT/tools/realrun/real_run_test.sh" "$ROOT/build/orielwyn"

echo "== a player's journeys in a real window"
python3 "$ROOT/tools/realrun/journey.py" "$ROOT/build/orielwyn" "$ROOT/build"

echo "== the installed game and its Debian package, started under Xvfb"
"$ROOT/tools/package/install_test.sh" "$ROOT/build"

echo "== unit tests under ASan and UBSan"
if ! wait "$SANITIZE_BUILD"; then
    cat "$SANITIZE_LOG"
    echo "FAIL  the sanitizer build" >&2
    exit 1
fi
tail -n 3 "$SANITIZE_LOG"
(cd "$ROOT/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$JOBS")

echo "== the checkout holds nothing new"
LEFT=$(comm -13 <(printf '%s\n' "$CHANGES_BEFORE" | sort) <(Changes | sort) | sed '/^$/d')
if [ -n "$LEFT" ]; then
    printf '%s\n' "$LEFT"
    echo "FAIL  the run wrote files outside its build trees" >&2
    exit 1
fi
echo "ok"

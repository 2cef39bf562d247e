#!/usr/bin/env bash
# Sets up the machine, builds the game and every test, and runs them: the
# unit tests in a normal build and again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the real program under virtual displays, and
# the installed game and its package.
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

echo "== normal build: game and tests (from ${SECONDS} s)"
# With Debian's flags, so the install test makes the Debian package from
# this tree without compiling the game again.
source "$ROOT/tools/package/debian_flags.sh"
Configure "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORIELWYN_GAME=ON -DORIELWYN_SANITIZE=OFF \
    "${DEBIAN_CMAKE_FLAGS[@]}"
cmake --build "$ROOT/build" -j"$JOBS"

# Checks that mostly wait (on windows, clocks and the judge) run beside
# each other and beside the sanitizer tree, each writing to a log of its
# own that is shown, whole, once it is done. A failing check fails the run.
LOGS=$(mktemp -d /tmp/orielwyn-test.XXXXXX)
declare -A BESIDE=()
Beside() {  # Beside NAME COMMAND...: runs the command in the background
    local name=$1
    shift
    setsid "$@" >"$LOGS/$name" 2>&1 &
    BESIDE[$name]=$!
}
FAILED=()
Await() {  # Await NAME TITLE: waits for the check and shows its log
    local status=0
    wait "${BESIDE[$1]}" || status=$?
    unset "BESIDE[$1]"
    echo "== $2 (done at ${SECONDS} s)"
    cat "$LOGS/$1"
    [ "$status" -eq 0 ] || { echo "FAIL  $2 (status $status)" >&2; FAILED+=("$2"); }
}
EndBeside() {
    for pid in "${BESIDE[@]}"; do kill -- -"$pid" 2>/dev/null || true; done
    rm -rf "$LOGS"
}
trap EndBeside EXIT

# The sanitizer tree (the test programs only, with line tables for the
# reports rather than full debugging information) builds and runs its unit
# tests at a lower priority from here on, while everything else runs.
Configure "$ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
    -DORIELWYN_SANITIZE=ON -DORIELWYN_GAME=OFF >/dev/null
Beside sanitizer nice -n 10 bash -c "
    cmake --build '$ROOT/build-sanitize' -j$JOBS --target unit_tests >'$LOGS/sanitizer-build' 2>&1 ||
        { cat '$LOGS/sanitizer-build'; echo 'FAIL  the sanitizer build'; exit 1; }
    tail -n 3 '$LOGS/sanitizer-build'
    cd '$ROOT/build-sanitize' && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --output-on-failure -j$JOBS"

echo "== unit tests (from ${SECONDS} s)"
# Under a virtual display, so the SDL drawing tests run instead of skipping.
(cd "$ROOT/build" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$JOBS")

# The real program: its own checks, then a player's journeys (several at
# once, each on a display of its own), and the installed game and its
# package, each under virtual displays of their own.
Beside journeys python3 "$ROOT/tools/realrun/journey.py" "$ROOT/build/orielwyn" "$ROOT/build"
Beside realrun "$ROOT/tools/realrun/real_run_test.sh" "$ROOT/build/orielwyn"
Beside install "$ROOT/tools/package/install_test.sh" "$ROOT/build"
Await realrun "the real program under Xvfb"
Await journeys "a player's journeys in a real window"
Await install "the installed game and its Debian packages"
Await sanitizer "unit tests under ASan and UBSan"
if [ ${#FAILED[@]} -gt 0 ]; then
    printf 'FAIL  %s\n' "${FAILED[@]}" >&2
    exit 1
fi

echo "== the checkout holds nothing new (at ${SECONDS} s)"
LEFT=$(comm -13 <(printf '%s\n' "$CHANGES_BEFORE" | sort) <(Changes | sort) | sed '/^$/d')
if [ -n "$LEFT" ]; then
    printf '%s\n' "$LEFT"
    echo "FAIL  the run wrote files outside its build trees" >&2
    exit 1
fi
echo "ok"

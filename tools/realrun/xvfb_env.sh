# Sourced by the scripts that run the real game: starts a private virtual
# display and sets up a throw-away home for the game's files.
#   needs: GAME (the program), WORK (a scratch folder)
# After sourcing: DISPLAY, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME,
# XDG_RUNTIME_DIR, XWIN (the window helper) are set, and CONFIG_DIR, DATA_DIR
# and STATE_DIR name the game's own folders below the first three; StopDisplay ends the display; EndRun (the scripts' exit
# trap) kills the game left in GAME_PID, ends the display and removes WORK;
# Check runs a check and counts the failures in FAILURES.

mkdir -p "$WORK/share" "$WORK/config" "$WORK/state" "$WORK/runtime"
chmod 700 "$WORK/runtime"
export XDG_CONFIG_HOME="$WORK/config"
export XDG_DATA_HOME="$WORK/share"
export XDG_STATE_HOME="$WORK/state"
export XDG_RUNTIME_DIR="$WORK/runtime"
CONFIG_DIR="$XDG_CONFIG_HOME/orielwyn"
DATA_DIR="$XDG_DATA_HOME/orielwyn"
STATE_DIR="$XDG_STATE_HOME/orielwyn"
# Fatal messages go to stderr instead of a box nobody can click away.
export ORIELWYN_MESSAGES=stderr
# No sound card on a test machine: OpenAL Soft's silent output.
export ALSOFT_DRIVERS=null

XWIN="$WORK/xwin"
cc -O1 -o "$XWIN" "$(dirname "${BASH_SOURCE[0]}")/xwin.c" -lX11

# The server picks a free display number itself and writes it once it
# listens, so runs side by side never meet on one display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$WORK/display" ]; then
    echo "could not start a virtual display" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$WORK/display")"
for _ in $(seq 50); do
    "$XWIN" count none >/dev/null 2>&1 && break
    sleep 0.1
done

StopDisplay() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        unset XVFB_PID
    fi
}

# WaitWindow SECONDS: waits for the game's window to be shown.
WaitWindow() {
    local tenths=$(( $1 * 10 ))
    for _ in $(seq "$tenths"); do
        [ "$("$XWIN" count Orielwyn)" -ge 1 ] && return 0
        sleep 0.1
    done
    return 1
}

# WaitExit PID SECONDS: waits for the process to end; its exit code is left in
# EXIT_CODE. Returns 1 on timeout.
WaitExit() {
    local pid=$1 tenths=$(( $2 * 10 ))
    for _ in $(seq "$tenths"); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            EXIT_CODE=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

EndRun() {
    [ -n "${GAME_PID:-}" ] && kill -KILL "$GAME_PID" 2>/dev/null
    StopDisplay
    rm -rf "$WORK"
}

FAILURES=${FAILURES:-0}
Check() {  # Check DESCRIPTION COMMAND...
    local what=$1; shift
    if "$@"; then
        echo "ok    $what"
    else
        echo "FAIL  $what"
        FAILURES=$((FAILURES + 1))
    fi
}

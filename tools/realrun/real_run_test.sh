#!/usr/bin/env bash
# Runs the real program under a virtual display and checks what only a real
# run shows: the command line's answers without a window (help, version, a
# wrong option, no display, no data), the window, the single-instance lock
# and the raise of the running copy's window, the orderly end when the
# window is closed, the title screen after the splash and Escape on it ending
# the game, the crash guard restoring the default settings, SIGTERM at any
# moment from the first frame on ending the game in order, and a fatal
# error's message box ending with the program on SIGTERM.
#   usage: real_run_test.sh path/to/orielwyn
set -u
if [ ! -x "${1:-}" ]; then
    echo "FAIL  no program at '${1:-}'" >&2
    exit 1
fi
GAME=$(realpath "$1")
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WORK=$(mktemp -d /tmp/orielwyn-realrun.XXXXXX)
FAILURES=0
GAME_PID=

source "$ROOT/tools/realrun/xvfb_env.sh"

trap EndRun EXIT

CONFIG="$CONFIG_DIR/orielwyn.ini"
KEYS="FULL SCREEN|SOUND|MUSIC|SPEECH|SOUND VOLUME|MUSIC VOLUME|SPEECH VOLUME|FADE|PARTICLES|PORTAL SPLASH|PORTAL SPLASH2|INTRO|VSYNC|DRIVER|SOUND DRIVER|FULL SCREEN PROCESS PRIORITY|FULL SCREEN THREAD PRIORITY|WINDOWED PROCESS PRIORITY|WINDOWED THREAD PRIORITY|PROFILE NAME|REGION|SUB-REGION"

# The configuration holds exactly the 22 keys in registration order, every
# line ending in CR LF.
ConfigComplete() {
    [ -f "$CONFIG" ] || return 1
    local keys
    keys=$(sed -e 's/\r$//' "$CONFIG" | cut -d= -f1 | paste -sd'|')
    [ "$keys" = "$KEYS" ] || { echo "      keys: $keys"; return 1; }
    [ "$(grep -c $'\r$' "$CONFIG")" -eq 22 ] && [ "$(wc -l <"$CONFIG")" -eq 22 ]
}
NoReport() { ! grep -q '^Orielwyn: ' "$1"; }
Has() { grep -qF -- "$2" "$1"; }
CleanExit() { [ -f "$STATE_DIR/GoodExit.dat" ]; }

# A pixel of a binary PPM picture, whose header is its first three lines.
PpmPixel() {  # PpmPixel FILE X Y: "R G B"
    local width header
    width=$(sed -n 2p "$1" | cut -d' ' -f1)
    header=$(head -n 3 "$1" | wc -c)
    od -An -tu1 -j $((header + 3 * ($3 * width + $2))) -N3 "$1" | xargs
}
# The title background as decoded from the archive's picture.
TITLE_PPM="$WORK/title.ppm"
djpeg -pnm "$ROOT/art/pak/titlescreen.jpg" >"$TITLE_PPM"
# Points of the title screen that nothing covers: the window shows the
# background there, each channel within a little of the decoded picture.
TitleShown() {
    local point expected shown
    "$XWIN" shot Orielwyn "$WORK/shot.ppm" 2>/dev/null || return 1
    for point in "780 20" "20 300" "780 300" "20 560"; do
        expected=($(PpmPixel "$TITLE_PPM" $point))
        shown=($(PpmPixel "$WORK/shot.ppm" $point))
        [ ${#shown[@]} -eq 3 ] || return 1
        for c in 0 1 2; do
            local d=$(( shown[c] - expected[c] ))
            [ ${d#-} -le 8 ] || return 1
        done
    done
}
WaitTitle() {  # WaitTitle SECONDS
    local tenths=$(( $1 * 10 ))
    for _ in $(seq "$tenths"); do
        TitleShown && return 0
        sleep 0.1
    done
    echo "      last seen at (780, 20): $(PpmPixel "$WORK/shot.ppm" 780 20), background $(PpmPixel "$TITLE_PPM" 780 20)"
    return 1
}
# Gives the game's window the keyboard and presses a key there.
PressKey() {  # PressKey KEYNAME
    "$XWIN" focus Orielwyn
    xdotool key "$1"
}

# The last second written to a wave file (OpenAL Soft's file output, 32-bit
# float or 16-bit samples) holds more than a whisper.
Audible() {  # Audible FILE
    python3 - "$1" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
channels, rate = struct.unpack("<HI", data[22:28])
bits = struct.unpack("<H", data[34:36])[0]
body = data[data.find(b"data") + 8:]
width = bits // 8
tail = body[-(rate * channels * width):]
tail = tail[:len(tail) // width * width]
if bits == 32:
    peak = max((abs(v) for v in struct.unpack("<%df" % (len(tail) // 4), tail)), default=0.0)
else:
    peak = max((abs(v) for v in struct.unpack("<%dh" % (len(tail) // 2), tail)), default=0) / 32768
print("      loudest sample of the last second: %.3f" % peak)
sys.exit(0 if peak > 0.005 else 1)
EOF
}

StartGame() {  # StartGame LOGNAME
    "$GAME" >"$WORK/$1.out" 2>"$WORK/$1.err" &
    GAME_PID=$!
}

# 0. The command line: answers that need no window, each with its status.
VERSION=$(sed -n 's/^project(Orielwyn VERSION \([0-9.]*\) .*/\1/p' "$ROOT/CMakeLists.txt")
Answers() {  # Answers STATUS TEXT ARGS...: the program ends with STATUS, TEXT in what it printed
    local want=$1 text=$2 status
    shift 2
    "$GAME" "$@" >"$WORK/answer.out" 2>"$WORK/answer.err"
    status=$?
    [ "$status" -eq "$want" ] || { echo "      status $status"; return 1; }
    cat "$WORK/answer.out" "$WORK/answer.err" | grep -qF -- "$text" || { cat "$WORK/answer.err"; return 1; }
    [ "$("$XWIN" count Orielwyn)" -eq 0 ]
}
Check "--help prints the usage, status 0" Answers 0 "Usage: orielwyn" --help
Check "--version prints the build's version, status 0" Answers 0 "orielwyn $VERSION" --version
Check "an unknown option names itself, status 2" Answers 2 "unknown option '--fast'" --fast
Check "--fullscreen and --windowed together are refused" Answers 2 "cannot both be given" --fullscreen --windowed
NoDisplay() {
    env -u WAYLAND_DISPLAY DISPLAY=:9999 "$GAME" >"$WORK/nodisplay.out" 2>"$WORK/nodisplay.err"
    local status=$?
    [ "$status" -eq 1 ] && Has "$WORK/nodisplay.err" "cannot open the display"
}
Check "no display: 'cannot open the display', status 1" NoDisplay
# The installed program knows no source tree: alone in a prefix without its
# data it names the one folder it looked in, in one message, status 1.
NoData() {
    mkdir -p "$WORK/prefix/games"
    cp "$(dirname "$GAME")/installed/orielwyn" "$WORK/prefix/games/orielwyn" || return 1
    "$WORK/prefix/games/orielwyn" >"$WORK/nodata.out" 2>"$WORK/nodata.err"
    local status=$?
    [ "$status" -eq 1 ] && Has "$WORK/nodata.err" "$WORK/prefix/share/orielwyn" &&
        [ "$(grep -c '^Orielwyn: ' "$WORK/nodata.err")" -eq 1 ] && [ ! -e "$DATA_DIR" ]
}
if [ -x "$(dirname "$GAME")/installed/orielwyn" ]; then
    Check "the installed program without its data names where it looked, status 1" NoData
fi

if [ ! -f "$(dirname "$GAME")/data/resources/data.pak" ] && [ ! -f "$ROOT/data/resources/data.pak" ]; then
    # Without the archive the game stops at the archive check, before it
    # opens a window: check that this stop is the orderly one.
    echo "note  no data.pak beside the program or in data/resources: checking the early stop only"
    StartGame early
    Check "ends by itself" WaitExit "$GAME_PID" 30
    GAME_PID=
    Check "exit code 1 after the reported error" [ "${EXIT_CODE:-0}" -eq 1 ]
    Check "reports the missing archive" Has "$WORK/early.err" "data.pak is missing"
    Check "clean-exit marker written" CleanExit
    Check "configuration complete" ConfigComplete
    echo "$FAILURES failure(s)"
    exit $(( FAILURES > 0 ))
fi

# 1. First run: the window comes up (its trace tells when it raises it). An
# older version's folder is there: its files move to the desktop's folders.
OLD="$XDG_DATA_HOME/Pelorin Games/Orielwyn"
mkdir -p "$OLD/profiles"
printf 'SHOWTIMER=0\r\nSHOWGRID=1\r\nSHOWHINT=1\r\nDARKENLOCKED=1\r\n' >"$OLD/config.ini"
cp "$ROOT/boards/002.board" "$OLD/profiles/Old Castle.board"
ORIELWYN_TRACE=1 StartGame first
Check "window appears" WaitWindow 30
FIRST=$GAME_PID

# 2. A second copy ends at once, with code 0 and no window of its own, and
# the first brings its window to the front.
"$GAME" >"$WORK/second.out" 2>"$WORK/second.err" &
SECOND=$!
Check "second copy ends at once" WaitExit "$SECOND" 5
Check "second copy exit code 0" [ "${EXIT_CODE:-1}" -eq 0 ]
Check "still one window" [ "$("$XWIN" count Orielwyn)" -eq 1 ]
Check "second copy silent" [ ! -s "$WORK/second.err" ]
# The request is read by the main loop, which starts after the splash.
Raised() {
    for _ in $(seq 200); do
        Has "$WORK/first.err" "orielwyn-trace raise" && return 0
        sleep 0.1
    done
    return 1
}
Check "the first copy raises its window" Raised

# 3. Closing the window ends the program through the orderly shutdown.
sleep 1
rm -f "$STATE_DIR/GoodExit.dat"
"$XWIN" close Orielwyn
Check "closing ends the program" WaitExit "$FIRST" 20
GAME_PID=
Check "exit code 0 after close" [ "${EXIT_CODE:-1}" -eq 0 ]
Check "no fatal report" NoReport "$WORK/first.err"
Check "clean-exit marker written" CleanExit
Check "configuration complete, in order, CR LF" ConfigComplete
Check "options written" [ -f "$CONFIG_DIR/config.ini" ]
Moved() {
    [ ! -e "$XDG_DATA_HOME/Pelorin Games" ] && cmp -s "$ROOT/boards/002.board" "$DATA_DIR/Old Castle.board" &&
        Has "$CONFIG_DIR/config.ini" $'SHOWTIMER=0\r'
}
Check "the older version's files moved to the desktop's folders" Moved

# 4. Past the splash the title screen comes up (its background on screen)
# with its music, and Escape on it ends the program through the orderly
# shutdown. OpenAL Soft writes what it plays into a file for this run.
WAVE="$WORK/title.wav"
printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$WAVE" >"$WORK/alsoft.conf"
ALSOFT_DRIVERS=wave ALSOFT_CONF="$WORK/alsoft.conf" StartGame title
Check "window appears for the title" WaitWindow 30
Check "title screen shown" WaitTitle 30
sleep 1.5
Check "music plays on the title screen" Audible "$WAVE"
rm -f "$STATE_DIR/GoodExit.dat"
PressKey Escape
Check "Escape on the title ends the program" WaitExit "$GAME_PID" 20
GAME_PID=
Check "exit code 0 after Escape" [ "${EXIT_CODE:-1}" -eq 0 ]
Check "no fatal report after Escape" NoReport "$WORK/title.err"
Check "clean-exit marker written after Escape" CleanExit

# 5. A run that changed its settings and then crashed: the next start
# restores the default settings and keeps the profile name.
StartGame crashed
Check "window appears again" WaitWindow 30
sed -i -e 's/^PROFILE NAME=.*/PROFILE NAME=Tester\r/' -e 's/^SOUND VOLUME=.*/SOUND VOLUME=7\r/' "$CONFIG"
: >"$STATE_DIR/inichanged.dat"
kill -KILL "$GAME_PID"
wait "$GAME_PID" 2>/dev/null
rm -f "$STATE_DIR/GoodExit.dat"
StartGame restored
Check "window appears after the crash" WaitWindow 30
Check "restore reported" Has "$WORK/restored.err" "Default ini file restored!"
Check "profile name kept" Has "$CONFIG" $'PROFILE NAME=Tester\r'
Check "changed setting back to the default" Has "$CONFIG" \
    "$(grep '^SOUND VOLUME=' "$ROOT/data/Default.ini" | tr -d '\r')"
"$XWIN" close Orielwyn
Check "ends after the restore" WaitExit "$GAME_PID" 20
GAME_PID=
Check "configuration complete after the restore" ConfigComplete

# 6. A close request (SIGTERM, as a desktop's log-out sends) at any moment
# from the first frame on ends the program through the orderly shutdown:
# during the splash as well as after it.
for AT in 0 0.5 1.5 2.5 3.2 5; do
    rm -f "$STATE_DIR/GoodExit.dat"
    StartGame "term$AT"
    if ! WaitWindow 30; then
        Check "window appears before SIGTERM at $AT s" false
        continue
    fi
    sleep "$AT"
    kill -TERM "$GAME_PID"
    Check "SIGTERM $AT s after the window ends the program" WaitExit "$GAME_PID" 5
    GAME_PID=
    Check "exit code 0 after SIGTERM at $AT s" [ "${EXIT_CODE:-1}" -eq 0 ]
    Check "clean-exit marker written after SIGTERM at $AT s" CleanExit
done

# 7. A fatal error's message, shown in a box, does not outlive a SIGTERM:
# the program alone in a folder of its own finds no archive.
mkdir -p "$WORK/alone"
cp "$GAME" "$WORK/alone/orielwyn"
ORIELWYN_MESSAGES= "$WORK/alone/orielwyn" >"$WORK/alone.out" 2>"$WORK/alone.err" &
GAME_PID=$!
Check "the fatal message is shown in a box" WaitWindow 30
kill -TERM "$GAME_PID"
Check "SIGTERM ends the program showing a fatal message" WaitExit "$GAME_PID" 5
GAME_PID=
NoBox() {
    for _ in $(seq 50); do
        [ "$("$XWIN" count Orielwyn)" -eq 0 ] && return 0
        sleep 0.1
    done
    return 1
}
Check "the message box goes with it" NoBox

echo "$FAILURES failure(s)"
exit $(( FAILURES > 0 ))

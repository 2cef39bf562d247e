#!/usr/bin/env bash
# Installs the game the two ways a player gets it and checks each: the files
# of `cmake --install` in a scratch prefix, and the Debian package CPack
# makes, unpacked into a scratch root. Each must hold the program, its data,
# the desktop entry, the icons, the AppStream file and the manual page, and
# the installed program must start from its installed data under a virtual
# display (its window appears) and end in order when the window is closed.
#   usage: install_test.sh BUILD_FOLDER   (the game and its archive built)
set -u
if [ ! -x "${1:-}/orielwyn" ]; then
    echo "FAIL  no built program in '${1:-}'" >&2
    exit 1
fi
BUILD=$(realpath "$1")
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WORK=$(mktemp -d /tmp/orielwyn-install.XXXXXX)
FAILURES=0
GAME_PID=

source "$ROOT/tools/realrun/xvfb_env.sh"

trap EndRun EXIT

PngSide() {  # PngSide FILE SIDE: a PNG picture of SIDE x SIDE pixels
    # The signature, then the header chunk: width and height, big-endian.
    [ "$(od -An -tx1 -N8 "$1" 2>/dev/null | xargs)" = "89 50 4e 47 0d 0a 1a 0a" ] || return 1
    [ "$(od -An -tu1 -j16 -N8 "$1" | xargs)" = "0 0 $(($2 / 256)) $(($2 % 256)) 0 0 $(($2 / 256)) $(($2 % 256))" ]
}

HasFiles() {  # HasFiles PREFIX
    local prefix=$1 f
    for f in bin/orielwyn share/orielwyn/data/resources/data.pak share/orielwyn/data/text/gametext.txt \
             share/orielwyn/data/Default.ini share/orielwyn/boards/001.board \
             share/applications/com.peloringames.orielwyn.desktop share/icons/hicolor/scalable/apps/orielwyn.svg \
             share/metainfo/com.peloringames.orielwyn.metainfo.xml share/man/man6/orielwyn.6; do
        [ -s "$prefix/$f" ] || { echo "      missing: $f"; return 1; }
    done
    for side in 48 128 256; do
        PngSide "$prefix/share/icons/hicolor/${side}x$side/apps/orielwyn.png" "$side" ||
            { echo "      no $side px icon"; return 1; }
    done
    # Every board and every loose data file the source tree has.
    [ "$(ls "$prefix/share/orielwyn/boards" | wc -l)" -eq "$(ls "$ROOT/boards"/*.board | wc -l)" ] || return 1
    diff -rq -x manifest.txt "$ROOT/data" "$prefix/share/orielwyn/data" -x resources >/dev/null
}

# Starts the installed program from an unrelated folder, waits for its
# window, checks that it took the installed data (its working folder), then
# closes the window and waits for the orderly end.
StartsAndCloses() {  # StartsAndCloses PREFIX
    local prefix=$1
    rm -f "$STATE_DIR/GoodExit.dat"
    (cd / && exec "$prefix/bin/orielwyn") >"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    if ! WaitWindow 20; then
        echo "      no window; the program said:"; sed 's/^/      /' "$WORK/game.log"
        return 1
    fi
    local cwd
    cwd=$(readlink "/proc/$GAME_PID/cwd")
    "$XWIN" close Orielwyn >/dev/null
    WaitExit "$GAME_PID" 15 || return 1
    GAME_PID=
    [ "$cwd" = "$(realpath "$prefix/share/orielwyn")" ] || { echo "      ran from $cwd"; return 1; }
    [ "$EXIT_CODE" -eq 0 ] && [ -f "$STATE_DIR/GoodExit.dat" ] && ! grep -q '^Orielwyn: ' "$WORK/game.log"
}

# The desktop entry and the AppStream file as software centres read them.
Valid() {  # Valid PREFIX
    desktop-file-validate "$1/share/applications/com.peloringames.orielwyn.desktop" || return 1
    appstreamcli validate --no-net --pedantic "$1/share/metainfo/com.peloringames.orielwyn.metainfo.xml" \
        >"$WORK/appstream.log" 2>&1 || { sed 's/^/      /' "$WORK/appstream.log"; return 1; }
}

echo "== cmake --install"
PREFIX="$WORK/prefix/usr"
if cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1; then
    Check "the installed files are all there" HasFiles "$PREFIX"
    Check "the desktop entry and the AppStream file are valid" Valid "$PREFIX"
    Check "the installed program starts and closes" StartsAndCloses "$PREFIX"
else
    cat "$WORK/install.log"
    Check "cmake --install" false
fi

echo "== the Debian package"
if (cd "$BUILD" && cpack -G DEB -B "$WORK/deb") >"$WORK/cpack.log" 2>&1; then
    DEB=$(ls "$WORK"/deb/orielwyn_*.deb 2>/dev/null | head -n 1)
    Check "CPack made the package" test -s "$DEB"
    Check "the package names its libraries" sh -c "dpkg-deb -f '$DEB' Depends | grep -q libsdl2"
    dpkg-deb -x "$DEB" "$WORK/root"
    Check "the package holds all the files" HasFiles "$WORK/root/usr"
    Check "the program from the package starts and closes" StartsAndCloses "$WORK/root/usr"
else
    cat "$WORK/cpack.log"
    Check "cpack" false
fi

if [ "$FAILURES" -gt 0 ]; then
    echo "$FAILURES install checks failed"
    exit 1
fi
echo "all install checks passed"

#!/usr/bin/env bash
# Installs the game the ways a player gets it and checks each: the files of
# `cmake --install` in a scratch prefix; the Debian packages debian/ makes
# (dpkg-buildpackage from the same build tree, without compiling again),
# checked by lintian, installed on this machine, started, closed and
# purged; and the package CPack makes for other systems, unpacked into a
# scratch root. Each must hold the program, its data, the desktop entry,
# the icons, the AppStream file and the manual page, and the installed
# program must start from its installed data under a virtual display (its
# window appears) and end in order when the window is closed.
#   usage: install_test.sh BUILD_FOLDER   (the game and its archive built;
#          configured with tools/package/debian_flags.sh for the Debian
#          package to pass lintian's hardening checks)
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

HasFiles() {  # HasFiles PREFIX [BINDIR]
    local prefix=$1 bindir=${2:-bin} f
    for f in "$bindir/orielwyn" share/orielwyn/data/resources/data.pak share/orielwyn/data/text/gametext.txt \
             share/orielwyn/data/Default.ini share/orielwyn/boards/001.board \
             share/applications/com.peloringames.orielwyn.desktop share/icons/hicolor/scalable/apps/orielwyn.svg \
             share/metainfo/com.peloringames.orielwyn.metainfo.xml; do
        [ -s "$prefix/$f" ] || { echo "      missing: $f"; return 1; }
    done
    [ -s "$prefix/share/man/man6/orielwyn.6" ] || [ -s "$prefix/share/man/man6/orielwyn.6.gz" ] ||
        { echo "      no manual page"; return 1; }
    for side in 16 24 32 48 64 128 256; do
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
StartsAndCloses() {  # StartsAndCloses PREFIX [BINDIR]
    local prefix=$1 bindir=${2:-bin}
    rm -f "$STATE_DIR/GoodExit.dat"
    (cd / && exec "$prefix/$bindir/orielwyn") >"$WORK/game.log" 2>&1 &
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
# Debian 12's desktop-file-validate (0.26) predates the entry format's
# SingleMainWindow key (1.5) and calls it unknown; that one line is let by.
Valid() {  # Valid PREFIX
    desktop-file-validate "$1/share/applications/com.peloringames.orielwyn.desktop" >"$WORK/desktop.log" 2>&1
    if grep -v 'key "SingleMainWindow"' "$WORK/desktop.log" | grep -q .; then
        sed 's/^/      /' "$WORK/desktop.log"
        return 1
    fi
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

echo "== the Debian packages"
# The packaging's files and the version's one source, in a scratch copy:
# dpkg-buildpackage writes beside and below the folder it runs in.
SRC="$WORK/debian-build/orielwyn"
mkdir -p "$SRC"
cp -r "$ROOT/debian" "$ROOT/CMakeLists.txt" "$SRC/"
START=$(date +%s)
if (cd "$SRC" && ORIELWYN_BUILD_TREE="$BUILD" dpkg-buildpackage -us -uc -b) >"$WORK/dpkg.log" 2>&1; then
    echo "      dpkg-buildpackage took $(( $(date +%s) - START )) s"
    for deb in "$WORK"/debian-build/*.deb; do
        echo "      $(basename "$deb"): $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
    done
    CHANGES=$(ls "$WORK"/debian-build/orielwyn_*.changes)
    Lintian() {
        lintian --pedantic --display-info --fail-on error,warning "$CHANGES" >"$WORK/lintian.log" 2>&1
        local status=$?
        sed 's/^/      /' "$WORK/lintian.log"
        return $status
    }
    START=$(date +%s)
    Check "lintian --pedantic finds no error or warning" Lintian
    echo "      lintian took $(( $(date +%s) - START )) s"
    DEB=$(ls "$WORK"/debian-build/orielwyn_*.deb)
    DATA=$(ls "$WORK"/debian-build/orielwyn-data_*_all.deb)
    Check "a package of debugging symbols" sh -c "ls '$WORK'/debian-build/orielwyn-dbgsym_*.deb >/dev/null"
    Check "the data in an architecture-independent package" [ "$(dpkg-deb -f "$DATA" Architecture)" = all ]
    Check "the program in /usr/games" sh -c "dpkg-deb -c '$DEB' | grep ' ./usr/games/orielwyn$' >/dev/null"
    Check "the manual page compressed" sh -c "dpkg-deb -c '$DEB' | grep ' ./usr/share/man/man6/orielwyn.6.gz$' >/dev/null"
    # Stack protector, fortified functions, immediate binding, relro.
    Hardened() {
        local bin="$WORK/hardened"
        mkdir -p "$bin" && dpkg-deb -x "$DEB" "$bin" || return 1
        readelf -d "$bin/usr/games/orielwyn" | grep -q 'FLAGS.*BIND_NOW' &&
            readelf -lW "$bin/usr/games/orielwyn" | grep -q GNU_RELRO &&
            readelf -sW --dyn-syms "$bin/usr/games/orielwyn" | grep -q __stack_chk_fail &&
            readelf -sW --dyn-syms "$bin/usr/games/orielwyn" | grep -qE '__[a-z]+_chk@'
    }
    Check "the program is hardened" Hardened
    Check "the program carries no build or source folder" \
        sh -c "! dpkg-deb --fsys-tarfile '$DEB' | tar -xOf - ./usr/games/orielwyn | grep -aqF -e '$ROOT' -e '$BUILD'"
    # Installed on this machine, started, closed and purged: nothing stays.
    if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W orielwyn >/dev/null 2>&1; then
        if dpkg -i "$DEB" "$DATA" >"$WORK/dpkg-i.log" 2>&1; then
            Check "the installed package holds all the files" HasFiles /usr games
            Check "the installed package starts and closes" StartsAndCloses /usr games
            dpkg --purge orielwyn orielwyn-data >"$WORK/purge.log" 2>&1
            Gone() {
                ! dpkg-query -W orielwyn orielwyn-data >/dev/null 2>&1 && [ ! -e /usr/games/orielwyn ] &&
                    [ ! -e /usr/share/orielwyn ] && [ ! -e /usr/share/doc/orielwyn ] &&
                    [ ! -e /usr/share/applications/com.peloringames.orielwyn.desktop ] &&
                    [ ! -e /usr/share/icons/hicolor/48x48/apps/orielwyn.png ]
            }
            Check "purging leaves nothing" Gone
        else
            sed 's/^/      /' "$WORK/dpkg-i.log"
            Check "dpkg -i" false
        fi
    else
        echo "note  not root, or a package of the game installed already: not installed here"
    fi
else
    tail -n 40 "$WORK/dpkg.log"
    Check "dpkg-buildpackage -us -uc -b" false
fi

echo "== the package CPack makes for other systems"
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

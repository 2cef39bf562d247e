#!/bin/sh
# Makes every sound of the game (data/sound, data/music) from the programs in
# this folder. Deterministic: running it twice gives identical files.
#   tools/sound/make_sounds.sh [--effects-only | --music-only]
# Needs Debian's python3-numpy and vorbis-tools; installs them when run as root.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
missing=""
/usr/bin/python3 -c "import numpy" 2>/dev/null || missing="$missing python3-numpy"
command -v oggenc >/dev/null 2>&1 && command -v oggdec >/dev/null 2>&1 || missing="$missing vorbis-tools"
if [ -n "$missing" ]; then
    if [ "$(id -u)" = 0 ]; then
        apt-get install -y $missing
    else
        echo "make_sounds: please install:$missing" >&2
        exit 1
    fi
fi
/usr/bin/python3 "$here/make_sounds.py" "$@"
/usr/bin/python3 "$here/analyse.py"

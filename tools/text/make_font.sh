#!/bin/sh
# Copies the game's font into the archive sources: Carlito Regular (SIL Open
# Font License, metric-compatible with Calibri) under the name the game asks
# the archive for. Its licence is kept in LICENSES/Carlito-OFL.txt.
# Needs Debian's fonts-crosextra-carlito; installs it when run as root.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
font=/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf
if [ ! -f "$font" ]; then
    if [ "$(id -u)" = 0 ]; then
        apt-get install -y fonts-crosextra-carlito
    else
        echo "make_font: please install fonts-crosextra-carlito" >&2
        exit 1
    fi
fi
cp "$font" "$root/art/pak/calibri.ttf"
echo "art/pak/calibri.ttf: Carlito Regular"

#!/bin/sh
# Draws the desktop's icons of the game (16, 24, 32, 48, 64, 128 and 256
# pixel PNG pictures and a scalable SVG; the same drawing as the window's
# icon) into
# packaging/icons. Deterministic, like the other pictures; the results are
# committed and installed with the game.
#
# Needs Debian packages (installed here when missing and run as root):
#   python3-cairo python3-pil python3-numpy
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/packages.sh"
need_packages python3-cairo python3-pil python3-numpy
# Debian's python3 carries the cairo bindings; a python3 from elsewhere may not.
exec /usr/bin/python3 "$here/icons.py" "$root/packaging/icons"

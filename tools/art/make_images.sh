#!/bin/sh
# Regenerates every picture of the game (tiles, backgrounds, buttons, panels)
# into art/pak, data/graphics and data/menus. The output is deterministic:
# all randomness comes from fixed seeds.
#
# Needs Debian packages (installed here when missing and run as root):
#   python3-cairo python3-pil python3-numpy
#   fonts-lato fonts-linuxlibertine fonts-noto-cjk
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/packages.sh"
need_packages python3-cairo python3-pil python3-numpy fonts-lato fonts-linuxlibertine fonts-noto-cjk
# Debian's python3 carries the cairo bindings; a python3 from elsewhere may not.
exec /usr/bin/python3 "$here/make_images.py" "$root" "$@"

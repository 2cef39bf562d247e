#!/bin/sh
# Writes contact sheets of all tiles (1:1 and 2:1), sample boards on every
# game background and mock-ups of each screen into out/art/ for review.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
exec /usr/bin/python3 "$here/contact_sheet.py" "$root" "${1:-$root/out/art}"

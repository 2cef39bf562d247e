#!/bin/sh
# Remakes the game's data from its sources in one go: every picture
# (tools/art), every sound and the music (tools/sound), the font copy and the
# Japanese and Chinese faces cut to the translations' characters, and
# checks that the texts fit where the game draws them (tools/text). The results
# are committed; neither the build nor the game needs these tools.
#   tools/make_data.sh
# The built-in boards are made by the build itself (tools/boards).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/art/make_images.sh"
"$root/tools/sound/make_sounds.sh"
"$root/tools/text/make_font.sh"
/usr/bin/python3 "$root/tools/text/make_cjk_fonts.py"
/usr/bin/python3 "$root/tools/text/check_texts.py"

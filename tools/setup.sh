#!/usr/bin/env bash
# Installs whatever the game needs to build, run and test on Debian 12 that
# is not installed yet. Uses sudo when not run as root.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config libsdl2-dev libopenal-dev libpng-dev libjpeg-dev zlib1g-dev
          libogg-dev libvorbis-dev libfreetype-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
          libx11-dev xvfb xauth xdotool openbox python3 libjpeg-turbo-progs appstream desktop-file-utils
          ninja-build ccache debhelper lintian gettext)
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

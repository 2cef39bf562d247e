# Sourced by the picture tools: need_packages PACKAGE... installs the Debian
# packages that are missing when run as root, and stops the tool otherwise.
need_packages() {
    missing=""
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        apt-get install -y $missing
    else
        echo "missing packages:$missing" >&2
        exit 1
    fi
}

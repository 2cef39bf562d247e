#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$ROOT/tools/setup.sh"
cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORIELWYN_GAME=ON -DORIELWYN_SANITIZE=OFF
cmake --build "$ROOT/build" -j2 --target orielwyn data_pak
exec "$ROOT/build/orielwyn" "$@"

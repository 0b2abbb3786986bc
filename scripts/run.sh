#!/usr/bin/env bash
# Installs what is missing, builds the window and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset default -j"$(nproc)" --target quorel quorel-cli >/dev/null
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "No display to open the window on; the command-line companion needs none: build/default/cli/quorel-cli 25 50 75 100 3 6" >&2
    exit 1
fi
exec build/default/ui/quorel

#!/usr/bin/env bash
# Installs what is missing, builds the window and starts it.
source "$(dirname "$0")/lib.sh"
bash scripts/deps.sh
say "configuring the build in build/default"
cmake --preset default -DBUILD_TESTING=OFF >/dev/null
say "building the window and the command-line companion"
build --preset default -j"$(nproc)" --target quorel quorel-cli
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    die 1 "no display to open the window on; the command-line companion needs none: build/default/cli/quorel-cli 25 50 75 100 3 6"
fi
exec build/default/ui/quorel

#!/usr/bin/env bash
# Remakes docs/quorel.png, the README's picture, from the real window on the offscreen
# platform: 25 50 75 100 3 6 calculated, the cell of 952 selected.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh pruebas
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target quorel-screenshot >/dev/null
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/default/ui/quorel-screenshot docs/quorel.png
echo "docs/quorel.png"

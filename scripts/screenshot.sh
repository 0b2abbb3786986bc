#!/usr/bin/env bash
# Remakes the README's pictures: docs/quorel.png from the real window on Qt's offscreen
# platform, docs/quorel-escala2.png from it again on a screen of scale 2, and
# docs/quorel-web.png from the web edition in headless Chromium; all with 25 50 75 100 3 6
# calculated and the cell of 952 selected.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh pruebas web
bash scripts/npm.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target quorel-screenshot quorel_web >/dev/null
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/default/ui/quorel-screenshot docs/quorel.png
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 build/default/ui/quorel-screenshot docs/quorel-escala2.png
QUOREL_PUPPETEER=build/default/npm/node_modules/puppeteer-core \
    node web/captura.mjs build/default/web/quorel.html docs/quorel-web.png
echo "docs/quorel.png docs/quorel-escala2.png docs/quorel-web.png"

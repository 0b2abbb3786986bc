#!/usr/bin/env bash
# Remakes the README's pictures: docs/quorel.png from the real window on Qt's offscreen
# platform, docs/quorel-escala2.png from it again on a screen of scale 2,
# docs/quorel-web.png from the web edition in headless Chromium, and docs/quorel-windows.png
# from the Windows edition under wine on an X server of its own (Xvfb), in a wine desktop that
# draws its title bar; all with 25 50 75 100 3 6 calculated and the cell of 952 selected.
source "$(dirname "$0")/lib.sh"
bash scripts/deps.sh pruebas web windows
bash scripts/npm.sh
say "building the screenshot program and the web edition"
cmake --preset default >/dev/null
build --preset default -j"$(nproc)" --target quorel-screenshot quorel_web
mkdir -p docs
QT_QPA_PLATFORM=offscreen:configfile=tests/pantalla-grande.json build/default/ui/quorel-screenshot docs/quorel.png
QT_QPA_PLATFORM=offscreen:configfile=tests/pantalla-grande.json QT_SCALE_FACTOR=2 build/default/ui/quorel-screenshot docs/quorel-escala2.png
QUOREL_PUPPETEER=build/default/npm/node_modules/puppeteer-core \
    node web/captura.mjs build/default/web/quorel.html docs/quorel-web.png

say "cross-building the Windows edition and its screenshot program"
cmake --preset windows >/dev/null
build --preset windows -j"$(nproc)" --target quorel quorel-sonda pruebas_nativas
captura=$PWD/build/windows/captura
trap 'bash tests/wine/entorno.sh para "$captura"' EXIT
bash tests/wine/entorno.sh arranca "$captura" >/dev/null
QUOREL_WINE=$captura QUOREL_SONDA=build/windows/tests/wine/quorel-sonda.exe \
    build/windows/nativo/tests/quorel-captura-wine build/windows/quorel.exe docs/quorel-windows.png
echo "docs/quorel.png docs/quorel-escala2.png docs/quorel-web.png docs/quorel-windows.png"

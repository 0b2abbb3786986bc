#!/usr/bin/env bash
# Remakes the README's pictures: docs/quorel.png from the real window on Qt's offscreen
# platform, docs/quorel-escala2.png from it again on a screen of scale 2; from the web edition
# in Chromium, docs/quorel-web.png (the page on a desktop, headless), docs/quorel-web-movil.png
# (on a phone of 390 x 844, headless, 952 found through the number box), docs/quorel-web-ronda.png
# and docs/quorel-web-ronda-fin.png (a practice round on that phone, played and ended),
# docs/quorel-web-reto.png (a challenge link on it), docs/quorel-web-formas.png (the distinct
# ways and the checker beside the form on a desktop) and
# docs/quorel-web-app.png (the installed app's window, in Chromium's app mode on an X server of
# its own, Xvfb, with openbox's title bar); and docs/quorel-windows.png from the Windows edition
# under wine on an X server of its own, in a wine desktop that draws its title bar; all with
# 25 50 75 100 3 6 calculated and the cell of 952 selected.
source "$(dirname "$0")/lib.sh"
bash scripts/deps.sh pruebas web windows capturas
bash scripts/npm.sh
say "building the screenshot program and the web edition"
cmake --preset default >/dev/null
build --preset default -j"$(nproc)" --target quorel-screenshot quorel_web
mkdir -p docs
QT_QPA_PLATFORM=offscreen:configfile=tests/pantalla-grande.json build/default/ui/quorel-screenshot docs/quorel.png
QT_QPA_PLATFORM=offscreen:configfile=tests/pantalla-grande.json QT_SCALE_FACTOR=2 build/default/ui/quorel-screenshot docs/quorel-escala2.png
export QUOREL_PUPPETEER=build/default/npm/node_modules/puppeteer-core
node web/captura.mjs escritorio build/default/web/quorel.html docs/quorel-web.png
node web/captura.mjs movil build/default/web/quorel.html docs/quorel-web-movil.png
node web/captura.mjs ronda build/default/web/quorel.html docs/quorel-web-ronda.png
node web/captura.mjs ronda-fin build/default/web/quorel.html docs/quorel-web-ronda-fin.png
node web/captura.mjs reto build/default/web/quorel.html docs/quorel-web-reto.png
node web/captura.mjs formas build/default/web/quorel.html docs/quorel-web-formas.png
xvfb-run -a -s "-screen 0 1280x800x24" \
    node web/captura.mjs aplicacion build/default/web/sitio docs/quorel-web-app.png

say "cross-building the Windows edition and its screenshot program"
cmake --preset windows >/dev/null
build --preset windows -j"$(nproc)" --target quorel quorel-sonda pruebas_nativas
captura=$PWD/build/windows/captura
trap 'bash tests/wine/entorno.sh para "$captura"' EXIT
bash tests/wine/entorno.sh arranca "$captura" >/dev/null
QUOREL_WINE=$captura QUOREL_SONDA=build/windows/tests/wine/quorel-sonda.exe \
    build/windows/nativo/tests/quorel-captura-wine build/windows/quorel.exe docs/quorel-windows.png
echo "docs/quorel.png docs/quorel-escala2.png docs/quorel-web.png docs/quorel-web-movil.png" \
    "docs/quorel-web-ronda.png docs/quorel-web-ronda-fin.png docs/quorel-web-reto.png" \
    "docs/quorel-web-formas.png" \
    "docs/quorel-web-app.png docs/quorel-windows.png"

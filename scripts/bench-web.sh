#!/usr/bin/env bash
# The web edition's speed beside the native search, in one run (web/bench.mjs): the bench's
# cases natively, in Node.js and in Chromium, and every classic draw in Chromium.
source "$(dirname "$0")/lib.sh"
bash scripts/deps.sh pruebas web
bash scripts/npm.sh
say "building the companion and the web edition"
cmake --preset default >/dev/null
build --preset default -j"$(nproc)" --target quorel-cli quorel_web
QUOREL_PUPPETEER=build/default/npm/node_modules/puppeteer-core node web/bench.mjs \
    build/default/cli/quorel-cli build/default/web/quorel.wasm build/default/web/quorel.html

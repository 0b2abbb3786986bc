#!/usr/bin/env bash
# The web edition's speed beside the native search, in one run (web/bench.mjs): the bench's
# cases natively, in Node.js and in Chromium, and every classic draw in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh pruebas web
bash scripts/npm.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target quorel-cli quorel_web >/dev/null
QUOREL_PUPPETEER=build/default/npm/node_modules/puppeteer-core node web/bench.mjs \
    build/default/cli/quorel-cli build/default/web/quorel_simd.wasm \
    build/default/web/quorel_escalar.wasm build/default/web/quorel.html

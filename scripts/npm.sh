#!/usr/bin/env bash
# Installs the npm packages the web edition's tests use (puppeteer-core, as web's lock file
# pins it) into a build folder's npm/ (build/default unless another is named), when they are
# missing or the lock has changed; CMake looks for them there. The browser itself is Debian's
# Chromium, which deps.sh installs; nothing is downloaded at run time.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/default}/npm
if [ -f "$dir/package-lock.json" ] && cmp -s web/package-lock.json "$dir/package-lock.json" &&
    [ -d "$dir/node_modules/puppeteer-core" ]; then
    exit 0
fi
mkdir -p "$dir"
cp web/package.json web/package-lock.json "$dir/"
# No browser download: the tests drive /usr/bin/chromium.
(cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)

#!/usr/bin/env bash
# Runs a Windows program of the build under wine, in the run's prefix and on its X server, both
# made by entorno.sh: CMake's emulator for the tests of a Windows build.
#   bajo-wine.sh DIR programa.exe [argumentos ...]
set -euo pipefail
dir=$1
shift
if [ ! -s "$dir/display" ]; then
    echo "bajo-wine.sh: no wine prefix in $dir (the test wine_arranca makes it)" >&2
    exit 1
fi
DISPLAY=$(cat "$dir/display")
export DISPLAY WINEPREFIX=$dir/prefijo WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec wine "$@"

#!/usr/bin/env bash
# The Windows edition: installs the Debian packages it needs, cross-builds it with mingw-w64 in
# build/windows (cmake --preset windows), and makes there with CPack the portable zip and the
# installer.
#   bash scripts/windows.sh            # build/windows/quorel.exe, quorel-1.0.0-win64.zip and .exe
#   bash scripts/windows.sh pruebas    # and runs its tests under wine on Xvfb (CTest's summary)
#   bash scripts/windows.sh i686       # and the 32-bit edition in build/windows-i686, untested
#                                      # here: running it needs wine32 (see the README)
set -euo pipefail
cd "$(dirname "$0")/.."
pruebas=false
i686=false
for paso in "$@"; do
    case $paso in
        pruebas) pruebas=true ;;
        i686) i686=true ;;
        *)
            echo "uso: bash scripts/windows.sh [pruebas] [i686]" >&2
            exit 2
            ;;
    esac
done
grupos=(windows)
$i686 && grupos+=(windows-i686)
bash scripts/deps.sh "${grupos[@]}"

# Builds a preset's program (everything, tests included, with `pruebas`) and its two downloads.
construye() {
    local preset=$1 objetivo=(--target quorel)
    [ "$2" = todo ] && objetivo=()
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$(nproc)" "${objetivo[@]}"
    (cd "build/$preset" && rm -f quorel-*-win*.zip quorel-*-win*.exe &&
        cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null)
    ls -l "build/$preset"/quorel.exe "build/$preset"/quorel-*-win*.{zip,exe}
}

construye windows "$($pruebas && echo todo || echo programa)"
$i686 && construye windows-i686 programa
if $pruebas; then
    ctest --preset windows -j"$(nproc)"
fi

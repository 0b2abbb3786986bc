#!/usr/bin/env bash
# The Windows edition: installs the Debian packages it needs, cross-builds it with mingw-w64 in
# build/windows (cmake --preset windows), and makes there with CPack the portable zip and the
# installer.
#   bash scripts/windows.sh            # build/windows/quorel.exe, quorel-1.0.0-win64.zip and .exe
#   bash scripts/windows.sh pruebas    # and runs its tests under wine on Xvfb (CTest's summary)
#   bash scripts/windows.sh i686       # and the 32-bit edition in build/windows-i686, untested
#                                      # here: running it needs wine32 (see the README)
source "$(dirname "$0")/lib.sh"
pruebas=false
i686=false
for paso in "$@"; do
    case $paso in
        pruebas) pruebas=true ;;
        i686) i686=true ;;
        *) die 2 "usage: bash scripts/windows.sh [pruebas] [i686]" ;;
    esac
done
grupos=(windows)
$i686 && grupos+=(windows-i686)
bash scripts/deps.sh "${grupos[@]}"

# Builds a preset's program (everything, tests included, with `pruebas`) and its two downloads.
construye() {
    local preset=$1 objetivo=(--target quorel)
    [ "$2" = todo ] && objetivo=()
    say "cross-building build/$preset"
    cmake --preset "$preset" >/dev/null
    build --preset "$preset" -j"$(nproc)" "${objetivo[@]}"
    say "making the zip and the installer in build/$preset"
    (cd "build/$preset" && rm -f quorel-*-win*.zip quorel-*-win*.exe &&
        cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null)
    ls -l "build/$preset"/quorel.exe "build/$preset"/quorel-*-win*.{zip,exe}
}

construye windows "$($pruebas && echo todo || echo programa)"
$i686 && construye windows-i686 programa
if $pruebas; then
    say "running the Windows edition's tests under wine"
    ctest --preset windows -j"$(nproc)"
fi

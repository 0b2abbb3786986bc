#!/usr/bin/env bash
# Installs the Debian packages a task needs, when some are missing. Quick when everything is
# there: it only asks dpkg.
#   bash scripts/deps.sh                 # building the window and the companion
#   bash scripts/deps.sh pruebas         # and running every test
#   bash scripts/deps.sh web             # and building the web edition and its tests
#   bash scripts/deps.sh paquetes        # and making and checking the Debian packages
#   bash scripts/deps.sh windows         # and cross-building the Windows edition, testing it
#                                        # under wine and making its zip and installer
#   bash scripts/deps.sh windows-i686    # and its 32-bit edition
set -euo pipefail

packages=(
    cmake g++ make                       # the build
    nlohmann-json3-dev                   # the companion's JSON
    qt6-base-dev                         # the window
    qt6-translations-l10n                # Qt's own texts (context menus) in Spanish
    fonts-liberation2 fonts-dejavu-core  # the window's sans-serif font
)
for group in "$@"; do
    case $group in
        pruebas)
            packages+=(
                libgtest-dev libbenchmark-dev  # tests and benchmarks
                locales                        # the decimal separator tests compile locales
                xvfb xauth                     # the window's tests under a real X server
                dpkg-dev file                  # cpack works out the packages' dependencies
                clang libclang-rt-14-dev       # the fuzz targets (libFuzzer)
            )
            ;;
        web)
            packages+=(
                clang lld wasi-libc            # the web edition's WebAssembly modules
                libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
                chromium                       # its tests, in a real browser
            )
            command -v node >/dev/null 2>&1 || packages+=(nodejs npm)  # and to put it together
            ;;
        paquetes)
            packages+=(
                dpkg-dev file                  # cpack and the distribution's build flags
                lintian appstream desktop-file-utils  # the checks a distribution makes
            )
            ;;
        windows)
            packages+=(
                g++-mingw-w64-x86-64-posix     # the cross compiler with std::thread, and windres
                googletest libgtest-dev        # GoogleTest: built for Windows, and the drivers
                nsis                           # cpack's installer
                wine wine64 fonts-wine         # running it, with the fonts Windows has
                xvfb xauth xdotool xclip       # its tests: an X server, keys, clicks, the clipboard
                x11-apps netpbm                # what it shows: xwd, read and saved as PNG
            )
            ;;
        windows-i686)
            packages+=(g++-mingw-w64-i686-posix)
            ;;
        *)
            echo "deps.sh: no conozco el grupo «$group»" >&2
            exit 2
            ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "Quorel needs these Debian packages: ${missing[*]}" >&2
    echo "Install them as root: apt-get install ${missing[*]}" >&2
    exit 1
fi
echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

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
#   bash scripts/deps.sh capturas        # and the web app's window for the README's picture
source "$(dirname "$0")/lib.sh"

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
                x11-utils                      # xprop: the window's class, as a dock reads it
                dpkg-dev file                  # cpack works out the packages' dependencies
                clang libclang-rt-14-dev       # the fuzz targets (libFuzzer)
                groff-base                     # the manual pages, rendered as man shows them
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
        capturas)
            packages+=(
                xvfb xauth openbox             # the web app's window on an X server, with a title bar
                x11-apps x11-utils xdotool netpbm  # the window found, saved by xwd, made a PNG
            )
            ;;
        windows-i686)
            packages+=(g++-mingw-w64-i686-posix)
            ;;
        *)
            die 2 "unknown group '$group' (there are pruebas, web, paquetes, windows, windows-i686 and capturas)"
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
    sudo -v  # asks for the password here, not behind the ticker
else
    die 1 "Quorel needs these Debian packages: ${missing[*]}
Install them as root: apt-get install ${missing[*]}"
fi
say "installing ${#missing[@]} Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another apt run on the machine (a shared one) is waited for, not taken for a failure.
apt=("${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600)
with_ticker "updating the package lists" "${apt[@]}" update -q
with_ticker "installing packages" "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"

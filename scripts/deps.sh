#!/usr/bin/env bash
# Installs the Debian packages that building and testing Quorel need, when some are missing.
# Quick when everything is there: it only asks dpkg.
set -euo pipefail

packages=(
    cmake g++ make                   # the build
    libgtest-dev libbenchmark-dev    # tests and benchmarks
    nlohmann-json3-dev               # the companion's JSON
    qt6-base-dev                     # the window
    fonts-liberation2 fonts-dejavu-core  # the window's sans-serif font
    xvfb xauth                       # the window's tests under a real X server
    locales                          # the decimal separator tests compile their own locales
    dpkg-dev file                    # cpack works out the package's dependencies
    clang libclang-rt-14-dev         # the fuzz targets (libFuzzer)
)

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

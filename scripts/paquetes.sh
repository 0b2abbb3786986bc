#!/usr/bin/env bash
# Builds the two Debian packages (quorel and quorel-cli) with the distribution's hardened
# flags, in build/paquetes, and checks them: lintian with no error and no warning, the
# metainfo valid for software centres, the dependencies resolvable, and both packages
# installed into a throw-away root, where what they install runs.
#   bash scripts/paquetes.sh        (as root or with sudo for missing Debian packages)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh paquetes

# The distribution's own flags: stack protector, fortify, full RELRO with BIND_NOW.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
dir=build/paquetes
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUOREL_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" >/dev/null
(cd "$dir" && rm -f ./*.deb && cpack -G DEB >/dev/null)
debs=("$PWD/$dir"/quorel-cli_*.deb "$PWD/$dir"/quorel_*.deb)
printf '%s\n' "${debs[@]}"

# lintian: nothing above an informational tag.
informe=$(lintian --tag-display-limit 0 "${debs[@]}" 2>&1 | grep -v 'running with root privileges' || true)
if grep -E '^[EW]: ' <<<"$informe"; then
    echo "paquetes.sh: lintian ve errores o avisos" >&2
    exit 1
fi

# The companion needs only the C++ runtime.
if dpkg-deb -f "$dir"/quorel-cli_*.deb Depends | grep -qi qt; then
    echo "paquetes.sh: quorel-cli depende de Qt" >&2
    exit 1
fi
apt-get install --simulate "${debs[@]}" >/dev/null

# Both installed into a throw-away root; what they install is there and runs.
raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
mkdir -p "$raiz/var/lib/dpkg/info" "$raiz/var/lib/dpkg/updates"
touch "$raiz/var/lib/dpkg/status"
# (Their dependencies are the machine's, outside that root: dpkg is told not to mind.)
if ! salida=$(dpkg --root="$raiz" --force-depends --force-not-root --force-script-chrootless \
    --log=/dev/null -i "${debs[@]}" 2>&1); then
    echo "$salida" >&2
    exit 1
fi
appstreamcli validate --no-net "$raiz"/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net "$raiz"
desktop-file-validate "$raiz"/usr/share/applications/*.desktop
"$raiz/usr/bin/quorel-cli" --version
"$raiz/usr/bin/quorel-cli" 1 2 3 | head -1
gzip -dc "$raiz/usr/share/man/man1/quorel-cli.1.gz" | grep -q 'ESTADO DE SALIDA'
echo "quorel-cli instalado: $(dpkg-deb -f "$dir"/quorel-cli_*.deb Installed-Size) KiB"

#!/usr/bin/env bash
# Builds the two Debian packages (quorel and quorel-cli) with the distribution's hardened
# flags, in build/paquetes, and checks them: lintian with no error and no warning, the
# metainfo valid for software centres, the dependencies resolvable, and both packages
# installed into a throw-away root, where what they install runs.
#   bash scripts/paquetes.sh        (as root or with sudo for missing Debian packages)
source "$(dirname "$0")/lib.sh"
bash scripts/deps.sh paquetes

# The distribution's own flags: stack protector, fortify, full RELRO with BIND_NOW.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
dir=build/paquetes
say "building the packages in $dir, with the distribution's flags"
# (The web edition is in neither package, so it is not built here.)
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUOREL_BENCH=OFF \
    -DQUOREL_WEB=OFF >/dev/null
build "$dir" -j"$(nproc)"
(cd "$dir" && rm -f ./*.deb && cpack -G DEB >/dev/null)
debs=("$PWD/$dir"/quorel-cli_*.deb "$PWD/$dir"/quorel_*.deb)
printf '%s\n' "${debs[@]}"

# lintian: nothing above an informational tag.
say "checking the packages with lintian"
informe=$(lintian --tag-display-limit 0 "${debs[@]}" 2>&1 | grep -v 'running with root privileges' || true)
if grep -E '^[EW]: ' <<<"$informe"; then
    die 1 "lintian found errors or warnings"
fi

# The companion needs only the C++ runtime.
if dpkg-deb -f "$dir"/quorel-cli_*.deb Depends | grep -qi qt; then
    die 1 "quorel-cli depends on Qt"
fi
apt-get install --simulate "${debs[@]}" >/dev/null

# Both installed into a throw-away root; what they install is there and runs.
say "installing both into a throw-away root and checking what they install"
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
echo "quorel-cli installed: $(dpkg-deb -f "$dir"/quorel-cli_*.deb Installed-Size) KiB"

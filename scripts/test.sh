#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; with --quick, all but the
# long ones (CTest's labels largo and soak).
#   bash scripts/test.sh             # every test
#   bash scripts/test.sh --quick     # the quick ones
source "$(dirname "$0")/lib.sh"
case ${1:-} in
    '') which=(); what="every test" ;;
    --quick) which=(-LE 'largo|soak'); what="the quick tests (not those labelled largo or soak)" ;;
    *) die 2 "usage: test.sh [--quick]" ;;
esac
bash scripts/deps.sh pruebas web
bash scripts/npm.sh
say "configuring the build in build/default"
cmake --preset default -DBUILD_TESTING=ON >/dev/null
say "building everything"
build --preset default -j"$(nproc)"
say "running $what"
ctest --preset default -j"$(nproc)" "${which[@]}"

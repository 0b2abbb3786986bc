# shellcheck shell=bash
# The opening every script here shares, sourced as its first line:
#   source "$(dirname "$0")/lib.sh"
# Strict mode, the repository's root as the working folder, and one way of telling the
# developer what is happening and what went wrong: one English line on stderr, after the
# script's name.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

script_name=$(basename "$0")

# "run.sh: building the window": what the script is about to do.
say() { echo "$script_name: $*" >&2; }

# Says what went wrong and ends the script with `status`.
die() {
    local status=$1
    shift
    say "$@"
    exit "$status"
}

# cmake --build with its own progress shown, only the steps that do work ("[ 45%] Building
# CXX object ...") and every error: quiet when nothing has changed.
build() {
    cmake --build "$@" |
        awk '/^\[ *[0-9]+%\]/ && !/Built target/ || /^\[[0-9]+\/[0-9]+\]/ { print; fflush() }'
}

# Runs a long and chatty command (`what` says what it does) with its output kept aside, and
# says every ten seconds that it is still at it; when it fails, the end of its output is
# shown. Returns its status.
with_ticker() {
    local what=$1
    shift
    local log pid seconds=0 status=0
    log=$(mktemp)
    "$@" >"$log" 2>&1 &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        sleep 1
        if ((++seconds % 10 == 0)) && kill -0 "$pid" 2>/dev/null; then
            say "still $what ($seconds s)"
        fi
    done
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
    fi
    rm -f "$log"
    return "$status"
}

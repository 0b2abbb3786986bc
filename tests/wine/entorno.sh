#!/usr/bin/env bash
# The wine tests' surroundings, one for a whole run: an X server of their own (Xvfb, on the
# first free display) and one wine prefix with the fonts Windows has, which every wine test
# reuses. `arranca` makes them (a fresh prefix takes 10 to 30 s); `para` stops wine by its
# prefix and the X server by its pid, and removes both.
#   entorno.sh arranca|para DIR
set -euo pipefail
accion=$1
dir=$2
export WINEPREFIX=$dir/prefijo WINEDEBUG=-all
# No downloads of wine's Mono or Gecko, whose offer would wait for an answer on the screen.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Waits, at most $1 seconds, until the command after it succeeds.
espera() {
    local limite=$((SECONDS + $1))
    shift
    until "$@"; do
        if [ $SECONDS -ge $limite ]; then
            echo "entorno.sh: timed out waiting for: $*" >&2
            return 1
        fi
        sleep 0.1
    done
}

para() {
    if [ -d "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true
    fi
    if [ -s "$dir/xvfb.pid" ]; then
        local pid
        pid=$(cat "$dir/xvfb.pid")
        # Only the server this script started: the pid may have been reused since.
        if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "Xvfb -displayfd"; then
            kill "$pid"
            espera 10 test ! -e "/proc/$pid"
        fi
    fi
    rm -rf "$dir"
}

case $accion in
    arranca)
        para  # whatever a run stopped halfway left behind
        mkdir -p "$WINEPREFIX"
        # A screen large enough for the window at twice its size, title bar and all.
        Xvfb -displayfd 3 -screen 0 2048x1536x24 -nolisten tcp 3>"$dir/display.n" \
            >"$dir/xvfb.log" 2>&1 &
        echo $! >"$dir/xvfb.pid"
        espera 30 test -s "$dir/display.n"
        echo ":$(cat "$dir/display.n")" >"$dir/display"
        DISPLAY=$(cat "$dir/display")
        export DISPLAY
        # One server for the whole run: it stays up between the tests until `para`. It and the
        # prefix's own processes, which live as long, write to a log: CTest waits for whatever
        # holds a test's output open.
        wineserver -p >"$dir/wine.log" 2>&1
        if ! wineboot -i >>"$dir/wine.log" 2>&1; then
            cat "$dir/wine.log" >&2
            exit 1
        fi
        # "MS Sans Serif", "Wingdings" and the rest that a fresh prefix lacks.
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
        echo "wine $(wine --version) on $DISPLAY, prefix $WINEPREFIX"
        ;;
    para)
        para
        ;;
    *)
        echo "usage: entorno.sh arranca|para DIR" >&2
        exit 2
        ;;
esac

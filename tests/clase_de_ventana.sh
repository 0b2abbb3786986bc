#!/bin/sh
# The window's WM_CLASS, read from a real X server, is the StartupWMClass of the desktop
# entry, so that a desktop's dock groups the window under its launcher.
#   xvfb-run -a sh clase_de_ventana.sh PATH/TO/quorel ui/quorel.desktop
set -eu
programa=$1
entrada=$2
esperada=$(sed -n 's/^StartupWMClass=//p' "$entrada")
if [ -z "$esperada" ]; then
    echo "$entrada has no StartupWMClass" >&2
    exit 1
fi

# Qt takes the class's instance name from RESOURCE_NAME when it is set, as X programs do.
unset RESOURCE_NAME
"$programa" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# The top-level window of that process: one with a WM_CLASS and its _NET_WM_PID. Looked for
# every tenth of a second, for a minute at most (a loaded machine starts Qt slowly).
clase=
for _ in $(seq 600); do
    for ventana in $(xwininfo -root -tree 2>/dev/null | awk '/\(".*" ".*"\)/ { print $1 }'); do
        if xprop -id "$ventana" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$"; then
            clase=$(xprop -id "$ventana" WM_CLASS)
            break 2
        fi
    done
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$clase" ]; then
    echo "no window of $programa appeared" >&2
    exit 1
fi
echo "$clase"
# WM_CLASS(STRING) = "instance", "Class": the desktop entry names the instance.
instancia=$(echo "$clase" | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", ".*"$/\1/p')
if [ "$instancia" != "$esperada" ]; then
    echo "the window's WM_CLASS is $instancia, the desktop entry's StartupWMClass $esperada" >&2
    exit 1
fi

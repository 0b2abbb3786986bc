#!/usr/bin/env bash
# The bench of another commit and this tree's, run in turns: on a shared machine, whose speed
# drifts for minutes at a time, two benches run one after the other can differ by a third
# with no change at all, and only runs made in turns compare. Each case gets the fastest CPU
# time of its rounds on either side.
#   bash scripts/antes-y-ahora.sh 8470d68                      # rapida/ cases, five rounds
#   bash scripts/antes-y-ahora.sh 8470d68 3 'rapida/diez|peor'  # three rounds, some cases
# Builds that commit's bench in build/antes (from a worktree) and this tree's in build/default.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ $# -gt 3 ]; then
    echo "uso: antes-y-ahora.sh COMMIT [RONDAS] [FILTRO]" >&2
    exit 2
fi
commit=$(git rev-parse --verify "$1^{commit}")
rondas=${2:-5}
filtro=${3:-rapida/}
case $rondas in
'' | *[!0-9]* | 0)
    echo "antes-y-ahora.sh: RONDAS es un número de 1 en adelante" >&2
    exit 2
    ;;
esac

antes=build/antes
fuentes=$antes/fuentes
git worktree remove --force "$fuentes" 2>/dev/null || rm -rf "$fuentes"
git worktree add --detach "$fuentes" "$commit" >/dev/null
resultados=$(mktemp)
trap 'rm -f "$resultados"; git worktree remove --force "$fuentes"' EXIT
cmake -S "$fuentes" -B "$antes/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DQUOREL_WINDOW=OFF -DQUOREL_WEB=OFF >/dev/null
cmake --build "$antes/build" --target quorel-bench -j"$(nproc)" >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default --target quorel-bench -j"$(nproc)" >/dev/null

# One run of a bench: each case once, as "name cpu_time unit" lines.
una() {
    "$1" --benchmark_filter="$filtro" --benchmark_repetitions=1 \
        --benchmark_enable_random_interleaving=false --benchmark_report_aggregates_only=false \
        --benchmark_format=console --benchmark_color=false 2>/dev/null |
        awk '$1 ~ /\// && $3 ~ /^(ns|us|ms|s)$/ { print $1, $4, $5 }'
}
for ((r = 1; r <= rondas; ++r)); do
    una "$antes/build/bench/quorel-bench" | sed 's/^/antes /' >>"$resultados"
    una build/default/bench/quorel-bench | sed 's/^/ahora /' >>"$resultados"
done
echo "antes: $(git log -1 --format='%h %s' "$commit")"
awk '
    { clave = $2; t = $3; if (!(clave in unidad)) { orden[++n] = clave; unidad[clave] = $4 }
      if (!((clave, $1) in menor) || t < menor[clave, $1]) menor[clave, $1] = t }
    END {
        printf "%-40s %14s %14s %8s\n", "caso", "antes", "ahora", "ahora/antes"
        for (k = 1; k <= n; ++k) {
            c = orden[k]
            if (!((c, "antes") in menor) || !((c, "ahora") in menor)) {
                printf "%-40s %14s\n", c, "(solo en un lado)"
                continue
            }
            a = menor[c, "antes"]; b = menor[c, "ahora"]
            printf "%-40s %11.3f %-2s %11.3f %-2s %8.2f\n", c, a, unidad[c], b, unidad[c], b / a
        }
    }' "$resultados"

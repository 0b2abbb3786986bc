#!/usr/bin/env bash
# The bench of another commit and this tree's, run in turns: on a shared machine, whose speed
# drifts for minutes at a time, two benches run one after the other can differ by a third
# with no change at all, and only runs made in turns compare. Each case gets the fastest CPU
# time of its rounds on either side.
#   bash scripts/antes-y-ahora.sh 8470d68                      # rapida/ cases, five rounds
#   bash scripts/antes-y-ahora.sh 8470d68 3 'rapida/diez|peor'  # three rounds, some cases
# Builds that commit's bench in build/antes (from a worktree) and this tree's in build/default.
source "$(dirname "$0")/lib.sh"
if [ $# -lt 1 ] || [ $# -gt 3 ]; then
    die 2 "usage: antes-y-ahora.sh COMMIT [ROUNDS] [FILTER]"
fi
commit=$(git rev-parse --verify "$1^{commit}")
rondas=${2:-5}
filtro=${3:-rapida/}
case $rondas in
'' | *[!0-9]* | 0)
    die 2 "ROUNDS is a whole number from 1 up"
    ;;
esac

antes=build/antes
fuentes=$antes/fuentes
git worktree remove --force "$fuentes" 2>/dev/null || rm -rf "$fuentes"
git worktree add --detach "$fuentes" "$commit" >/dev/null
resultados=$(mktemp)
trap 'rm -f "$resultados"; git worktree remove --force "$fuentes"' EXIT
say "building the bench of $(git log -1 --format=%h "$commit") in $antes/build"
cmake -S "$fuentes" -B "$antes/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DQUOREL_WINDOW=OFF -DQUOREL_WEB=OFF >/dev/null
build "$antes/build" --target quorel-bench -j"$(nproc)"
say "building this tree's bench in build/default"
cmake --preset default >/dev/null
build --preset default --target quorel-bench -j"$(nproc)"

# One run of a bench: each case once, as "name cpu_time unit" lines.
una() {
    "$1" --benchmark_filter="$filtro" --benchmark_repetitions=1 \
        --benchmark_enable_random_interleaving=false --benchmark_report_aggregates_only=false \
        --benchmark_format=console --benchmark_color=false 2>/dev/null |
        awk '$1 ~ /\// && $3 ~ /^(ns|us|ms|s)$/ { print $1, $4, $5 }'
}
for ((r = 1; r <= rondas; ++r)); do
    say "round $r of $rondas"
    una "$antes/build/bench/quorel-bench" | sed 's/^/antes /' >>"$resultados"
    una build/default/bench/quorel-bench | sed 's/^/ahora /' >>"$resultados"
done
echo "before: $(git log -1 --format='%h %s' "$commit")"
awk '
    { clave = $2; t = $3; if (!(clave in unidad)) { orden[++n] = clave; unidad[clave] = $4 }
      if (!((clave, $1) in menor) || t < menor[clave, $1]) menor[clave, $1] = t }
    END {
        printf "%-40s %14s %14s %8s\n", "case", "before", "now", "now/before"
        for (k = 1; k <= n; ++k) {
            c = orden[k]
            if (!((c, "antes") in menor) || !((c, "ahora") in menor)) {
                printf "%-40s %14s\n", c, "(on one side only)"
                continue
            }
            a = menor[c, "antes"]; b = menor[c, "ahora"]
            printf "%-40s %11.3f %-2s %11.3f %-2s %8.2f\n", c, a, unidad[c], b, unidad[c], b / a
        }
    }' "$resultados"

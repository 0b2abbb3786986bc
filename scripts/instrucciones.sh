#!/usr/bin/env bash
# The instructions one search retires: the reference search under callgrind, and the fast
# search on both its paths, counted by a copy of the solver that counts its own
# instructions. Valgrind does not emulate AVX-512, so callgrind alone cannot see the vector
# path; the attempt-by-attempt path is counted both ways, which shows the two counts agree.
#   bash scripts/instrucciones.sh                  # the bench's ten-number cases
#   bash scripts/instrucciones.sh 25 50 75 100 3 6
# x86-64 only; needs g++ and valgrind; builds in build/instrucciones.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(uname -m)" != x86_64 ]; then
    echo "instrucciones.sh: solo en x86-64" >&2
    exit 1
fi
for programa in g++ valgrind; do
    if ! command -v "$programa" >/dev/null; then
        echo "instrucciones.sh: falta $programa" >&2
        exit 1
    fi
done

dir=build/instrucciones
mkdir -p "$dir"
opciones=(-O2 -DNDEBUG -std=c++20 -Isolver -Itests/referencia)
# A copy of the solver with each instruction counted in r15 (lines of GCC's assembly that
# start with a tab and a letter are instructions; directives start with a dot).
contado() {
    g++ "${opciones[@]}" -ffixed-r15 "$@" -S -o "$dir/calculo.s" solver/Calculo.cpp
    sed -E 's/^\t([a-z])/\tleaq 1(%r15), %r15\n\t\1/' "$dir/calculo.s" >"$dir/calculo_contado.s"
    g++ -c -o "$dir/calculo_contado.o" "$dir/calculo_contado.s"
}
contado
g++ "${opciones[@]}" -ffixed-r15 -o "$dir/vectores" bench/instrucciones.cpp "$dir/calculo_contado.o"
contado -DQUOREL_SIN_VECTORES
g++ "${opciones[@]}" -ffixed-r15 -o "$dir/escalar" bench/instrucciones.cpp "$dir/calculo_contado.o"
g++ "${opciones[@]}" -DQUOREL_SIN_VECTORES -o "$dir/escalar_callgrind" bench/instrucciones.cpp \
    solver/Calculo.cpp
g++ "${opciones[@]}" -DQUOREL_REFERENCIA -o "$dir/referencia" bench/instrucciones.cpp \
    tests/referencia/Referencia.cpp

# The instructions callgrind counts inside the given function.
callgrind() {
    local funcion=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="$funcion" "$@" 2>&1 |
        sed -nE 's/.*Collected : ([0-9]+).*/\1/p'
}

if [ $# -gt 0 ]; then
    casos=("$*")
else
    casos=("200 199 198 197 196 195 194 193 192 191"
        "164 90 170 52 118 52 98 118 104 184"
        "37 91 170 88 123 96 169 85 85 85")
fi
grep -qw avx512f /proc/cpuinfo || echo "(sin AVX-512: las dos columnas rápidas son el mismo camino)"
printf '%-40s %14s %14s %14s %14s %7s\n' "números" "referencia" "escalar (cg)" "escalar" \
    "vectores" "razón"
for caso in "${casos[@]}"; do
    # shellcheck disable=SC2086
    salida=$("$dir/vectores" $caso) # stops here on numbers it does not take
    read -r encontrados vectores <<<"$salida"
    # shellcheck disable=SC2086
    read -r _ escalar <<<"$("$dir/escalar" $caso)"
    # shellcheck disable=SC2086
    referencia=$(callgrind 'Referencia::CalculaQuorel(int*)' "$dir/referencia" $caso)
    # shellcheck disable=SC2086
    escalarCg=$(callgrind 'Calculo::CalculaQuorel(int*)' "$dir/escalar_callgrind" $caso)
    # shellcheck disable=SC2086
    if [ "$("$dir/referencia" $caso)" != "$encontrados" ]; then
        echo "instrucciones.sh: $caso: la búsqueda rápida no alcanza lo mismo" >&2
        exit 1
    fi
    printf '%-40s %14s %14s %14s %14s %6.2fx\n' "$caso" "$referencia" "$escalarCg" "$escalar" \
        "$vectores" "$(awk -v a="$referencia" -v b="$vectores" 'BEGIN { print a / b }')"
done

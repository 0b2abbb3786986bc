#!/usr/bin/env bash
# The instructions one search retires, on each path of the fast search beside the reference.
# Valgrind does not emulate AVX-512, so under callgrind the fast search takes its AVX2 path;
# both vector paths are counted by a copy of the solver that counts its own instructions, kept
# to one path or the other at run time. The AVX2 path is counted both ways, which shows the
# two counts agree.
#   bash scripts/instrucciones.sh                  # the bench's ten-number cases
#   bash scripts/instrucciones.sh 25 50 75 100 3 6
# x86-64 only, on a processor with AVX2; needs g++ and valgrind; builds in
# build/instrucciones.
source "$(dirname "$0")/lib.sh"
if [ "$(uname -m)" != x86_64 ] || ! grep -qw avx2 /proc/cpuinfo; then
    die 1 "runs only on x86-64 with AVX2"
fi
for programa in g++ valgrind; do
    command -v "$programa" >/dev/null || die 1 "needs $programa"
done

dir=build/instrucciones
mkdir -p "$dir"
opciones=(-O2 -DNDEBUG -std=c++20 -pthread -Isolver)
# The solver's sources, from the list every build of it reads.
mapfile -t fuentes < <(sed -n 's|^\([^#].*\)|solver/\1|p' solver/sources.txt)
# A copy of the solver with each instruction counted in r15 (lines of GCC's assembly that
# start with a tab and a letter are instructions; directives start with a dot).
contado() {
    local nombre=$1
    shift
    local objetos=()
    for fuente in "${fuentes[@]}"; do
        local base
        base=$dir/${nombre}_$(basename "$fuente" .cpp)
        g++ "${opciones[@]}" -ffixed-r15 "$@" -S -o "$base.s" "$fuente"
        sed -E 's/^\t([a-z])/\tleaq 1(%r15), %r15\n\t\1/' "$base.s" >"${base}_contado.s"
        g++ -c -o "$base.o" "${base}_contado.s"
        objetos+=("$base.o")
    done
    g++ "${opciones[@]}" -ffixed-r15 -DQUOREL_CUENTA_R15 -o "$dir/$nombre" bench/instrucciones.cpp \
        "${objetos[@]}"
}
say "building the counting copy of the solver in $dir"
contado contado
g++ "${opciones[@]}" -o "$dir/rapida" bench/instrucciones.cpp "${fuentes[@]}"
g++ "${opciones[@]}" -DQUOREL_REFERENCIA -o "$dir/referencia" bench/instrucciones.cpp \
    solver/Referencia.cpp

# The instructions callgrind counts inside the given function.
callgrind() {
    local funcion=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="$funcion" "$@" 2>&1 |
        sed -nE 's/.*Collected : ([0-9]+).*/\1/p'
}
razon() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }

if [ $# -gt 0 ]; then
    casos=("$*")
else
    casos=("200 199 198 197 196 195 194 193 192 191"
        "164 90 170 52 118 52 98 118 104 184"
        "37 91 170 88 123 96 169 85 85 85")
fi
grep -qw avx512f /proc/cpuinfo || echo "(no AVX-512: the avx512 column counts the AVX2 path)"
printf '%-40s %13s %13s %13s %13s %12s %12s\n' "numbers" "reference" "avx2 (cg)" "avx2" "avx512" \
    "ratio avx2" "ratio avx512"
for caso in "${casos[@]}"; do
    # shellcheck disable=SC2086
    salida=$("$dir/contado" $caso) # stops here on numbers it does not take
    read -r encontrados avx512 <<<"$salida"
    # shellcheck disable=SC2086
    read -r _ avx2 <<<"$("$dir/contado" --carriles=avx2 $caso)"
    # shellcheck disable=SC2086
    referencia=$(callgrind 'Referencia::CalculaQuorel(int*)' "$dir/referencia" $caso)
    # shellcheck disable=SC2086
    rapida=$(callgrind 'Calculo::CalculaQuorel(int*)' "$dir/rapida" $caso)
    # shellcheck disable=SC2086
    if [ "$("$dir/referencia" $caso)" != "$encontrados" ]; then
        die 1 "$caso: the fast search does not reach what the reference reaches"
    fi
    printf '%-40s %13s %13s %13s %13s %12s %12s\n' "$caso" "$referencia" "$rapida" "$avx2" "$avx512" \
        "$(razon "$referencia" "$rapida")" "$(razon "$referencia" "$avx512")"
done

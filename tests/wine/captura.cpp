// Makes the README's picture of the Windows edition from its program under wine, as the
// window's picture is made from the window: types 25 50 75 100 3 6, presses "CALCULAR",
// selects the cell of 952 and saves the whole window, with the title bar that wine draws in a
// desktop of its own, as a PNG.
//   QUOREL_WINE=DIR QUOREL_SONDA=sonda.exe quorel-captura-wine quorel.exe salida.png
// DIR is a prefix and X server made by tests/wine/entorno.sh.
#include <cstdio>
#include <exception>
#include <set>
#include <stdexcept>
#include <vector>

#include "Calculo.h"
#include "FormaDeCalcular.h"
#include "VentanaWine.h"

using namespace wine;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: quorel-captura-wine quorel.exe salida.png\n");
        return 2;
    }
    try {
        const std::vector<int> numeros = {25, 50, 75, 100, 3, 6};
        // What the way box must list, from the same solver.
        int32_t lista[Calculo::kMaxNumeros] = {25, 50, 75, 100, 3, 6};
        Calculo::N = int32_t(numeros.size());
        Calculo::CalculaQuorel(lista);
        const Lineas forma = Calculo::FormaDeCalcular(952, Calculo::Todos[952], lista);
        std::set<int> alcanzados;
        for (int n = 1; n <= Calculo::kTope; ++n)
            if (Calculo::Todos[n].Pasos != Calculo::kNoAlcanzado) alcanzados.insert(n);

        VentanaWine v(argv[1], "800x640");
        if (!v.Abierta()) throw std::runtime_error("no se abrió la ventana: " + v.Salida());
        if (!v.Entradas(numeros)) throw std::runtime_error("los campos no tomaron los números");
        v.ClickEn("BitBtn1");
        const std::string encontrados = std::to_string(Calculo::Encontrados);
        if (v.EsperaTexto("Label29", encontrados) != encontrados)
            throw std::runtime_error("CALCULAR no dio " + encontrados);
        if (v.EsperaMemo(forma, [&] { v.ClickEnCelda(952); }) != forma)
            throw std::runtime_error("la forma del 952 no salió");
        v.ClickEnCelda(952);  // the grid keeps the focus, as in the window's picture
        if (v.EsperaMarcas(alcanzados) != alcanzados)
            throw std::runtime_error("la rejilla no muestra lo alcanzado");
        GuardaPng(v.Captura(), argv[2]);
        v.Cierra();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorel-captura-wine: %s\n", e.what());
        return 1;
    }
}

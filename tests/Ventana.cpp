#include "Ventana.h"

#include <cstdlib>

namespace prueba {

namespace {

// Read once, before anything could change the environment.
double escalaPedida = 0;

double EscalaDelEntorno() {
    const char* escala = std::getenv("QT_SCALE_FACTOR");
    const char* dpi = std::getenv("QT_FONT_DPI");
    return (escala ? std::atof(escala) : 1.0) * (dpi ? std::atof(dpi) / 96 : 1.0);
}

}  // namespace

double EscalaPedida() { return escalaPedida; }

int CorreLasPruebas(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    escalaPedida = EscalaDelEntorno();
    ::testing::InitGoogleTest(&argc, argv);
    // An application of the tests' own, released before main returns, as Qt needs.
    TApplication aplicacion;
    TApplication* const delPrograma = Application;
    Application = &aplicacion;
    Application->Initialize(argc, argv);
    Application->SetTitle("Quorel");
    const int resultado = RUN_ALL_TESTS();
    Application = delPrograma;
    return resultado;
}

}  // namespace prueba

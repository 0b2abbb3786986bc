#include "Ventana.h"

#include <cstdlib>

namespace prueba {

int CorreLasPruebas(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_SCALE_FACTOR", "2", 1);
    setenv("QT_FONT_DPI", "192", 1);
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

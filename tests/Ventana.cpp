#include "Ventana.h"

#include <cstdlib>

namespace prueba {

int CorreLasPruebas(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_SCALE_FACTOR", "2", 1);
    setenv("QT_FONT_DPI", "192", 1);
    ::testing::InitGoogleTest(&argc, argv);
    Application->Initialize(argc, argv);
    Application->SetTitle("Quorel");
    return RUN_ALL_TESTS();
}

}  // namespace prueba

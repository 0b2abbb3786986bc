// The window on screens too small for it at their scale. CTest starts this program on X
// servers of several sizes and scales (QT_SCALE_FACTOR) and says what each run must see:
// QUOREL_ESCALA_QUE_CABE, the scale the window opens at, and QUOREL_ARRIBA_A_LA_IZQUIERDA=1
// where even at scale 1 it is larger than the screen and so opens at the top left.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>
#include <cstdlib>

#include "Ventana.h"

using namespace prueba;

TEST_F(Ventana, SeAbreEnteraEnLaPantalla) {
    const char* esperada = std::getenv("QUOREL_ESCALA_QUE_CABE");
    ASSERT_NE(esperada, nullptr) << "CTest gives the scale this screen must end at";
    const bool arribaALaIzquierda = std::getenv("QUOREL_ARRIBA_A_LA_IZQUIERDA") != nullptr;

    QWidget* ventana = QtWidget(Form1);
    const QRect area = ventana->screen()->availableGeometry();
    const double escala = ventana->devicePixelRatioF();
    EXPECT_NEAR(escala, std::atof(esperada), 0.001) << "asked for " << EscalaPedida();
    // The layout itself is never touched: the whole window is scaled.
    EXPECT_EQ(ventana->size(), QSize(689, 529));
    // The title bar is on the screen: the frame's top left lies within the available area.
    const QRect marco = ventana->frameGeometry();
    EXPECT_GE(marco.left(), area.left());
    EXPECT_GE(marco.top(), area.top());
    if (arribaALaIzquierda) {
        EXPECT_EQ(marco.topLeft(), area.topLeft());
    } else {
        EXPECT_TRUE(area.contains(marco)) << "frame " << marco.width() << "x" << marco.height()
                                          << " in " << area.width() << "x" << area.height();
    }
}

int main(int argc, char** argv) { return prueba::CorreLasPruebas(argc, argv); }

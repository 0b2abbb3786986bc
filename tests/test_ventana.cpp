// The window driven through its real widgets on the offscreen platform: the layout, the
// calculate command and the way box. The process starts with twice the screen scale and
// twice the text size, which the window must ignore.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>
#include <cstring>

#include "Calculo.h"
#include "FormaDeCalcular.h"
#include "Toolkit.h"
#include "Unit1.h"
#include "Ventana.h"

using namespace Calculo;

using namespace prueba;

// First in the file and in a process of its own: nothing has been calculated yet.
TEST_F(Ventana, AntesDeCalcularCadaCeldaEsSuNumero) {
    EXPECT_EQ(Form1->Edit1->Text(), "0");
    EXPECT_EQ(Form1->Label29->Caption(), "-");
    EXPECT_TRUE(Memo().empty());
    EXPECT_EQ(Celda(1), "");
    Selecciona(37, 1);
    EXPECT_EQ(Memo(), Lineas{"37"});
}

TEST_F(Ventana, DisposicionComoEnElDiseno) {
    struct Caso {
        TControl* control;
        int left, top, width, height;
        std::string texto;
        int pixeles;
        bool negrita;
    };
    TForm1& f = *Form1;
    const Caso casos[] = {
        {f.Label1, 152, 0, 185, 29, "Números a usar", 23, true},
        {f.Label2, 120, 24, 252, 16, "(Si vale 0 entonces no se usa ese número)", 13, false},
        {f.Label3, 112, 112, 258, 29, "Números encontrados", 23, true},
        {f.Label4, 58, 152, 7, 16, "1", 11, false},
        {f.Label5, 60, 168, 3, 16, "|", 11, false},
        {f.Label6, 126, 152, 14, 16, "10", 11, false},
        {f.Label7, 132, 168, 3, 16, "|", 11, false},
        {f.Label8, 206, 152, 14, 16, "20", 11, false},
        {f.Label9, 212, 168, 3, 16, "|", 11, false},
        {f.Label10, 286, 152, 14, 16, "30", 11, false},
        {f.Label11, 292, 168, 3, 16, "|", 11, false},
        {f.Label12, 366, 152, 14, 16, "40", 11, false},
        {f.Label13, 372, 168, 3, 16, "|", 11, false},
        {f.Label14, 446, 152, 14, 16, "50", 11, false},
        {f.Label15, 452, 168, 3, 16, "|", 11, false},
        {f.Label16, 26, 190, 7, 16, "0", 11, false},
        {f.Label17, 36, 184, 14, 16, "__", 11, false},
        {f.Label18, 10, 270, 21, 16, "500", 11, false},
        {f.Label19, 36, 264, 14, 16, "__", 11, false},
        {f.Label20, 2, 350, 28, 16, "1000", 11, false},
        {f.Label21, 36, 344, 14, 16, "__", 11, false},
        {f.Label22, 2, 430, 28, 16, "1500", 11, false},
        {f.Label23, 36, 424, 14, 16, "__", 11, false},
        {f.Label24, 2, 502, 28, 16, "1950", 11, false},
        {f.Label25, 36, 496, 14, 16, "__", 11, false},
        {f.Label26, 472, 184, 170, 25, "Forma de calcularlo", 20, false},
        {f.Label27, 480, 424, 157, 20, "Tiempo de ejecución:", 17, false},
        {f.Label28, 616, 448, 57, 20, "milisec.", 17, false},
        {f.Label29, 592, 488, 6, 20, "-", 17, false},
        {f.Label30, 480, 488, 99, 20, "Encontrados:", 17, false},
        {f.BitBtn1, 464, 48, 145, 57, "CALCULAR", 20, true},
        {f.StringGrid1, 48, 184, 412, 332, "", 8, false},
        {f.Memo2, 472, 216, 193, 185, "", 11, false},
        {f.Edit1, 488, 448, 121, 24, "0", 11, false},
        {f.SpinEdit1, 8, 48, 81, 26, "0", 11, false},
        {f.SpinEdit2, 96, 48, 81, 26, "0", 11, false},
        {f.SpinEdit3, 184, 48, 81, 26, "0", 11, false},
        {f.SpinEdit4, 272, 48, 81, 26, "0", 11, false},
        {f.SpinEdit5, 360, 48, 81, 26, "0", 11, false},
        {f.SpinEdit6, 8, 80, 81, 26, "0", 11, false},
        {f.SpinEdit7, 96, 80, 81, 26, "0", 11, false},
        {f.SpinEdit8, 184, 80, 81, 26, "0", 11, false},
        {f.SpinEdit9, 272, 80, 81, 26, "0", 11, false},
        {f.SpinEdit10, 360, 80, 81, 26, "0", 11, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.control->Name);
        const QWidget* w = c.control->Widget();
        EXPECT_EQ(w->font().pixelSize(), c.pixeles);
        EXPECT_EQ(w->font().bold(), c.negrita);
        if (auto* label = dynamic_cast<TLabel*>(c.control)) {
            // Labels size themselves to their text in the font that stands in for the
            // designer's, so they keep their place but may differ a little in size.
            EXPECT_EQ(label->Caption(), c.texto);
            const bool centrado = label->Alignment == TAlignment::taCenter;
            if (centrado) {
                EXPECT_NEAR(w->x() + w->width() / 2.0, c.left + c.width / 2.0, 1.0);
            } else {
                EXPECT_EQ(w->x(), c.left);
            }
            EXPECT_EQ(w->y(), c.top);
            EXPECT_NEAR(w->width(), c.width, std::max(3.0, 0.2 * c.width));
            EXPECT_NEAR(w->height(), c.height, std::max(4.0, 0.2 * c.height));
            EXPECT_GE(w->width(),
                      QFontMetrics(w->font()).horizontalAdvance(w->property("text").toString()));
            continue;
        }
        EXPECT_EQ(w->geometry(), QRect(c.left, c.top, c.width, c.height));
        if (auto* edit = dynamic_cast<TEdit*>(c.control)) {
            EXPECT_EQ(edit->Text(), c.texto);
        }
        if (auto* spin = dynamic_cast<TCSpinEdit*>(c.control)) {
            EXPECT_EQ(spin->Text(), c.texto);
            EXPECT_EQ(spin->MinValue, 0);
            EXPECT_EQ(spin->MaxValue, 200);
        }
        if (auto* boton = dynamic_cast<TBitBtn*>(c.control)) {
            EXPECT_EQ(boton->Caption(), c.texto);
        }
    }

    // The form: fixed client size, no minimise or maximise, never rescaled.
    QWidget* ventana = Form1->Widget();
    EXPECT_EQ(Form1->Caption().rfind("Quorel - ", 0), 0u) << Form1->Caption();
    EXPECT_EQ(ventana->size(), QSize(689, 529));
    EXPECT_EQ(ventana->minimumSize(), ventana->maximumSize());
    EXPECT_FALSE(ventana->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(ventana->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(ventana->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(ventana->grab().size(), QSize(689, 529));
    EXPECT_EQ(Form1->StringGrid1->ColCount(), 51);
    EXPECT_EQ(Form1->StringGrid1->RowCount(), 41);

    // Tab order: the button, the grid, the way box, the time, then the ten inputs.
    std::vector<QWidget*> orden = {f.BitBtn1->Widget(), f.StringGrid1->Widget(), f.Memo2->Widget(),
                                   f.Edit1->Widget()};
    for (int k = 0; k < kMaxNumeros; ++k) orden.push_back(Campo(k)->Widget());
    EXPECT_TRUE(orden.front()->hasFocus());
    for (size_t k = 1; k < orden.size(); ++k) {
        QWidget* siguiente = orden[k - 1]->nextInFocusChain();
        while (siguiente->focusPolicy() == Qt::NoFocus || siguiente->focusProxy())
            siguiente = siguiente->nextInFocusChain();
        EXPECT_EQ(siguiente, orden[k]) << "after tab stop " << k - 1;
    }
}

TEST(Rejilla, NumeroYCelda) {
    struct Caso {
        int n, col, row;
    };
    const Caso casos[] = {{1, 1, 1},    {50, 50, 1},    {51, 1, 2},    {501, 1, 11},
                          {952, 2, 20}, {1950, 50, 39}, {1951, 1, 40}, {2000, 50, 40}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(ColumnaDe(c.n), c.col);
        EXPECT_EQ(FilaDe(c.n), c.row);
        EXPECT_EQ(NumeroDe(c.col, c.row), c.n);
    }
}

TEST_F(Ventana, CalcularMarcaLosAlcanzados) {
    Entradas({"25", "50", "75", "100", "3", "6"});
    Calcula();
    EXPECT_EQ(Form1->Label29->Caption(), "1602");
    EXPECT_EQ(Celda(952), "n");
    EXPECT_EQ(Celda(340), " ");
    int marcadas = 0;
    for (int n = 1; n <= kTope; ++n) {
        ASSERT_TRUE(Celda(n) == "n" || Celda(n) == " ") << n;
        marcadas += Celda(n) == "n";
        ASSERT_EQ(Celda(n) == "n", Todos[n].Pasos != kNoAlcanzado) << n;
    }
    EXPECT_EQ(marcadas, 1602);
    EXPECT_EQ(std::string(Form1->StringGrid1->Cells[0][0]), "");  // the header is never written
    bool ok = false;
    const double ms = QString::fromStdString(Form1->Edit1->Text()).replace(',', '.').toDouble(&ok);
    EXPECT_TRUE(ok) << Form1->Edit1->Text();
    EXPECT_GE(ms, 0.0);

    // The same inputs again rewrite the same marks.
    std::string marcas;
    for (int n = 1; n <= kTope; ++n) marcas += Celda(n);
    Calcula();
    std::string otra;
    for (int n = 1; n <= kTope; ++n) otra += Celda(n);
    EXPECT_EQ(otra, marcas);
}

TEST_F(Ventana, LosCerosNoCuentanYElOrdenSeGuarda) {
    Entradas({"0", "7", "0", "3", "9"});
    Calcula();
    EXPECT_EQ(N, 3);
    EXPECT_EQ(std::vector<int32_t>(Numeros, Numeros + 3), (std::vector<int32_t>{7, 3, 9}));
    Selecciona(7);
    EXPECT_EQ(Memo(), Lineas{"7"});

    Entradas({"1", "2", "3"});
    Calcula();
    EXPECT_EQ(Form1->Label29->Caption(), "9");
    for (int n = 1; n <= 50; ++n) EXPECT_EQ(Celda(n), n <= 9 ? "n" : " ") << n;

    Entradas({"5", "5", "7"});  // the same number twice is used twice
    Calcula();
    EXPECT_EQ(N, 3);
    Selecciona(1);
    EXPECT_EQ(Memo(), Lineas{"5 / 5 = 1"});
}

TEST_F(Ventana, ConMenosDeTresNumerosNadaCambia) {
    Entradas({"25", "50", "75", "100", "3", "6", "7", "8", "9", "10"});
    Calcula();
    Selecciona(952);
    const std::string antes = Estado();
    ASSERT_EQ(Form1->Label29->Caption(), "2000");
    for (const auto& entradas : std::vector<std::vector<const char*>>{
             {}, {"0", "0"}, {"4", "0", "9"}, {"", "12", "abc"}}) {
        SCOPED_TRACE(::testing::PrintToString(entradas));
        Entradas(entradas);
        Calcula();
        EXPECT_EQ(Estado(), antes);
    }
    Selecciona(2);  // the ways listed are still those of the ten numbers
    EXPECT_EQ(Memo(), Lineas{"50 / 25 = 2"});
}

TEST_F(Ventana, UnTextoQueNoEsNumeroCuentaComoCero) {
    TCSpinEdit* campo = Form1->SpinEdit1;
    Escribe(campo, "");
    EXPECT_EQ(campo->Value(), 0);
    EXPECT_EQ(campo->Text(), "0");

    // Pasted text is not filtered; typed letters are.
    campo->SetText("12abc");
    EXPECT_EQ(campo->Value(), 0);
    EXPECT_EQ(campo->Text(), "0");
    Escribe(campo, "4x2");
    EXPECT_EQ(campo->Text(), "42");

    // A typed value is clamped when the focus leaves, the arrows step within 0 .. 200.
    Escribe(campo, "250");
    EXPECT_EQ(campo->Text(), "250");
    Form1->SpinEdit2->Widget()->setFocus();
    EXPECT_EQ(campo->Text(), "200");
    campo->Widget()->setFocus();
    QTest::keyClick(campo->Widget(), Qt::Key_Up);
    EXPECT_EQ(campo->Text(), "200");
    QTest::keyClick(campo->Widget(), Qt::Key_Down);
    EXPECT_EQ(campo->Text(), "199");
    Escribe(campo, "-");
    QTest::keyClick(campo->Widget(), Qt::Key_Up);  // a bad text steps from 0
    EXPECT_EQ(campo->Text(), "1");

    // An empty field among the inputs is simply not used.
    Entradas({"1", "", "2", "3"});
    Calcula();
    EXPECT_EQ(Form1->SpinEdit2->Text(), "0");
    EXPECT_EQ(Form1->Label29->Caption(), "9");
}

TEST_F(Ventana, SeleccionarMuestraLaForma) {
    Entradas({"25", "50", "75", "100", "3", "6"});
    Calcula();
    struct Caso {
        int col, row;
        Lineas lineas;
    };
    const Caso casos[] = {
        {2,
         20,
         {"75 * 3 = 225", "100 + 6 = 106", "225 * 106 = 23850", "23850 - 50 = 23800",
          "23800 / 25 = 952"}},
        {50, 40, {"25 + 3 = 28", "75 * 28 = 2100", "2100 - 100 = 2000"}},
        {2, 1, {"50 / 25 = 2"}},
        {1, 1, {"50 + 25 = 75", "75 / 75 = 1"}},
        {50, 2, {"100"}},
        {49, 40, {"No existe solución para el 1999."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.col) + ", " + std::to_string(c.row));
        Selecciona(c.col, c.row);
        EXPECT_EQ(Form1->StringGrid1->Col(), c.col);
        EXPECT_EQ(Form1->StringGrid1->Row(), c.row);
        EXPECT_EQ(Memo(), c.lineas);
    }

    // The arrow keys select too, each move raising the event for the new cell.
    Selecciona(952);
    QWidget* rejilla = Form1->StringGrid1->Widget();
    QTest::keyClick(rejilla, Qt::Key_Left);  // 951
    QTest::keyClick(rejilla, Qt::Key_Up);    // 901
    EXPECT_EQ(Form1->StringGrid1->Col(), 1);
    EXPECT_EQ(Form1->StringGrid1->Row(), 19);
    EXPECT_EQ(Memo(), FormaDeCalcular(901, Todos[901], Numeros));
    QTest::keyClick(rejilla, Qt::Key_Left);  // the header column is never selected
    EXPECT_EQ(Form1->StringGrid1->Col(), 1);
    QTest::keyClick(rejilla, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Memo(), (Lineas{"25 + 3 = 28", "75 * 28 = 2100", "2100 - 100 = 2000"}));

    // A click on the header changes nothing.
    const Lineas antes = Memo();
    QTest::mouseClick(rejilla, Qt::LeftButton, {}, QPoint(5, 100));
    EXPECT_EQ(Memo(), antes);

    // Whatever the user types in the way box is replaced at the next selection.
    static_cast<QPlainTextEdit*>(Form1->Memo2->Widget())->setPlainText("escrito a mano");
    Selecciona(2);
    EXPECT_EQ(Memo(), Lineas{"50 / 25 = 2"});
}

TEST_F(Ventana, NumerosNuevosSinCalcularMuestranLasFormasViejas) {
    Entradas({"1", "2", "3"});
    Calcula();
    Selecciona(7);
    EXPECT_EQ(Memo(), (Lineas{"3 * 2 = 6", "6 + 1 = 7"}));
    Entradas({"25", "50", "75", "100", "3", "6"});
    Selecciona(7);
    EXPECT_EQ(Memo(), (Lineas{"3 * 2 = 6", "6 + 1 = 7"}));
    Selecciona(952);
    EXPECT_EQ(Memo(), Lineas{"No existe solución para el 952."});
}

int main(int argc, char** argv) { return prueba::CorreLasPruebas(argc, argv); }

// The window driven through its real widgets on the offscreen platform: the layout, the
// calculate command and the way box. CTest runs these tests at the scales 1, 1.5 and 2 and
// at a font DPI of 192: the window keeps the layout in logical pixels and is scaled as a
// whole, and a font DPI never changes a control's size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "Calculo.h"
#include "FormaDeCalcular.h"
#include "Toolkit.h"
#include "Unit1.h"
#include "Ventana.h"
#include "qt/ToolkitQt.h"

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
        const QWidget* w = QtWidget(c.control);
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
            EXPECT_EQ(spin->MaxValue, kMaxEntrada);
        }
        if (auto* boton = dynamic_cast<TBitBtn*>(c.control)) {
            EXPECT_EQ(boton->Caption(), c.texto);
        }
    }

    // The form: fixed client size, no minimise or maximise, never rescaled.
    QWidget* ventana = QtWidget(Form1);
    EXPECT_EQ(Form1->Caption().rfind("Quorel - ", 0), 0u) << Form1->Caption();
    EXPECT_EQ(ventana->size(), QSize(689, 529));
    EXPECT_EQ(ventana->minimumSize(), ventana->maximumSize());
    EXPECT_FALSE(ventana->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(ventana->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(ventana->windowFlags() & Qt::WindowCloseButtonHint);
    const double escala = EscalaPedida();
    EXPECT_DOUBLE_EQ(ventana->devicePixelRatioF(), escala);
    EXPECT_EQ(ventana->grab().size(), QSize(qRound(689 * escala), qRound(529 * escala)));
    // Qt's own options on the command line (CTest gives "-reverse" to one run) change nothing.
    EXPECT_EQ(ventana->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(QApplication::style()->name(), "fusion");
    EXPECT_EQ(Form1->StringGrid1->ColCount(), 51);
    EXPECT_EQ(Form1->StringGrid1->RowCount(), 41);

    // Tab order: the button, the grid, the way box, the time, then the ten inputs.
    std::vector<QWidget*> orden = {QtWidget(f.BitBtn1), QtWidget(f.StringGrid1), QtWidget(f.Memo2),
                                   QtWidget(f.Edit1)};
    for (int k = 0; k < kMaxNumeros; ++k) orden.push_back(QtWidget(Campo(k)));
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
    QtWidget(Form1->SpinEdit2)->setFocus();
    EXPECT_EQ(campo->Text(), "200");
    QtWidget(campo)->setFocus();
    QTest::keyClick(QtWidget(campo), Qt::Key_Up);
    EXPECT_EQ(campo->Text(), "200");
    QTest::keyClick(QtWidget(campo), Qt::Key_Down);
    EXPECT_EQ(campo->Text(), "199");
    Escribe(campo, "-");
    QTest::keyClick(QtWidget(campo), Qt::Key_Up);  // a bad text steps from 0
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
    QWidget* rejilla = QtWidget(Form1->StringGrid1);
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
    static_cast<QPlainTextEdit*>(QtWidget(Form1->Memo2))->setPlainText("escrito a mano");
    Selecciona(2);
    EXPECT_EQ(Memo(), Lineas{"50 / 25 = 2"});
}

// Digits typed while the grid has the focus select the cell of the number they make, as a
// click selects it; a pause, a click, a key that moves, any other key (a modifier alone is
// none) and the focus leaving start a new number. The keys come 100 ms apart by their own
// time; in the cases '_' is a pause of 1.5 s, '\r' Enter, 'E' Escape, 'D' Down, 'X' Delete,
// 'S' Shift alone, '@' a click on the cell of 1000 and 'F' the focus going to a field and back.
TEST_F(Ventana, LasCifrasTecleadasEligenSuNumero) {
    Entradas({"25", "50", "75", "100", "3", "6"});
    Calcula();
    QWidget* rejilla = QtWidget(Form1->StringGrid1);
    const std::pair<const char*, int> casos[] = {
        {"952", 952}, {"95_2", 2},    {"95\r2", 2}, {"2001", 1},  {"0", 37},   {"05", 5},
        {"12a3", 3},  {"1999", 1999}, {"95E2", 2},  {"95D2", 2},  {"95@2", 2}, {"95X2", 2},
        {"95F2", 2},  {"95S2", 952},  {"9D", 59},   {"9@", 1000},
    };
    unsigned long hora = 1'000'000;
    const auto pulsa = [&](int tecla, const QString& texto) {
        QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        pulsada.setTimestamp(hora);
        QApplication::sendEvent(rejilla, &pulsada);
    };
    for (const auto& [teclas, numero] : casos) {
        SCOPED_TRACE(teclas);
        Selecciona(37);
        hora += 10'000;
        for (const char* t = teclas; *t; ++t) {
            hora += *t == '_' ? 1500 : 100;
            switch (*t) {
                case '_': break;
                case '\r': pulsa(Qt::Key_Return, "\r"); break;
                case 'E': pulsa(Qt::Key_Escape, QString(QChar(0x1b))); break;
                case 'D': pulsa(Qt::Key_Down, ""); break;
                case 'X': pulsa(Qt::Key_Delete, ""); break;
                case 'S': pulsa(Qt::Key_Shift, ""); break;
                case '@': Selecciona(1000); break;
                case 'F':
                    QtWidget(Form1->SpinEdit1)->setFocus();
                    rejilla->setFocus();
                    break;
                default: pulsa(QChar(*t).toUpper().unicode(), QString(QChar(*t)));
            }
        }
        EXPECT_EQ(Form1->StringGrid1->Col(), ColumnaDe(numero));
        EXPECT_EQ(Form1->StringGrid1->Row(), FilaDe(numero));
        EXPECT_EQ(Memo(), FormaDeCalcular(numero, Todos[numero], Numeros));
    }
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

// At any scale the grid's cells are solid blocks and its lines single lines of one colour,
// each where the table puts it times the scale: nothing blurred by scaling.
TEST_F(Ventana, LaRejillaNitidaACualquierEscala) {
    Entradas({"1", "2", "3"});  // nearly every cell empty
    Calcula();
    QWidget* rejilla = QtWidget(Form1->StringGrid1);
    const QImage imagen = rejilla->grab().toImage();
    const double escala = EscalaPedida();
    const auto dispositivo = [escala](int v) { return int(std::lround(v * escala)); };
    const int fila = 30, y = dispositivo(2 + fila * 8 + 3);  // through the middle of row 30
    for (int c = 1; c <= 50; ++c) {
        SCOPED_TRACE(c);
        const int desde = 2 + c * 8, hasta = desde + 7;  // the cell, then its line
        for (int x = dispositivo(desde); x < dispositivo(hasta); ++x)
            ASSERT_EQ(imagen.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x;
        for (int x = dispositivo(hasta); x < dispositivo(hasta + 1); ++x)
            ASSERT_EQ(imagen.pixel(x, y) & 0xFFFFFF, 0xC0C0C0u) << x;
    }
}

// The selected cell in the highlight colour with its square in the highlight's text colour,
// and a dotted mark around it while the grid has the focus.
TEST_F(Ventana, LaCeldaElegidaSeVe) {
    Entradas({"1", "2", "3"});
    Calcula();
    Selecciona(5);  // reached: its cell holds the square
    QWidget* rejilla = QtWidget(Form1->StringGrid1);
    ASSERT_TRUE(rejilla->hasFocus());
    const double escala = EscalaPedida();
    const auto en = [&](const QImage& imagen, double x, double y) {
        return imagen.pixel(int(x * escala), int(y * escala)) & 0xFFFFFF;
    };
    const QPalette colores = rejilla->palette();
    const double x = 2 + 5 * 8, y = 2 + 1 * 8;  // the cell of 5: column 5, row 1
    QImage conFoco = rejilla->grab().toImage();
    EXPECT_EQ(en(conFoco, x + 0.5, y + 0.5), colores.color(QPalette::Highlight).rgb() & 0xFFFFFF);
    EXPECT_EQ(en(conFoco, x + 3.5, y + 3.5),
              colores.color(QPalette::HighlightedText).rgb() & 0xFFFFFF);
    // The dots of the mark along the top of the ring of lines around the cell, counted in the
    // screen's pixels.
    const auto puntos = [escala, x, y](const QImage& imagen) {
        const auto dispositivo = [escala](double v) { return int(std::lround(v * escala)); };
        int negros = 0;
        for (int px = dispositivo(x - 1); px < dispositivo(x + 8); ++px)
            negros += (imagen.pixel(px, dispositivo(y - 1)) & 0xFFFFFF) == 0;
        return negros;
    };
    EXPECT_GE(puntos(conFoco), 3);
    QtWidget(Form1->Memo2)->setFocus();
    const QImage sinFoco = rejilla->grab().toImage();
    EXPECT_EQ(puntos(sinFoco), 0);
    EXPECT_EQ(en(sinFoco, x + 0.5, y + 0.5), en(conFoco, x + 0.5, y + 0.5));
}

// What the screen shows of the grid, after the keys have moved the selection while the grid
// has the focus, is what a fresh painting of it shows: each move repaints the focus mark it
// leaves and the one it draws, not the two cells alone.
TEST_F(Ventana, LaMarcaDelFocoSigueALaSeleccion) {
    Entradas({"1", "2", "3"});
    Calcula();
    Selecciona(952);
    QWidget* rejilla = QtWidget(Form1->StringGrid1);
    ASSERT_TRUE(rejilla->hasFocus());
    for (const Qt::Key tecla : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left,
                                Qt::Key_Down, Qt::Key_Up, Qt::Key_Home}) {
        QTest::keyClick(rejilla, tecla);
        QApplication::processEvents();
    }
    QWidget* ventana = QtWidget(Form1);
    const auto enPantalla = [ventana] {
        return ventana->screen()
            ->grabWindow(ventana->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage pintada = ventana->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Qt 6.4's offscreen platform grabs a scaled screen at its logical size.
    if (enPantalla().size() != pintada.size()) GTEST_SKIP() << "no grab in device pixels here";
    const double escala = ventana->devicePixelRatioF();
    const QRect zona = QRectF(QPointF(rejilla->mapTo(ventana, QPoint(0, 0))) * escala,
                              QSizeF(rejilla->size()) * escala)
                           .toRect();
    const auto igual = [&] { return enPantalla().copy(zona) == pintada.copy(zona); };
    EXPECT_TRUE(QTest::qWaitFor(igual, 2000));
}

// Enter on the focused button presses it, as Space does.
TEST_F(Ventana, IntroPulsaElBoton) {
    for (const auto& [tecla, entradas, encontrados] :
         {std::tuple{Qt::Key_Return, std::vector<const char*>{"1", "2", "3"}, "9"},
          std::tuple{Qt::Key_Enter, std::vector<const char*>{"25", "50", "75", "100", "3", "6"},
                     "1602"}}) {
        SCOPED_TRACE(encontrados);
        Entradas(entradas);
        QWidget* boton = QtWidget(Form1->BitBtn1);
        boton->setFocus();
        QTest::keyClick(boton, tecla);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return Form1->Label29->Caption() == encontrados; }, 2000));
        EXPECT_EQ(Form1->Label29->Caption(), encontrados);
    }
}

// Qt's own texts, those of the edits' context menus, are Spanish too.
TEST_F(Ventana, LosMenusDeContextoEnEspanol) {
    std::unique_ptr<QMenu> menu(
        static_cast<QLineEdit*>(QtWidget(Form1->Edit1))->createStandardContextMenu());
    std::vector<std::string> textos;
    for (const QAction* accion : menu->actions())
        if (!accion->isSeparator())
            textos.push_back(accion->text().remove('&').section('\t', 0, 0).toStdString());
    for (const char* esperado : {"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar"})
        EXPECT_NE(std::find(textos.begin(), textos.end(), esperado), textos.end())
            << esperado << " in " << ::testing::PrintToString(textos);

    // A spin edit's menu, with its own entries for the arrows, as it opens on a right click.
    QWidget* campo = QtWidget(Campo(0));
    std::vector<std::string> delCampo;
    QTimer::singleShot(0, [&delCampo] {
        if (auto* abierto = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* accion : abierto->actions())
                if (!accion->isSeparator())
                    delCampo.push_back(
                        accion->text().remove('&').section('\t', 0, 0).toStdString());
            abierto->close();
        }
    });
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(5, 5),
                           campo->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(campo, &clic);
    for (const char* esperado : {"Copiar", "Pegar", "Aumentar", "Reducir"})
        EXPECT_NE(std::find(delCampo.begin(), delCampo.end(), esperado), delCampo.end())
            << esperado << " in " << ::testing::PrintToString(delCampo);
}

int main(int argc, char** argv) { return prueba::CorreLasPruebas(argc, argv); }

// The window under whatever a user can throw at it: random keys in every field, long pasted
// texts, presses of "CALCULAR" with every kind of field, selections of every cell. Nothing
// may crash, and a press with fewer than three numbers must leave everything as it was.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <random>

#include "FormaDeCalcular.h"
#include "Ventana.h"

using namespace prueba;

namespace {

constexpr unsigned kSemilla = 20261216;

// A field once the focus has left it holds a whole number from 0 to 200 ("07" and "+7" are
// whole numbers too), which reading it does not change.
bool TieneValor(TCSpinEdit* campo) {
    const std::string texto = campo->Text();
    const int v = campo->Value();
    return v >= 0 && v <= 200 && campo->Text() == texto;
}

class VentanaHostil : public Ventana {
protected:
    std::mt19937 azar{kSemilla};

    int Al(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); }

    // Every cell, clicked in turn: the way box must list what the replay says.
    void SeleccionaTodas() {
        for (int n = 1; n <= kTope; ++n) {
            Selecciona(n);
            ASSERT_EQ(Memo(), FormaDeCalcular(n, Todos[n], Numeros)) << n;
        }
    }

    void DejaElFoco() { QtWidget(Form1->Memo2)->setFocus(); }
};

}  // namespace

TEST_F(VentanaHostil, TeclasAlAzarEnCadaCampo) {
    std::printf("semilla %u\n", kSemilla);
    const std::vector<int> teclas = {Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Left,
                                     Qt::Key_Right,     Qt::Key_Home,   Qt::Key_End,
                                     Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_PageUp,
                                     Qt::Key_PageDown,  Qt::Key_Return, Qt::Key_Escape};
    const std::string letras = "0123456789+-.,eE xX*/aZ\xc3\xb1";
    for (int vuelta = 0; vuelta < 20; ++vuelta)
        for (int k = 0; k < kMaxNumeros; ++k) {
            QWidget* w = QtWidget(Campo(k));
            w->setFocus();
            for (int t = Al(1, 30); t > 0; --t) {
                if (Al(0, 2) == 0) {
                    QTest::keyClick(w, Qt::Key(teclas[size_t(Al(0, int(teclas.size()) - 1))]));
                } else {
                    const char c = letras[size_t(Al(0, int(letras.size()) - 1))];
                    QTest::keyClicks(w, QString(QChar(c)));
                }
            }
            DejaElFoco();
            EXPECT_TRUE(TieneValor(Campo(k))) << Campo(k)->Text();
        }
    Calcula();
    EXPECT_NO_FATAL_FAILURE(SeleccionaTodas());
}

TEST_F(VentanaHostil, TextosLargosPegados) {
    QClipboard* portapapeles = QGuiApplication::clipboard();
    const std::vector<QString> textos = {
        QString(10000, '7'),
        QString(5000, 'x'),
        QString::fromUtf8("\xf0\x9f\x98\x80 12"),
        QString("-2147483649"),
        QString("2147483648"),
        QString("  150"),
        QString("+199"),
        QString("99999999999999999999999999999999"),
        QString("\n\t3"),
        QString(),
    };
    for (const QString& texto : textos) {
        SCOPED_TRACE(texto.left(40).toStdString());
        for (int k = 0; k < kMaxNumeros; ++k) {
            QWidget* w = QtWidget(Campo(k));
            w->setFocus();
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            portapapeles->setText(texto);
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        }
        Calcula();  // the click takes the focus: every field is read as a number 0 .. 200
        for (int k = 0; k < kMaxNumeros; ++k) EXPECT_TRUE(TieneValor(Campo(k))) << Campo(k)->Text();
    }
    // What the fields end with: a number too large for any integer reads as 0, one too large
    // for the field is brought down to 200.
    for (const auto& [pegado, queda] : std::vector<std::pair<QString, std::string>>{
             {QString(10000, '7'), "0"}, {"+199", "+199"}, {"2147483648", "0"}, {"250", "200"}}) {
        QWidget* w = QtWidget(Campo(0));
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        portapapeles->setText(pegado);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Campo(0)->Text(), pegado.toStdString());  // pasting is not filtered
        DejaElFoco();
        EXPECT_EQ(Campo(0)->Text(), queda);
    }
}

// The arrows step by 1 within 0 .. 200 whatever the text holds, the largest and the smallest
// 32-bit numbers too.
TEST_F(VentanaHostil, LasFlechasNoSalenDelIntervalo) {
    struct Caso {
        QString pegado;
        Qt::Key tecla;
        std::string queda;
    };
    const Caso casos[] = {
        {"2147483647", Qt::Key_Up, "200"},  {"2147483647", Qt::Key_Down, "200"},
        {"-2147483648", Qt::Key_Down, "0"}, {"-2147483648", Qt::Key_Up, "0"},
        {"250", Qt::Key_Down, "200"},       {"-5", Qt::Key_Up, "0"},
        {"abc", Qt::Key_Up, "1"},           {"17", Qt::Key_Down, "16"},
    };
    QClipboard* portapapeles = QGuiApplication::clipboard();
    QWidget* w = QtWidget(Campo(0));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pegado.toStdString());
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        portapapeles->setText(c.pegado);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(w, c.tecla);
        EXPECT_EQ(Campo(0)->Text(), c.queda);
    }
}

// Typing lets only digits and signs in, judged by code point: a character beyond the first
// 65536 (two UTF-16 units in one key press) stays out, and what is typed with it stays in.
TEST_F(VentanaHostil, TeclasFueraDelPlanoBasico) {
    struct Caso {
        std::vector<const char*> pulsaciones;  // the text of each key press, in UTF-8
        std::string queda;
    };
    const Caso casos[] = {
        {{"\xf0\x9f\x98\x80", "9"}, "9"},
        {{"\xf0\x9f\x98\x80"
          "9"},
         "9"},
        {{"1", "\xf0\x9d\x9f\x8e", "2"}, "12"},  // MATHEMATICAL BOLD DIGIT ZERO
        {{"\xf0\x9f\x98\x80\xf0\x9f\x98\x80"}, "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.queda);
        Escribe(Campo(0), "");
        QWidget* w = QtWidget(Campo(0));
        for (const char* texto : c.pulsaciones) {
            QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                            QString::fromUtf8(texto));
            QApplication::sendEvent(w, &pulsa);
        }
        DejaElFoco();
        EXPECT_EQ(Campo(0)->Text(), c.queda);
    }
}

TEST_F(VentanaHostil, CalcularConCualquierMezclaDeCampos) {
    EXPECT_NO_FATAL_FAILURE(SeleccionaTodas());  // before any calculation
    int busquedas = 0;
    for (int vuelta = 0; vuelta < 150; ++vuelta) {
        // Each field empty, zero, or a number; mostly few numbers, so that both kinds of
        // press come often.
        int numeros = 0;
        std::vector<std::string> textos(kMaxNumeros);
        for (std::string& t : textos) {
            const int tipo = Al(0, 5);
            t = tipo == 0 ? "" : tipo <= 3 ? "0" : std::to_string(Al(1, 200));
            numeros += tipo >= 4;
        }
        for (int k = 0; k < kMaxNumeros; ++k) Escribe(Campo(k), textos[size_t(k)].c_str());
        const std::string antes = Estado();
        Calcula();
        if (numeros < 3) {
            ASSERT_EQ(Estado(), antes) << vuelta;
            continue;
        }
        ++busquedas;
        ASSERT_EQ(Form1->Label29->Caption(), std::to_string(Encontrados));
        for (int n = 1; n <= kTope; ++n)
            ASSERT_EQ(Celda(n), Todos[n].Pasos == kNoAlcanzado ? " " : "n") << n;
        const int n = Al(1, kTope);
        Selecciona(n);
        ASSERT_EQ(Memo(), FormaDeCalcular(n, Todos[n], Numeros));
    }
    EXPECT_GT(busquedas, 10);
    EXPECT_NO_FATAL_FAILURE(SeleccionaTodas());  // after them all
}

int main(int argc, char** argv) { return prueba::CorreLasPruebas(argc, argv); }

// The main form on the offscreen platform, driven through its real widgets as a user would
// drive it: shared by the window's tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "Calculo.h"
#include "Toolkit.h"
#include "Unit1.h"
#include "qt/ToolkitQt.h"

namespace prueba {

using namespace Calculo;

class Ventana : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        Form1->Show();
        QtWidget(Form1)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(QtWidget(Form1)));
    }
    void TearDown() override {
        Form1 = nullptr;
        form_.reset();
    }

    TCSpinEdit* Campo(int k) const {
        TCSpinEdit* const campos[] = {Form1->SpinEdit1, Form1->SpinEdit2, Form1->SpinEdit3,
                                      Form1->SpinEdit4, Form1->SpinEdit5, Form1->SpinEdit6,
                                      Form1->SpinEdit7, Form1->SpinEdit8, Form1->SpinEdit9,
                                      Form1->SpinEdit10};
        return campos[k];
    }

    // Types `texto` over whatever the field held, as a user would.
    void Escribe(TCSpinEdit* campo, const char* texto) {
        QWidget* w = QtWidget(campo);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, texto);
    }

    void Entradas(const std::vector<const char*>& textos) {
        for (int k = 0; k < kMaxNumeros; ++k)
            Escribe(Campo(k), k < int(textos.size()) ? textos[k] : "0");
    }

    void Calcula() { QTest::mouseClick(QtWidget(Form1->BitBtn1), Qt::LeftButton); }

    void Selecciona(int col, int row) {
        QTest::mouseClick(QtWidget(Form1->StringGrid1), Qt::LeftButton, {},
                          QPoint(2 + col * 8 + 3, 2 + row * 8 + 3));
    }
    void Selecciona(int n) { Selecciona(ColumnaDe(n), FilaDe(n)); }

    std::vector<std::string> Memo() const {
        std::vector<std::string> lineas;
        for (int k = 0; k < Form1->Memo2->Lines->Count(); ++k)
            lineas.push_back((*Form1->Memo2->Lines)[k]);
        return lineas;
    }

    std::string Celda(int n) const { return Form1->StringGrid1->Cells[ColumnaDe(n)][FilaDe(n)]; }

    // Everything on screen and in memory that a calculation leaves behind.
    std::string Estado() const {
        std::string e = Form1->Edit1->Text() + "|" + Form1->Label29->Caption() + "|";
        for (const std::string& l : Memo()) e += l + "/";
        for (int n = 1; n <= kTope; ++n) e += Celda(n);
        e.append(reinterpret_cast<const char*>(Numeros), sizeof Numeros);
        e.append(reinterpret_cast<const char*>(Todos), sizeof Todos);
        return e + std::to_string(Encontrados);
    }

private:
    std::unique_ptr<TForm1> form_;
};

using Lineas = std::vector<std::string>;

// The scale the process was started with: QT_SCALE_FACTOR, and a font DPI (QT_FONT_DPI) above
// 96, which Qt takes for a denser screen too.
double EscalaPedida();

// Starts the application (on the offscreen platform unless another is chosen) with whatever
// scale, font DPI and command line the process got, and runs the tests.
int CorreLasPruebas(int argc, char** argv);

}  // namespace prueba

// Makes the README's picture from the real window: types 25 50 75 100 3 6, presses
// "CALCULAR", selects the cell of 952 and saves what the window shows.
//   quorel-screenshot out.png   (run on the offscreen platform: no display needed)
#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "Toolkit.h"
#include "Unit1.h"
#include "qt/ToolkitQt.h"
#include "quorel.xpm"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: quorel-screenshot salida.png\n");
        return 2;
    }
    // An application of its own, released before main returns, as Qt needs: this program
    // never runs the message loop that would release the program's.
    TApplication aplicacion;
    Application = &aplicacion;
    Application->Initialize(argc, argv);
    Application->SetTitle("Quorel");
    Application->SetIcon(quorel_xpm);
    Application->CreateForm(Form1);
    Form1->Show();

    TCSpinEdit* const campos[] = {Form1->SpinEdit1, Form1->SpinEdit2, Form1->SpinEdit3,
                                  Form1->SpinEdit4, Form1->SpinEdit5, Form1->SpinEdit6};
    const char* const numeros[] = {"25", "50", "75", "100", "3", "6"};
    for (int k = 0; k < 6; ++k) {
        QtWidget(campos[k])->setFocus();
        QTest::keyClick(QtWidget(campos[k]), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QtWidget(campos[k]), numeros[k]);
    }
    QTest::mouseClick(QtWidget(Form1->BitBtn1), Qt::LeftButton);
    // The cell of 952: column 2, row 20, each cell 8 pixels apart after the 2-pixel border.
    const QPoint celda(2 + ColumnaDe(952) * 8 + 3, 2 + FilaDe(952) * 8 + 3);
    QTest::mouseClick(QtWidget(Form1->StringGrid1), Qt::LeftButton, {}, celda);
    QApplication::processEvents();

    const bool guardada = QtWidget(Form1)->grab().save(argv[1], "PNG");
    Application = nullptr;
    if (!guardada) {
        std::fprintf(stderr, "quorel-screenshot: no se pudo escribir %s\n", argv[1]);
        return 1;
    }
    return 0;
}

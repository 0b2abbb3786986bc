// The program entry: the application object, the main form and the message loop. An
// exception that gets this far is shown, and the exit status says that the run failed.
#include "Calculo.h"
#include "Toolkit.h"
#include "Unit1.h"
#include "quorel.xpm"

int main(int argc, char** argv) {
    try {
        Calculo::Hilos = Calculo::NumeroDeNucleos();  // each search on every core
        Application->Initialize(argc, argv);
        Application->SetTitle("Quorel");
        Application->SetIcon(quorel_xpm);
        Application->CreateForm(Form1);
        Application->Run();
        return 0;
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 1;
}

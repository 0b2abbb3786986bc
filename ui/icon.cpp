// Writes the program's icon as a PNG for the desktop's icon theme: quorel-icon out.png
#include <QImage>
#include <cstdio>

#include "quorel.xpm"

int main(int argc, char** argv) {
    if (argc != 2 || !QImage(quorel_xpm).save(argv[1], "PNG")) {
        std::fprintf(stderr, "uso: quorel-icon salida.png\n");
        return 2;
    }
    return 0;
}

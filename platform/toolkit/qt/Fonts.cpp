// Fonts the classic platform had and this one lacks map here, once: every text font to the
// installed sans-serif, at the given height in pixels. A symbol font keeps only the letter
// the grid uses, which the grid's painting draws as a square (GridView.h).
#include <QFontDatabase>
#include <QPalette>
#include <cstdlib>

#include "Native.h"

namespace native {

std::string SansSerifFamily() {
    static const std::string family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* f : {"Liberation Sans", "DejaVu Sans"})
            if (installed.contains(f)) return std::string(f);
        return std::string("Sans Serif");
    }();
    return family;
}

QFont toQFont(const TFont& font) {
    QFont f(q(SansSerifFamily()));
    f.setPixelSize(std::abs(font.Height));
    f.setBold(font.Bold);
    return f;
}

void applyFont(QWidget* w, const TFont& font) {
    w->setFont(toQFont(font));
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color(font.Color));
    p.setColor(QPalette::Text, color(font.Color));
    p.setColor(QPalette::ButtonText, color(font.Color));
    w->setPalette(p);
}

}  // namespace native

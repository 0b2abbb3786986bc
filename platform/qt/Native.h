// What stands behind the toolkit's controls and forms over Qt Widgets, and the conversions the
// files of this implementation share. Only platform/qt/ includes it.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "Toolkit.h"

struct TNativeControl {
    QWidget* widget;  // a child of the form's window, which owns it
};

struct TNativeForm {
    QWidget window;
    TFont font;  // the form's, for every control that has none of its own
};

namespace native {

inline QString q(const std::string& s) { return QString::fromStdString(s); }
inline std::string s(const QString& q) { return q.toStdString(); }
inline QColor color(TColor c) { return QColor::fromRgb(c); }

// A control's widget, as the class its control made it.
template <class W>
W* widgetOf(const TControl& control) {
    return static_cast<W*>(control.Native().widget);
}

inline std::unique_ptr<TNativeControl> wrap(QWidget* widget) {
    return std::make_unique<TNativeControl>(TNativeControl{widget});
}

inline QWidget* windowOf(TForm* form) { return &form->Native().window; }

// ---- Fonts (Fonts.cpp)
// The installed sans-serif family that stands in for the classic form font.
std::string SansSerifFamily();
QFont toQFont(const TFont& font);
void applyFont(QWidget* w, const TFont& font);  // the font and its colour

}  // namespace native

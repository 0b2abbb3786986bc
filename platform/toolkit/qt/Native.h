// What stands behind the toolkit's controls and forms over Qt Widgets, and the conversions the
// files of this implementation share. Only platform/toolkit/qt/ includes it.
#pragma once

#include <QColor>
#include <QFont>
#include <QScreen>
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

// ---- The screen (Application.cpp)
// The room a window manager's frame takes around a window, in the desktop's logical pixels: a
// title bar above, a border on the other sides; generous, so that the frame fits too.
constexpr int kTitleRoom = 38;
constexpr int kBorderRoom = 4;

// The scale, in device pixels a logical pixel, at which a window of width x height logical
// pixels and its frame just fit the available area of `screen`, across or down.
double FittingScale(const QScreen& screen, int width, int height);

}  // namespace native

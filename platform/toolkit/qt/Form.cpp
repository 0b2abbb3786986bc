// The form over Qt Widgets: one top-level widget, fixed in size, its controls its children.
#include <QGuiApplication>
#include <QScreen>

#include "Layout.h"
#include "Native.h"
#include "ToolkitQt.h"

using namespace native;

TForm::TForm(const TFormDesc& desc) {
    Application->FitScreenTo(desc.ClientWidth, desc.ClientHeight);
    native_ = std::make_unique<TNativeForm>();
    QWidget& w = native_->window;
    native_->font = desc.Font;
    w.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    w.setWindowTitle(q(desc.Caption));
    w.setFixedSize(desc.ClientWidth, desc.ClientHeight);
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, color(desc.Color));
    w.setPalette(p);
    applyFont(&w, desc.Font);
}

TForm::~TForm() {
    // The window goes first, taking the controls' widgets with it, so that no event it sends
    // on its way out reaches a control that is already gone.
    native_.reset();
    controls_.clear();
}

QWidget* QtWidget(const TForm* form) { return &form->Native().window; }
std::string TForm::Caption() const { return s(native_->window.windowTitle()); }

void TForm::Place(TControl& control, const TControlDesc& desc) {
    const TFont& font = desc.Font ? *desc.Font : native_->font;
    QWidget* w = QtWidget(&control);
    applyFont(w, font);
    w->setGeometry(desc.Left, desc.Top, desc.Width, desc.Height);
    if (desc.TabOrder >= 0) tabStops_.emplace_back(desc.TabOrder, &control);
    control.Apply(desc, font);
}

// Qt tabs through the widgets in the chain set here; the first tab stop has the focus.
void TForm::ChainTabStops(const std::vector<TControl*>& stops) {
    for (size_t k = 1; k < stops.size(); ++k)
        QWidget::setTabOrder(QtWidget(stops[k - 1]), QtWidget(stops[k]));
    if (!stops.empty()) QtWidget(stops.front())->setFocus();
}

// Centred on the screen, its frame within the available area so that the title bar is on the
// screen; a window larger than the area even at scale 1 opens at its top left.
void TForm::Show() {
    QWidget& w = native_->window;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect a = screen->availableGeometry();
        const TPoint centred =
            CentredIn({a.x(), a.y(), a.width(), a.height()}, w.width(), w.height());
        const bool fits = FittingScale(*screen, w.width(), w.height()) >= w.devicePixelRatioF();
        w.move(fits ? QPoint(centred.X, centred.Y) : a.topLeft());
    }
    w.show();
}

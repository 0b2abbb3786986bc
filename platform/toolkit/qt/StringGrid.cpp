// The string grid's widget: a custom-painted QWidget that hands its clicks and keys to the
// grid and fills what the grid's painting lists (GridView.h), in the screen's own pixels.
#include <QKeyEvent>
#include <QPainter>

#include "Native.h"

using namespace native;

namespace {

QRect toQRect(const TBox& b) { return QRect(b.Left, b.Top, b.Width, b.Height); }

// Shift and the like, pressed alone: held to type, they type nothing themselves.
bool modifierAlone(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R: return true;
        default: return false;
    }
}

class GridWidget : public QWidget {
public:
    GridWidget(QWidget* parent, TStringGrid* owner) : QWidget(parent), owner_(owner) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // The fills are in device pixels, so they are painted without the screen's scale; the
    // texts, in logical pixels, with it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const qreal scale = devicePixelRatioF();
        const TGridPainting painting = owner_->Paint(scale, hasFocus());
        p.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale));
        for (const TFill& f : painting.Fills)
            p.fillRect(QRect(f.Left, f.Top, f.Width, f.Height), color(f.Color));
        p.setWorldTransform(QTransform());
        p.setFont(font());
        for (const TCellText& t : painting.Texts) {
            p.setClipRect(toQRect(t.Box));
            p.setPen(color(t.Color));
            p.drawText(toQRect(t.Box), Qt::AlignLeft | Qt::AlignVCenter, q(t.Text));
        }
    }

    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        owner_->FocusChanged();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        owner_->FocusChanged();
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const QPoint pos = e->position().toPoint();
        owner_->MouseDown(pos.x(), pos.y());
    }

    void keyPressEvent(QKeyEvent* e) override {
        TGridKey key;
        switch (e->key()) {
            case Qt::Key_Left: key = TGridKey::Left; break;
            case Qt::Key_Right: key = TGridKey::Right; break;
            case Qt::Key_Up: key = TGridKey::Up; break;
            case Qt::Key_Down: key = TGridKey::Down; break;
            case Qt::Key_Home: key = TGridKey::Home; break;
            case Qt::Key_End: key = TGridKey::End; break;
            case Qt::Key_PageUp: key = TGridKey::PageUp; break;
            case Qt::Key_PageDown: key = TGridKey::PageDown; break;
            default: {
                // What is typed goes to the grid's type-ahead, and a digit stops there.
                const QString text = e->text();
                if (!text.isEmpty())
                    owner_->KeyTyped(text.front().unicode(), e->timestamp());
                else if (!modifierAlone(e->key()))
                    owner_->OtherKey();
                if (text.size() != 1 || text.front() < u'0' || text.front() > u'9')
                    QWidget::keyPressEvent(e);
                return;
            }
        }
        owner_->KeyDown(key, e->modifiers() & Qt::ControlModifier);
    }

private:
    TStringGrid* owner_;
};

}  // namespace

TStringGrid::TStringGrid(TForm* Owner)
    : TControl(wrap(new GridWidget(windowOf(Owner), this))), Cells(this) {}

void TStringGrid::Repaint(const TBox& box) { native_->widget->update(toQRect(box)); }

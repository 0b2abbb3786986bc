// The spin edit's widget: a QAbstractSpinBox whose text is free while it is edited and whose
// arrows, typing and leaving go through the spin edit's own rules (SpinText.h).
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "Native.h"
#include "SpinText.h"

using namespace native;

namespace {

class SpinWidget : public QAbstractSpinBox {
public:
    SpinWidget(QWidget* parent, TCSpinEdit* owner) : QAbstractSpinBox(parent), owner_(owner) {
        setFocusPolicy(Qt::StrongFocus);
    }
    QLineEdit* edit() const { return lineEdit(); }

    // Any text may stand while it is edited; Value decides what it means.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    void fixup(QString&) const override {}
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    void stepBy(int steps) override { owner_->Step(steps); }

protected:
    // As typed, only what Typable lets in gets through, judged by code point (a character
    // beyond the first 65536 comes as two UTF-16 units): "😀9" types 9. Pasting is not
    // filtered.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) return;
        if (e->modifiers() & Qt::ControlModifier) return QAbstractSpinBox::keyPressEvent(e);
        QString kept;
        for (const char32_t c : e->text().toUcs4())
            if (Typable(c)) kept += QString::fromUcs4(&c, 1);
        if (kept == e->text()) return QAbstractSpinBox::keyPressEvent(e);
        if (kept.isEmpty()) return;  // nothing typed that a whole number holds
        QKeyEvent digits(e->type(), Qt::Key_unknown, e->modifiers(), kept, e->isAutoRepeat(),
                         ushort(kept.size()));
        QAbstractSpinBox::keyPressEvent(&digits);
    }

    void focusOutEvent(QFocusEvent* e) override {
        owner_->Leaving();
        QAbstractSpinBox::focusOutEvent(e);
    }

private:
    TCSpinEdit* owner_;
};

SpinWidget* spin(const TCSpinEdit& edit) { return widgetOf<SpinWidget>(edit); }

}  // namespace

TCSpinEdit::TCSpinEdit(TForm* Owner) : TControl(wrap(new SpinWidget(windowOf(Owner), this))) {
    spin(*this)->edit()->setText("0");
}

std::string TCSpinEdit::Text() const { return s(spin(*this)->edit()->text()); }
void TCSpinEdit::SetText(const std::string& text) { spin(*this)->edit()->setText(q(text)); }

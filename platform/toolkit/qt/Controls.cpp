// The thin controls over Qt Widgets: each wraps one widget and offers only what the form uses.
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <algorithm>

#include "Layout.h"
#include "Native.h"
#include "ToolkitQt.h"

using namespace native;

// ---- TControl

TControl::TControl(std::unique_ptr<TNativeControl> native) : native_(std::move(native)) {}
TControl::~TControl() = default;

// Position and size are read back from the widget, in its window's coordinates; Place sets them
// from the form description.
int TControl::Left() const { return native_->widget->x(); }
int TControl::Top() const { return native_->widget->y(); }
int TControl::Width() const { return native_->widget->width(); }
int TControl::Height() const { return native_->widget->height(); }

QWidget* QtWidget(const TControl* control) { return control->Native().widget; }

// ---- TLabel

TLabel::TLabel(TForm* Owner) : TControl(wrap(new QLabel(windowOf(Owner)))) {
    auto* label = widgetOf<QLabel>(*this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::string TLabel::Caption() const { return s(widgetOf<QLabel>(*this)->text()); }

void TLabel::SetCaption(const std::string& caption) {
    auto* label = widgetOf<QLabel>(*this);
    label->setText(q(caption));
    const QFontMetrics m(label->font());
    // At least 1 pixel wide even for an empty caption; LabelLeft takes the left edge from the
    // alignment, the current x and the design centre.
    const int w = std::max(1, m.horizontalAdvance(label->text()));
    const int left = LabelLeft(Alignment, label->x(), designCentre_, w);
    label->setGeometry(left, label->y(), w, m.height());
}

void TLabel::Apply(const TControlDesc& desc, const TFont&) {
    // Labels never take the focus, so tabbing passes over them.
    native_->widget->setFocusPolicy(Qt::NoFocus);
    Alignment = desc.Alignment;
    // The centre is taken from the described box once; later captions recentre on it rather than
    // on the resized label.
    designCentre_ = desc.Left + desc.Width / 2;
    SetCaption(desc.Text);
}

// ---- TBitBtn

namespace {

// Enter on the focused button presses it, as Space does: the classic platform's buttons do.
class ButtonWidget : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Auto-repeat is ignored, so holding Enter presses once; animateClick emits clicked as a
        // mouse press would.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
            animateClick();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};

}  // namespace

TBitBtn::TBitBtn(TForm* Owner) : TControl(wrap(new ButtonWidget(windowOf(Owner)))) {
    auto* button = widgetOf<QPushButton>(*this);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    // A click reaches OnClick through Dispatch, so an exception from the handler is shown by
    // ShowException; with no handler the click does nothing.
    QObject::connect(button, &QPushButton::clicked, [this] {
        if (OnClick) Application->Dispatch([this] { OnClick(this); });
    });
}

std::string TBitBtn::Caption() const { return s(widgetOf<QPushButton>(*this)->text()); }
void TBitBtn::SetCaption(const std::string& c) { widgetOf<QPushButton>(*this)->setText(q(c)); }
void TBitBtn::Apply(const TControlDesc& desc, const TFont&) { SetCaption(desc.Text); }

// ---- TEdit

TEdit::TEdit(TForm* Owner) : TControl(wrap(new QLineEdit(windowOf(Owner)))) {}
std::string TEdit::Text() const { return s(widgetOf<QLineEdit>(*this)->text()); }
void TEdit::SetText(const std::string& t) { widgetOf<QLineEdit>(*this)->setText(q(t)); }
void TEdit::Apply(const TControlDesc& desc, const TFont&) { SetText(desc.Text); }

// ---- TMemo

TMemo::TMemo(TForm* Owner)
    : TControl(wrap(new QPlainTextEdit(windowOf(Owner)))), Lines(&lines_), lines_(this) {
    auto* memo = widgetOf<QPlainTextEdit>(*this);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus on instead of entering a tab character, so the memo keeps its place in
    // the tab order.
    memo->setTabChangesFocus(true);
}

void TStrings::Clear() { widgetOf<QPlainTextEdit>(*memo_)->clear(); }
void TStrings::Add(const std::string& line) {
    // Each added line without a line break becomes one block of the document, which Count and
    // operator[] read as one line.
    widgetOf<QPlainTextEdit>(*memo_)->appendPlainText(q(line));
}

int TStrings::Count() const {
    const QTextDocument* text = widgetOf<QPlainTextEdit>(*memo_)->document();
    // An empty document still has one block, so it counts as no lines; otherwise each block is one
    // line.
    return text->isEmpty() ? 0 : text->blockCount();
}

std::string TStrings::operator[](int index) const {
    // An index outside the lines finds an invalid block, whose text is empty.
    return s(widgetOf<QPlainTextEdit>(*memo_)->document()->findBlockByNumber(index).text());
}

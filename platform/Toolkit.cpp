#include "Toolkit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTranslator>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "Texto.h"

namespace {
TApplication theApplication;  // the program's; tests keep their own
}  // namespace
TApplication* Application = &theApplication;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }
QColor color(TColor c) { return QColor::fromRgb(c); }

bool isSymbolFont(const TFont& font) { return font.Charset == SYMBOL_CHARSET; }

// Fonts the classic platform had and this one lacks map here, once: every text font to the
// installed sans-serif, at the given height in pixels. A symbol font keeps only the letter
// the grid uses (see the grid's painting).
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

// ---- The string grid's widget

constexpr TColor kFixedFace = clBtnFace;
constexpr TColor kLine = 0xC0C0C0;       // lines between cells
constexpr TColor kFixedLine = 0x808080;  // lines between header cells
constexpr int kBorder = 2;               // sunken border on each side

class GridWidget : public QWidget {
public:
    GridWidget(QWidget* parent, TStringGrid* owner) : QWidget(parent), owner_(owner) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    int cols = 5, rows = 5, colWidth = 64, rowHeight = 24, col = 1, row = 1;
    std::vector<std::string> cells = std::vector<std::string>(25);
    TFont font;

    QRect cellRect(int c, int r) const {
        return QRect(kBorder + c * (colWidth + 1), kBorder + r * (rowHeight + 1), colWidth,
                     rowHeight);
    }

    // Raises OnSelectCell for (c, r) and moves the selection there unless the handler said no.
    void trySelect(int c, int r) {
        if (c < 1 || r < 1 || c >= cols || r >= rows) return;
        bool canSelect = true;
        if (owner_->OnSelectCell)
            Application->Dispatch([&] { owner_->OnSelectCell(owner_, c, r, canSelect); });
        if (!canSelect) return;
        const QRect antes = cellRect(col, row);
        col = c;
        row = r;
        update(antes);
        update(cellRect(col, row));
    }

protected:
    // Drawn in the screen's own pixels: every logical edge goes to the nearest device pixel,
    // so a 1-pixel line stays one crisp line, and a cell one solid block, at any scale.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const qreal scale = devicePixelRatioF();
        p.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale));
        const auto device = [scale](int v) { return int(std::lround(v * scale)); };
        const auto fill = [&](int x, int y, int w, int h, TColor c) {
            p.fillRect(
                QRect(device(x), device(y), device(x + w) - device(x), device(y + h) - device(y)),
                color(c));
        };
        const int w = width(), h = height();
        fill(0, 0, w, h, clWindow);
        for (const TBorderLine& l : kSunkenBorder) fill(l.X(w), l.Y(h), l.W(w), l.H(h), l.Color);

        const QFont textFont = toQFont(font);
        const TColor highlight = palette().color(QPalette::Highlight).rgb() & 0xFFFFFF;
        const TColor highlightText = palette().color(QPalette::HighlightedText).rgb() & 0xFFFFFF;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const QRect cell = cellRect(c, r);
                const bool fixed = c == 0 || r == 0;
                const TColor line = fixed ? kFixedLine : kLine;
                fill(cell.right() + 1, cell.top(), 1, rowHeight + 1, line);
                fill(cell.left(), cell.bottom() + 1, colWidth + 1, 1, line);
                // The selected cell as the classic grid shows it: in the highlight colour,
                // its symbol in the highlight's text colour.
                const bool selected = c == col && r == row;
                fill(cell.x(), cell.y(), cell.width(), cell.height(),
                     fixed      ? kFixedFace
                     : selected ? highlight
                                : clWindow);
                const std::string& text = cells[size_t(r * cols + c)];
                if (isSymbolFont(font) && text == "n")
                    fill(cell.x() + 1, cell.y() + 1, cell.width() - 2, cell.height() - 2,
                         selected ? highlightText : font.Color);
                else
                    drawText(p, cell, text, textFont, selected ? highlightText : font.Color);
            }
        // A dotted mark around the selected cell while the grid has the focus.
        if (hasFocus()) {
            const QRect cell = cellRect(col, row).adjusted(-1, -1, 1, 1);
            const QRect ring(device(cell.x()), device(cell.y()),
                             device(cell.right() + 1) - device(cell.x()),
                             device(cell.bottom() + 1) - device(cell.y()));
            for (int y = ring.top(); y <= ring.bottom(); ++y)
                for (int x = ring.left(); x <= ring.right(); ++x) {
                    const bool edge = x == ring.left() || x == ring.right() || y == ring.top() ||
                                      y == ring.bottom();
                    if (edge && (x + y) % 2 == 0) p.fillRect(x, y, 1, 1, color(clWindowText));
                }
        }
    }

    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        update(cellRect(col, row).adjusted(-1, -1, 1, 1));
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        update(cellRect(col, row).adjusted(-1, -1, 1, 1));
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const QPoint pos = e->position().toPoint() - QPoint(kBorder, kBorder);
        if (pos.x() < 0 || pos.y() < 0) return;
        trySelect(pos.x() / (colWidth + 1), pos.y() / (rowHeight + 1));
    }

    void keyPressEvent(QKeyEvent* e) override {
        const bool ctrl = e->modifiers() & Qt::ControlModifier;
        switch (e->key()) {
            case Qt::Key_Left: trySelect(col - 1, row); break;
            case Qt::Key_Right: trySelect(col + 1, row); break;
            case Qt::Key_Up: trySelect(col, row - 1); break;
            case Qt::Key_Down: trySelect(col, row + 1); break;
            case Qt::Key_Home: ctrl ? trySelect(1, 1) : trySelect(1, row); break;
            case Qt::Key_End:
                ctrl ? trySelect(cols - 1, rows - 1) : trySelect(cols - 1, row);
                break;
            case Qt::Key_PageUp: trySelect(col, 1); break;
            case Qt::Key_PageDown: trySelect(col, rows - 1); break;
            default: QWidget::keyPressEvent(e); return;
        }
    }

private:
    // Any text but the symbol font's square, drawn in logical pixels again.
    void drawText(QPainter& p, const QRect& cell, const std::string& text, const QFont& f,
                  TColor c) {
        if (text.empty() || text == " ") return;
        p.save();
        p.setWorldTransform(QTransform());
        p.setFont(f);
        p.setPen(color(c));
        p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, q(text));
        p.restore();
    }

    TStringGrid* owner_;
};

// ---- The spin edit's widget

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
    // The text may hold any whole number of 32 bits: the step is taken in 64 bits and the
    // value then kept within MinValue .. MaxValue.
    void stepBy(int steps) override {
        const int64_t v = int64_t(owner_->Value()) + int64_t(steps) * owner_->Increment;
        owner_->SetValue(int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)));
    }

protected:
    // As typed, only digits and signs get through, judged by code point (a character beyond
    // the first 65536 comes as two UTF-16 units): "😀9" types 9. Keys whose text is a control
    // character (Backspace, Tab, Enter) keep their meaning. Pasting is not filtered.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) return;
        if (e->modifiers() & Qt::ControlModifier) return QAbstractSpinBox::keyPressEvent(e);
        QString kept;
        for (const char32_t c : e->text().toUcs4())
            if (QChar::category(c) == QChar::Other_Control || (c >= '0' && c <= '9') || c == '+' ||
                c == '-')
                kept += QString::fromUcs4(&c, 1);
        if (kept == e->text()) return QAbstractSpinBox::keyPressEvent(e);
        if (kept.isEmpty()) return;  // nothing typed that a whole number holds
        QKeyEvent digits(e->type(), Qt::Key_unknown, e->modifiers(), kept, e->isAutoRepeat(),
                         ushort(kept.size()));
        QAbstractSpinBox::keyPressEvent(&digits);
    }

    void focusOutEvent(QFocusEvent* e) override {
        const int value = owner_->Value();
        if (owner_->CheckValue(value) != value) owner_->SetValue(value);
        QAbstractSpinBox::focusOutEvent(e);
    }

private:
    TCSpinEdit* owner_;
};

SpinWidget* spin(QWidget* w) { return static_cast<SpinWidget*>(w); }
GridWidget* grid(QWidget* w) { return static_cast<GridWidget*>(w); }

// A whole number in 32 bits: optional blanks, an optional sign and digits, nothing else.
bool parseInt(const std::string& text, int& value) {
    size_t k = 0;
    while (k < text.size() && text[k] == ' ') ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
    if (k == text.size()) return false;
    int64_t v = 0;
    for (; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
        v = v * 10 + (text[k] - '0');
        if (v > int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = int(v);
    return true;
}

class FormWidget : public QWidget {
public:
    FormWidget() : QWidget(nullptr) {}
};

}  // namespace

// ---- TControl

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }

// ---- TLabel

TLabel::TLabel(QWidget* parent) : TControl(new QLabel(parent)) {
    auto* label = static_cast<QLabel*>(widget_);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::string TLabel::Caption() const { return s(static_cast<QLabel*>(widget_)->text()); }

void TLabel::SetCaption(const std::string& caption) {
    auto* label = static_cast<QLabel*>(widget_);
    label->setText(q(caption));
    const QFontMetrics m(label->font());
    const int w = std::max(1, m.horizontalAdvance(label->text()));
    const int left = Alignment == TAlignment::taCenter ? designCentre_ - w / 2 : label->x();
    label->setGeometry(left, label->y(), w, m.height());
}

void TLabel::Apply(const TControlDesc& desc, const TFont&) {
    widget_->setFocusPolicy(Qt::NoFocus);
    Alignment = desc.Alignment;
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
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
            animateClick();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};

}  // namespace

TBitBtn::TBitBtn(QWidget* parent) : TControl(new ButtonWidget(parent)) {
    auto* button = static_cast<QPushButton*>(widget_);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, [this] {
        if (OnClick) Application->Dispatch([this] { OnClick(this); });
    });
}

std::string TBitBtn::Caption() const { return s(static_cast<QPushButton*>(widget_)->text()); }
void TBitBtn::SetCaption(const std::string& c) {
    static_cast<QPushButton*>(widget_)->setText(q(c));
}

void TBitBtn::Apply(const TControlDesc& desc, const TFont&) { SetCaption(desc.Text); }

// ---- TEdit

TEdit::TEdit(QWidget* parent) : TControl(new QLineEdit(parent)) {}
std::string TEdit::Text() const { return s(static_cast<QLineEdit*>(widget_)->text()); }
void TEdit::SetText(const std::string& t) { static_cast<QLineEdit*>(widget_)->setText(q(t)); }
void TEdit::Apply(const TControlDesc& desc, const TFont&) { SetText(desc.Text); }

// ---- TMemo

TMemo::TMemo(QWidget* parent) : TControl(new QPlainTextEdit(parent)), Lines(&lines_), lines_(this) {
    auto* memo = static_cast<QPlainTextEdit*>(widget_);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
}

void TStrings::Clear() { static_cast<QPlainTextEdit*>(memo_->Widget())->clear(); }

void TStrings::Add(const std::string& line) {
    static_cast<QPlainTextEdit*>(memo_->Widget())->appendPlainText(q(line));
}

int TStrings::Count() const {
    const auto* memo = static_cast<QPlainTextEdit*>(memo_->Widget());
    return memo->document()->isEmpty() ? 0 : memo->document()->blockCount();
}

std::string TStrings::operator[](int index) const {
    const auto* memo = static_cast<QPlainTextEdit*>(memo_->Widget());
    return s(memo->document()->findBlockByNumber(index).text());
}

// ---- TStringGrid

TStringGrid::TStringGrid(QWidget* parent) : TControl(new GridWidget(parent, this)), Cells(this) {}

void TStringGrid::Configure(int colCount, int rowCount, int colWidth, int rowHeight) {
    GridWidget* g = grid(widget_);
    g->cols = colCount;
    g->rows = rowCount;
    g->colWidth = colWidth;
    g->rowHeight = rowHeight;
    g->cells.assign(size_t(colCount * rowCount), std::string());
    g->update();
}

void TStringGrid::Apply(const TControlDesc& desc, const TFont& font) {
    Configure(desc.ColCount, desc.RowCount, desc.DefaultColWidth, desc.DefaultRowHeight);
    grid(widget_)->font = font;
}

int TStringGrid::ColCount() const { return grid(widget_)->cols; }
int TStringGrid::RowCount() const { return grid(widget_)->rows; }
int TStringGrid::Col() const { return grid(widget_)->col; }
int TStringGrid::Row() const { return grid(widget_)->row; }

std::string TStringGrid::Cell(int col, int row) const {
    const GridWidget* g = grid(widget_);
    if (col < 0 || row < 0 || col >= g->cols || row >= g->rows) return {};
    return g->cells[size_t(row * g->cols + col)];
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
    GridWidget* g = grid(widget_);
    if (col < 0 || row < 0 || col >= g->cols || row >= g->rows) return;
    std::string& cell = g->cells[size_t(row * g->cols + col)];
    if (cell == text) return;
    cell = text;
    g->update(g->cellRect(col, row));
}

TCells::Ref& TCells::Ref::operator=(const std::string& text) {
    grid_->SetCell(col_, row_, text);
    return *this;
}

TCells::Ref::operator std::string() const { return grid_->Cell(col_, row_); }

// ---- TCSpinEdit

TCSpinEdit::TCSpinEdit(QWidget* parent) : TControl(new SpinWidget(parent, this)) {
    spin(widget_)->edit()->setText("0");
}

int TCSpinEdit::Value() {
    int value;
    if (parseInt(Text(), value)) return value;
    SetText(IntToStr(MinValue));
    return MinValue;
}

void TCSpinEdit::SetValue(int value) { SetText(IntToStr(CheckValue(value))); }

int TCSpinEdit::CheckValue(int value) const {
    if (MaxValue == MinValue) return value;
    return std::clamp(value, MinValue, MaxValue);
}

void TCSpinEdit::Apply(const TControlDesc& desc, const TFont&) {
    MinValue = desc.MinValue;
    MaxValue = desc.MaxValue;
    SetText(desc.Text);
}

std::string TCSpinEdit::Text() const { return s(spin(widget_)->edit()->text()); }
void TCSpinEdit::SetText(const std::string& text) { spin(widget_)->edit()->setText(q(text)); }

// ---- TForm

struct TForm::Impl {
    FormWidget window;
    TFont font;
};

TForm::TForm(const TFormDesc& desc) : impl_(std::make_unique<Impl>()) {
    QWidget& w = impl_->window;
    impl_->font = desc.Font;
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
    impl_.reset();
    controls_.clear();
}

QWidget* TForm::Widget() const { return &impl_->window; }
std::string TForm::Caption() const { return s(impl_->window.windowTitle()); }

void TForm::Place(TControl& control, const TControlDesc& desc) {
    const TFont& font = desc.Font ? *desc.Font : impl_->font;
    QWidget* w = control.Widget();
    applyFont(w, font);
    w->setGeometry(desc.Left, desc.Top, desc.Width, desc.Height);
    if (desc.TabOrder >= 0) tabStops_.emplace_back(desc.TabOrder, &control);
    control.Apply(desc, font);
}

void TForm::FinishTabOrder() {
    std::stable_sort(tabStops_.begin(), tabStops_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 1; k < tabStops_.size(); ++k)
        QWidget::setTabOrder(tabStops_[k - 1].second->Widget(), tabStops_[k].second->Widget());
    if (!tabStops_.empty()) tabStops_.front().second->Widget()->setFocus();
}

void TForm::Show() {
    QWidget& w = impl_->window;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        w.move(area.center() - QPoint(w.width() / 2, w.height() / 2));
    }
    w.show();
}

// ---- TApplication

namespace {

constexpr int kSalidaFallida = 1;
constexpr const char* kSinPantalla =
    "no hay pantalla en la que abrir la ventana; para buscar desde la terminal use quorel-cli "
    "(quorel-cli --help)";

}  // namespace

struct TApplication::Impl {
    int argc = 1;  // what Qt is given of the command line: the name alone
    std::vector<char*> argv;
    QTranslator spanish;  // Qt's own texts
    std::unique_ptr<QApplication> qt;
    std::string title;
    // While the windowing system starts, its messages wait: a failure to reach any display
    // ends the program with one line of ours instead of Qt's own report, and otherwise they
    // are shown once it is up.
    QStringList startupLog;

    static Impl* starting;  // the application whose windowing system is starting
    static void StartupMessage(QtMsgType type, const QMessageLogContext&, const QString& message);
};

TApplication::Impl* TApplication::Impl::starting = nullptr;

TApplication::TApplication() : impl_(std::make_unique<Impl>()) {}

TApplication::~TApplication() { Release(); }

void TApplication::Release() {
    forms_.clear();  // the windows first, while the windowing system is still up
    impl_->qt.reset();
}

void TApplication::Impl::StartupMessage(QtMsgType type, const QMessageLogContext&,
                                        const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "quorel: %s\n", kSinPantalla);
        std::_Exit(kSalidaFallida);
    }
    if (type != QtDebugMsg && type != QtInfoMsg && starting) starting->startupLog << message;
}

void TApplication::Initialize(int& argc, char** argv) {
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!platformChosen && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        throw Exception(kSinPantalla);
    // Every position and size is in logical pixels, as the form gives them; on a screen of
    // higher density the window is scaled as a whole by the screen's factor, fractional ones
    // too. The font DPI never enters: text is sized in pixels and the style measures its
    // controls at 96 DPI, so no control grows or shrinks with it.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The window takes no command line: Qt sees the program's name alone, so that its own
    // options (-reverse, -style) cannot change the window.
    impl_->argv = {argc > 0 ? argv[0] : const_cast<char*>("quorel"), nullptr};
    Impl::starting = impl_.get();
    const QtMessageHandler previous = qInstallMessageHandler(Impl::StartupMessage);
    impl_->qt = std::make_unique<QApplication>(impl_->argc, impl_->argv.data());
    qInstallMessageHandler(previous);
    Impl::starting = nullptr;
    for (const QString& message : impl_->startupLog) qWarning("%s", qPrintable(message));
    impl_->startupLog.clear();
    // Qt's own texts (the context menus of the edits) in Spanish, as every text here is.
    if (impl_->spanish.load(QLocale(QLocale::Spanish), "qtbase", "_",
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&impl_->spanish);
    // One look on every desktop, so the form looks as it was laid out.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(toQFont(TFont{}));
    QGuiApplication::setDesktopFileName(QUOREL_DESKTOP_FILE);
    if (!impl_->title.empty()) QCoreApplication::setApplicationName(q(impl_->title));
}

void TApplication::SetTitle(const std::string& t) {
    impl_->title = t;
    if (impl_->qt) QCoreApplication::setApplicationName(q(t));
}

std::string TApplication::Title() const { return impl_->title; }

void TApplication::SetIcon(const char* const* xpm) {
    if (impl_->qt) QApplication::setWindowIcon(QIcon(QPixmap(xpm)));
}

void TApplication::Run() {
    if (TForm* main = MainForm()) main->Show();
    QApplication::exec();
    Release();
}

void TApplication::ShowException(const Exception& e) {
    if (!impl_->qt) {
        std::fprintf(stderr, "quorel: %s\n", e.what());
        return;
    }
    QWidget* parent = MainForm() ? MainForm()->Widget() : nullptr;
    QMessageBox::critical(parent, q(impl_->title), q(e.Message()));
}

void TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception(""));
    }
}

std::string SansSerifFamily() {
    static const std::string family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* f : {"Liberation Sans", "DejaVu Sans"})
            if (installed.contains(f)) return std::string(f);
        return std::string("Sans Serif");
    }();
    return family;
}

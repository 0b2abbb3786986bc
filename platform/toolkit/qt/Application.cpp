// The application over Qt: the windowing system's start-up (no display, Qt's own messages, the
// screen's scale, Qt's Spanish texts, one style), the message loop and the exception display.
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Native.h"
#include "ToolkitQt.h"

using namespace native;

namespace {
TApplication theApplication;  // the program's; tests keep their own
}  // namespace
TApplication* Application = &theApplication;

namespace {

constexpr int kSalidaFallida = 1;
constexpr const char* kSinPantalla =
    "no hay pantalla en la que abrir la ventana; para buscar desde la terminal use quorel-cli "
    "(quorel-cli --help)";

// One look on every desktop, so the form looks as it was laid out, with the selection in the
// colours every renderer of the form uses.
void setStyle() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette palette = QApplication::style()->standardPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, color(clHighlight));
        palette.setColor(group, QPalette::HighlightedText, color(clHighlightText));
    }
    QApplication::setPalette(palette);
    QApplication::setFont(toQFont(TFont{}));
}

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

    const char* const* icon = nullptr;
    // Where the program was started from and with what, to start it again (see FitScreenTo).
    std::string executable;
    char** commandLine = nullptr;
    bool restarting = false;

    static Impl* starting;  // the application whose windowing system is starting
    static void StartupMessage(QtMsgType type, const QMessageLogContext&, const QString& message);
    void StartQt(char* programName);
    void Configure();  // what Qt gives every window, once it is up
    void StartAgain();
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
    if (type == QtFatalMsg && starting && starting->restarting) starting->StartAgain();
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "quorel: %s\n", kSinPantalla);
        std::_Exit(kSalidaFallida);
    }
    if (type != QtDebugMsg && type != QtInfoMsg && starting) starting->startupLog << message;
}

// The window takes no command line: Qt sees the program's name alone, so that its own options
// (-reverse, -style) cannot change the window.
void TApplication::Impl::StartQt(char* programName) {
    argv = {programName, nullptr};
    starting = this;
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessage);
    qt = std::make_unique<QApplication>(argc, argv.data());
    qInstallMessageHandler(previous);
    starting = nullptr;
    for (const QString& message : startupLog) qWarning("%s", qPrintable(message));
    startupLog.clear();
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
    impl_->commandLine = argv;
    impl_->StartQt(argc > 0 ? argv[0] : const_cast<char*>("quorel"));
    impl_->Configure();
}

void TApplication::Impl::Configure() {
    // Qt's own texts (the context menus of the edits) in Spanish, as every text here is.
    if (spanish.load(QLocale(QLocale::Spanish), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&spanish);
    setStyle();
    QGuiApplication::setDesktopFileName(QUOREL_DESKTOP_FILE);
    if (!title.empty()) QCoreApplication::setApplicationName(q(title));
    if (icon) QApplication::setWindowIcon(QIcon(QPixmap(icon)));
}

// ---- A window larger than its screen

double native::FittingScale(const QScreen& screen, int width, int height) {
    const double scale = screen.devicePixelRatio();
    const QRect area = screen.availableGeometry();
    const double across = (area.width() - 2 * kBorderRoom) * scale / width;
    const double down = (area.height() - kTitleRoom - kBorderRoom) * scale / height;
    return std::min(across, down);
}

void TApplication::FitScreenTo(int width, int height) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!impl_->qt || !screen || !QApplication::topLevelWidgets().isEmpty()) return;
    const double scale = screen->devicePixelRatio();
    // Down to the largest scale that fits, but never below 1: on a screen too small even then,
    // the window opens at the top left of the available area.
    const double fitting = std::max(1.0, native::FittingScale(*screen, width, height));
    if (fitting >= scale) return;
    // Qt takes its scale from the screen and QT_SCALE_FACTOR when it starts: it starts again,
    // before any window exists, with the factor that makes the fitting scale.
    const double factor = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")
                              ? 1.0
                              : qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor * fitting / scale, 'g', 8));
    impl_->executable = s(QCoreApplication::applicationFilePath());
    QCoreApplication::removeTranslator(&impl_->spanish);
    impl_->qt.reset();
    impl_->restarting = true;
    impl_->StartQt(impl_->argv.front());
    impl_->restarting = false;
    impl_->Configure();
}

// An X server whose only client was this program resets itself when Qt lets go of it, and may
// refuse Qt's new connection meanwhile. The program then starts over, a moment later, with the
// fitting factor already in its environment, so that Qt starts once and for all at it.
void TApplication::Impl::StartAgain() {
    if (executable.empty() || commandLine == nullptr) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    execv(executable.c_str(), commandLine);
}

void TApplication::SetTitle(const std::string& t) {
    impl_->title = t;
    if (impl_->qt) QCoreApplication::setApplicationName(q(t));
}

std::string TApplication::Title() const { return impl_->title; }

void TApplication::SetIcon(const char* const* xpm) {
    impl_->icon = xpm;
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
    QWidget* parent = MainForm() ? QtWidget(MainForm()) : nullptr;
    QMessageBox::critical(parent, q(impl_->title), q(e.Message()));
}

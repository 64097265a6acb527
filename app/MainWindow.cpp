#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <cmath>

#include "app/MainMenuBar.h"
#include "app/MenuActions.h"
#include "app/WindowLayout.h"
#include "engine/GlobalVariables.h"
#include "face/CalcContainer.h"
#include "input/qt/KeyInputField.h"
#include "tape/TapeContainer.h"
#include "memview/MemoryContainer.h"

QPointer<QWidget> MainWindow::objTape;
QPointer<QWidget> MainWindow::objMem;
std::function<QWidget*()> MainWindow::makeMem;

MainWindow* MainWindow::instance() {
    // Not an owner: the run that made the window releases it.
    static QPointer<MainWindow> window;
    if (!window) {
        window = new MainWindow();
        window->Open();
    }
    return window;
}

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QString::fromStdString(Global_Variables::appName));
    setAttribute(Qt::WA_QuitOnClose, true);
    // The menu bar sits above the face and takes its own height; every size
    // of the window's below counts it in.
    menuBar_ = new MainMenuBar(this);
    MenuActions::Bind(*menuBar_);
    setMinimumSize(600, 338 + MenuBarHeight());
    setMaximumSize(WindowLayout::kMaxWidth, WindowLayout::kMaxHeight + MenuBarHeight());
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(50, 50, 50));
    setPalette(background);
    setAutoFillBackground(true);
    resize(1200, 675);

    efKeyInput = new KeyInputField(this);
    // Whatever else in the window might take the focus gives it back.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { KeepFocus(now); });
}

// A window that goes is closed on the way, which moves the focus: by then it
// is no longer a main window that could keep it.
MainWindow::~MainWindow() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

void MainWindow::Open() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    Global_Variables::scrScale = WindowLayout::Clamp(Global_Variables::scrScale);
    const double s = Global_Variables::scrScale;
    const QSize face(static_cast<int>(std::trunc(2400 * s)), static_cast<int>(std::trunc(1400 * s)) + MenuBarHeight());
    ownSize_ = face;
    resize(face);
    move(WindowLayout::Centred(available, size()));

    face_ = CalcContainer::getInstance();
    Embed(face_);
    if (objTape) {
        Embed(objTape);
        if (auto* tape = qobject_cast<TapeContainer*>(objTape.data())) tape->Event_Open();
    }
    if (objMem) OpenMemory();
    UpdateLayout();
}

void MainWindow::OpenMemory() {
    Embed(objMem);
    if (auto* memory = qobject_cast<MemoryContainer*>(objMem.data())) memory->Event_Open();
}

int MainWindow::MenuBarHeight() const { return menuBar_->height(); }

void MainWindow::Embed(QWidget* pane) {
    if (pane->parentWidget() != this) pane->setParent(this);
    pane->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::UpdateLayout() {
    const bool tape = Global_Variables::bWinTape, memory = Global_Variables::bWinMem;
    if (memory && !objMem && makeMem && face_) {
        objMem = makeMem();
        if (objMem) OpenMemory();
    }
    const WindowLayout::Layout l = WindowLayout::ForScale(Global_Variables::scrScale, tape, memory, MenuBarHeight());
    laying_ = true;
    menuBar_->setGeometry(0, 0, l.window.width(), MenuBarHeight());
    if (objTape) {
        if (l.tape) objTape->setGeometry(*l.tape);
        objTape->setVisible(tape);
    }
    if (objMem) {
        auto* pane = qobject_cast<MemoryContainer*>(objMem.data());
        if (l.memory) {
            objMem->setGeometry(*l.memory);
            if (pane) pane->UpdLayout();
        }
        // Keys pressed while the pane was hidden did not refresh it: coming
        // back it would show the values of the moment it was hidden.
        if (pane && memory && objMem->isHidden()) pane->UpdValues();
        objMem->setVisible(memory);
    }
    ownSize_ = l.window;
    resize(l.window);
    if (face_) {
        face_->setGeometry(l.face);
        face_->UpdateLayout();
        face_->show();
    }
    laying_ = false;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The window's own layout comes back here too; only a size the user
    // chose sets the scale, or the truncated sizes would creep step by step.
    if (laying_ || event->size() == ownSize_) return;
    Global_Variables::scrScale =
        WindowLayout::ScaleForSize(event->size(), Global_Variables::bWinTape, Global_Variables::bWinMem, MenuBarHeight());
    UpdateLayout();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) efKeyInput->setFocus(Qt::ActiveWindowFocusReason);
}

void MainWindow::KeepFocus(QWidget* now) {
    if (now && now != efKeyInput && now->window() == this) efKeyInput->setFocus(Qt::OtherFocusReason);
}

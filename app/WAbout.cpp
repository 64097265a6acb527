/*
 * Builds the About dialog once and keeps it in open_, which empties itself when the dialog closes
 * and deletes itself, so Show either raises the live one or makes a fresh one. Its labels and
 * button sit at fixed pixel places in a fixed-size window. Each link label handles its own mouse
 * presses and releases and accepts them, so clicks on a link do not reach the dialog.
 */
#include "app/WAbout.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"

const QString WAbout::kHomePage = QStringLiteral("https://zaviksoftware.example/velluna/");
const QString WAbout::kSupportAddress = QStringLiteral("support@zaviksoftware.example");
// Starts empty; the QPointer goes back to null when the dialog deletes itself on close.
QPointer<WAbout> WAbout::open_;

namespace {

// The window was drawn in screen points: the font sizes are those points.
QFont Font(int size, bool bold, bool underline = false) {
    QFont font;
    font.setPixelSize(size);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

}  // namespace

LinkLabel::LinkLabel(const QString& text, const QString& address, QWidget* parent)
    : QLabel(text, parent), address(address) {
    // Bold, underlined 18-pixel text in a blue palette marks the label as a link.
    setFont(Font(18, true, true));
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 127, 255));
    setPalette(blue);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // The press is accepted here so that it is not passed on to the dialog beneath.
    Global_Methods::PlaySound(0);
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    Global_Methods::PlaySound(1);
    QDesktopServices::openUrl(QUrl(address));
}

// Over the window it was asked from, where the desktop places a dialog.
WAbout::WAbout() : QDialog(QApplication::activeWindow()) {
    setObjectName(QStringLiteral("WAbout"));
    // Closing deletes the dialog, which empties open_ for the next Show.
    setAttribute(Qt::WA_DeleteOnClose);
    // No title bar and no window buttons: only Close closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(450, 310);

    lbTitle = new QLabel(this);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setGeometry(20, 10, 410, 43);
    lbTitle->setFont(Font(24, true));
    QPalette black = lbTitle->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lbTitle->setPalette(black);
    lbTitle->setAlignment(Qt::AlignCenter);
    lbTitle->setText(QString::fromStdString(Global_Variables::appName) + QStringLiteral(" v") +
                     QCoreApplication::applicationVersion());

    const QUrl home(kHomePage);
    // The label shows only the host part of the home page, while a click opens the whole address.
    urlHome2 = new LinkLabel(home.host(), home.toString(), this);
    urlHome2->setObjectName(QStringLiteral("urlHome2"));
    urlHome2->setGeometry(30, 176, 390, 25);
    // The mailto: prefix makes the desktop start a new mail to the support address.
    MailSupport = new LinkLabel(kSupportAddress, QStringLiteral("mailto:") + kSupportAddress, this);
    MailSupport->setObjectName(QStringLiteral("MailSupport"));
    MailSupport->setGeometry(30, 210, 390, 25);

    buClose = new QPushButton(QStringLiteral("Close"), this);
    buClose->setObjectName(QStringLiteral("buClose"));
    buClose->setGeometry(350, 275, 80, 25);
    buClose->setFont(Font(14, false));
    // Close never takes the keyboard focus, so only a click presses it.
    buClose->setFocusPolicy(Qt::NoFocus);
    connect(buClose, &QPushButton::clicked, this, &QWidget::close);
}

WAbout* WAbout::Show() {
    if (!open_) open_ = new WAbout();
    open_->show();
    open_->raise();
    open_->activateWindow();
    return open_;
}

WAbout* WAbout::Current() { return open_; }

// Ignoring the key passes it on to the parent widget and skips the dialog's own key handling.
void WAbout::keyPressEvent(QKeyEvent* event) { event->ignore(); }

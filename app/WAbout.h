#pragma once
// The About window: the application's name and version, a link to our home
// page and one that starts a mail to our support address, and a Close
// button, which alone closes it. It changes nothing anywhere.

#include <QLabel>
#include <QPointer>
#include <QDialog>

class QPushButton;

// A link: a press clicks down, a release clicks up and then opens the
// address, wherever the pointer is by then.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, const QString& address, QWidget* parent);
    const QString address;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class WAbout : public QDialog {
    Q_OBJECT
public:
    // Shows the About window that is open, or a new one, modal to the
    // application, without waiting for it to close.
    static WAbout* Show();
    // The open About window, or nullptr.
    static WAbout* Current();

    QLabel* lbTitle = nullptr;
    LinkLabel* urlHome2 = nullptr;
    LinkLabel* MailSupport = nullptr;
    QPushButton* buClose = nullptr;

    // Our home page and our support mailbox.
    static const QString kHomePage;
    static const QString kSupportAddress;

protected:
    // Escape does not close it: only Close does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    WAbout();
    static QPointer<WAbout> open_;
};

#include "settings/SettingsWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "input/qt/KeyEquivContainer.h"
#include "input/qt/KeyEquivField.h"

QPointer<SettingsWindow> SettingsWindow::open_;

SettingsWindow* SettingsWindow::Ask(CalcContainer& face) {
    if (!open_) {
        open_ = new SettingsWindow(face);
        // The controls open first (the editor loads itself), then the window.
        open_->kbdEquiv->Event_Open();
        open_->Event_Open();
    }
    return open_;
}

namespace {

// Runs `then` once the mouse button now held comes up, after the release has
// reached whatever took the press.
class AfterRelease : public QObject {
public:
    explicit AfterRelease(std::function<void()> then) : then_(std::move(then)) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && QGuiApplication::mouseButtons() == Qt::NoButton) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, then_);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

void ShowInFront(SettingsWindow* window, bool centre) {
    if (centre) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

SettingsWindow* SettingsWindow::Show(CalcContainer& face) {
    const bool fresh = !open_;
    SettingsWindow* window = Ask(face);
    // A modal window that appears while a face key is held down would take
    // that key's release away from it, and the key would stay pressed: from
    // a mouse press (g ON) the window comes up with the button.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QPointer<SettingsWindow> later(window);
        new AfterRelease([later, fresh] {
            if (later) ShowInFront(later, fresh);
        });
        return window;
    }
    ShowInFront(window, fresh);
    return window;
}

SettingsWindow* SettingsWindow::Current() { return open_; }

SettingsWindow::SettingsWindow(CalcContainer& face) : QDialog(nullptr), face_(face) {
    Layout();
    CreateControls();
}

void SettingsWindow::Layout() {
    setObjectName(QStringLiteral("SettingsWindow"));
    setWindowTitle(QStringLiteral("Calculator Settings"));
    // A title bar with the close box only: no minimizing, zooming or full screen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(SettingsDesign::kWidth, SettingsDesign::kHeight);
    setSizeGripEnabled(false);
    setAttribute(Qt::WA_DeleteOnClose);
}

QGroupBox* SettingsWindow::MakeGroup(SettingsDesign::Group id) {
    const SettingsDesign::GroupBox& design = SettingsDesign::GroupOf(id);
    auto* box = new QGroupBox(QString::fromUtf8(design.caption), this);
    box->setObjectName(QString::fromLatin1(design.name));
    box->setGeometry(design.rect);
    groups_[static_cast<size_t>(id)] = box;
    return box;
}

// The design places everything in window coordinates; a group box's children
// stand in the box's own.
static QRect InBox(const QRect& windowRect, const QGroupBox* box) { return windowRect.translated(-box->pos()); }

void SettingsWindow::MakePopUp(PopUp id) {
    const SettingsDesign::PopUpDesign& design = SettingsDesign::Design(id);
    QGroupBox* box = groups_[static_cast<size_t>(design.group)];
    auto* pp = new QComboBox(box);
    pp->setObjectName(QString::fromLatin1(design.name));
    pp->setGeometry(InBox(design.rect, box));
    pp->addItems(design.options);
    pp->setCurrentIndex(design.initial);
    pp->setToolTip(QString::fromUtf8(design.tip));
    popUps_[static_cast<size_t>(id)] = pp;
    // Bound only now, so the first selection above runs no handler.
    using Handler = void (SettingsWindow::*)();
    static constexpr Handler kHandlers[] = {
        &SettingsWindow::ppNumFormat_Change, &SettingsWindow::ppNdecs_Change,    &SettingsWindow::ppDecSep_Change,
        &SettingsWindow::ppNdigits_Change,   &SettingsWindow::ppDates_Change,    &SettingsWindow::ppClkSound_Change,
        &SettingsWindow::ppClkVol_Change,    &SettingsWindow::ppEffSound_Change, &SettingsWindow::ppEffVol_Change,
        &SettingsWindow::ppSpoken_Change,    &SettingsWindow::ppDspBrght_Change, &SettingsWindow::ppHighLight_Change,
        &SettingsWindow::ppInsPrgm_Change,   &SettingsWindow::ppExecPrgm_Change, &SettingsWindow::ppClx_Change,
        &SettingsWindow::ppOnKey_Change,
    };
    static_assert(std::size(kHandlers) == static_cast<size_t>(PopUp::Count));
    const Handler handler = kHandlers[static_cast<size_t>(id)];
    connect(pp, &QComboBox::currentIndexChanged, this, [this, handler](int) { (this->*handler)(); });
}

void SettingsWindow::MakeLabel(PopUp id) {
    const SettingsDesign::PopUpDesign& design = SettingsDesign::Design(id);
    QGroupBox* box = groups_[static_cast<size_t>(design.group)];
    auto* lbl = new QLabel(QString::fromUtf8(design.labelText), box);
    lbl->setObjectName(QString::fromLatin1(design.labelName));
    lbl->setGeometry(InBox(design.labelRect, box));
    lbl->setTextFormat(Qt::PlainText);
    lbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbl->setWordWrap(false);
    lbl->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette black = lbl->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lbl->setPalette(black);
    if (id == PopUp::ClkSound) lbl->setToolTip(QString::fromUtf8(SettingsDesign::kClkSoundLabelTip));
    labels_[static_cast<size_t>(id)] = lbl;
}

QPushButton* SettingsWindow::MakeButton(const SettingsDesign::ButtonDesign& design) {
    auto* button = new QPushButton(QString::fromUtf8(design.caption), this);
    button->setObjectName(QString::fromLatin1(design.name));
    button->setGeometry(design.rect);
    button->setToolTip(QString::fromUtf8(design.tip));
    // Only Close answers Return, whatever has the focus.
    button->setAutoDefault(false);
    return button;
}

void SettingsWindow::CreateControls() {
    using G = SettingsDesign::Group;
    gKeyboard = MakeGroup(G::Keyboard);
    // The editor hands its box the focus as it opens, so that the window
    // starts with no pop-up or key field taking the keys; a click on the
    // box's free area takes it there again.
    gKeyboard->setFocusPolicy(Qt::ClickFocus);
    kbdEquiv = new KeyEquivContainer(face_, gKeyboard);
    kbdEquiv->setGeometry(InBox(SettingsDesign::kEditorRect, gKeyboard));
    QPalette grey = kbdEquiv->palette();
    grey.setColor(QPalette::Window, QColor(70, 70, 70));
    kbdEquiv->setPalette(grey);
    kbdEquiv->setAutoFillBackground(true);

    // Then each group, with its pop-ups and their labels, and the buttons
    // before the last group, as the design makes them.
    auto group = [this](G id) {
        QGroupBox* box = MakeGroup(id);
        for (const SettingsDesign::PopUpDesign& design : SettingsDesign::PopUps()) {
            if (design.group != id) continue;
            MakePopUp(design.id);
            MakeLabel(design.id);
        }
        return box;
    };
    gNumbers = group(G::Numbers);
    gSounds = group(G::Sounds);
    gBehavior = group(G::Behavior);

    buOk = MakeButton(SettingsDesign::kClose);
    buOk->setDefault(true);
    connect(buOk, &QPushButton::clicked, this, [this] { buOk_Action(); });
    buDefault = MakeButton(SettingsDesign::kDefaults);
    connect(buDefault, &QPushButton::clicked, this, [this] { buDefault_Action(); });

    gInterface = group(G::Interface);

    SetTabOrder();
}

void SettingsWindow::SetTabOrder() {
    using P = PopUp;
    std::vector<QWidget*> chain;
    for (P id : {P::NumFormat, P::Ndecs, P::DecSep, P::Ndigits, P::Dates, P::ClkSound, P::ClkVol, P::EffSound,
                 P::EffVol, P::Spoken, P::Clx, P::InsPrgm, P::ExecPrgm, P::OnKey})
        chain.push_back(popUp(id));
    chain.push_back(buOk);
    chain.push_back(buDefault);
    // The fields in the order the editor made them, ENTER's first.
    chain.push_back(kbdEquiv->efT(30));
    for (int64_t i = 0; i < KeyCodes::kKeyCount; ++i)
        if (i != 30) chain.push_back(kbdEquiv->efT(i));
    chain.push_back(kbdEquiv->ClrClear);
    chain.push_back(popUp(P::DspBrght));
    chain.push_back(popUp(P::HighLight));
    for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void SettingsWindow::Event_Open() { UpdItems(); }

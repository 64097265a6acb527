#include "face/CalcContainer.h"

#include <QPainter>
#include <QPointer>
#include <QShowEvent>
#include <cmath>
#include <utility>

#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "engine/Program.h"
#include "engine/SettingsVars.h"
#include "face/FaceRules.h"
#include "face/QtColor.h"
#include "input/core/Dispatcher.h"
#include "input/core/KeyCodes.h"
#include "resources/PictureBook.h"

namespace {

// Labels in the order the layout visits them.
constexpr FaceDesign::Label kLayoutOrder[] = {
    FaceDesign::Label::F,   FaceDesign::Label::G,       FaceDesign::Label::Beg,
    FaceDesign::Label::MDY, FaceDesign::Label::Odd,     FaceDesign::Label::Pending,
    FaceDesign::Label::RPN, FaceDesign::Label::Sequence, FaceDesign::Label::Prgm,
};

template <class Control>
void SetDesign(Control* c, const FaceDesign::Rect& r) {
    c->oX = r.x;
    c->oY = r.y;
    c->oW = r.w;
    c->oH = r.h;
}

template <class Control>
FaceDesign::Rect DesignOf(const Control* c) {
    return {c->oX, c->oY, c->oW, c->oH};
}

}  // namespace

CalcContainer::CalcContainer(QWidget* parent) : QWidget(parent), port_(std::make_unique<FacePort>(*this)) {
    setObjectName(QStringLiteral("CalcContainer"));
    setFocusPolicy(Qt::NoFocus);
    resize(static_cast<int>(oW), static_cast<int>(oH));

    backFrame = new Canvas(this);
    backFrame->setObjectName(QStringLiteral("backFrame"));
    backFrame->onPaint = [this](QPainter& p) { backFrame_Paint(p); };

    imgUndo = new imgCanvas(backFrame);
    imgUndo->setObjectName(QStringLiteral("imgUndo"));
    SetDesign(imgUndo, FaceDesign::kUndo);
    imgUndo->setEnabled(false);
    imgUndo->onPaint = [this](QPainter& p) { imgUndo_Paint(p); };

    for (const FaceDesign::LabelDesign& d : FaceDesign::kLabels) {
        auto* label = new custLBL(backFrame);
        SetDesign(label, {d.left, FaceDesign::kLabelTop, d.width, FaceDesign::kLabelHeight});
        label->FontSize = FaceDesign::kLabelFontSize;
        label->setText(QString::fromUtf8(d.text));
        labels_[static_cast<size_t>(d.id)] = label;
    }
    auto label = [this](FaceDesign::Label id, const char* name) {
        custLBL* l = labels_[static_cast<size_t>(id)];
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblSequence = label(FaceDesign::Label::Sequence, "lblSequence");
    lblRPN = label(FaceDesign::Label::RPN, "lblRPN");
    lblPrgm = label(FaceDesign::Label::Prgm, "lblPrgm");
    lblPending = label(FaceDesign::Label::Pending, "lblPending");
    lblOdd = label(FaceDesign::Label::Odd, "lblOdd");
    lblMDY = label(FaceDesign::Label::MDY, "lblMDY");
    lblG = label(FaceDesign::Label::G, "lblG");
    lblF = label(FaceDesign::Label::F, "lblF");
    lblBeg = label(FaceDesign::Label::Beg, "lblBeg");

    Display = new imgCanvas(backFrame);
    Display->setObjectName(QStringLiteral("Display"));
    SetDesign(Display, FaceDesign::kDisplay);
    Display->setCursor(Qt::PointingHandCursor);
    Display->onPaint = [this](QPainter& p) { Display_Paint(p); };
    Display->onMouseDown = [this](int x, int y) {
        if (displayMenu_) displayMenu_(x, y);
    };

    kbdNormal = new imgCanvas(this);
    kbdNormal->setObjectName(QStringLiteral("kbdNormal"));
    SetDesign(kbdNormal, FaceDesign::kKbdNormal);
    kbdNormal->onPaint = [this](QPainter& p) { kbdNormal_Paint(p); };

    for (int64_t i = 0; i < KeyCodes::kKeyCount; ++i) {
        auto* key = new KbdKeyMaster(this);
        key->setObjectName(QStringLiteral("Key%1").arg(i));
        SetDesign(key, FaceDesign::KeyRect(i));
        key->Code = KeyCodes::kCodeOfIndex[static_cast<size_t>(i)];
        key->onMouseDown = [this](KbdKeyMaster& k) { return Key_MouseDown(k); };
        key->onMouseUp = [this](KbdKeyMaster& k) { Key_MouseUp(k); };
        keys_[static_cast<size_t>(i)] = key;
    }

    PSETimer = new QTimer(this);
    PSETimer->setObjectName(QStringLiteral("PSETimer"));
    PSETimer->setInterval(2000);
    PSETimer->setSingleShot(true);
    connect(PSETimer, &QTimer::timeout, this, &CalcContainer::PSETimer_Action);

    RSTimer = new QTimer(this);
    RSTimer->setObjectName(QStringLiteral("RSTimer"));
    RSTimer->setInterval(100);
    connect(RSTimer, &QTimer::timeout, this, &CalcContainer::RSTimer_Action);
    // The two timers only call the run's own tick and pause end.
    runTick_ = Calculator::RSTimer_Action;
    pauseEnd_ = Calculator::PSETimer_Action;

    rasterTimer_ = new QTimer(this);
    rasterTimer_->setInterval(0);
    connect(rasterTimer_, &QTimer::timeout, this, &CalcContainer::MakeNextRaster);

    // Until the first layout every control stands at its design rectangle.
    // The band's picture waits for a layout or the first showing: made here
    // at full design size it would cost the start-up more than all the rest.
    PlaceControls(1.0);
}

CalcContainer::~CalcContainer() {
    if (&enginePort() == port_.get()) installEnginePort(nullptr);
    // The port goes first, while the pane is whole: its speaker stops the
    // speech and waits for its thread to end.
    port_.reset();
}

CalcContainer* CalcContainer::getInstance() {
    // Not an owner: the run that made the pane releases it with its window.
    static QPointer<CalcContainer> CalcObj;
    if (!CalcObj) {
        CalcObj = new CalcContainer();
        CalcObj->InstallPort();
    }
    return CalcObj;
}

void CalcContainer::InstallPort() { installEnginePort(port_.get()); }

void CalcContainer::UsePort(std::unique_ptr<FacePort> port) {
    std::unique_ptr<FacePort> old = std::exchange(port_, std::move(port));
    InstallPort();
}

KbdKeyMaster* CalcContainer::Key(int64_t index) const {
    return KeyCodes::ValidIndex(index) ? keys_[static_cast<size_t>(index)] : nullptr;
}

// ---- layout ---------------------------------------------------------------

void CalcContainer::UpdateLayout() {
    Place(FaceDesign::SaneScale(Global_Variables::scrScale));
    backFrame->update();
    Display->update();
    kbdNormal->update();
    // The keyboard's rasters wait until the face is on the screen: its first
    // paint draws the keyboard and its keys straight from their vectors.
    rasterTimer_->stop();
    pendingRasters_.clear();
    rastersWanted_ = true;
}

void CalcContainer::Place(double s) {
    PlaceControls(s);
    ComposeFrame();
    RenderDspPic();
}

void CalcContainer::PlaceControls(double s) {
    using FaceDesign::Scaled;
    scale_ = s;
    frameDigits_ = FaceDesign::FaceDigits();

    backFrame->setGeometry(0, 0, Scaled(FaceDesign::kBackFrame.w, s), Scaled(FaceDesign::kBackFrame.h, s));

    // The display takes its width for the digit count here, with the rest of
    // the geometry, rather than while the frame paints.
    Display->setGeometry(Scaled(Display->oX, s), Scaled(Display->oY, s),
                         Scaled(FaceDesign::DisplayDesignWidth(frameDigits_), s), Scaled(Display->oH, s));
    imgUndo->setGeometry(Scaled(DesignOf(imgUndo), s));

    for (FaceDesign::Label id : kLayoutOrder) {
        custLBL* l = labels_[static_cast<size_t>(id)];
        l->setGeometry(Scaled(DesignOf(l), s));
        l->SetTextSize(static_cast<float>(static_cast<double>(l->FontSize) * s));
    }
    for (KbdKeyMaster* key : keys_) key->setGeometry(Scaled(DesignOf(key), s));
    kbdNormal->setGeometry(Scaled(DesignOf(kbdNormal), s));
}

void CalcContainer::SyncDigits() {
    const int64_t digits = FaceDesign::FaceDigits();
    if (digits == frameDigits_) return;
    frameDigits_ = digits;
    Display->resize(FaceDesign::Scaled(FaceDesign::DisplayDesignWidth(digits), scale_), Display->height());
    ComposeFrame();
    RenderDspPic();
    backFrame->update();
}

void CalcContainer::ComposeFrame() {
    const QSize size = backFrame->size();
    if (size.isEmpty()) {
        frameArt_ = QPixmap();
        return;
    }
    const qreal dpr = backFrame->devicePixelRatioF();
    QPixmap art(PictureBook::DevicePixels(size, dpr));
    art.setDevicePixelRatio(dpr);
    art.fill(Qt::transparent);

    QPainter p(&art);
    p.scale(size.width() / 2400.0, size.height() / 440.0);
    // The band in five slices: the two plain strips are stretched so that the
    // display window fits the digit count and the right part stays put.
    const double w = static_cast<double>(FaceDesign::DisplayBitmapWidth(frameDigits_));
    const QString name = QStringLiteral("DspFrm");
    PictureBook::Render(p, name, QRectF(0, 0, 130, 440), QRectF(0, 0, 130, 440));
    PictureBook::Render(p, name, QRectF(130, 0, w, 440), QRectF(130, 0, 20, 440));
    PictureBook::Render(p, name, QRectF(130 + w, 0, 130, 440), QRectF(1220, 0, 130, 440));
    PictureBook::Render(p, name, QRectF(260 + w, 0, 1710 - w, 440), QRectF(1400, 0, 20, 440));
    PictureBook::Render(p, name, QRectF(1970, 0, 430, 440), QRectF(1970, 0, 430, 440));
    p.end();
    frameArt_ = art;
}

void CalcContainer::RenderDspPic() {
    const QSize size = Display->size();
    if (!hasDsp_ || size.isEmpty() || dsp_.width <= 0) {
        dspPic_ = QPixmap();
        return;
    }
    const qreal dpr = Display->devicePixelRatioF();
    QPixmap pic(PictureBook::DevicePixels(size, dpr));
    pic.setDevicePixelRatio(dpr);
    pic.fill(Qt::transparent);

    // The composition is in design units of the bitmap, stretched over the
    // whole control as the bitmap itself would be. Each glyph is drawn from a
    // raster made for the cell's size on the screen, so a new text is a few
    // pixel copies and the segments stay sharp at every scale.
    QPainter p(&pic);
    p.setClipRect(QRect(QPoint(0, 0), size));
    const double sx = size.width() / static_cast<double>(dsp_.width);
    const double sy = size.height() / static_cast<double>(dsp_.height);
    for (const DisplayComposer::Cell& cell : dsp_.cells) {
        const QRect& r = cell.rect;
        if (r.left() >= dsp_.width || r.right() < 0) continue;
        const QRect dest(qRound(r.x() * sx), qRound(r.y() * sy), qRound(r.width() * sx), qRound(r.height() * sy));
        PictureBook::Draw(p, cell.picture, dest, QRectF(0, 0, r.width(), r.height()));
    }
    // Handed over once the painter is done with it: a pixmap still being
    // painted on would be copied whole.
    p.end();
    dspPic_ = pic;
}

std::vector<PictureBook::Request> CalcContainer::KeyboardRasters(const std::string& fn) const {
    const qreal dpr = kbdNormal->devicePixelRatioF();
    std::vector<PictureBook::Request> rasters;
    const QString board = FaceRules::KeyboardPictureFor(fn, Settings_Vars::bHilight, Settings_Vars::bDelDigit);
    rasters.push_back({board, QRectF(0, 0, 2400, 960), PictureBook::DevicePixels(kbdNormal->size(), dpr), dpr,
                       PictureBook::Cover::Around});
    const QString keys = FaceRules::KeyPictureFor(fn, Settings_Vars::bHilight, Settings_Vars::bDelDigit);
    for (const KbdKeyMaster* key : keys_) {
        const QRectF source(key->oX, key->oY - FaceDesign::kKbdTop, key->oW, key->oH);
        rasters.push_back({keys, source, PictureBook::DevicePixels(key->size(), dpr), dpr});
    }
    return rasters;
}

void CalcContainer::MakeNextRaster() {
    if (pendingRasters_.empty()) {
        rasterTimer_->stop();
        return;
    }
    // One raster a pass, so that a key pressed meanwhile waits for one at most.
    const PictureBook::Request r = pendingRasters_.back();
    pendingRasters_.pop_back();
    PictureBook::Raster(r.name, r.src, r.pixels, r.dpr, r.cover);
}

// ---- drawing ----------------------------------------------------------------

void CalcContainer::DspNumber(const QString& text) {
    SyncDigits();
    dsp_ = DisplayComposer::Compose(text, frameDigits_);
    hasDsp_ = true;
    RenderDspPic();
    Display->update();
}

void CalcContainer::backFrame_Paint(QPainter& p) {
    p.fillRect(backFrame->rect(), ToQColor(Global_Variables::colorDsp));
    p.drawPixmap(backFrame->rect(), frameArt_);
}

void CalcContainer::imgUndo_Paint(QPainter& p) {
    p.fillRect(imgUndo->rect(), ToQColor(Global_Variables::colorDsp));
    PictureBook::Draw(p, QStringLiteral("Undo"), imgUndo->rect(), QRectF(0, 0, 90, 50));
}

void CalcContainer::Display_Paint(QPainter& p) {
    if (!hasDsp_) return;
    p.fillRect(Display->rect(), ToQColor(Global_Variables::colorDsp));
    p.drawPixmap(Display->rect(), dspPic_);
}

void CalcContainer::kbdNormal_Paint(QPainter& p) {
    if (rastersWanted_) {
        rastersWanted_ = false;
        // Made last to first: the layer shown now, then the f and g layers.
        for (const char* fn : {"43", "42"})
            for (const PictureBook::Request& r : KeyboardRasters(fn)) pendingRasters_.push_back(r);
        for (const PictureBook::Request& r : KeyboardRasters(Calculator::LastFn)) pendingRasters_.push_back(r);
        rasterTimer_->start();
    }
    const QString board = FaceRules::KeyboardPictureFor(Calculator::LastFn, Settings_Vars::bHilight, Settings_Vars::bDelDigit);
    // The keys lie in front of the keyboard and draw their own caps, so Qt
    // paints them right after it from the same state.
    const QRectF all(0, 0, 2400, 960);
    const qreal dpr = kbdNormal->devicePixelRatioF();
    if (PictureBook::Kept(board, all, PictureBook::DevicePixels(kbdNormal->size(), dpr), dpr, PictureBook::Cover::Around))
        PictureBook::Draw(p, board, kbdNormal->rect(), all, PictureBook::Cover::Around);
    else
        PictureBook::Render(p, board, QRectF(kbdNormal->rect()), all, PictureBook::Cover::Around);
}

void CalcContainer::RedrawKey(int64_t index) {
    if (KbdKeyMaster* key = Key(index)) key->repaint();
}

void CalcContainer::RedrawKeyboard() { kbdNormal->repaint(); }

void CalcContainer::RedrawBackFrame() {
    SyncDigits();
    backFrame->repaint();
}

// ---- state ------------------------------------------------------------------

void CalcContainer::UpdateDisplay() {
    SyncDigits();
    if (Global_Variables::bOFF) {
        for (QWidget* w : {static_cast<QWidget*>(imgUndo), static_cast<QWidget*>(lblF), static_cast<QWidget*>(lblG),
                           static_cast<QWidget*>(lblRPN), static_cast<QWidget*>(lblBeg), static_cast<QWidget*>(lblMDY),
                           static_cast<QWidget*>(lblPending), static_cast<QWidget*>(lblSequence),
                           static_cast<QWidget*>(lblOdd), static_cast<QWidget*>(lblPrgm), static_cast<QWidget*>(Display)})
            w->hide();
        // Switched off, the display is as dim as it gets.
        Global_Variables::colorDsp = Dispatcher::BrightnessColour(0);
        backFrame->update();
        return;
    }

    Global_Variables::colorDsp = Dispatcher::BrightnessColour(Settings_Vars::iDspBrth);
    backFrame->update();
    Display->show();
    lblRPN->show();
    lblBeg->show();
    lblMDY->show();
    lblSequence->show();
    imgUndo->setVisible(Calculator::bUndo);
    lblF->setVisible(Calculator::LastFn == "42");
    lblG->setVisible(Calculator::LastFn == "43");
    lblRPN->setText(Settings_Vars::bALG ? QStringLiteral("ALG") : QStringLiteral("RPN"));
    lblBeg->setText(Calculator::Fin->Begin ? QStringLiteral("BEGIN") : QStringLiteral("END"));
    lblMDY->setText(QString::fromStdString(Settings_Vars::fDate));
    lblPending->setVisible(Calculator::bPending);
    lblSequence->setText(QString::fromStdString(Calculator::lblSeq));
    lblOdd->setVisible(Calculator::Fin->Odd);
    lblPrgm->setVisible(Calculator::bPrgMode);
    if (!Calculator::bPrgRun) DspNumber(QString::fromStdString(Calculator::dspLine));
    RefreshMemory();
}

void CalcContainer::RefreshMemory() {
    if (Global_Variables::bWinMem && memoryRefresh_) memoryRefresh_();
}

// ---- events -----------------------------------------------------------------

void CalcContainer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
}

void CalcContainer::Event_Open() {
    if (frameArt_.isNull()) ComposeFrame();
    backFrame->update();
    DspNumber(QString::fromStdString(Calculator::dspLine));
    kbdNormal->update();
}

bool CalcContainer::Key_MouseDown(KbdKeyMaster& key) {
    for (int64_t i = 0; i < KeyCodes::kKeyCount; ++i)
        if (keys_[static_cast<size_t>(i)] == &key) kbdDown(i);
    return true;
}

void CalcContainer::Key_MouseUp(KbdKeyMaster& key) {
    for (int64_t i = 0; i < KeyCodes::kKeyCount; ++i)
        if (keys_[static_cast<size_t>(i)] == &key) kbdUp(i);
}

void CalcContainer::kbdDown(int64_t index) { Dispatcher::kbdDown(index); }
void CalcContainer::kbdUp(int64_t index) { Dispatcher::kbdUp(index); }

void CalcContainer::SetProgramTicks(std::function<void()> runTick, std::function<void()> pauseEnd) {
    runTick_ = std::move(runTick);
    pauseEnd_ = std::move(pauseEnd);
}

void CalcContainer::SetMemoryRefresh(std::function<void()> refresh) { memoryRefresh_ = std::move(refresh); }

void CalcContainer::SetDisplayMenu(std::function<void(int, int)> menu) { displayMenu_ = std::move(menu); }

void CalcContainer::RSTimer_Action() {
    // With no tick set a started run timer has nothing to drive and stops.
    if (runTick_)
        runTick_();
    else
        RSTimer->stop();
}

void CalcContainer::PSETimer_Action() {
    if (pauseEnd_)
        pauseEnd_();
    else
        PSETimer->stop();
}


#include "tape/TapeContainer.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "face/QtColor.h"
#include "tape/TapeFile.h"
#include "tape/TapeList.h"
#include "tape/buToolMaster.h"

namespace {

// The pane's background: a filled rectangle with a thin black border.
class FilledRect : public QWidget {
public:
    using QWidget::QWidget;
    QColor fill = Qt::white;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), fill);
        g.setPen(QPen(Qt::black, 0));
        g.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QLabel* MakeHeading(QWidget* parent, const QString& name, const QString& text, QRect where) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(where);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont font = label->font();
    font.setPixelSize(12);
    font.setBold(false);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(1, 1, 1));
    label->setPalette(colours);
    return label;
}

// Printing operations build their texts from key labels and display texts;
// anything that slipped a line break or a TAB in would split the row.
QString OneLine(const QString& text) {
    if (!text.contains(u'\t') && !text.contains(u'\r') && !text.contains(u'\n')) return text;
    QString line = text;
    for (QChar& c : line)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return line;
}

}  // namespace

TapeContainer::TapeContainer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TapeContainer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(kDesignW, kDesignH);
    hide();

    auto* background = new FilledRect(this);
    background->setObjectName(QStringLiteral("bckRect"));
    bckRect = background;

    lbList = new TapeList(this);
    lbList->setObjectName(QStringLiteral("lbList"));
    lbList->cellBackgroundPaint = [](QPainter& g, const QRect& cell, int, int) {
        g.fillRect(cell, ToQColor(Global_Variables::colorDsp));
        return false;
    };
    lbList->cellColour = [] { return ToQColor(Global_Variables::colorDsp).rgb(); };
    lbList->cellTextPaint = [](QPainter& g, int, int) {
        g.setPen(QColor(0, 0, 0));
        return false;
    };

    const QString black = QStringLiteral("buBlack");
    buClear = MakeButton(QStringLiteral("buClear"), QStringLiteral("Clear"), QStringLiteral("Clear Tape"), black,
                         &TapeContainer::buClear_MouseDown);
    buCopy = MakeButton(QStringLiteral("buCopy"), QStringLiteral("Copy"),
                        QStringLiteral("Copy Paper Tape to Clipboard"), black, &TapeContainer::buCopy_MouseDown);
    buPrintDsp = MakeButton(QStringLiteral("buPrintDsp"), QStringLiteral("Print"), QStringLiteral("Print Display"),
                            black, &TapeContainer::buPrintDsp_MouseDown);
    buTrace = MakeButton(QStringLiteral("buTrace"), QStringLiteral("Trace"), QStringLiteral("Set Trace Mode"),
                         QStringLiteral("buGreen"), &TapeContainer::buTrace_MouseDown);

    lblKeystroke = MakeHeading(this, QStringLiteral("lblKeystroke"), QStringLiteral("Keystroke"), QRect(5, 0, 120, 20));
    lblDisplay = MakeHeading(this, QStringLiteral("lblDisplay"), QStringLiteral("Display"), QRect(125, 0, 120, 20));

    Place();
}

TapeContainer::~TapeContainer() = default;

TapeContainer* TapeContainer::getInstance() {
    // Not an owner: the run that made the pane releases it with its window.
    static QPointer<TapeContainer> TapeObj;
    if (!TapeObj) TapeObj = new TapeContainer();
    return TapeObj;
}

buToolMaster* TapeContainer::MakeButton(const QString& name, const QString& title, const QString& speak,
                                        const QString& selectedPicture, bool (TapeContainer::*command)(buToolMaster&)) {
    auto* button = new buToolMaster(this);
    button->setObjectName(name);
    button->pNormal = QStringLiteral("buBlack");
    button->pSelected = selectedPicture;
    button->TitleNormal = button->TitleSelected = title;
    button->TitleColorNormal = button->TitleColorSelected = QColor(250, 250, 250);
    button->oFontSize = 14;
    button->Speak = speak;
    button->resize(50, 30);
    button->onMouseDown = [this, command](buToolMaster& b, int, int) { return (this->*command)(b); };
    // The button shows the pane's own grey wherever its frame picture is clear.
    button->onOpen = [](buToolMaster& b) { b.frameColor = ToQColor(Global_Variables::colorFrm); };
    return button;
}

// The design is 250 x 500; the list and the background stretch with the
// pane, Print and Trace keep to the left edge, Copy and Clear to the right,
// and the button row stays 10 above the bottom.
void TapeContainer::Place() {
    const int w = width(), h = height();
    bckRect->setGeometry(0, -1, w, h + 1);
    lbList->setGeometry(5, 20, w - 10, h - 70);
    const int row = h - 40;
    buPrintDsp->move(10, row);
    buTrace->move(70, row);
    buCopy->move(w - 120, row);
    buClear->move(w - 60, row);
}

void TapeContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
}

// The pane paints nothing of its own (the background rectangle does).
void TapeContainer::paintEvent(QPaintEvent*) {}

void TapeContainer::PrintKey(const QString& keys, const QString& display) {
    Global_Methods::PlaySound(6);
    lbList->AddRow(OneLine(keys), OneLine(display));
    lbList->SetScrollPosition(lbList->RowCount() - 1);
}

void TapeContainer::Event_Open() {
    if (opened_) return;
    opened_ = true;
    for (buToolMaster* button : {buClear, buCopy, buPrintDsp, buTrace}) button->Event_Open();

    static_cast<FilledRect*>(bckRect)->fill = ToQColor(Global_Variables::colorFrm);
    lbList->DeleteAllRows();
    TapeFile::Loaded loaded = TapeFile::Load();
    lbList->SetRows(std::move(loaded.rows));
    openMessage_ = loaded.message;
    Global_Variables::bPrint = Settings_Vars::bTrace;
    buTrace->bSelect = Settings_Vars::bTrace;
    update();
}

QString TapeContainer::SaveTape() const { return TapeFile::Save(lbList->Rows()).message; }

QString TapeContainer::Event_Close() {
    const TapeFile::Saved saved = TapeFile::Save(lbList->Rows());
    if (saved.written) Global_Variables::bPrint = false;
    return saved.message;
}

// The list's viewport paints the cells; an update of the pane alone leaves
// the pixels of the list already on the screen as they were.
void TapeContainer::Refresh() {
    update();
    lbList->viewport()->update();
}

const Tape::Rows& TapeContainer::Rows() const { return lbList->Rows(); }

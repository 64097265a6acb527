/*
 * Builds the editor's widgets once. Event_Open later fills the label table and lays the fields
 * over the face's keys, then BuildCurrentEquiv loads the table in force. keyAscii_, one character
 * code per key index, is the editor's working copy: efT_KeyDown and ClrClear_Action change it, and
 * UpdKeyEquiv rewrites Settings_Vars::keyAsciiEquiv from it and refreshes fields and tips. Typed
 * characters and Clear Key are ignored until Event_Open has sized keyAscii_ to kKeyCount.
 */
#include "input/qt/KeyEquivContainer.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "engine/GlobalMethods.h"
#include "engine/SettingsVars.h"
#include "face/CalcContainer.h"
#include "face/FaceControls.h"
#include "face/FaceDesign.h"
#include "input/core/KeyHelpTags.h"
#include "input/qt/KeyEquivField.h"
#include "input/qt/KeyInputField.h"
#include "resources/PictureBook.h"

namespace {

// Character code of the space bar, which the editor shows but refuses as an equivalent.
constexpr int64_t kSpace = 32;
// Height of the keyboard picture; the Clear Key button below it starts at y 250.
constexpr int kKeyboardHeight = 240;

// Where the fields stand before the editor opens and moves them over their
// keys: the keyboard's 4 x 10 grid, row by row (ENTER in the bottom row).
constexpr int64_t kGrid[4][10] = {
    {11, 12, 13, 14, 15, 16, 7, 8, 9, 10},
    {18, 19, 20, 21, 22, 23, 4, 5, 6, 17},
    {25, 26, 27, 28, 29, -1, 1, 2, 3, 24},
    {32, 33, 34, 35, 36, 30, 0, 37, 38, 31},
};

// Position of a key index in kGrid, with columns 60 apart from x 10 and rows 55 apart from y 50.
// For example, index 24 at row 2, column 9 is placed at (550, 160). An index not in the grid gives
// (0, 0).
QPoint GridPlace(int64_t index) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 10; ++column)
            if (kGrid[row][column] == index) return {10 + 60 * column, 50 + 55 * row};
    return {};
}

}  // namespace

KeyEquivContainer::KeyEquivContainer(CalcContainer& face, QWidget* parent) : QWidget(parent), face_(face) {
    setObjectName(QStringLiteral("kbdEquiv"));
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);

    auto* canvas = new Canvas(this);
    canvas->setObjectName(QStringLiteral("keyboard"));
    canvas->setGeometry(0, 0, kWidth, kKeyboardHeight);
    canvas->onPaint = [canvas](QPainter& p) {
        // Always the normal legends, whatever the face shows now.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(canvas->rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The picture's 2400 x 960 source area is scaled into the 600 x 240 canvas, the same
        // quarter scale Event_Open places the fields by.
        PictureBook::Draw(p, QStringLiteral("KxCxN"), canvas->rect(), QRectF(0, 0, 2400, 960));
    };
    keyboard = canvas;

    // keySelect is made before the fields, so they lie in front of it and it shows only as a red
    // border around the clicked field.
    keySelect = new QWidget(this);
    keySelect->setObjectName(QStringLiteral("keySelect"));
    keySelect->setGeometry(8, 8, 49, 22);
    QPalette red = keySelect->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    keySelect->setPalette(red);
    keySelect->setAutoFillBackground(true);
    keySelect->hide();

    auto makeField = [this](int64_t i) {
        auto* field = new KeyEquivField(i, this);
        field->move(GridPlace(i));
        // Only key events that KeyInputField::CharacterCode turns into a character code reach
        // efT_KeyDown; any other key event is dropped.
        field->onKeyDown = [this](KeyEquivField& f, const QKeyEvent& e) {
            if (const auto code = KeyInputField::CharacterCode(e)) efT_KeyDown(f, *code);
        };
        field->onMouseDown = [this](KeyEquivField& f) { efT_MouseDown(f); };
        fields_[static_cast<size_t>(i)] = field;
    };
    makeField(30);

    ClrClear = new QPushButton(QStringLiteral("Clear Key"), this);
    ClrClear->setObjectName(QStringLiteral("ClrClear"));
    ClrClear->setGeometry(250, 250, 100, 20);
    ClrClear->setToolTip(QStringLiteral("Clears the selected key equivalence"));
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(12);
    f.setBold(false);
    ClrClear->setFont(f);
    // Neither Return nor Escape ever presses it.
    ClrClear->setAutoDefault(false);
    ClrClear->setDefault(false);
    connect(ClrClear, &QPushButton::clicked, this, [this] { ClrClear_Action(); });

    // fields_ is full only after this loop; efT, Event_Open and the handlers index it without a
    // null check.
    for (int64_t i = 0; i < KeyCodes::kKeyCount; ++i)
        if (i != 30) makeField(i);
}

KeyEquivField* KeyEquivContainer::efT(int64_t index) const {
    return KeyCodes::ValidIndex(index) ? fields_[static_cast<size_t>(index)] : nullptr;
}

std::optional<QString> KeyEquivContainer::Label(int64_t code) {
    // The key tips' labels, with the editor's own spelling of Tab and the
    // space bar, and the control codes that fold into Return.
    switch (code) {
        case 1: case 2: case 3: case 11: return QString::fromUtf8("⮐");
        case 9: return QStringLiteral("TAB");
        case 32: return QStringLiteral("SPACE");
        default: break;
    }
    // Any other code takes the key-tip label if it has one; a code with neither is refused by
    // efT_KeyDown.
    if (const auto label = KeyHelpTags::Label(code)) return QString::fromStdString(*label);
    return std::nullopt;
}

void KeyEquivContainer::Event_Open() {
    dicAsciiLbl_.clear();
    // Only codes 0..127 get labels, so a table entry for a higher code is neither shown nor
    // accepted as typed.
    for (int64_t code = 0; code < 128; ++code)
        if (const auto label = Label(code)) dicAsciiLbl_.emplace(code, *label);

    if (parentWidget()) parentWidget()->setFocus(Qt::OtherFocusReason);

    // The face's keyboard (from 440 down, 2400 x 960) maps onto the picture
    // at a quarter of its size; each field is as wide as its key and stands
    // 15 units above the key's bottom edge.
    for (int64_t i = 0; i < KeyCodes::kKeyCount; ++i) {
        const KbdKeyMaster* key = face_.Key(i);
        // A key the face does not have falls back on FaceDesign's rectangle for that index.
        const FaceDesign::Rect k = key ? FaceDesign::Rect{key->oX, key->oY, key->oW, key->oH} : FaceDesign::KeyRect(i);
        KeyEquivField* field = fields_[static_cast<size_t>(i)];
        // The trunc drops fractions toward zero: a key at x 642 gives left 160.
        const int left = static_cast<int>(std::trunc(static_cast<double>(k.x) * 0.25));
        // For example, a key whose bottom edge is 200 below kKbdTop gets top 200 * 240 / 960 - 15
        // = 35.
        const int top = static_cast<int>(std::trunc(static_cast<double>((k.y + k.h - FaceDesign::kKbdTop) * 240) / 960.0 - 15.0));
        const int width = static_cast<int>(std::trunc(static_cast<double>(k.w) * 0.25));
        field->setGeometry(left, top, width, KeyEquivField::kHeight);
        field->setText(QString());
    }
    BuildCurrentEquiv();
}

void KeyEquivContainer::BuildCurrentEquiv() {
    // Every key starts at -1, so a key the table does not name stays blank.
    keyAscii_.assign(KeyCodes::kKeyCount, -1);
    for (KeyEquivField* field : fields_) field->setText(QString());
    for (const auto& [code, index] : Settings_Vars::keyAsciiEquiv) {
        const auto label = dicAsciiLbl_.find(code);
        // Entries whose code has no label or whose index names no key are skipped, so keyAscii_
        // holds only what a field can show. When two codes name one key, the higher code wins,
        // since the map is walked in code order.
        if (label == dicAsciiLbl_.end() || !KeyCodes::ValidIndex(index)) continue;
        keyAscii_[static_cast<size_t>(index)] = code;
        fields_[static_cast<size_t>(index)]->setText(label->second);
    }
}

void KeyEquivContainer::efT_KeyDown(KeyEquivField& field, int64_t code) {
    if (keyAscii_.size() != static_cast<size_t>(KeyCodes::kKeyCount)) return;  // not opened yet
    const int64_t i = field.index();
    if (code == kSpace) {
        Global_Methods::SetError("The Space Key is not allowed.", "It is used for spoken feedback, if it is enabled.");
        Global_Methods::ShowErrorMessage();
        return;
    }
    // The label check below and the stored code both use the folded code, while the space test
    // above uses the code as typed.
    code = KeyInputField::Fold(code);
    if (!dicAsciiLbl_.count(code)) {
        QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("Key not allowed "), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    // A character presses one key only: it leaves whichever key had it.
    for (int64_t j = 0; j < KeyCodes::kKeyCount; ++j)
        if (j != i && keyAscii_[static_cast<size_t>(j)] == code) keyAscii_[static_cast<size_t>(j)] = -1;
    // The key's former character, if any, is simply replaced.
    keyAscii_[static_cast<size_t>(i)] = code;
    // UpdKeyEquiv rebuilds the whole table from keyAscii_, so a character taken from another key
    // leaves that key's table entry too.
    UpdKeyEquiv();
}

void KeyEquivContainer::UpdKeyEquiv() {
    // Cleared and refilled, so table entries that BuildCurrentEquiv skipped for having no label
    // are dropped from the table here.
    Settings_Vars::keyAsciiEquiv.clear();
    for (int64_t i = 0; i < KeyCodes::kKeyCount; ++i) {
        const int64_t code = keyAscii_[static_cast<size_t>(i)];
        if (code >= 0) Settings_Vars::keyAsciiEquiv[code] = i;
    }
    UpdHelpTags();
}

void KeyEquivContainer::UpdHelpTags() {
    // A code of -1 finds no label and so blanks both the field and the key's tip.
    for (int64_t i = 0; i < static_cast<int64_t>(keyAscii_.size()); ++i) {
        const int64_t code = keyAscii_[static_cast<size_t>(i)];
        const auto label = dicAsciiLbl_.find(code);
        const QString text = label == dicAsciiLbl_.end() ? QString() : label->second;
        fields_[static_cast<size_t>(i)]->setText(text);
        SetTip(i, text);
    }
}

void KeyEquivContainer::SetTip(int64_t index, const QString& tip) {
    // A key the face lacks gets no tip.
    if (KbdKeyMaster* key = face_.Key(index)) key->setToolTip(tip);
}

void KeyEquivContainer::efT_MouseDown(KeyEquivField& field) {
    // Clear Key later acts on this last clicked field, even after focus moves elsewhere.
    keyIdx_ = field.index();
    field.setFocus(Qt::MouseFocusReason);
    field.selectAll();
    keySelect->setGeometry(field.x() - 2, field.y() - 2, field.width() + 4, field.height() + 4);
    keySelect->show();
}

void KeyEquivContainer::ClrClear_Action() {
    // Does nothing before any click (keyIdx_ is -1) or before Event_Open has sized keyAscii_.
    if (!KeyCodes::ValidIndex(keyIdx_) || keyAscii_.size() != static_cast<size_t>(KeyCodes::kKeyCount)) return;
    const int64_t code = keyAscii_[static_cast<size_t>(keyIdx_)];
    fields_[static_cast<size_t>(keyIdx_)]->setText(QString());
    keyAscii_[static_cast<size_t>(keyIdx_)] = -1;
    // Only this one code is erased from the table; unlike efT_KeyDown, the table is not rebuilt
    // from keyAscii_.
    if (code >= 0) Settings_Vars::keyAsciiEquiv.erase(code);
    // The key's tip no longer names a character that does not press it.
    SetTip(keyIdx_, QString());
}

#pragma once
// The keyboard-equivalents editor that the settings window embeds: the
// calculator's keyboard at a quarter of the face's size with one field over
// each key, in which the user types the character that is to press that key,
// and a "Clear Key" button below. It edits the live table
// Settings_Vars::keyAsciiEquiv: every accepted character and every Clear Key
// changes it at once, and the face's key tips follow.

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "input/core/KeyCodes.h"

class CalcContainer;
class KeyEquivField;
class QPushButton;

class KeyEquivContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 280;

    // `face` gives the key geometry the fields are placed by and the keys
    // whose tips name their characters.
    explicit KeyEquivContainer(CalcContainer& face, QWidget* parent = nullptr);

    // Controls, in the order they are made (a later one lies in front).
    QWidget* keyboard = nullptr;
    QWidget* keySelect = nullptr;
    // efT(i) for a key index 0..38; nullptr for any other index.
    KeyEquivField* efT(int64_t index) const;
    QPushButton* ClrClear = nullptr;

    // The label the editor shows for a character code, or nothing for a code
    // it does not accept (the space bar aside, which it shows but refuses).
    static std::optional<QString> Label(int64_t code);

    // Makes the label table, places every field over its key, loads.
    void Event_Open();
    // Shows the table in force: one labelled character per key, -1 for none.
    // Changes neither the table nor the tips nor the selection.
    void BuildCurrentEquiv();
    // Writes what the fields hold back as the whole table, and sets every
    // key's tip from it.
    void UpdKeyEquiv();
    // Every key's tip from what the editor holds, without touching the table
    // (after the settings window reloaded the editor from its defaults).
    void UpdHelpTags();

    // What the editor holds: the character of each key (-1 for none) and
    // the key index of the last clicked field (-1 before any click).
    const std::vector<int64_t>& keyAscii() const { return keyAscii_; }
    int64_t keyIdx() const { return keyIdx_; }

    // The editor's own handlers.
    // A character code typed into a field (as the main window's field reads
    // it from a key event).
    void efT_KeyDown(KeyEquivField& field, int64_t code);
    void efT_MouseDown(KeyEquivField& field);
    void ClrClear_Action();

private:
    void SetTip(int64_t index, const QString& tip);

    CalcContainer& face_;
    std::array<KeyEquivField*, KeyCodes::kKeyCount> fields_{};
    std::map<int64_t, QString> dicAsciiLbl_;
    std::vector<int64_t> keyAscii_;
    int64_t keyIdx_ = -1;
};

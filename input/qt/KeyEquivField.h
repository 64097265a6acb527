#pragma once
// One key's field in the keyboard-equivalents editor: a small pale-yellow box
// showing the character assigned to its key. It never edits its own text:
// every key typed into it (Tab, Return and Escape included, so the dialog's
// buttons never see them) and every press on it go to the editor, which sets
// the text. It offers no paste, drop or context menu.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QKeyEvent;

class KeyEquivField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 45;
    static constexpr int kHeight = 20;

    KeyEquivField(int64_t index, QWidget* parent);

    // The key index this field edits.
    int64_t index() const { return index_; }

    QString text() const { return text_; }
    // A new text drops the selection.
    void setText(const QString& text);
    void selectAll();
    bool allSelected() const { return selected_; }

    // The editor's handlers, given this field.
    std::function<void(KeyEquivField&, const QKeyEvent&)> onKeyDown;
    std::function<void(KeyEquivField&)> onMouseDown;

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int64_t index_;
    QString text_;
    bool selected_ = false;
};

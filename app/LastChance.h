#pragma once
// The application object, and the last chance for a failure that no handler
// caught: it is shown in a plain message box (its kind, an empty line, what
// it says) and the application goes on with the next event.

#include <QApplication>
#include <functional>

class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

namespace LastChance {

// The text shown: the reason, an empty line, the message.
QString Text(const QString& reason, const QString& message);

// Runs `deliver`; a failure that escapes it is shown and counts as handled.
bool Deliver(const std::function<bool()>& deliver);

}  // namespace LastChance

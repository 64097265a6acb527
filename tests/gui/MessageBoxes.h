#pragma once
// Message boxes answered as a user would, so that code which shows them can
// run to its end inside a test.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>

// Runs `action`, answering every message box it shows (by clicking the
// button labelled `button` in a box that has one); returns their texts.
inline QStringList AnsweringMessages(const std::function<void()>& action, const QString& button = {}) {
    QStringList seen;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen << box->text();
            for (QAbstractButton* choice : box->buttons())
                if (!button.isEmpty() && choice->text() == button) return choice->click();
            box->accept();
        }
    });
    timer.start();
    action();
    return seen;
}

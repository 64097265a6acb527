#pragma once
// Message boxes answered as a user would, so that code which shows them can
// run to its end inside a test.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>

// Runs `action`, answering every message box it shows; returns their texts.
inline QStringList AnsweringMessages(const std::function<void()>& action) {
    QStringList seen;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen << box->text();
            box->accept();
        }
    });
    timer.start();
    action();
    return seen;
}

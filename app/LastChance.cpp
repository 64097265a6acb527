/*
 * Keeps an exception thrown while an event is delivered from ending the application.
 * Application::notify runs Qt's own delivery inside Deliver, which catches whatever escapes, shows
 * its kind and message in a box, and reports the event as handled.
 */
#include "app/LastChance.h"

#include <QMessageBox>
#include <cxxabi.h>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/GlobalVariables.h"

namespace LastChance {

namespace {

// The failure's kind as its type is written in the code ("std::bad_alloc").
QString KindOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd name, or null, with status 0 only on success. The
    // unique_ptr frees it with std::free on every path, and the raw mangled name is shown when
    // demangling fails.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

void Show(const QString& reason, const QString& message) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(Global_Variables::appName), Text(reason, message),
                    QMessageBox::Ok);
    box.exec();
}

}  // namespace

QString Text(const QString& reason, const QString& message) { return reason + QStringLiteral("\n\n") + message; }

bool Deliver(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (const std::exception& failure) {
        Show(KindOf(typeid(failure)), QString::fromUtf8(failure.what()));
    } catch (...) {
        Show(QStringLiteral("Unknown failure"), QStringLiteral("A failure of an unknown kind was not handled."));
    }
    return true;
}

}  // namespace LastChance

bool Application::notify(QObject* receiver, QEvent* event) {
    return LastChance::Deliver([&] { return QApplication::notify(receiver, event); });
}

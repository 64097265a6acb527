#pragma once
// The application's style: the desktop's own (or the one asked for with
// -style), except that the menu bar's overflow button fetches its icon when it
// is first drawn. Qt's menu bar asks for that icon as it is made, and reading
// the icon's file loads every image-format plugin: a twenty-fifth of the
// start-up, for a button that shows only when the window is too narrow for
// the menus.

#include <QProxyStyle>

class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Makes it the application's style, once, before the first window.
    static void Install();

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

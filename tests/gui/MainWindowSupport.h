#pragma once
// The one main window, shown and active, laid out afresh for each test.

#include <QApplication>
#include <QTest>

#include "app/MainMenuBar.h"
#include "app/MainWindow.h"
#include "face/CalcContainer.h"
#include "tests/core/TestSupport.h"

class MainWindowTest : public EngineTest {
protected:
    MainWindow* window = nullptr;
    CalcContainer* face = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        window = MainWindow::instance();
        face = CalcContainer::getInstance();
        installEnginePort(&port);  // the face installed its own
        Global_Variables::scrScale = 0.3;
        window->UpdateLayout();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override {
        Global_Variables::bWinTape = Global_Variables::bWinMem = false;
        window->MenuBar()->SetCalculatorOn(true);
        EngineTest::TearDown();
    }

    // A face size with the menu bar's height added: the window's size.
    QSize WithBar(QSize face) const { return face + QSize(0, window->MenuBarHeight()); }
    QRect BelowBar(QRect r) const { return r.translated(0, window->MenuBarHeight()); }

    // Resizes as the user's drag would, and lets the window answer.
    void DragTo(QSize size) {
        window->resize(size);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};


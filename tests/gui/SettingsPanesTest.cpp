// The settings window's effect on the memory pane beside the face: a new
// display colour repaints its lists, a new number format rewrites its values.

#include <QComboBox>
#include <QScreen>
#include <QTest>

#include "app/MainWindow.h"
#include "memview/MemList.h"
#include "tape/TapeContainer.h"
#include "tape/TapeList.h"
#include "settings/SettingsWindow.h"
#include "tests/gui/MemoryPaneSupport.h"

namespace {

using P = SettingsWindow::PopUp;

// Registers the memory pane as MainWindow::objMem so changes made in the settings window reach it.
// TearDown deletes the window before unregistering the pane.
class SettingsPanesTest : public MemoryPaneTest {
protected:
    SettingsWindow* window = nullptr;

    void SetUp() override {
        MemoryPaneTest::SetUp();
        MainWindow::objMem = pane;
        window = SettingsWindow::Ask(*face);
    }
    void TearDown() override {
        delete window;
        MainWindow::objMem = nullptr;
        MemoryPaneTest::TearDown();
    }

    // Grabs the list's viewport and reads one pixel 3 pixels into column 1, taking rows as 25
    // pixels apart: row 4 is read at y = 112.
    QColor Cell(MemList* list, int row) {
        const QImage image = list->viewport()->grab().toImage();
        return QColor(image.pixel(list->columnViewportPosition(1) + 3, row * 25 + 12));
    }
};

TEST_F(SettingsPanesTest, BrightnessRepaintsTheShownMemoryPane) {
    host->resize(850, 300);
    pane->show();
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    QCoreApplication::processEvents();
    // Row 4 of the brightness pop-up is brightness 5, which the window test shows is the colour
    // 163, 178, 140.
    window->popUp(P::DspBrght)->setCurrentIndex(4);
    QCoreApplication::processEvents();
    // What the screen shows, painted or not.
    const QImage shown = host->screen()->grabWindow(host->winId()).toImage();
    // The same cell as the memory list's row 4, column 1, mapped into host coordinates so it can
    // be read from the screen grab.
    const QPoint cell = pane->lbReg->viewport()->mapTo(host.get(), QPoint(pane->lbReg->columnViewportPosition(1) + 3, 4 * 25 + 12));
    EXPECT_EQ(QColor(shown.pixel(cell)), QColor(163, 178, 140));
}

TEST_F(SettingsPanesTest, BrightnessRepaintsTheShownTape) {
    QWidget tapeHost;
    auto* tape = new TapeContainer(&tapeHost);
    tape->resize(250, 500);
    tape->show();
    MainWindow::objTape = tape;
    Global_Variables::bWinTape = true;
    tapeHost.resize(250, 500);
    tapeHost.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tapeHost));
    QCoreApplication::processEvents();
    window->popUp(P::DspBrght)->setCurrentIndex(4);
    QCoreApplication::processEvents();
    const QImage shown = tapeHost.screen()->grabWindow(tapeHost.winId()).toImage();
    // An empty row of the tape's list, painted in the display's colour.
    const QPoint cell = tape->lbList->viewport()->mapTo(&tapeHost, QPoint(10, 2 * TapeList::kRowHeight + 12));
    EXPECT_EQ(QColor(shown.pixel(cell)), QColor(163, 178, 140));
    // Unregisters the tape and turns its flag off, since the tape container is destroyed with
    // tapeHost at the end of scope.
    MainWindow::objTape = nullptr;
    Global_Variables::bWinTape = false;
}

TEST_F(SettingsPanesTest, ANewFormatRewritesTheMemoryPaneValues) {
    Calculator::StoReg[3] = 1234.5;
    face->UpdateDisplay();
    // UpdateDisplay fills the pane, so register 3's text can be read before the change.
    const QString before = pane->lbReg->model()->index(3, 1).data().toString();
    // Row 1 of the separator pop-up is the comma, so 1234.5 must be rewritten as 1.234,5.
    window->popUp(P::DecSep)->setCurrentIndex(1);
    const QString after = pane->lbReg->model()->index(3, 1).data().toString();
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.contains(QStringLiteral("1.234,5"))) << after.toStdString();
}

}  // namespace

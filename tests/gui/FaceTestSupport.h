#pragma once
// A fresh face pane for every test, on a calculator back in its start-up
// state, with the face's port installed, and helpers to swap pictures for solid
// colours and to read back what was drawn.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>

#include "face/CalcContainer.h"
#include "resources/PictureBook.h"
#include "tests/core/TestSupport.h"

// How long a test waits for the face's timers to bring about what it expects:
// a tick, the end of a pause or of a run. Only a run that never gets there
// waits it out, since QTest::qWaitFor returns as soon as its condition
// holds; it is many times the slowest wait seen in the sanitized build on two
// busy cores, so that a slow machine is never taken for a hang.
inline constexpr int kTimerHangGuardMs = 20000;

// Replaces a picture by one colour over all of its units.
inline void Solid(const QString& name, QColor color) {
    const PictureBook::Picture* original = PictureBook::Find(name);
    ASSERT_NE(original, nullptr) << name.toStdString();
    const QSize units = original->units;
    PictureBook::Replace(name, units, [units, color](QPainter& p, const QRectF&) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(units)), color);
    });
}

inline bool SameColor(QRgb a, QColor b, int tolerance = 2) {
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance && std::abs(qAlpha(a) - b.alpha()) <= tolerance;
}

inline std::string Describe(QRgb c) {
    return "rgba(" + std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," + std::to_string(qBlue(c)) + "," +
           std::to_string(qAlpha(c)) + ")";
}

// A colour as it looks under the pressed-key shade (black at 55 of 255).
inline QColor Shaded(QColor c) {
    auto ch = [](int v) { return static_cast<int>(std::lround(v * 200.0 / 255.0)); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}

// The engine fixture's fresh calculator, with the face's port in place of
// the recording one.
class FaceTest : public EngineTest {
protected:
    std::unique_ptr<CalcContainer> face;

    void SetUp() override {
        EngineTest::SetUp();
        PictureBook::RestoreAll();
        face = std::make_unique<CalcContainer>();
        face->InstallPort();
    }
    void TearDown() override {
        face.reset();
        EngineTest::TearDown();
        PictureBook::RestoreAll();
    }

    // What the main window does: the pane's own size, then the face layout.
    void LayOut(double scale) {
        Global_Variables::scrScale = scale;
        face->resize(static_cast<int>(std::trunc(std::max(600.0, 2400.0 * scale))),
                     static_cast<int>(std::trunc(std::max(340.0, 1400.0 * scale))));
        face->UpdateLayout();
    }

    // Whether the display shows the picture (a digit: "d07").
    bool OnDisplay(const char* picture) const {
        const auto& cells = face->displayComposition().cells;
        return std::any_of(cells.begin(), cells.end(), [picture](const auto& cell) { return cell.picture == picture; });
    }

    // The face drawn now from its current state.
    QImage Render() { return face->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    // What is on the (offscreen) screen right now, without painting anything.
    QImage OnScreen() {
        face->winId();
        QScreen* screen = face->windowHandle() ? face->windowHandle()->screen() : QGuiApplication::primaryScreen();
        return screen->grabWindow(face->winId()).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // Centre of a control in face coordinates.
    QPoint CentreOf(const QWidget* w) const { return w->mapTo(face.get(), w->rect().center()); }
};

/*
 * Tests the TapeContainer pane through the TapeTest fixture, which gives each test a fresh pane in
 * a temporary folder and a port that records the sounds played. The tests cover the pane's fixed
 * layout and how it moves its parts on resize. They also check what PrintKey appends and how the
 * list scrolls to keep the newest row in view, and that partial repaints put on screen the same
 * pixels as a whole paint. Event_Open and Event_Close are tested with TapeFile: loading, refusing
 * and saving the file, and setting G::bPrint. The last tests cover the display colour and the
 * selection highlight.
 */
#include <QFileInfo>
#include <QLabel>
#include <QPaintEngine>
#include <QScreen>
#include <QWindow>
#include <QTest>

#include "face/QtColor.h"
#include "tests/gui/FaceTestSupport.h"
#include "tests/gui/TapeTestSupport.h"

namespace {

namespace G = Global_Variables;
namespace S = Settings_Vars;

TEST_F(TapeTest, LayoutOfTheDesign) {
    EXPECT_TRUE(tape->isHidden());
    EXPECT_EQ(tape->size(), QSize(250, 500));
    // The background rectangle starts one pixel above the pane and is one pixel taller, so it
    // still covers the pane's full height.
    EXPECT_EQ(tape->bckRect->geometry(), QRect(0, -1, 250, 501));
    EXPECT_EQ(tape->lbList->geometry(), QRect(5, 20, 240, 430));
    EXPECT_EQ(tape->buPrintDsp->geometry(), QRect(10, 460, 50, 30));
    EXPECT_EQ(tape->buTrace->geometry(), QRect(70, 460, 50, 30));
    EXPECT_EQ(tape->buCopy->geometry(), QRect(130, 460, 50, 30));
    EXPECT_EQ(tape->buClear->geometry(), QRect(190, 460, 50, 30));
    EXPECT_EQ(tape->lblKeystroke->text(), "Keystroke");
    EXPECT_EQ(tape->lblKeystroke->geometry(), QRect(5, 0, 120, 20));
    EXPECT_EQ(tape->lblDisplay->text(), "Display");
    EXPECT_EQ(tape->lblDisplay->geometry(), QRect(125, 0, 120, 20));
    EXPECT_EQ(tape->lblDisplay->palette().color(QPalette::WindowText), QColor(1, 1, 1));
    const std::pair<buToolMaster*, const char*> titles[] = {
        {tape->buPrintDsp, "Print"}, {tape->buTrace, "Trace"}, {tape->buCopy, "Copy"}, {tape->buClear, "Clear"}};
    for (const auto& [button, title] : titles) {
        EXPECT_EQ(button->TitleNormal, title);
        EXPECT_EQ(button->TitleSelected, title);
        EXPECT_EQ(button->TitleColorNormal, QColor(250, 250, 250));
        EXPECT_EQ(button->pNormal, "buBlack");
        EXPECT_EQ(button->pSelected, button == tape->buTrace ? "buGreen" : "buBlack") << title;
    }
}

// The list takes up any added height, and the buttons stay 40 pixels above the bottom edge (460 at
// height 500, 960 at 1000). At width 300 Trace keeps x 70 while Copy moves from 130 to 180, by the
// 50 pixels added.
TEST_F(TapeTest, ResizedThePaneKeepsTheButtonsToTheirEdges) {
    tape->show();
    tape->resize(250, 1000);
    EXPECT_EQ(tape->lbList->geometry(), QRect(5, 20, 240, 930));
    EXPECT_EQ(tape->buPrintDsp->geometry(), QRect(10, 960, 50, 30));
    EXPECT_EQ(tape->buClear->geometry(), QRect(190, 960, 50, 30));
    tape->resize(300, 340);
    EXPECT_EQ(tape->buTrace->pos(), QPoint(70, 300));
    EXPECT_EQ(tape->buCopy->pos(), QPoint(180, 300));
    EXPECT_EQ(tape->bckRect->geometry(), QRect(0, -1, 300, 341));
    tape->hide();
}

TEST_F(TapeTest, PrintKeyAppendsWithTheTapeSoundFirst) {
    tape->PrintKey("", "");
    tape->PrintKey("[ ENTER ]", " 12.00");
    EXPECT_EQ(Rows(), (std::vector<TapeRow>{{"", ""}, {"[ ENTER ]", " 12.00"}}));
    // Each row plays "TypeReturn" at volume 50, empty rows included.
    EXPECT_EQ(port.sounds, (std::vector<std::pair<std::string, int64_t>>{{"TypeReturn", 50}, {"TypeReturn", 50}}));
}

// Printing is off and the pane hidden, but the row is still appended, so PrintKey adds rows
// whatever G::bPrint says.
TEST_F(TapeTest, PrintKeyPrintsWhilePrintingIsOffAndThePaneHidden) {
    G::bPrint = false;
    tape->PrintKey("1", "");
    EXPECT_EQ(tape->lbList->RowCount(), 1);
}

// A TAB, CR or LF would split the row in the file and in Copy.
TEST_F(TapeTest, PrintKeyKeepsEveryRowOnOneLine) {
    // Each pair maps an input to the row it must become: TAB, CR and LF each turn into one space,
    // so CR LF becomes two. Other spaces and characters beyond ASCII are kept.
    const std::pair<QString, QString> cases[][2] = {
        {{"*ERROR: 'N'\tcalc*", "a\r\nb"}, {"*ERROR: 'N' calc*", "a  b"}},
        {{"\n", "\t"}, {" ", " "}},
        {{" [ Σ+ ] ", "  -1,234.50 "}, {" [ Σ+ ] ", "  -1,234.50 "}},
    };
    for (const auto& [in, out] : cases) {
        tape->PrintKey(in.first, in.second);
        const Tape::Row& row = tape->Rows().back();
        EXPECT_EQ(row.keys, out.first);
        EXPECT_EQ(row.display, out.second);
    }
}

TEST_F(TapeTest, TheNewRowIsInViewHoweverLongTheTape) {
    for (int n = 1; n <= 100; ++n) {
        tape->PrintKey(QString::number(n), QString());
        TapeList* list = tape->lbList;
        const int last = list->RowCount() - 1;
        EXPECT_LE(list->ScrollPosition(), last);
        EXPECT_GE(list->ScrollPosition() + list->VisibleRows() - 1, last) << n;
        // The list scrolls only as far as needed to show the newest row at the bottom: with 10
        // visible rows, after row 25 the position is 15, showing rows 15 to 24.
        EXPECT_EQ(list->ScrollPosition(), std::max(0, n - list->VisibleRows())) << n;
    }
}

// Printing moves the rows already drawn up and paints only the new one; the
// scroll bar is painted only when its look changes. What reaches the screen
// must still be what a whole paint would draw.
TEST_F(TapeTest, WhatIsOnTheScreenIsWhatAPaintWouldDraw) {
    tape->resize(250, 340);
    tape->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tape.get()));
    TapeList* list = tape->lbList;
    auto onScreen = [&] {
        QScreen* screen = tape->windowHandle()->screen();
        return screen->grabWindow(tape->winId(), list->x(), list->y(), list->width(), list->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    for (int n = 0; n < 60; ++n) {
        tape->PrintKey(QString::number(n), QStringLiteral(" %1.00").arg(n * n));
        QApplication::processEvents();
        // The screen is compared with a fresh grab of the list after the first row, every seventh
        // row and the last, so both rows drawn by scrolling the old ones and a fully redrawn list
        // are checked.
        if (n % 7 == 0 || n == 59) {
            const QImage drawn = list->grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(onScreen(), drawn) << "after row " << n;
        }
    }
    tape->hide();
}

// A paint device that keeps the text a paint draws, by the cell it starts
// in, and draws nothing.
class DrawnText : public QPaintDevice {
public:
    explicit DrawnText(const QWidget& like) : like_(like) {}
    // The engine is mutable so this const override can hand it out, and every painter drawing on
    // this device writes into the same texts map.
    QPaintEngine* paintEngine() const override { return &engine_; }
    QString In(int line, int column) const { return engine_.texts.value({line, column}); }

protected:
    // The device takes its size and DPI from the widget it stands for, so a render lays text out
    // as on that widget. A pixel ratio of 1 keeps the engine's coordinates in logical pixels, the
    // units kRowHeight and kColumnWidth use.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return like_.width();
            case PdmHeight: return like_.height();
            case PdmDpiX: case PdmPhysicalDpiX: return like_.logicalDpiX();
            case PdmDpiY: case PdmPhysicalDpiY: return like_.logicalDpiY();
            case PdmWidthMM: return like_.widthMM();
            case PdmHeightMM: return like_.heightMM();
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            case PdmDepth: return 32;
            case PdmNumColors: return INT_MAX;
            default: return QPaintDevice::metric(m);
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        QMap<std::pair<int, int>, QString> texts;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // The point is mapped through the painter's transform to find the cell, so a text drawn at
        // a local origin is still placed correctly. Text items drawn in the same cell are
        // appended, so a cell's text reads back whole.
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            const QPoint where = painter()->transform().map(at).toPoint();
            texts[{where.y() / TapeList::kRowHeight, where.x() / TapeList::kColumnWidth}] += item.text();
        }
        Type type() const override { return User; }
    };
    const QWidget& like_;
    mutable Engine engine_;
};

// A row may be megabytes long (a tape file is read as it is), yet a cell
// shows a column's width of it. The paint draws only that much, with the
// elision mark when the text goes on, and a short text as it is.
TEST_F(TapeTest, ACellDrawsOnlyWhatItsWidthCanShow) {
    const QChar mark(0x2026);
    // The long cases are 2,000,000 characters each: NUL characters, plain letters, zero-width
    // spaces that could all fit in the cell, and a label followed by combining marks that all
    // stack on its last character.
    const QString cases[] = {
        QString(2'000'000, QChar(0)),
        QString(2'000'000, u'x'),
        QString(2'000'000, QChar(0x200B)),  // takes no room: all of it would fit
        QStringLiteral("[ x≷y ]") + QString(2'000'000, QChar(0x0301)),
        QStringLiteral(" 1,234.56"),
    };
    tape->show();
    TapeList* list = tape->lbList;
    for (const QString& text : cases) {
        const std::string what =
            QStringLiteral("%1 characters, the first U+%2").arg(text.size()).arg(text.front().unicode(), 4, 16).toStdString();
        list->SetRows({{text, text}});
        DrawnText drawn(*list->viewport());
        list->viewport()->render(&drawn);
        for (int column : {0, 1}) {
            const QString shown = drawn.In(0, column);
            // A text under 100 characters must be drawn exactly. A longer one must be cut to under
            // 2000 characters, end with the elision mark and match the start of the text up to
            // that mark.
            if (text.size() < 100) {
                EXPECT_EQ(shown, text) << what;
                continue;
            }
            EXPECT_LT(shown.size(), 2000) << what << ", column " << column;
            EXPECT_TRUE(shown.endsWith(mark)) << what << ", column " << column;
            EXPECT_TRUE(text.startsWith(shown.chopped(1))) << what << ", column " << column;
        }
    }
    tape->hide();
}

TEST_F(TapeTest, OpenLoadsTheFileWithoutSoundOrScrolling) {
    QByteArray text;
    for (int n = 0; n < 100; ++n) text += QByteArray::number(n) + "\t\n";
    Put(TapeFile::kFileName, text);
    tape->Event_Open();
    ASSERT_EQ(tape->lbList->RowCount(), 100);
    EXPECT_EQ(tape->Rows()[0].keys, "0");
    EXPECT_EQ(tape->Rows()[99].keys, "99");
    // A loaded tape opens at its first row, unlike printing, which scrolls to the last.
    EXPECT_EQ(tape->lbList->ScrollPosition(), 0);
    EXPECT_TRUE(port.sounds.empty());
    EXPECT_TRUE(tape->OpenMessage().isEmpty());
}

// The pane opens at its design height and is then given the window's: a
// loaded tape still shows its first rows, a printed row stays in view.
TEST_F(TapeTest, PlacedLowerTheListKeepsWhatItShowed) {
    struct Case {
        const char* what;
        int loaded, printed;
        bool lastInView;
    };
    // The first three cases set the row counts around 15 because the list at 420 pixels shows
    // fewer than 15 rows. Loaded rows alone keep the list at the top. Once a row has been printed,
    // the last row must end the view.
    const Case cases[] = {
        {"loaded, all rows in view", 15, 0, false},
        {"loaded, longer than the list", 40, 0, false},
        {"printed, all rows in view", 0, 15, true},
        {"loaded, then one printed", 14, 1, true},
    };
    for (const Case& c : cases) {
        QByteArray text;
        for (int n = 0; n < c.loaded; ++n) text += QByteArray::number(n) + "\t\n";
        Put(TapeFile::kFileName, text);
        TapeContainer pane;
        pane.Event_Open();
        for (int n = 0; n < c.printed; ++n) pane.PrintKey(QString::number(n), "");
        // The pane is resized while still hidden, and the new size reaches the list only when the
        // pane is shown.
        pane.resize(250, 420);
        pane.show();  // a hidden pane hears of its new size when shown
        const TapeList* list = pane.lbList;
        ASSERT_LT(list->VisibleRows(), 15) << c.what;
        if (c.lastInView)
            EXPECT_EQ(list->ScrollPosition() + list->VisibleRows(), list->RowCount()) << c.what;
        else
            EXPECT_EQ(list->ScrollPosition(), 0) << c.what;
    }
}

TEST_F(TapeTest, OpenSetsPrintingAndTheTraceButtonFromTraceMode) {
    for (bool trace : {true, false}) {
        TapeContainer pane;
        S::bTrace = trace;
        G::bPrint = !trace;
        pane.Event_Open();
        // Open sets G::bPrint to follow S::bTrace whatever it was before, and selects the Trace
        // button only in trace mode. Print is never selected, and Clear takes the frame colour the
        // fixture set.
        EXPECT_EQ(G::bPrint, trace);
        EXPECT_EQ(pane.buTrace->bSelect, trace);
        EXPECT_FALSE(pane.buPrintDsp->bSelect);
        EXPECT_EQ(pane.buClear->frameColor, QColor(150, 150, 150));
    }
}

TEST_F(TapeTest, OpensOnlyOnce) {
    // The second Open comes after a row was printed and the file changed, and it must replace
    // neither; only the first Open reads the file.
    Put(TapeFile::kFileName, "file\t\n");
    tape->Event_Open();
    tape->PrintKey("printed", "");
    Put(TapeFile::kFileName, "other\t\n");
    tape->Event_Open();
    EXPECT_EQ(Rows(), (std::vector<TapeRow>{{"file", ""}, {"printed", ""}}));
}

TEST_F(TapeTest, AnUnreadableFileLeavesAMessageAndAnEmptyTape) {
    // The file's bytes are ones Load refuses, so the pane starts empty, the message names the file
    // and one copy is moved aside.
    Put(TapeFile::kFileName, "\xc3\x28\t\n");
    tape->Event_Open();
    EXPECT_EQ(tape->lbList->RowCount(), 0);
    EXPECT_TRUE(tape->OpenMessage().contains("PaperData.txt")) << tape->OpenMessage().toStdString();
    EXPECT_EQ(Aside(TapeFile::kFileName).size(), 1);
}

TEST_F(TapeTest, CloseWritesTheFileAndStopsPrinting) {
    tape->Event_Open();
    G::bPrint = true;
    tape->PrintKey("1", "");
    tape->PrintKey("[ ENTER ]", " 1.00");
    EXPECT_EQ(tape->Event_Close(), QString());
    // Close writes the rows in the format Encode uses, and only a write that succeeds turns
    // G::bPrint off.
    EXPECT_EQ(Get(TapeFile::kFileName), QByteArray("1\t\n[ ENTER ]\t 1.00\n"));
    EXPECT_FALSE(G::bPrint);
}

TEST_F(TapeTest, CloseThatCannotWriteReportsAndLeavesPrintingOn) {
    tape->Event_Open();
    // A plain file sits where the app folder's parent should be, so the folder cannot be created
    // and the save fails.
    Put(QStringLiteral("blocker"), "a file where a folder should be");
    G::AppFolder = Path(QStringLiteral("blocker/inner")).toStdString();
    G::bPrint = true;
    const QString message = tape->Event_Close();
    EXPECT_TRUE(message.startsWith("Error Saving Paper Tape content\n\n")) << message.toStdString();
    EXPECT_TRUE(G::bPrint);
}

// A tape read at the largest size the reader takes and printed on is saved
// at quit without its oldest row, with a word about it, and opens again.
TEST_F(TapeTest, ATapeReadAtTheLimitAndPrintedOnOpensAfterTheQuit) {
    // Each line is half + 2 bytes (the text plus TAB and LF), so two lines make exactly kMaxBytes,
    // the most Load takes. One more row pushes the tape over, and Save must drop the oldest row.
    const qsizetype half = TapeFile::kMaxBytes / 2 - 2;
    Put(TapeFile::kFileName, QByteArray(half, 'x') + "\t\n" + QByteArray(half, 'y') + "\t\n");
    ASSERT_EQ(QFileInfo(Path(TapeFile::kFileName)).size(), TapeFile::kMaxBytes);
    tape->Event_Open();
    ASSERT_EQ(tape->OpenMessage(), QString());
    ASSERT_EQ(tape->lbList->RowCount(), 2);
    G::bPrint = true;
    tape->PrintKey("[ ENTER ]", " 1.00");

    const QString message = tape->Event_Close();
    EXPECT_TRUE(message.startsWith("Paper Tape saved without its oldest rows\n\n")) << message.toStdString();
    EXPECT_TRUE(message.contains("longer than the 67108864 bytes (64 MiB)")) << message.toStdString();
    EXPECT_TRUE(message.endsWith("its oldest row was not kept: the file holds the newest 2 rows."))
        << message.toStdString();
    // The save with a dropped row still counts as written, so printing is turned off as after any
    // save.
    EXPECT_FALSE(G::bPrint) << "the file was written";

    TapeContainer next;
    next.Event_Open();
    EXPECT_EQ(next.OpenMessage(), QString()) << next.OpenMessage().toStdString();
    ASSERT_EQ(next.lbList->RowCount(), 2);
    // The reopened tape holds the second loaded row followed by the printed one.
    EXPECT_TRUE(next.Rows()[0] == tape->Rows()[1]);
    EXPECT_EQ(next.Rows()[1], (Tape::Row{"[ ENTER ]", " 1.00"}));
}

TEST_F(TapeTest, OnePaneForTheProcess) { EXPECT_EQ(TapeContainer::getInstance(), TapeContainer::getInstance()); }

// The cells are painted in the display colour in force at each paint.
TEST_F(TapeTest, CellsFollowTheDisplayColour) {
    tape->PrintKey("1", "");
    tape->show();
    auto cellColour = [this](QPoint at) { return tape->lbList->viewport()->grab().toImage().pixelColor(at); };
    for (Rgb colour : {Rgb{210, 230, 180}, Rgb{105, 115, 90}}) {
        G::colorDsp = colour;
        // The colour is changed first and the pane refreshed second, and each check grabs a new
        // image, so the cells must paint with whichever colour is in force then.
        tape->Refresh();
        // Inside a row, past its text, and in the empty space below the rows.
        EXPECT_EQ(cellColour({100, 12}), ToQColor(colour));
        EXPECT_EQ(cellColour({60, 300}), ToQColor(colour));
        EXPECT_EQ(cellColour({180, 12}), ToQColor(colour));
    }
    tape->hide();
}

// The brightness keys change the display colour without a refresh of the
// tape. Whatever paints part of the list next (a new row, a scroll) must not
// leave the rows drawn before in the old colour beside new ones.
TEST_F(TapeTest, APartPaintedAfterAColourChangeRecoloursEveryRow) {
    // Each entry repaints only part of the list after the colour change: a printed row, or a
    // scroll up by one.
    const std::pair<const char*, std::function<void()>> repaints[] = {
        {"a new row", [this] { tape->PrintKey("new", ""); }},
        {"a scroll", [this] { tape->lbList->SetScrollPosition(tape->lbList->ScrollPosition() - 1); }},
    };
    for (const auto& [what, repaint] : repaints) {
        G::colorDsp = Rgb{210, 230, 180};
        tape->lbList->DeleteAllRows();
        tape->resize(250, 340);
        tape->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tape.get()));
        for (int n = 0; n < 30; ++n) tape->PrintKey(QString::number(n), "");
        QApplication::processEvents();

        G::colorDsp = Rgb{105, 115, 90};
        repaint();
        // Several turns of the event loop let any queued paints reach the screen before it is
        // grabbed.
        for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
        TapeList* list = tape->lbList;
        const QPoint origin = list->viewport()->mapTo(tape.get(), QPoint(0, 0));
        const QImage shown = tape->windowHandle()
                                 ->screen()
                                 ->grabWindow(tape->winId(), origin.x(), origin.y(), list->viewport()->width(),
                                              list->viewport()->height())
                                 .toImage();
        // A point inside every visible row must be in the new colour, which catches rows still
        // showing the old colour after a partial repaint.
        for (int line = 0; line < list->VisibleRows(); ++line)
            EXPECT_EQ(shown.pixelColor(100, line * TapeList::kRowHeight + 12), QColor(105, 115, 90))
                << what << ", line " << line;
        tape->hide();
    }
}

TEST_F(TapeTest, ASelectedRowShowsItsHighlight) {
    tape->PrintKey("1", "");
    tape->PrintKey("2", "");
    tape->show();
    // A click at y 30 lands in the second row; the highlight must show there and not in the first
    // row. The click at y 300 hits empty space below the rows and clears the selection to -1.
    QTest::mouseClick(tape->lbList->viewport(), Qt::LeftButton, {}, QPoint(60, 30));
    EXPECT_EQ(tape->lbList->ListIndex(), 1);
    const QImage shown = tape->lbList->viewport()->grab().toImage();
    EXPECT_NE(shown.pixelColor(100, 37), ToQColor(G::colorDsp));
    EXPECT_EQ(shown.pixelColor(100, 12), ToQColor(G::colorDsp));
    QTest::mouseClick(tape->lbList->viewport(), Qt::LeftButton, {}, QPoint(60, 300));
    EXPECT_EQ(tape->lbList->ListIndex(), -1);
    tape->hide();
}

}  // namespace

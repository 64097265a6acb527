// The keyboard's f and g layers are drawn while the calculator waits, after
// the face is first painted: the first prefix key finds them ready.

#include <QApplication>

#include "FaceTestSupport.h"

namespace {

// Another face of this process (the main window's, laid out by an earlier
// test) may still be making its rasters while the calculator waits: it
// finishes first, so that what is counted is this face's drawing alone.
void LetOtherFacesFinishTheirRasters(const CalcContainer* mine) {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* other = qobject_cast<CalcContainer*>(w); other && other != mine)
            for (int passes = 0; other->MakingRasters() && passes < 1000; ++passes)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TEST_F(FaceTest, TheFAndGLayersAreDrawnWhileIdleAfterTheFirstPaint) {
    LetOtherFacesFinishTheirRasters(face.get());
    Settings_Vars::bHilight = true;
    int drawn = 0;
    for (const char* name : {"KxCxF", "KxCxG"})
        PictureBook::Replace(name, QSize(2400, 960), [&drawn](QPainter& p, const QRectF&) {
            ++drawn;
            p.fillRect(QRectF(0, 0, 2400, 960), Qt::green);
        });
    LayOut(0.3);
    EXPECT_EQ(drawn, 0) << "the layers wait for the first paint";
    Render();  // the first paint, without the event loop
    EXPECT_EQ(drawn, 0) << "the first paint draws the layer shown only";

    // One raster a pass of the event loop.
    int passes = 0;
    while (face->MakingRasters() && passes < 1000) {
        const int before = drawn;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        EXPECT_LE(drawn - before, 1);
        ++passes;
    }
    EXPECT_FALSE(face->MakingRasters());
    const int ready = drawn;
    EXPECT_EQ(ready, 1 + 39 + 39) << "the f keyboard and the f and g keys";

    for (int64_t prefix : {33, 34}) {  // f, then g
        face->kbdDown(prefix);
        face->kbdUp(prefix);
        Render();
        EXPECT_EQ(drawn, ready) << "prefix key " << prefix;
    }
}

}  // namespace

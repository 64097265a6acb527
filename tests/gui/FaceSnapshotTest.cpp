// The face's pictures kept for the next start: a start from them paints the
// very pixels a start without them does, a file that is not ours in every
// respect is passed over, a picture that no longer matches the artwork is
// replaced after the first paint, and an annunciator's picture only stands in
// for the state it was made for.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPalette>
#include <atomic>
#include <chrono>
#include <thread>

#include "face/FaceSnapshot.h"
#include "tests/gui/FaceTestSupport.h"

namespace {

// Counts how often a picture is drawn, drawing it as before.
class Counted {
public:
    explicit Counted(const QString& name) : name_(name) {
        const PictureBook::Picture* original = PictureBook::Find(name);
        EXPECT_NE(original, nullptr);
        if (!original) return;
        PictureBook::Artist draw = original->draw;
        auto count = count_;
        PictureBook::Replace(name, original->units, [draw, count](QPainter& p, const QRectF& area) {
            ++*count;
            draw(p, area);
        });
    }
    int count() const { return *count_; }

private:
    QString name_;
    std::shared_ptr<std::atomic<int>> count_ = std::make_shared<std::atomic<int>>(0);
};

class FaceSnapshotTest : public FaceTest {
protected:
    void SetUp() override {
        FaceTest::SetUp();
        Forget();
    }
    void TearDown() override {
        Settle();
        Forget();
        FaceTest::TearDown();
    }

    static void Forget() {
        QFile::remove(FaceSnapshot::Path());
        FaceSnapshot::KeepTiles({});
    }

    // The face shown at the start-up scale, as the main window shows it.
    void ShowFace() {
        LayOut(0.3);
        face->UpdateDisplay();
        face->show();
        QCoreApplication::processEvents();
    }

    static void Settle() {
        QElapsedTimer waited;
        waited.start();
        while (FaceSnapshot::Busy() && waited.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        PictureBook::WaitForBackground();
        QCoreApplication::processEvents();
    }

    // What the app does after a first paint: keep what the face shows.
    void Keep(bool* replaced = nullptr) {
        FaceSnapshot::Refresh(face->ArtInUse(), &CalcContainer::ComposeBand,
                              [this, replaced](const FaceSnapshot::Band& band, const QImage& image) {
                                  if (replaced) *replaced = true;
                                  face->ArtReplaced(band, image);
                              });
        Settle();
    }

    // A second start in the same process: nothing kept in memory, a new face.
    void Restart() {
        face.reset();
        PictureBook::DropRasters();
        FaceSnapshot::KeepTiles({});
        face = std::make_unique<CalcContainer>();
        face->InstallPort();
    }
};

TEST_F(FaceSnapshotTest, ANextStartPaintsTheSamePixelsWithoutDrawingThePictures) {
    ShowFace();
    const QImage drawn = Render();
    Keep();
    ASSERT_TRUE(QFile::exists(FaceSnapshot::Path()));

    // The artists count from here: a start from the file draws nothing.
    Counted keyboard(QStringLiteral("KxCxN"));
    Counted band(QStringLiteral("DspFrm"));
    Restart();
    ASSERT_TRUE(FaceSnapshot::Restore());
    ShowFace();
    EXPECT_EQ(Render(), drawn);
    EXPECT_EQ(keyboard.count(), 0);
    EXPECT_EQ(band.count(), 0);
    // The annunciators stood in by their pictures.
    for (custLBL* label : {face->lblRPN, face->lblBeg, face->lblMDY}) EXPECT_FALSE(label->picture().isNull());

    // Checked after the first paint: the same, so nothing is repainted.
    bool replaced = false;
    Keep(&replaced);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(Render(), drawn);
}

TEST_F(FaceSnapshotTest, AFileNotWhollyOursIsPassedOver) {
    ShowFace();
    Keep();
    QFile file(FaceSnapshot::Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    ASSERT_GT(good.size(), 4096);

    struct Case {
        const char* what;
        std::function<QByteArray(QByteArray)> damage;
    };
    const Case cases[] = {
        {"empty", [](QByteArray) { return QByteArray(); }},
        {"cut after the header", [](QByteArray b) { return b.left(600); }},
        {"cut inside the pixels", [](QByteArray b) { return b.left(b.size() - 1000); }},
        {"another format", [](QByteArray b) { b[8] = 'X'; return b; }},
        {"header start out of the file", [](QByteArray b) { b[6] = '\x7f'; return b; }},
        {"header start not aligned", [](QByteArray b) { b[0] = char(b[0] + 4); return b; }},
        {"another program", [](QByteArray b) {
             // The program's path, as the file holds it (UTF-16), one letter changed.
             const QString path = QCoreApplication::applicationFilePath();
             QByteArray utf16(reinterpret_cast<const char*>(path.utf16()), path.size() * 2);
             for (qsizetype i = 0; i < utf16.size(); i += 2) std::swap(utf16[i], utf16[i + 1]);
             const qsizetype at = b.indexOf(utf16);
             if (at >= 0) b[at + utf16.size() - 1] = char(b[at + utf16.size() - 1] ^ 0x20);
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile out(FaceSnapshot::Path());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.damage(good));
        out.close();
        Restart();
        Counted keyboard(QStringLiteral("KxCxN"));
        EXPECT_FALSE(FaceSnapshot::Restore());
        ShowFace();
        EXPECT_GT(keyboard.count(), 0);
        EXPECT_TRUE(face->lblRPN->picture().isNull());
        PictureBook::RestoreAll();
    }
}

TEST_F(FaceSnapshotTest, APictureThatNoLongerMatchesIsReplacedAfterTheFirstPaint) {
    // Kept while the keyboard looked otherwise (as after a font change).
    Solid(QStringLiteral("KxCxN"), QColor(200, 30, 30));
    ShowFace();
    Keep();
    PictureBook::RestoreAll();

    Restart();
    ASSERT_TRUE(FaceSnapshot::Restore());
    ShowFace();
    const QRgb shown = Render().pixel(CentreOf(face->Key(0)));
    EXPECT_TRUE(SameColor(shown, QColor(200, 30, 30))) << Describe(shown);

    bool replaced = false;
    Keep(&replaced);
    EXPECT_TRUE(replaced);
    QCoreApplication::processEvents();
    const QImage fresh = Render();
    EXPECT_FALSE(SameColor(fresh.pixel(CentreOf(face->Key(0))), QColor(200, 30, 30)));

    // The file now holds the fresh pictures.
    Restart();
    ASSERT_TRUE(FaceSnapshot::Restore());
    ShowFace();
    EXPECT_EQ(Render(), fresh);
}

TEST_F(FaceSnapshotTest, AnAnnunciatorsPictureStandsInOnlyForWhatItWasMadeFor) {
    ShowFace();
    Keep();
    custLBL* beg = face->lblBeg;
    ASSERT_EQ(beg->text(), QStringLiteral("END"));
    EXPECT_FALSE(beg->picture().isNull());

    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"other text", [beg] { beg->setText(QStringLiteral("BEGIN")); }, [beg] { beg->setText(QStringLiteral("END")); }},
        {"other display colour", [] { Global_Variables::colorDsp = {10, 20, 30}; },
         [this] { face->UpdateDisplay(); }},
        {"other letter size", [beg] { beg->SetTextSize(20); }, [beg] { beg->SetTextSize(13.8f); }},
        {"other place", [beg] { beg->move(beg->pos() + QPoint(1, 0)); }, [beg] { beg->move(beg->pos() - QPoint(1, 0)); }},
        {"other letter colour",
         [beg] {
             QPalette pal = beg->palette();
             pal.setColor(QPalette::WindowText, Qt::red);
             beg->setPalette(pal);
         },
         [beg] {
             QPalette pal = beg->palette();
             pal.setColor(QPalette::WindowText, QColor(1, 1, 1));
             beg->setPalette(pal);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(beg->picture().isNull());
        c.undo();
        EXPECT_FALSE(beg->picture().isNull());
    }
}

TEST_F(FaceSnapshotTest, TheOtherLayersAreReadyBeforeTheFirstFOrGPress) {
    Counted lit(QStringLiteral("KxCxF"));
    Counted blue(QStringLiteral("KxCxG"));
    ShowFace();
    face->PrepareOtherLayers();
    Settle();
    const int drawnLit = lit.count(), drawnBlue = blue.count();
    EXPECT_GT(drawnLit, 0);
    EXPECT_GT(drawnBlue, 0);

    for (const char* fn : {"42", "43"}) {
        Calculator::LastFn = fn;
        face->RedrawKeyboard();
        Render();
    }
    EXPECT_EQ(lit.count(), drawnLit);
    EXPECT_EQ(blue.count(), drawnBlue);
}

TEST(PictureWorkshop, ReplacingArtworkWaitsForWorkAndDropsItsResult) {
    std::atomic<bool> finished{false};
    bool handedIn = false;
    PictureBook::InBackground(
        [&finished] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
        },
        [&handedIn] { handedIn = true; });
    // Work made from the old artwork never reaches the GUI thread.
    PictureBook::RestoreAll();
    EXPECT_TRUE(finished);
    QCoreApplication::processEvents();
    EXPECT_FALSE(handedIn);

    PictureBook::InBackground([] {}, [&handedIn] { handedIn = true; });
    PictureBook::WaitForBackground();
    QCoreApplication::processEvents();
    EXPECT_TRUE(handedIn);
}

TEST(PictureWorkshop, AdoptedPixelsAreHandedOutForThatRasterOnly) {
    PictureBook::RestoreAll();
    const QRectF key(50, 70, 185, 140);
    QImage ready(55, 42, QImage::Format_RGB32);
    ready.fill(QColor(1, 2, 3));
    PictureBook::Adopt(QStringLiteral("KxCxN"), key, QSize(55, 42), 1.0, ready);
    EXPECT_TRUE(FaceSnapshot::SamePixels(PictureBook::Raster(QStringLiteral("KxCxN"), key, QSize(55, 42), 1.0).toImage(), ready));
    // Another size, ratio or name is drawn afresh; pixels of the wrong size are refused.
    EXPECT_FALSE(FaceSnapshot::SamePixels(PictureBook::Raster(QStringLiteral("KxCxN"), key, QSize(56, 42), 1.0).toImage(),
                                          ready.scaled(56, 42)));
    EXPECT_FALSE(FaceSnapshot::SamePixels(PictureBook::Raster(QStringLiteral("KxCxF"), key, QSize(55, 42), 1.0).toImage(), ready));
    PictureBook::Adopt(QStringLiteral("KxCxG"), key, QSize(55, 42), 1.0, ready.scaled(10, 10));
    EXPECT_FALSE(FaceSnapshot::SamePixels(PictureBook::Raster(QStringLiteral("KxCxG"), key, QSize(55, 42), 1.0).toImage(), ready));
    PictureBook::RestoreAll();
}

}  // namespace

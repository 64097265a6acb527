// The About window: its title, its two links and its one way out.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "app/WAbout.h"
#include "tests/core/TestSupport.h"

namespace {

// Stands in for the browser and the mail program.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

// Each URL handed over by QDesktopServices, as text and in arrival order; the link test compares
// this list with the home page and the mailto form of the support address.
class AboutWindowTest : public EngineTest {
protected:
    // Registered in SetUp, by slot name, as the handler for both https and mailto, so clicking a
    // link lands here and no outside program starts.
    UrlCatcher catcher;
    WAbout* about = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        QCoreApplication::setApplicationVersion(QStringLiteral("4.1.1"));
        // QDesktopServices picks a handler by scheme, so both schemes the two links use must point
        // at the catcher.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        about = WAbout::Show();
    }
    void TearDown() override {
        // The close test has already deleted its window by this point, so Current can be null
        // here; deleting a null pointer does nothing.
        delete WAbout::Current();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        EngineTest::TearDown();
    }
    // Keeps only the sound names, in play order, so the volume does not affect the comparison.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& [name, volume] : port.sounds) names.push_back(name);
        return names;
    }
};

TEST_F(AboutWindowTest, NameVersionAndFixedSize) {
    EXPECT_EQ(about->lbTitle->text(), "Zavik-T5R Velluna v4.1.1");
    EXPECT_EQ(about->size(), QSize(450, 310));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(about->minimumSize(), about->maximumSize());
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    // None of the title, close or minimize hints may be set.
    EXPECT_FALSE(about->windowFlags() & (Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(about->urlHome2->text(), "zaviksoftware.example");
    EXPECT_EQ(about->MailSupport->text(), WAbout::kSupportAddress);
}

TEST_F(AboutWindowTest, LinksClickAndOpenWhereverTheyAreLetGo) {
    QTest::mousePress(about->urlHome2, Qt::LeftButton);
    // The release is far outside the label, and the link must still open.
    QTest::mouseRelease(about->urlHome2, Qt::LeftButton, {}, QPoint(-200, 500));  // let go far outside
    QTest::mouseClick(about->MailSupport, Qt::LeftButton);
    EXPECT_EQ(catcher.opened,
              QStringList({WAbout::kHomePage, "mailto:" + WAbout::kSupportAddress}));
    // Each click plays a press sound and then a release sound.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Click", "ClickUp", "Click", "ClickUp"}));

    // Without click sounds the links are silent and still open.
    port.Clear();
    catcher.opened.clear();
    Settings_Vars::bClickSnd = false;
    QTest::mouseClick(about->MailSupport, Qt::LeftButton);
    EXPECT_TRUE(port.sounds.empty());
    EXPECT_EQ(catcher.opened.size(), 1);
}

TEST_F(AboutWindowTest, OnlyCloseClosesItAndTheNextOneIsNew) {
    // Escape must not close the window, and Show hands back the same window rather than a second
    // one.
    QTest::keyClick(about, Qt::Key_Escape);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(WAbout::Show(), about);
    about->buClose->click();
    // Runs the pending deferred deletion now, so Current reports null straight away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WAbout::Current(), nullptr);
    WAbout* next = WAbout::Show();
    EXPECT_EQ(next->lbTitle->text(), "Zavik-T5R Velluna v4.1.1");
}

}  // namespace

#include "AboutWindowTest.moc"

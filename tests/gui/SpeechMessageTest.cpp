// The message that speech cannot be had comes by itself, while the user is
// typing: it must not take a single key from the calculator, and the user
// can still read it and close it.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSemaphore>
#include <QTest>
#include <QWindow>
#include <memory>

#include "face/FacePort.h"
#include "face/Speaker.h"
#include "input/qt/KeyInputField.h"
#include "tests/gui/MainWindowSupport.h"

namespace {

// Only guards against a hang: every wait below ends as soon as its
// condition holds, in a few milliseconds; this is far more than ten times
// the slowest sanitized run on two cores.
constexpr int kHang = 30000;

// A speech service that cannot be reached, found out when the test lets
// the connection go on.
class UnreachableEngine : public SpeechEngine {
public:
    explicit UnreachableEngine(std::shared_ptr<QSemaphore> opened) : opened_(std::move(opened)) {}
    std::string Open(Report) override {
        opened_->acquire();
        return "the service cannot be reached";
    }
    bool Say(const std::string&) override { return false; }

private:
    std::shared_ptr<QSemaphore> opened_;
};

class SpeechMessage : public MainWindowTest {
protected:
    std::shared_ptr<QSemaphore> opened = std::make_shared<QSemaphore>();
    QObject windowSystem;

    void SetUp() override {
        MainWindowTest::SetUp();
        // The offscreen platform hands the keyboard to every window it shows.
        // A window system leaves it where it was for a window shown without
        // activating; we do what it would.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &windowSystem, [this](QWindow* now) {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (now && top->windowHandle() == now && top->testAttribute(Qt::WA_ShowWithoutActivating))
                        window->activateWindow();
            });
        Settings_Vars::bSpeak = true;
        face->UsePort(std::make_unique<FacePort>(*face, [this] { return std::make_unique<UnreachableEngine>(opened); }));
    }
    void TearDown() override {
        opened->release();
        for (QMessageBox* box : Boxes()) delete box;
        // The face's own port again, with no speaker made yet.
        face->UsePort(std::make_unique<FacePort>(*face));
        MainWindowTest::TearDown();
    }

    // Where a user's keystroke goes: to the window that has the focus,
    // through Qt's modality and focus handling.
    static void Type(const char* keys) {
        for (const char* key = keys; *key; ++key) {
            QWindow* focused = QGuiApplication::focusWindow();
            ASSERT_NE(focused, nullptr) << "no window takes the key " << *key;
            QTest::keyClick(focused, *key);
        }
    }

    static QList<QMessageBox*> Boxes() {
        QList<QMessageBox*> boxes;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top);
                box && box->text().startsWith(QLatin1String("Spoken feedback is not available")))
                boxes << box;
        return boxes;
    }
};

TEST_F(SpeechMessage, TakesNoKeyAndIsClosedWithTheMouse) {
    Type("123");
    opened->release();
    Type("456");
    ASSERT_TRUE(QTest::qWaitFor([] { return !Boxes().isEmpty() && Boxes()[0]->isVisible(); }, kHang));
    QPointer<QMessageBox> box = Boxes()[0];
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    EXPECT_EQ(QApplication::activeWindow(), window);
    EXPECT_EQ(QApplication::focusWidget(), window->efKeyInput);
    Type("789");
    EXPECT_EQ(Calculator::Stk[1], 123456789.0);
    EXPECT_EQ(Boxes().size(), 1) << "shown once";
    ASSERT_TRUE(box && box->isVisible()) << "the user has not read it yet";
    EXPECT_TRUE(box->text().contains(QLatin1String("the service cannot be reached"))) << box->text().toStdString();

    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box; }, kHang));
    Type("0");
    EXPECT_EQ(Calculator::Stk[1], 1234567890.0);
    EXPECT_EQ(QApplication::activeWindow(), window);
    EXPECT_TRUE(Boxes().isEmpty()) << "told once, however much more is to be said";
}

}  // namespace

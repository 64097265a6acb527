// Saving and opening memory files as the user does it: the section dialog,
// the save and open dialogs (stood in for), and what the user is told.

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/MemoryFileActions.h"
#include "app/WFileData.h"
#include "tests/gui/FileTestSupport.h"
#include "tests/gui/MessageBoxes.h"

namespace {

namespace C = Calculator;
namespace G = Global_Variables;
using File_Actions::Sections;

// Every test here runs with lambdas in place of the open and save dialogs, so no real file dialog
// appears. A test picks the answer by setting `chosen` and afterwards reads `proposed` and
// `opened` to see what was asked.
class SectionDialogTest : public FileTest {
protected:
    QString chosen;          // what the stand-in dialogs answer; empty: cancelled
    QStringList proposed;    // names the save dialog proposed
    int opened = 0;

    void SetUp() override {
        FileTest::SetUp();
        // The default answer is a file in the fixture's temporary folder, so after a save the test
        // can read it back through Get("saved.t5r").
        chosen = Path("saved.t5r");
        // The first lambda answers an open and the second a save, which also receives the proposed
        // name. Both check the memory filter, so a dialog asked for another file type fails the
        // test.
        File_Actions::SetFileDialogs(
            [this](const Ftypes::FileType& type) {
                EXPECT_EQ(type.Filter(), "Memory (*.t5r)");
                ++opened;
                return chosen;
            },
            [this](const Ftypes::FileType& type, const QString& name) {
                EXPECT_EQ(type.Filter(), "Memory (*.t5r)");
                proposed << name;
                return chosen;
            });
    }
    void TearDown() override {
        if (WFileData* dialog = WFileData::Current()) delete dialog;
        File_Actions::SetFileDialogs(nullptr, nullptr);
        FileTest::TearDown();
    }

    // True only while a section dialog exists and is shown. Tests use it after Ok, Escape or
    // Cancel to tell whether the dialog stayed up.
    static bool Open() { return WFileData::Current() && WFileData::Current()->isVisible(); }
};

// Ask with no argument checks all five boxes. A second Ask while the dialog is open reuses it and
// applies the new choice. Cancel closes it and writes nothing.
TEST_F(SectionDialogTest, AsksWithTheOpenersBoxes) {
    WFileData* dialog = WFileData::Ask();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->size(), QSize(200, 270));
    const Sections all = dialog->Chosen();
    EXPECT_TRUE(all.stk && all.fin && all.regs && all.prgm && all.pref);
    // Asking again while it is open gives the same dialog, with the new choice.
    EXPECT_EQ(WFileData::Ask(Sections::Only(&Sections::stk)), dialog);
    EXPECT_TRUE(dialog->cbStk->isChecked());
    EXPECT_FALSE(dialog->cbFin->isChecked() || dialog->cbRegs->isChecked() || dialog->cbPrgm->isChecked() ||
                 dialog->cbPref->isChecked());

    // Tab goes through the controls in this order.
    QWidget* expected[] = {dialog->cbRegs, dialog->cbPrgm, dialog->cbStk, dialog->cbFin,
                           dialog->cbPref, dialog->buOk,   dialog->buCancel};
    // Walks the focus chain from each entry, skipping widgets without Tab focus. The loop stops at
    // i + 1 because the last entry, Cancel, is only a target.
    for (size_t i = 0; i + 1 < std::size(expected); ++i) {
        QWidget* next = expected[i]->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        EXPECT_EQ(next, expected[i + 1]) << i;
    }

    // A box turned off before Cancel is on again at the next asking.
    dialog->cbFin->setChecked(false);
    dialog->buCancel->click();
    // Cancel's deletion is deferred, so posted DeferredDelete events must be delivered before
    // Current can read as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WFileData::Current(), nullptr);
    // A fresh default Ask checks Fin again, so a box turned off before Cancel does not carry over.
    EXPECT_TRUE(WFileData::Ask()->cbFin->isChecked());
    EXPECT_FALSE(QFile::exists(chosen));
}

TEST_F(SectionDialogTest, OkWithNoBoxKeepsTheDialogOpen) {
    WFileData* dialog = WFileData::Ask(Sections{false, false, false, false, false});
    // Clicking Ok with no box checked raises one message box. AnsweringMessages returns the text
    // of each box raised during the click.
    const QStringList messages = AnsweringMessages([&] { dialog->buOk->click(); });
    EXPECT_EQ(messages, QStringList{"At least One data type should be selected"});
    EXPECT_TRUE(Open());
    EXPECT_FALSE(dialog->Chosen().Any());
    // The refusal comes before the save dialog, so no name was ever proposed.
    EXPECT_TRUE(proposed.isEmpty());
    EXPECT_FALSE(QFile::exists(chosen));
}

TEST_F(SectionDialogTest, OkSavesTheChosenSectionsAndCloses) {
    // Stk[1] is what the STK section writes as X; the expected text shows it as 12.5.
    C::Stk[1] = 12.5;
    // The test starts with only the program box checked and then ticks the stack box. The file
    // must therefore hold exactly STK and PRG after the header members, and the other sections
    // must be absent.
    WFileData* dialog = WFileData::Ask(Sections::Only(&Sections::prgm));
    dialog->cbStk->setChecked(true);
    QTest::keyClick(dialog, Qt::Key_Return);  // Return is Ok
    EXPECT_FALSE(Open());
    EXPECT_EQ(proposed, QStringList{"Memory.t5r"});
    EXPECT_EQ(Get("saved.t5r"),
              R"({"ID":"T5R","TYPE":"MEMORY","LOGIC":"RPN","STK":{"X":12.5,"Y":0,"Z":0,"T":0,"LX":0},)"
              R"("PRG":{"000":"42|16"}})");
}

TEST_F(SectionDialogTest, EscapeIsCancel) {
    WFileData* dialog = WFileData::Ask();
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(proposed.isEmpty());
}

// An empty `chosen` is a cancelled save. The test expects it to be reported as a file error to the
// port, with the dialog closed and no file written.
TEST_F(SectionDialogTest, ACancelledSaveIsReportedAndTheDialogCloses) {
    chosen.clear();
    // With printing on, the failure also becomes a tape row: the alert's title between asterisks
    // and an empty display part.
    G::bPrint = true;
    WFileData* dialog = WFileData::Ask();
    dialog->buOk->click();
    EXPECT_EQ(port.alerts, std::vector<std::string>{"File Error\nCan't save the 'Memory.t5r' file"});
    EXPECT_EQ(port.rows, std::vector<TapeRow>({{"*File Error*", ""}}));
    EXPECT_FALSE(G::bError);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

// The dialog answers a path inside a folder that does not exist, so the write itself fails.
TEST_F(SectionDialogTest, AFailedWriteNamesTheFileAndKeepsTheDialogOpen) {
    chosen = Path("no such folder/saved.t5r");
    WFileData* dialog = WFileData::Ask();
    const QStringList messages = AnsweringMessages([&] { dialog->buOk->click(); });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The memory file could not be saved.")) << messages[0].toStdString();
    // The message shows the path with native separators, as QDir::toNativeSeparators writes it.
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(chosen))) << messages[0].toStdString();
    EXPECT_TRUE(Open());
    // A failed write is reported through a message box rather than a port alert, and the dialog
    // stays open.
    EXPECT_TRUE(port.alerts.empty());
}

// Four stages run in order. A cancelled open stays silent. A file for another calculator is
// refused through an alert and a tape row. Unusable files are refused through a message box. A
// good file is loaded.
TEST_F(SectionDialogTest, OpeningReportsRefusalsAndUnusableFilesAndSaysNothingWhenCancelled) {
    G::bPrint = true;
    chosen.clear();
    EXPECT_TRUE(AnsweringMessages([] { File_Actions::MemoryLoad(); }).isEmpty());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(port.alerts.empty());

    chosen = Path("other.t5r");
    // The ID member names another calculator, so the file is refused and the stack stays at zero.
    Put("other.t5r", R"({"ID":"T12C","STK":{"X":4}})");
    File_Actions::MemoryLoad();
    EXPECT_EQ(port.alerts, std::vector<std::string>{"Wrong calculator File.\nNot for T5R calculator."});
    EXPECT_EQ(port.rows, std::vector<TapeRow>({{"*Wrong calculator File.*", ""}}));
    EXPECT_EQ(C::Stk[1], 0.0);

    // Clears what the port recorded, so the rows check below covers the unusable files only.
    port.Clear();
    const struct {
        QByteArray text;
        const char* why;  // what the message says of it
    } unusable[] = {{R"({"STK":{"X":4},"FIN":7})", "\"FIN\""},
                    {"", "could not be opened: it is empty."},
                    {" \t\r\n \n", "could not be opened: it is empty."}};
    for (const auto& c : unusable) {
        Put("other.t5r", c.text);
        const QStringList messages = AnsweringMessages([] { File_Actions::MemoryLoad(); });
        ASSERT_EQ(messages.size(), 1) << c.why;
        // The path is in the message box, never in a title the tape prints.
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(chosen))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(c.why)) << messages[0].toStdString();
        // Every refusal ends by saying that nothing changed, and Stk[1] still being 0 bears it
        // out.
        EXPECT_TRUE(messages[0].endsWith("Nothing has been changed.")) << messages[0].toStdString();
        EXPECT_TRUE(port.rows.empty());
        EXPECT_EQ(C::Stk[1], 0.0);
    }

    // A file without an ID member is accepted here, so X becomes 4.
    Put("other.t5r", R"({"STK":{"X":4}})");
    // bEdit is set first so the test can see the reload clear it. The test also expects exactly
    // one display update.
    C::bEdit = true;
    File_Actions::OpenMemoryFileAndRedraw();
    EXPECT_EQ(C::Stk[1], 4.0);
    EXPECT_FALSE(C::bEdit);
    EXPECT_EQ(port.updates, 1);
}

// On Unix-like platforms QDir::homePath reads HOME, so pointing HOME at an empty temporary folder
// makes home the start folder.
TEST(FileDialogs, StartInTheDocumentsFolderOrElseAtHome) {
    QTemporaryDir home;
    const bool hadHome = qEnvironmentVariableIsSet("HOME");
    const QByteArray was = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    EXPECT_EQ(File_Actions::StartFolder(), QDir::homePath());
    // Once a Documents folder exists inside home, StartFolder prefers it.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(File_Actions::StartFolder(), QDir(home.path()).filePath(QStringLiteral("Documents")));
    // HOME is restored exactly as it was, unset if it was unset, so later tests see the original
    // environment.
    if (hadHome)
        qputenv("HOME", was);
    else
        qunsetenv("HOME");
}

}  // namespace

/*
 * Tests TapeFile, which turns tape rows into text and back and keeps them in a file in a temporary
 * folder set up by the FileTest fixture. Decode and Encode are tested alone on fixed cases. Save
 * and Load are then tested together: a save followed by a load gives back the same rows. The tests
 * also cover a save that cannot write, files that Load refuses and moves aside, and a tape longer
 * than a byte limit, which is saved with its oldest rows dropped so that Load takes what Save
 * wrote.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tape/TapeFile.h"
#include "tests/gui/FileTestSupport.h"

namespace {

using Tape::Row;
using Tape::Rows;

struct DecodeCase {
    const char* name;
    const char* text;
    Rows rows;
};

// Each case holds the text Decode gets and the rows it must return: a line splits at its first TAB
// into keystroke and display, and a line with no TAB is all keystroke. Text after a second TAB is
// dropped, as is one CR just before the LF. Spaces and characters beyond ASCII are kept as they
// are.
const DecodeCase kDecodes[] = {
    {"Empty", "", {}},
    {"OneEmptyLine", "\n", {{"", ""}}},
    {"LastLineWithoutItsEnd", "a\tb", {{"a", "b"}}},
    {"NoTabIsAllKeystroke", "a\n", {{"a", ""}}},
    {"EmptyKeystroke", "\tb\n", {{"", "b"}}},
    {"TextAfterASecondTabDropped", "a\tb\tc\n", {{"a", "b"}}},
    {"SpacesKept", " x\t y \n", {{" x", " y "}}},
    {"OneCarriageReturnBeforeTheLineEndDropped", "a\tb\r\n", {{"a", "b"}}},
    {"RowsInFileOrder", "1\t\n[ ENTER ]\t 1.00\n\n", {{"1", ""}, {"[ ENTER ]", " 1.00"}, {"", ""}}},
    {"KeyLabelsBeyondAscii", "[ Σ+ ]\t 1.00\n[ x≷y ]\t\n", {{"[ Σ+ ]", " 1.00"}, {"[ x≷y ]", ""}}},
};

class TapeDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(TapeDecode, ReadsTheRows) {
    EXPECT_EQ(TapeFile::Decode(QString::fromUtf8(GetParam().text)), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, TapeDecode, ::testing::ValuesIn(kDecodes),
                         [](const auto& info) { return std::string(info.param.name); });

// Every row is written as keystroke, TAB, display and LF, so a tape with no rows encodes to no
// bytes at all; a label beyond ASCII comes out as its UTF-8 bytes.
TEST(TapeEncode, OneLineEndedByLineFeedPerRowAndNothingForAnEmptyTape) {
    EXPECT_EQ(TapeFile::Encode({{"a", ""}, {"", "b"}}), QByteArray("a\t\n\tb\n"));
    EXPECT_EQ(TapeFile::Encode({}), QByteArray());
    EXPECT_EQ(TapeFile::Encode({{"[ Σ+ ]", " 1.00"}}), QByteArray("[ \xce\xa3+ ]\t 1.00\n"));
}

class TapeFileTest : public FileTest {
protected:
    const QString name = TapeFile::kFileName;
};

TEST_F(TapeFileTest, SavedRowsLoadBackUnchanged) {
    // The rows hold leading and trailing spaces, an empty keystroke, an empty row and non-ASCII
    // text, so any trimming or re-encoding on the round trip would show.
    const Rows rows = {{" 12", ""}, {"", " -3.50 "}, {"[ x≷y ]", "L"}, {"", ""}, {"*ERROR: 'N' calculation*", ""}};
    ASSERT_EQ(TapeFile::Save(rows).message, QString());
    const TapeFile::Loaded loaded = TapeFile::Load();
    EXPECT_EQ(loaded.rows, rows);
    EXPECT_TRUE(loaded.message.isEmpty());
}

TEST_F(TapeFileTest, EmptyTapeIsAnEmptyFile) {
    // A file with old rows is put there first, so the test sees an empty save truncate the file to
    // zero bytes rather than delete it or leave it as it was.
    Put(name, "old\trows\n");
    ASSERT_EQ(TapeFile::Save({}).message, QString());
    EXPECT_TRUE(QFileInfo::exists(Path(name)));
    EXPECT_EQ(QFileInfo(Path(name)).size(), 0);
    EXPECT_TRUE(TapeFile::Load().rows.empty());
}

TEST_F(TapeFileTest, NoFileIsAnEmptyTapeWithoutAMessage) {
    const TapeFile::Loaded loaded = TapeFile::Load();
    EXPECT_TRUE(loaded.rows.empty());
    EXPECT_TRUE(loaded.message.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path(name)));
}

// Saves as a user who may not write in the folder (root writes anywhere, so
// a root test run saves from a child that gives its rights up first).
QString SaveWithoutWriteRights(const Rows& rows) {
    // The child can hand back its result only through this pipe, since Save runs in the child's
    // address space.
    int ends[2];
    if (::pipe(ends) != 0) return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // Root ignores folder modes, so a root child first gives up its rights; if setuid fails
        // the child exits with nothing written and the caller gets an empty message.
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(1);
        const QByteArray message = TapeFile::Save(rows).message.toUtf8();
        // The child ends with _exit, so no atexit handler or static destructor of the test process
        // runs a second time in the copy.
        [[maybe_unused]] auto written = ::write(ends[1], message.constData(), static_cast<size_t>(message.size()));
        ::_exit(0);
    }
    ::close(ends[1]);
    QByteArray message;
    char buffer[512];
    // The parent has closed its own write end, so read returns 0 once the child exits and the loop
    // ends; reading until then collects a message of any length in 512-byte pieces.
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) message.append(buffer, got);
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    return QString::fromUtf8(message);
}

TEST_F(TapeFileTest, SaveIntoAReadOnlyFolderReportsAndKeepsTheOldFile) {
    const QByteArray old = "7\t\n[ ENTER ]\t 7.00\n";
    Put(name, old);
    const QString folder = Path(QString());
    // The folder is made read-only (0555) for the save, and its mode goes back to 0700 at once so
    // the fixture can still clean the folder up.
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0555), 0);
    const QString message = SaveWithoutWriteRights({{"new", "rows"}});
    ::chmod(QFile::encodeName(tmp.path()).constData(), 0700);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error Saving Paper Tape content\n\n"))) << message.toStdString();
    EXPECT_TRUE(message.contains(Path(name))) << message.toStdString();
    EXPECT_EQ(Get(name), old);
    // Only the tape file is left in the folder: a failed save leaves no temporary file behind,
    // hidden ones included.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

// A file that cannot be read is kept aside byte for byte; the tape starts
// empty and the next save writes a fresh file beside it.
struct UnreadableCase {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* reason;
};

// Each case builds one kind of file that Load refuses, along with a word the message must hold:
// bytes that are not UTF-8, a size over kMaxBytes, a named pipe, and a folder in the file's place.
const UnreadableCase kUnreadable[] = {
    {"NotUtf8",
     [](const QString& path) {
         QFile f(path);
         f.open(QIODevice::WriteOnly);
         f.write("1\t\n\xff\xfe\t 2.00\n");
     },
     "not UTF-8"},
    {"LargerThanAnyTape",
     [](const QString& path) {
         QFile f(path);
         f.open(QIODevice::WriteOnly);
         f.resize(TapeFile::kMaxBytes + 1);  // sparse: no time or disk spent
     },
     "bytes long"},
    {"NamedPipe", [](const QString& path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); },
     "not a plain file"},
    {"Folder", [](const QString& path) { QDir().mkpath(path); }, "folder"},
};

class TapeUnreadable : public TapeFileTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(TapeUnreadable, IsKeptAsideAndTheTapeStartsEmpty) {
    GetParam().make(Path(name));
    // The size is taken before the load so it can be matched against the entry that was moved
    // aside, showing the bytes were kept and not rewritten.
    const qint64 sizeBefore = QFileInfo(Path(name)).size();
    const TapeFile::Loaded loaded = TapeFile::Load();
    EXPECT_TRUE(loaded.rows.empty());
    EXPECT_TRUE(loaded.message.contains(GetParam().reason)) << loaded.message.toStdString();
    EXPECT_TRUE(loaded.message.contains(QStringLiteral("The paper tape starts empty."))) << loaded.message.toStdString();
    // The moved-aside entry is found by the pattern name plus ".unreadable-*". AllEntries lists it
    // when it is a folder, and System lists it when it is a named pipe.
    const QStringList aside = QDir(tmp.path()).entryList({name + QStringLiteral(".unreadable-*")}, QDir::AllEntries | QDir::System);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(loaded.message.contains(aside[0])) << loaded.message.toStdString();
    EXPECT_EQ(QFileInfo(Path(aside[0])).size(), sizeBefore);
    EXPECT_FALSE(QFileInfo::exists(Path(name)));
    // After the move the file's name is free again, so the next save writes a fresh three-byte
    // file there.
    ASSERT_EQ(TapeFile::Save({{"1", ""}}).message, QString());
    EXPECT_EQ(Get(name), QByteArray("1\t\n"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TapeUnreadable, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

// The file is read whole: a character whose bytes stop at its end is as
// wrong as any other, while one that ends the file whole is text like any.
TEST_F(TapeFileTest, TheLastCharacterCountsOnlyWhenItIsWhole) {
    const struct {
        QByteArray bytes;
        Rows rows;  // none: kept aside
    } cases[] = {
        {"a\tb\xe2\x82", {}},
        {"1\t\n\xc3", {}},
        {"a\tb\xe2\x82\xac", {{"a", "b€"}}},
        {"1\t\n\xc3\xa9", {{"1", ""}, {"é", ""}}},
        {"\t\xf0\x9f\x98\x80", {{"", "😀"}}},
    };
    // Each case overwrites the file, and a moved-aside copy is removed at the end of its case, so
    // the next case finds at most one entry aside.
    for (const auto& [bytes, rows] : cases) {
        const std::string what = bytes.toHex(' ').toStdString();
        Put(name, bytes);
        const TapeFile::Loaded loaded = TapeFile::Load();
        EXPECT_EQ(loaded.rows, rows) << what;
        const QStringList aside = Aside(name);
        if (rows.empty()) {
            EXPECT_TRUE(loaded.message.contains("its text is not UTF-8")) << what << ": " << loaded.message.toStdString();
            ASSERT_EQ(aside.size(), 1) << what;
            EXPECT_EQ(Get(aside[0]), bytes) << what;
            QFile::remove(Path(aside[0]));
        } else {
            EXPECT_TRUE(loaded.message.isEmpty()) << what << ": " << loaded.message.toStdString();
            EXPECT_TRUE(aside.isEmpty()) << what;
        }
    }
}

// A tape longer than the reader takes is saved without its oldest rows, so
// that what was saved loads again. Told with a limit of 10 bytes.
TEST_F(TapeFileTest, ATapeTooLongForItsFileKeepsItsNewestRows) {
    // With a limit of 10 bytes: "ab\tcd\n" plus "12\t\n" is exactly 10 and is kept whole. Rows 1,
    // 2, 3x and 4 take 3+3+4+3 = 13 bytes, so dropping "1\t\n" leaves 10. In the last case
    // "0123456789\t\n" alone is 12 bytes, so every row is dropped and the file is empty.
    const qint64 limit = 10;
    const struct {
        const char* what;
        Rows rows;
        QByteArray file;
        const char* message;  // empty: none
    } cases[] = {
        {"as long as the limit", {{"ab", "cd"}, {"12", ""}}, "ab\tcd\n12\t\n", ""},
        {"one byte over", {{"1", ""}, {"2", ""}, {"3", "x"}, {"4", ""}}, "2\t\n3\tx\n4\t\n",
         "its oldest row was not kept: the file holds the newest 3 rows."},
        {"several rows over", {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"1234", "5"}}, "d\t\n1234\t5\n",
         "its 3 oldest rows were not kept: the file holds the newest 2 rows."},
        // Read from "1\n2\n3\n4\n5\n", 10 bytes: written, each row gains its TAB.
        {"rows that grow as they are written", {{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}},
         "3\t\n4\t\n5\t\n", "its 2 oldest rows were not kept: the file holds the newest 3 rows."},
        {"the newest row alone over", {{"a", ""}, {"0123456789", ""}}, "",
         "its 2 oldest rows were not kept: the file is empty."},
    };
    for (const auto& c : cases) {
        // Even when rows are dropped, written must be true and the message must be a notice rather
        // than a save error.
        const TapeFile::Saved saved = TapeFile::Save(c.rows, limit);
        EXPECT_TRUE(saved.written) << c.what;
        EXPECT_EQ(Get(name), c.file) << c.what;
        if (*c.message) {
            EXPECT_TRUE(saved.message.startsWith("Paper Tape saved without its oldest rows\n\n")) << c.what;
            EXPECT_TRUE(saved.message.contains("longer than the 10 bytes (10 bytes) that \"" + Path(name) + "\" may hold"))
                << c.what << ": " << saved.message.toStdString();
            EXPECT_TRUE(saved.message.endsWith(c.message)) << c.what << ": " << saved.message.toStdString();
        } else {
            EXPECT_EQ(saved.message, QString()) << c.what;
        }
        const TapeFile::Loaded loaded = TapeFile::Load(limit);
        // The expected rows are whatever Decode makes of the bytes written, so what was saved must
        // load back under the same limit with no message.
        EXPECT_EQ(loaded.rows, TapeFile::Decode(QString::fromUtf8(c.file))) << c.what;
        EXPECT_EQ(loaded.message, QString()) << c.what;
    }
}

// A file the program would not write says what the limit is.
TEST_F(TapeFileTest, AFileOverTheLimitIsRefusedNamingTheLimit) {
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.resize(TapeFile::kMaxBytes + 1);
    }
    const QString message = TapeFile::Load().message;
    // The file is kMaxBytes + 1 bytes, so the message names both that size and the limit, 67108864
    // bytes (64 MiB).
    EXPECT_TRUE(message.startsWith("\"PaperData.txt\" could not be used: it is 67108865 bytes long, and this program "
                                   "reads no file of its kind longer than 67108864 bytes (64 MiB).\n\n"))
        << message.toStdString();
}

TEST_F(TapeFileTest, NotUtf8IsKeptByteForByte) {
    // The not-UTF-8 bytes must not be replaced or re-encoded on their way aside; the copy must
    // equal them exactly.
    const QByteArray bytes = "1\t\n\xff\xfe\t 2.00\n";
    Put(name, bytes);
    TapeFile::Load();
    const QStringList aside = Aside(name);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(Get(aside[0]), bytes);
}

}  // namespace

// The help page: made from the key tables at build time, put in the cache
// folder with this run's folders, and opened, or the user is told where it is.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/HelpPage.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "input/core/ComputerKeys.h"
#include "input/core/KeyCodes.h"

namespace {

// Collects each table row whose first cell has class "key", in page order, so a row's position in
// the list is its key's index. Without the dot-matches-newline option each match ends at the last
// </tr> on its own line, so a row counts only when it sits on one line.
QStringList KeyRows(const QByteArray& page) {
    QStringList rows;
    const auto matches = QRegularExpression(QStringLiteral("<tr><td class=\"key\">.*</tr>")).globalMatch(QString::fromUtf8(page));
    for (auto it = matches; it.hasNext();) rows << it.next().captured(0);
    return rows;
}

// Builds the page with empty folder texts, expects exactly one row per key, then looks in the row
// at each default key's index for that key's name. The name is HTML-escaped before the search, so
// a key named with & or < is sought in its escaped form.
TEST(HelpPageText, EveryKeyHasARowWithItsDefaultComputerKey) {
    const QStringList rows = KeyRows(HelpPage::Text(QString(), QString()));
    ASSERT_EQ(rows.size(), KeyCodes::kKeyCount);
    for (const auto& [code, index] : Settings_Vars::DefaultKeyTable()) {
        const QString kbd = QStringLiteral("<kbd>%1</kbd>")
                                .arg(QString::fromStdString(ComputerKeys::Name(code)).toHtmlEscaped());
        EXPECT_TRUE(rows[static_cast<int>(index)].contains(kbd)) << rows[static_cast<int>(index)].toStdString();
    }
}

// One expected fragment: index is the row's position among KeyRows, and holds is UTF-8 text that
// the row must contain verbatim.
struct RowCase {
    const char* name;
    int64_t index;
    const char* holds;
};

// The plain, f and g columns as the keys themselves name their functions.
const RowCase kRows[] = {
    {"FinancialKeyAllThree", 11, "<td>Number of periods</td><td class=\"f\"><b>AMORT</b> Amort</td><td class=\"g\"><b>12×</b> 12 times</td>"},
    {"LegendMarkupLowered", 13, "<b>CF<sub>o</sub></b> Initial Cash Flow"},
    {"DigitFixAndMean", 0, "<td class=\"f\">Set Fix format to 0 decimals</td><td class=\"g\"><b>x̄</b> Statistic mean</td>"},
    {"PrefixWithoutMeaningLeftEmpty", 17, "<td>Times</td><td class=\"f\"></td>"},
    {"EnterIsReturn", 30, "<kbd>Return</kbd>"},
    {"ClxIsBackspace", 29, "<kbd>Backspace</kbd>"},
    {"OnSwitchesOffAndOn", 32, "<td>OFF / ON</td><td class=\"f\"><b>HELP</b> Show Help view</td>"},
    {"ParenthesisOnlyInAlgebraicEntry", 35, "<b>(</b> Open parenthesis <i>(algebraic entry)</i>"},
};

class HelpPageRow : public ::testing::TestWithParam<RowCase> {};

// The row count is asserted before indexing, so a page with missing rows stops the test instead of
// reading past the list.
TEST_P(HelpPageRow, Holds) {
    const QStringList rows = KeyRows(HelpPage::Text(QString(), QString()));
    ASSERT_EQ(rows.size(), KeyCodes::kKeyCount);
    const QString row = rows[static_cast<int>(GetParam().index)];
    EXPECT_TRUE(row.contains(QString::fromUtf8(GetParam().holds))) << row.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, HelpPageRow, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Folder texts holding &, < and > must appear escaped inside <code>, and no '@' may remain
// anywhere in the filled page.
TEST(HelpPageText, FoldersFilledInAsText) {
    const QString page = QString::fromUtf8(HelpPage::Text(QStringLiteral("/home/a&b/data"), QStringLiteral("/c<d>/Help.html")));
    EXPECT_TRUE(page.contains(QStringLiteral("<code>/home/a&amp;b/data</code>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<code>/c&lt;d&gt;/Help.html</code>")));
    EXPECT_FALSE(page.contains(QLatin1Char('@')));
    EXPECT_TRUE(page.contains(QStringLiteral("XDG_DATA_HOME")));
    EXPECT_TRUE(page.contains(QStringLiteral("Closing the window quits")));
}

// AppFolder is set to a fixed path for each test and put back afterwards, so a test can rebuild
// the exact expected text from "/data/folder". Open records every URL handed to the opener and
// answers with `opens`, so a test sees whether and what was opened without starting a browser.
class HelpPageOpen : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QList<QUrl> opened;
    std::string savedFolder;

    void SetUp() override {
        savedFolder = Global_Variables::AppFolder;
        Global_Variables::AppFolder = "/data/folder";
    }
    void TearDown() override { Global_Variables::AppFolder = savedFolder; }

    HelpPage::Outcome Open(const QString& path, bool opens = true) {
        return HelpPage::Open(path, [this, opens](const QUrl& url) {
            opened << url;
            return opens;
        });
    }
    static QByteArray Get(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Gives 0 when stat fails. An unchanged inode across two opens shows the file was not replaced
    // by a new one.
    static ino_t Inode(const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }
};

// None of the path's parent folders exist yet, so Open must create them. It must also write
// exactly the text built for AppFolder and this path, open it once as a local-file URL, and keep
// that URL in appWebPage.
TEST_F(HelpPageOpen, WritesThePageIntoAFolderNotYetThereAndOpensIt) {
    const QString path = tmp.filePath(QStringLiteral("cache/app/Help.html"));
    const HelpPage::Outcome outcome = Open(path);
    EXPECT_TRUE(outcome.opened);
    EXPECT_TRUE(outcome.problem.isEmpty()) << outcome.problem.toStdString();
    EXPECT_EQ(Get(path), HelpPage::Text(QStringLiteral("/data/folder"), path));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
    EXPECT_EQ(Global_Variables::appWebPage, QUrl::fromLocalFile(path).toString().toStdString());
}

// A second Open of a current page keeps the same inode. After the content is overwritten with
// other text, Open must write the full current text back.
TEST_F(HelpPageOpen, ACurrentPageIsLeftAloneAStaleOneReplaced) {
    const QString path = tmp.filePath(QStringLiteral("Help.html"));
    Open(path);
    const ino_t first = Inode(path);
    Open(path);
    EXPECT_EQ(Inode(path), first);

    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write("<p>an older page</p>");
    stale.close();
    Open(path);
    EXPECT_EQ(Get(path), HelpPage::Text(QStringLiteral("/data/folder"), path));
}

// The opener answers false, yet the page is still written. The message must name the path with
// native separators and point the user to a web browser.
TEST_F(HelpPageOpen, WhenNothingOpensItTheUserIsToldWhereItIs) {
    const QString path = tmp.filePath(QStringLiteral("Help.html"));
    const HelpPage::Outcome outcome = Open(path, false);
    EXPECT_FALSE(outcome.opened);
    EXPECT_TRUE(QFile::exists(path));
    const QString message = HelpPage::Message(outcome);
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(message.contains(QStringLiteral("web browser")));
}

// A plain file named "cache" makes the parent folder impossible to create, so the write fails. The
// opener must then never be called, and problem must be set.
TEST_F(HelpPageOpen, APageThatCannotBeWrittenIsNotOpenedAndTheMessageSaysWhere) {
    QFile blocker(tmp.filePath(QStringLiteral("cache")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = tmp.filePath(QStringLiteral("cache/Help.html"));  // "cache" is a file
    const HelpPage::Outcome outcome = Open(path);
    EXPECT_FALSE(outcome.opened);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(outcome.problem.isEmpty());
    EXPECT_TRUE(HelpPage::Message(outcome).contains(QDir::toNativeSeparators(path)));
}

}  // namespace

// The help tags name Return with an arrow ("⮐") that the usual desktop fonts
// lack: the tag's font has it, and so does any font given the face's symbols.

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QToolTip>

#include "FaceTestSupport.h"
#include "input/qt/HelpTags.h"
#include "resources/ArtCommon.h"

namespace {

// Whether every glyph of `text`, laid out in `font` with its fallbacks, comes
// from a font that has `character`.
::testing::AssertionResult DrawnWithGlyph(const QString& text, const QFont& font, char32_t character) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty()) return ::testing::AssertionFailure() << "nothing laid out";
    for (const QGlyphRun& run : runs) {
        if (!run.rawFont().supportsCharacter(character))
            return ::testing::AssertionFailure() << run.rawFont().familyName().toStdString() << " lacks it";
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) return ::testing::AssertionFailure() << "an empty box";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(FaceTest, ReturnsHelpTagIsDrawnFromAFontThatHasItsArrow) {
    HelpTags::UpdHelpTagKeyEq(*face);
    const QString tag = face->Key(30)->toolTip();
    ASSERT_EQ(tag, QString::fromUtf8("⮐"));
    EXPECT_TRUE(DrawnWithGlyph(tag, QToolTip::font(), 0x2B90));
    // A second pass keeps one fallback, not two.
    HelpTags::UpdHelpTagKeyEq(*face);
    EXPECT_EQ(QToolTip::font().families().count(QStringLiteral("Symbola")), 1);
}

TEST(FaceSymbols, AnyFontGivenTheSymbolsShowsTheReturnArrow) {
    for (const QFont& base : {QFont(), Art::Font(40, true), QFont(QStringLiteral("DejaVu Sans Mono"))})
        EXPECT_TRUE(DrawnWithGlyph(QString::fromUtf8("⮐"), Art::WithSymbols(base), 0x2B90)) << base.family().toStdString();
}

}  // namespace

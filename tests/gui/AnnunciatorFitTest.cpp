// The annunciators' texts fit their labels at every size the window offers,
// in the face's own typeface, and no two of them run into each other.

#include <QFontInfo>
#include <QFontMetricsF>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "FaceTestSupport.h"
#include "input/core/Dispatcher.h"
#include "input/core/KeyCodes.h"

namespace {

constexpr double kScales[] = {0.25, 0.3, 0.5, 1.0};

class AnnunciatorFitTest : public FaceTest {
protected:
    // Every sequence text the key dispatcher can show: keys are pressed from
    // the start-up state (in both entry modes, in run and program mode) until
    // no press leads to a pending state not met before. States that differ
    // only in which digits were collected count as one, since every digit
    // is as wide as any other (checked below); the last function of a
    // finished key is no pending state.
    const std::set<QString>& SequenceTexts() {
        static std::set<QString> texts;
        if (texts.empty()) texts = FindSequenceTexts();
        return texts;
    }

    std::set<QString> FindSequenceTexts() {
        using State = std::tuple<std::string, std::string, bool, bool, bool, bool>;
        auto stateNow = [] {
            const std::string& fn = Calculator::LastFn;
            std::string digits = Calculator::parVal;
            for (char& c : digits)
                if (c >= '0' && c <= '9') c = '0';
            return State{fn.starts_with('4') || fn == "SST" ? fn : "", digits, Calculator::bPrgMode,
                         Settings_Vars::bALG, Global_Variables::bOFF, Calculator::bPrgRun};
        };
        auto replay = [this](bool alg, bool program, const std::vector<int64_t>& keys) {
            EngineTest::SetUp();  // a fresh calculator answering through the recording port
            Settings_Vars::bALG = alg;
            Calculator::bPrgMode = program;
            for (int64_t k : keys) {
                Dispatcher::kbdDown(k);
                Dispatcher::kbdUp(k);
            }
        };
        std::set<QString> texts;
        std::set<State> seen;
        for (bool alg : {false, true})
            for (bool program : {false, true}) {
                std::vector<std::vector<int64_t>> frontier{{}};
                replay(alg, program, {});
                seen.insert(stateNow());
                while (!frontier.empty()) {
                    std::vector<std::vector<int64_t>> next;
                    for (const auto& keys : frontier)
                        for (int64_t k = 0; k < KeyCodes::kKeyCount; ++k) {
                            std::vector<int64_t> longer = keys;
                            longer.push_back(k);
                            replay(alg, program, longer);
                            texts.insert(QString::fromStdString(Calculator::lblSeq));
                            if (seen.insert(stateNow()).second) next.push_back(std::move(longer));
                        }
                    frontier = std::move(next);
                }
            }
        EngineTest::SetUp();
        face->InstallPort();
        texts.erase(QString());
        return texts;
    }

    // The span of a label's text in face coordinates, as drawn centred.
    static std::pair<double, double> InkedSpan(custLBL* label, const QString& text) {
        label->setText(text);
        const double width = QFontMetricsF(label->ShownFont()).horizontalAdvance(text);
        const double centre = label->x() + label->width() / 2.0;
        return {centre - width / 2, centre + width / 2};
    }
};

TEST_F(AnnunciatorFitTest, EverySequenceTextFitsItsLabelInTheFacesTypeface) {
    const std::set<QString> texts = SequenceTexts();
    // The widest of them, as a check that the search reached them (the digits
    // collected first are zeros).
    for (const char* text : {"STO÷_", "RCL G _", "GTO 00_", "GTO .00_", "FIX _"})
        EXPECT_TRUE(texts.count(QString::fromUtf8(text))) << text;
    for (double scale : kScales) {
        LayOut(scale);
        custLBL* label = face->lblSequence;
        EXPECT_EQ(QFontInfo(label->font()).family(), "Liberation Sans");
        const QFontMetricsF metrics(label->font());
        for (char d = '1'; d <= '9'; ++d)
            EXPECT_EQ(metrics.horizontalAdvance(QChar(d)), metrics.horizontalAdvance(QChar('0'))) << d;
        for (const QString& text : texts) {
            label->setText(text);
            const QFont shown = label->ShownFont();
            EXPECT_LE(QFontMetricsF(shown).horizontalAdvance(text), label->width())
                << text.toStdString() << " at " << scale;
            // Only what does not fit is made smaller, and never to nothing.
            EXPECT_GT(shown.pointSizeF(), label->font().pointSizeF() * 0.6) << text.toStdString() << " at " << scale;
        }
        label->setText(QStringLiteral("STO_"));
        EXPECT_EQ(label->ShownFont().pointSizeF(), label->font().pointSizeF()) << scale;
    }
}

TEST_F(AnnunciatorFitTest, NoTwoAnnunciatorsRunIntoEachOther) {
    const std::set<QString>& sequences = SequenceTexts();
    // Each label with every text it can show; the date format as the keys set it.
    const std::vector<std::pair<custLBL*, std::vector<QString>>> labels = {
        {face->lblRPN, {"RPN", "ALG"}},
        {face->lblF, {"F"}},
        {face->lblG, {"G"}},
        {face->lblPending, {"( )"}},
        {face->lblBeg, {"BEGIN", "END"}},
        {face->lblMDY, {"M.DY", "D.MY"}},
        {face->lblSequence, std::vector<QString>(sequences.begin(), sequences.end())},
        {face->lblOdd, {"C"}},
        {face->lblPrgm, {"PRGM"}},
    };
    for (double scale : kScales) {
        LayOut(scale);
        std::vector<std::tuple<double, double, QString>> spans;  // left, right, label
        for (const auto& [label, texts] : labels) {
            double left = 1e9, right = -1e9;
            for (const QString& text : texts) {
                const auto [l, r] = InkedSpan(label, text);
                left = std::min(left, l);
                right = std::max(right, r);
            }
            spans.emplace_back(left, right, label->objectName());
        }
        std::sort(spans.begin(), spans.end());
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_LT(std::get<1>(spans[i - 1]), std::get<0>(spans[i]))
                << std::get<2>(spans[i - 1]).toStdString() << " runs into " << std::get<2>(spans[i]).toStdString()
                << " at " << scale;
    }
}

}  // namespace

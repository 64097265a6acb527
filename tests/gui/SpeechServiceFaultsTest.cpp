// The speech service may close the connection, or send something that is not
// its answer, at any point of the conversation: while we connect, while we
// set the connection up, in the middle of a phrase or after it. Whatever it
// does, the calculator goes on, and the next phrase is either heard through
// a new connection or the user is told, once, that speech is lost. The
// tests' own speech service is reached through a way that spoils the same
// answer of every connection, one answer after the other.

#include <QTemporaryDir>
#include <QTest>

#include "face/Speaker.h"
#include "tests/gui/ChildProcess.h"
#include "tests/gui/StandInServers.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Only guards against a hang: every wait ends as soon as its condition
// holds. The slowest right wait sits out the speaker's own bound on a
// service that does not answer, 5 s, perhaps twice (once more on the new
// connection): under 11 s in a sanitized build on two cores, and ten times
// that is still under this.
constexpr int kHang = 120000;
// The same for a whole table, in case it is held up outside those waits.
// Most rows end at once; a row that ends at the speaker's bound takes 5.3 s
// in a sanitized build on two cores, and a conversation has about ten
// answers: ten times a table whose every row ends there.
constexpr int kTableHang = 600000;

using S = SpeechEngine::State;

// The way each row of a table spoils an answer, and the answers it spoils:
// a cut can come before the first answer, a spoilt answer cannot.
struct FaultCase {
    const char* name;
    AnswerFault fault;
    int first;
};

const FaultCase kFaultCases[] = {
    {"ClosesAfterTheAnswer", AnswerFault::Cut, 0},
    {"AnswerWithoutItsLineEnd", AnswerFault::NoLineEnd, 1},
    {"RandomBytesForTheAnswer", AnswerFault::Garbage, 1},
    {"ServiceErrorForTheAnswer", AnswerFault::ServiceError, 1},
};

// What a speaker does: its engine's states and what it tells the user.
struct Heard {
    QList<S> states;
    QStringList told;

    explicit Heard(Speaker& speaker) {
        QObject::connect(&speaker, &Speaker::EngineState, [this](S state) { states << state; });
        QObject::connect(&speaker, &Speaker::Unavailable, [this](const QString& why) { told << why; });
    }
    // Begun and ended since the `from`-th state.
    bool SaidSince(qsizetype from) const {
        const qsizetype begun = states.indexOf(S::Speaking, from);
        return begun >= 0 && states.indexOf(S::Ready, begun) >= 0;
    }
};

class SpeechServiceFaults : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        if (!TestServerUp(kSpeechServiceUp)) GTEST_SKIP() << "the test command started no speech service";
    }

    // In the table's own process: the program's speech goes through the
    // way that spoils answers.
    void Between() {
        const QByteArray address = qgetenv("SPEECHD_ADDRESS");
        ASSERT_TRUE(address.startsWith("unix_socket:")) << address.constData();
        service_ = QFile::decodeName(address.mid(static_cast<qsizetype>(std::strlen("unix_socket:"))));
        ASSERT_TRUE(folder_.isValid());
        environment_.Set("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(Socket()));
        // Nor is one started there when it is gone.
        environment_.Set("SPEECHD_CMD", "/bin/false");
    }

    QString Socket() const { return folder_.filePath(QStringLiteral("speech")); }

    // The answers a whole conversation takes: setting the connection up and
    // saying one phrase, its end included. Counted, for the setup may ask
    // the service more or fewer things.
    int AnswersToSayOnePhrase() {
        AnswersBetween between(Socket(), service_, AnswerFault::None, 0);
        EXPECT_TRUE(between.Listening());
        Speaker speaker;
        Heard heard(speaker);
        speaker.Speak(QStringLiteral("1"));
        const bool said = QTest::qWaitFor([&] { return heard.SaidSince(0) || !heard.told.isEmpty(); }, kHang);
        EXPECT_TRUE(said && heard.told.isEmpty()) << "the service speaks when nothing is spoilt: "
                                                  << heard.told.value(0).toStdString();
        return said ? between.Answers() : 0;
    }

    // One row: a phrase through a connection that goes wrong at answer
    // `at`, then the next phrase, as the space bar would send it after.
    void SpeakThrough(AnswerFault fault, int at) {
        AnswersBetween between(Socket(), service_, fault, at);
        ASSERT_TRUE(between.Listening());
        auto speaker = std::make_unique<Speaker>();
        Heard heard(*speaker);
        // What a failure says of the row.
        const auto story = [&] {
            std::string states;
            for (S state : heard.states) states += state == S::Speaking ? " speaking" : state == S::Ready ? " ready" : " failed";
            return "; connections: " + std::to_string(between.Connections()) + "; states:" + states;
        };

        speaker->Speak(QStringLiteral("1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return heard.states.endsWith(S::Ready) || speaker->GivenUp(); }, kHang))
            << "the first phrase neither ended nor was given up" << story();

        const qsizetype second = heard.states.size();
        speaker->Speak(QStringLiteral("2"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return heard.SaidSince(second) || speaker->GivenUp(); }, kHang))
            << "the next phrase was neither said nor given up" << story();
        if (speaker->GivenUp()) {
            EXPECT_FALSE(heard.SaidSince(second)) << "said and given up both";
            // However much more there is to say.
            speaker->Speak(QStringLiteral("3"));
            QCoreApplication::processEvents();
            ASSERT_EQ(heard.told.size(), 1) << "told once" << story();
            EXPECT_TRUE(heard.told[0].startsWith(QLatin1String("Spoken feedback is not available")))
                << heard.told[0].toStdString();
            EXPECT_FALSE(speaker->Ready());
        } else {
            EXPECT_TRUE(heard.told.isEmpty()) << heard.told.value(0).toStdString();
            EXPECT_TRUE(speaker->Ready());
        }
        // The service gone, so that nothing the speaker still waits for
        // outlives the row.
        between.Close();
        speaker.reset();
    }

    QString service_;
    QTemporaryDir folder_;
    ScopedEnvironment environment_;
};

// Every answer of a conversation in turn, through the end of its first
// phrase: the process lives on, and speech comes back or is given up with
// the message, once. Each table runs in a process of its own, as the
// program does: there nothing else has chosen what a write to a closed
// connection does (Qt's own sockets, which other tests use, have the whole
// process ignore it), and a crash fails the one table.
TEST_P(SpeechServiceFaults, AtEveryAnswerSpeechComesBackOrIsGivenUpOnce) {
    const QString table = QStringLiteral("Answers/SpeechServiceFaults.DISABLED_AtEveryAnswerSpeechComesBackOrIsGivenUpOnce/") +
                          QLatin1String(GetParam().name);
    const ChildRun run = FinishChild(*StartTestInChild(table, folder_.path()), kTableHang);
    ASSERT_TRUE(run.finished) << "the table did not end\n" << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QLatin1String("[  PASSED  ] 1 test."))) << run.output.toStdString();
}

TEST_P(SpeechServiceFaults, DISABLED_AtEveryAnswerSpeechComesBackOrIsGivenUpOnce) {
    ASSERT_NO_FATAL_FAILURE(Between());
    const FaultCase& c = GetParam();
    const int answers = AnswersToSayOnePhrase();
    ASSERT_GT(answers, 0);
    for (int at = c.first; at <= answers; ++at) {
        const std::string row = std::string(c.name) + " " + std::to_string(at) + " of " + std::to_string(answers);
        SCOPED_TRACE(row);
        // On the output that the test shows when the table fails: the last
        // row begun is the one that a crash ended.
        std::printf("ROW %s\n", row.c_str());
        std::fflush(stdout);
        SpeakThrough(c.fault, at);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SpeechServiceFaults, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

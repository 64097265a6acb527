#include "app/App.h"
#include "app/AppStyle.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QSessionManager>
#include <QTimer>
#include <csignal>

#include "app/AppPort.h"
#include "app/FolderInUse.h"
#include "app/MainWindow.h"
#include "app/QuitOnSignal.h"
#include "app/RunScope.h"
#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "face/CalcContainer.h"
#include "input/qt/DisplayMenu.h"
#include "input/qt/HelpTags.h"
#include "memview/MemoryContainer.h"
#include "persistence/FolderLock.h"
#include "persistence/Session.h"
#include "resources/SoundBank.h"
#include "tape/TapeContainer.h"

namespace App {

namespace {

// Start-up's messages give way to a quit asked for meanwhile; quit's own
// messages (a file that could not be saved) are shown unless the quit is
// asked for again.
enum class OnQuit { Stop, Show };

void ShowMessages(const QStringList& messages, QWidget* over, OnQuit onQuit = OnQuit::Show) {
    for (const QString& text : messages) {
        if ((onQuit == OnQuit::Stop && QuitOnSignal::Asked()) || QuitOnSignal::AskedDuringQuit()) return;
        QMessageBox box(QMessageBox::Warning, QString::fromStdString(Global_Variables::appName), text,
                        QMessageBox::Ok, over);
        box.exec();
    }
}

// The tape pane once the window has opened it: before that its rows are not
// the file's, and saving them would overwrite the file.
TapeContainer* OpenTape() {
    auto* tape = qobject_cast<TapeContainer*>(MainWindow::objTape.data());
    return tape && tape->IsOpen() ? tape : nullptr;
}

// Readies the sounds and the speech service once the face has first been
// painted, so that the first key is heard as promptly as the rest: opening
// the sound server's connection and handing it the sounds, or connecting to
// the speech service from another thread, still slows the first paint when
// it comes before it.
class ReadyAfterFirstPaint : public QObject {
public:
    ReadyAfterFirstPaint(CalcContainer* face, bool sounds, bool speech)
        : QObject(face), face_(face), sounds_(sounds), speech_(speech) {
        face->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == face_ && event->type() == QEvent::Paint) {
            face_->removeEventFilter(this);
            QTimer::singleShot(0, face_, [face = face_, sounds = sounds_, speech = speech_] {
                if (speech) face->port().PrepareSpeech();
                if (sounds) SoundBank::Prepare();
            });
            deleteLater();
        }
        return false;
    }

private:
    CalcContainer* face_;
    bool sounds_;
    bool speech_;
};

}  // namespace

void Begin() {
    QCoreApplication::setOrganizationName(QStringLiteral("ZavikSoftware"));
    QCoreApplication::setApplicationName(QString::fromStdString(Global_Variables::appName));
}

void Event_Open(const QStringList& earlier) {
    qApp->setQuitOnLastWindowClosed(true);
    AppStyle::Install();

    CalcContainer* face = CalcContainer::getInstance();
    face->UsePort(std::make_unique<AppPort>(*face));
    face->SetDisplayMenu([face](int, int) { DisplayMenu::Open(face->Display); });
    // The tape exists before the window; the window opens it as it embeds it.
    TapeContainer* tape = TapeContainer::getInstance();
    MainWindow::objTape = tape;
    // The memory pane is made when it is first shown.
    MainWindow::makeMem = [face]() -> QWidget* {
        MemoryContainer* memory = MemoryContainer::getInstance();
        memory->SetRunTimers({face->RSTimer, face->PSETimer});
        face->SetMemoryRefresh([memory] { memory->UpdValues(); });
        return memory;
    };

    QStringList messages = earlier + File_Actions::RestoreAtStartUp();

    HelpTags::UpdHelpTagKeyEq(*face);

    // The window is made (and the face laid out at its scale) before the
    // first display is drawn, so the display is drawn once, at the size it
    // is shown at; nothing is on screen before show().
    MainWindow* window = MainWindow::instance();
    if (!tape->OpenMessage().isEmpty()) messages << tape->OpenMessage();
    Calculator::DisplayX();
    face->DspNumber(QString::fromStdString(Calculator::dspLine));
    face->UpdateDisplay();
    window->show();
    window->activateWindow();
    // What is to be heard is readied once the window is up; the rest waits
    // for its first use.
    const bool sounds = Settings_Vars::bClickSnd || Settings_Vars::bEffSnd;
    if (sounds || Settings_Vars::bSpeak) new ReadyAfterFirstPaint(face, sounds, Settings_Vars::bSpeak);
    Global_Variables::bPrint = Settings_Vars::bTrace && Global_Variables::bWinTape;

    if (!messages.isEmpty()) {
        ShowMessages(messages, window, OnQuit::Stop);
        window->activateWindow();
    }
}

void Event_CancelClose() {
    QStringList messages = File_Actions::SaveAtQuit();
    // The main window closes its panes as the application quits: the tape
    // writes its file.
    if (TapeContainer* tape = OpenTape()) {
        const QString failed = tape->Event_Close();
        if (!failed.isEmpty()) messages << failed;
    }
    ShowMessages(messages, nullptr);
}

void SaveForSessionEnd() {
    File_Actions::SaveAtQuit();
    if (TapeContainer* tape = OpenTape()) tape->SaveTape();
}

int Run() {
    // Declared first, so it goes last: the windows, the port and everything
    // kept are released here, before main's application object ends.
    RunScope scope;
    // From here a quit signal ends the run through the save below, even one
    // that comes before the event loop runs.
    QuitOnSignal::Install();
    // A limit on file sizes (ulimit -f) makes a save fail, and the user is
    // told which; the signal's default would end the run without a word. A
    // handler that does nothing, unlike an ignored signal, is not handed on
    // to the programs the calculator starts (the browser for the help page).
    struct sigaction none = {};
    none.sa_handler = [](int) {};
    sigemptyset(&none.sa_mask);
    ::sigaction(SIGXFSZ, &none, nullptr);
    // The folder stays this run's until it returns.
    File_Actions::SupportFolderLock folderLock;
    QString lockMessage;
    File_Actions::FolderLock locked = folderLock.Take(&lockMessage);
    while (locked == File_Actions::FolderLock::HeldElsewhere) {
        if (!AskToTakeOver(folderLock.Elsewhere())) return 1;
        locked = folderLock.TakeOver(&lockMessage);
    }
    if (locked == File_Actions::FolderLock::HeldByAnother) {
        const QString name = QString::fromStdString(Global_Variables::appName);
        ShowMessages({QStringLiteral("%1 is already running.\n\nThe calculator that is open keeps its settings and "
                                     "memory in %2. This copy closes without changing them.")
                           .arg(name, QString::fromStdString(Global_Variables::AppFolder))},
                     nullptr, OnQuit::Stop);
        return 1;
    }
    // Every way out (the window closed, the ON key, a signal) passes here.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { Event_CancelClose(); });
    // The desktop session ending may not let the event loop finish.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, [](QSessionManager&) { SaveForSessionEnd(); });
    Event_Open(lockMessage.isEmpty() ? QStringList() : QStringList{lockMessage});
    QuitOnSignal::LoopStarts();
    return QApplication::exec();
}

}  // namespace App

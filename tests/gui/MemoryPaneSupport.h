#pragma once
// A memory pane embedded in a host widget beside a fresh face, refreshed by
// the face as the main window wires it, with a chooser in place of the
// pop-up menu: it records what was offered and answers with `answer` (empty:
// the menu was dismissed), running `whileOpen` first.

#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "face/FacePort.h"
#include "memview/MemoryContainer.h"
#include "tests/gui/FaceTestSupport.h"

// The face's own port, with the sounds recorded instead of played.
class SoundRecordingPort : public FacePort {
public:
    using FacePort::FacePort;
    std::vector<std::string> sounds;
    void PlaySound(const std::string& name, int64_t) override { sounds.push_back(name); }
};

class MemoryPaneTest : public FaceTest {
protected:
    std::unique_ptr<QWidget> host;
    MemoryContainer* pane = nullptr;
    std::unique_ptr<SoundRecordingPort> sounding;
    std::vector<QStringList> offered;
    QString answer;
    std::function<void()> whileOpen;

    void SetUp() override {
        FaceTest::SetUp();
        sounding = std::make_unique<SoundRecordingPort>(*face);
        installEnginePort(sounding.get());
        Global_Variables::bWinMem = true;
        Global_Variables::colorBkgnd = {70, 70, 70};  // start-up sets it before the window opens
        host = std::make_unique<QWidget>();
        pane = new MemoryContainer();
        pane->setParent(host.get());
        pane->Event_Open();  // as the main window does when it embeds the pane
        pane->resize(850, 300);
        pane->UpdLayout();
        pane->SetRunTimers({face->RSTimer, face->PSETimer});
        pane->SetChooser([this](const QStringList& entries) {
            offered.push_back(entries);
            if (whileOpen) whileOpen();
            return answer;
        });
        face->SetMemoryRefresh([this] { pane->UpdValues(); });
        face->UpdateDisplay();
    }
    void TearDown() override {
        face->SetMemoryRefresh(nullptr);
        host.reset();
        installEnginePort(nullptr);
        sounding.reset();
        FaceTest::TearDown();
    }

    static QString Cell(const MemList* list, int row, int column) { return list->cells()->Text(row, column); }
    bool Errors() const {
        return std::find(sounding->sounds.begin(), sounding->sounds.end(), "Error") != sounding->sounds.end();
    }
};

#pragma once
// The calculator face: the display band with its frame, display digits, undo
// mark and nine annunciators on top, the keyboard picture with its 39 key
// controls below, and the two timers of a running program. One pane exists
// per process (getInstance); the core reaches it through its port.

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "face/DisplayComposer.h"
#include "face/FaceControls.h"
#include "face/FaceDesign.h"
#include "face/FacePort.h"
#include "face/KbdKeyMaster.h"
#include "resources/PictureBook.h"

class CalcContainer : public QWidget {
    Q_OBJECT
public:
    explicit CalcContainer(QWidget* parent = nullptr);
    ~CalcContainer() override;

    // The one pane of the process, made on the first call. It installs its
    // port, so from then on the core draws, times and sounds through it.
    static CalcContainer* getInstance();

    const int64_t oW = FaceDesign::kPaneW;
    const int64_t oH = FaceDesign::kPaneH;

    // Controls, in the order they are made (a later one lies in front).
    Canvas* backFrame = nullptr;
    imgCanvas* imgUndo = nullptr;
    custLBL* lblSequence = nullptr;
    custLBL* lblRPN = nullptr;
    custLBL* lblPrgm = nullptr;
    custLBL* lblPending = nullptr;
    custLBL* lblOdd = nullptr;
    custLBL* lblMDY = nullptr;
    custLBL* lblG = nullptr;
    custLBL* lblF = nullptr;
    custLBL* lblBeg = nullptr;
    imgCanvas* Display = nullptr;
    imgCanvas* kbdNormal = nullptr;
    // Key(i) for a key index 0..38; nullptr for any other index.
    KbdKeyMaster* Key(int64_t index) const;
    QTimer* PSETimer = nullptr;
    QTimer* RSTimer = nullptr;

    // Places and sizes every control for Global_Variables::scrScale.
    void UpdateLayout();
    // Composes a display text into the display bitmap and shows it.
    void DspNumber(const QString& text);
    // Makes the face follow the calculator state (colour, annunciators,
    // undo mark, display line, memory pane).
    void UpdateDisplay();
    // The memory pane's values again, while it is shown.
    void RefreshMemory();

    // The key dispatcher's entry points; the key controls forward here.
    void kbdDown(int64_t index);
    void kbdUp(int64_t index);

    // Painted again at once: one key, the keyboard with all keys, the band.
    void RedrawKey(int64_t index);
    void RedrawKeyboard();
    void RedrawBackFrame();

    // The port this pane answers the core through, and installing it. The
    // pane owns its port, so the port, its speaker and whatever those hold go
    // with the pane; UsePort puts a fuller one (the application's) in its place
    // and installs it.
    FacePort& port() { return *port_; }
    void InstallPort();
    void UsePort(std::unique_ptr<FacePort> port);

    // Hooks for what later parts of the program bring:
    // - the program run's tick (RSTimer) and the end of a pause (PSETimer),
    //   the core's own two actions unless replaced; with no tick set, a
    //   started run timer simply stops again;
    // - refreshing the memory pane while it is shown.
    void SetProgramTicks(std::function<void()> runTick, std::function<void()> pauseEnd);
    void SetMemoryRefresh(std::function<void()> refresh);
    // The display's own menu belongs to key input; it plugs in here.
    void SetDisplayMenu(std::function<void(int x, int y)> menu);

    // Whether rasters of the keyboard are still to be made (checks).
    bool MakingRasters() const { return rastersWanted_ || !pendingRasters_.empty(); }

    // What the display shows now, in design units (for checks and tools).
    const DisplayComposer::Composition& displayComposition() const { return dsp_; }
    // The scale the controls were last placed for.
    double layoutScale() const { return scale_; }

    void RSTimer_Action();
    void PSETimer_Action();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Event_Open();
    void Place(double s);
    void PlaceControls(double s);
    void SyncDigits();
    void ComposeFrame();
    void RenderDspPic();
    std::vector<PictureBook::Request> KeyboardRasters(const std::string& lastFn) const;
    void MakeNextRaster();

    void backFrame_Paint(QPainter& p);
    void imgUndo_Paint(QPainter& p);
    void Display_Paint(QPainter& p);
    void kbdNormal_Paint(QPainter& p);
    bool Key_MouseDown(KbdKeyMaster& key);
    void Key_MouseUp(KbdKeyMaster& key);

    std::array<KbdKeyMaster*, 39> keys_{};
    std::array<custLBL*, static_cast<size_t>(FaceDesign::Label::Count)> labels_{};
    std::unique_ptr<FacePort> port_;

    double scale_ = 1.0;
    int64_t frameDigits_ = 10;  // digit count the frame and display width follow
    QPixmap frameArt_;          // the band, composed for the frame's size
    DisplayComposer::Composition dsp_;
    bool hasDsp_ = false;       // nothing is drawn before the first text
    QPixmap dspPic_;            // the composition, drawn for the display's size
    bool opened_ = false;

    std::function<void()> runTick_;
    std::function<void()> pauseEnd_;
    std::function<void()> memoryRefresh_;
    std::function<void(int, int)> displayMenu_;
    // The keyboard's rasters still to make for this layout (the layer shown,
    // then the f and g layers), one per idle pass of the event loop once the
    // face has been painted.
    std::vector<PictureBook::Request> pendingRasters_;
    bool rastersWanted_ = false;
    QTimer* rasterTimer_ = nullptr;
};

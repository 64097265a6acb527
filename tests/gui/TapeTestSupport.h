#pragma once
// A fresh tape pane for every test, on a calculator back in its start-up
// state, with its support folder in a temporary folder and the recording
// port catching sounds.

#include <QApplication>
#include <memory>

#include "tape/TapeContainer.h"
#include "tape/TapeFile.h"
#include "tape/TapeList.h"
#include "tape/buToolMaster.h"
#include "tests/gui/FileTestSupport.h"

class TapeTest : public FileTest {
protected:
    std::unique_ptr<TapeContainer> tape;

    void SetUp() override {
        FileTest::SetUp();
        Global_Variables::colorFrm = Rgb{150, 150, 150};
        Global_Variables::colorDsp = Rgb{210, 230, 180};
        tape = std::make_unique<TapeContainer>();
    }
    void TearDown() override {
        tape.reset();
        FileTest::TearDown();
    }

    // The rows as (keystroke, display) pairs of the recording port's kind.
    std::vector<TapeRow> Rows() const {
        std::vector<TapeRow> rows;
        for (const Tape::Row& r : tape->Rows()) rows.push_back({r.keys.toStdString(), r.display.toStdString()});
        return rows;
    }

    // The sound names played since the last Clear of the port.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& [name, volume] : port.sounds) names.push_back(name);
        return names;
    }
};

// Writes the calculator's help page, at build time, to the file given as the
// only argument. The page is made from the program's own tables, so it cannot
// say anything the keys do not do: the legends the face draws, the default
// keyboard equivalents, and for each key under no prefix, f and g the phrase
// the key dispatcher speaks, found by pressing the key with spoken feedback on.
//
// Where the files are is only known when the program runs: the page carries
// the markers @DATA_FOLDER@ and @HELP_FILE@, which the program fills in when
// it puts the page in place.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "engine/SettingsVars.h"
#include "input/core/ComputerKeys.h"
#include "input/core/Dispatcher.h"
#include "input/core/KeyCodes.h"
#include "input/core/KeyLegends.h"

namespace {

class Listener : public EnginePort {
public:
    std::vector<std::string> spoken;
    void Speak(const std::string& phrase) override { spoken.push_back(phrase); }
};

Listener listener;

// The phrase each of `keys` speaks in turn after the prefix keys, on a
// calculator fresh from a reset.
std::vector<std::string> PhrasesOf(const std::vector<int64_t>& prefix, const std::vector<int64_t>& keys, bool algebraic) {
    Global_Variables::Reset();
    Settings_Vars::InitSettings();
    Calculator::ResetProcessState();
    Calculator::InitMemory();
    Settings_Vars::bSpeak = true;
    Settings_Vars::bALG = algebraic;
    for (int64_t k : prefix) {
        Dispatcher::kbdDown(k);
        Dispatcher::kbdUp(k);
    }
    std::vector<std::string> phrases;
    for (int64_t k : keys) {
        listener.spoken.clear();
        Dispatcher::kbdDown(k);
        Dispatcher::kbdUp(k);
        if (!listener.spoken.empty()) phrases.push_back(listener.spoken.front());
    }
    return phrases;
}

std::string PhraseOf(const std::vector<int64_t>& prefix, int64_t key, bool algebraic) {
    const auto phrases = PhrasesOf(prefix, {key}, algebraic);
    return phrases.empty() ? std::string() : phrases.front();
}

// A key that says something else when pressed again (ON: "OFF", then "ON")
// is described by both.
std::string PlainPhrase(int64_t key) {
    const auto phrases = PhrasesOf({}, {key, key}, false);
    if (phrases.empty()) return "";
    if (phrases.size() == 1 || phrases[0] == phrases[1]) return phrases[0];
    return phrases[0] + " / " + phrases[1];
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A legend as HTML: "^" raises and "_" lowers the next character (which may
// take several bytes of UTF-8).
std::string LegendHtml(const std::string& legend) {
    std::string out;
    for (size_t i = 0; i < legend.size(); ++i) {
        const char c = legend[i];
        if ((c == '^' || c == '_') && i + 1 < legend.size()) {
            size_t n = 1;
            while (i + 1 + n < legend.size() && (static_cast<unsigned char>(legend[i + 1 + n]) & 0xC0) == 0x80) ++n;
            const char* tag = c == '^' ? "sup" : "sub";
            out += std::string("<") + tag + ">" + Escape(legend.substr(i + 1, n)) + "</" + tag + ">";
            i += n;
        } else {
            out += Escape(std::string(1, c));
        }
    }
    return out;
}

// One cell: the legend, and the phrase where it says more than the legend.
std::string Cell(const std::string& legend, const std::string& phrase, const std::string& note = "") {
    std::string out;
    if (!legend.empty()) out += "<b>" + LegendHtml(legend) + "</b>";
    if (!phrase.empty() && phrase != legend) out += (out.empty() ? "" : " ") + Escape(phrase);
    if (!note.empty()) out += " <i>(" + Escape(note) + ")</i>";
    return out;
}

std::string KeysTable() {
    const int64_t fKey = *KeyCodes::IndexOf(42);
    const int64_t gKey = *KeyCodes::IndexOf(43);
    std::string rows;
    for (int64_t i = 0; i < KeyCodes::kKeyCount; ++i) {
        const KeyLegends::Legends& legends = KeyLegends::kByIndex[static_cast<size_t>(i)];
        const std::string plain = PhraseOf({}, i, false);
        const std::string described = PlainPhrase(i);

        std::string computer;
        for (int64_t code : ComputerKeys::DefaultCodesOf(i)) {
            if (!computer.empty()) computer += " ";
            computer += "<kbd>" + Escape(ComputerKeys::Name(code)) + "</kbd>";
        }

        // A prefix that leaves the key's meaning as it was gives no function
        // of its own: f × multiplies, g ENTER enters.
        std::string f;
        const std::string fPhrase = PhraseOf({fKey}, i, false);
        if (fPhrase != plain) f = Cell(legends.f, fPhrase);

        std::string g;
        const std::string gPhrase = PhraseOf({gKey}, i, false);
        if (gPhrase != plain) {
            g = Cell(legends.g, gPhrase);
        } else if (const std::string algebraic = PhraseOf({gKey}, i, true); algebraic != PhraseOf({}, i, true)) {
            g = Cell(legends.g, algebraic, "algebraic entry");
        }

        rows += "<tr><td class=\"key\">" + LegendHtml(legends.main) + "</td><td>" + computer + "</td><td>" +
                Cell("", described == legends.main ? "" : described) + "</td><td class=\"f\">" + f + "</td><td class=\"g\">" +
                g + "</td></tr>\n";
    }
    return rows;
}

const char* const kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Zavik-T5R Velluna: keys and files</title>
<style>
body { font-family: sans-serif; max-width: 60em; margin: 2em auto; padding: 0 1em; color: #222; }
table { border-collapse: collapse; width: 100%; }
th, td { border-bottom: 1px solid #ccc; padding: 0.3em 0.5em; text-align: left; vertical-align: top; }
td.key { font-weight: bold; white-space: nowrap; }
td.f b { color: #a65f00; }
td.g b { color: #1d5f9e; }
kbd { border: 1px solid #999; border-radius: 3px; padding: 0 0.3em; background: #f4f4f4; }
code { background: #f4f4f4; padding: 0 0.2em; }
</style>
</head>
<body>
<h1>Zavik-T5R Velluna</h1>
<p>A programmable financial calculator with reverse Polish (RPN) and algebraic entry. Work its keys with
the mouse, or type them on the computer keyboard.</p>

<h2>Keys</h2>
<p>For a key's <b style="color:#a65f00">f</b> function press f, then the key; for its
<b style="color:#1d5f9e">g</b> function press g, then the key. STO and RCL followed by a digit (or by
the point and a digit) store and recall registers; g R&darr; followed by three digits goes to a program
line. The computer keys are the ones the calculator starts with; the settings window (g ON) assigns
others.</p>
<table>
<tr><th>Key</th><th>Computer key</th><th>Function</th><th>f</th><th>g</th></tr>
)";

const char* const kTail = R"(</table>

<h2>The display</h2>
<p>A click on the display opens a menu: <b>Copy</b> puts X on the clipboard, <b>Paste</b> puts a number
from the clipboard into X, <b>Clear</b> clears X. The space bar speaks the number in X.</p>

<h2>Switching off and quitting</h2>
<p><b>ON</b> switches the calculator off and on; while it is off only ON acts. Closing the window quits
the program and saves the settings and the calculator's memory. In the settings window the ON key can
be set to quit the program instead.</p>

<h2>Files</h2>
<p>The settings (<code>Settings.txt</code>), the calculator's memory (<code>Memory.txt</code>) and the
paper tape (<code>PaperData.txt</code>) are kept in <code>@DATA_FOLDER@</code>. This page is
<code>@HELP_FILE@</code>; the program writes it again whenever it is missing or out of date. The
environment variables <code>XDG_DATA_HOME</code> and <code>XDG_CACHE_HOME</code> move the two
folders.</p>
</body>
</html>
)";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velluna_helpgen OUTPUT.html\n";
        return 2;
    }
    installEnginePort(&listener);
    const std::string page = std::string(kHead) + KeysTable() + kTail;
    installEnginePort(nullptr);

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "velluna_helpgen: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}

// The README's table of computer keys says what the program does: every
// calculator key once, each with the character the default table gives it.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SettingsVars.h"
#include "input/core/ComputerKeys.h"
#include "input/core/KeyLegends.h"

namespace {

// Only spaces are trimmed, not tabs. An empty or all-space cell makes find_first_not_of return
// npos and gives "". For example, "  n  " gives a = 2 and b = 2, so the result is "n".
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    const size_t b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The table rows of the "Using it" section, each split into its cells.
std::vector<std::vector<std::string>> UsingItRows() {
    // If the README cannot be opened, the first getline fails and no rows come back, which the
    // size assertion in the test then reports.
    std::ifstream in(VELLUNA_SOURCE_DIR "/README.md");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        // Every "## " heading resets the flag. The section begins only at the exact heading "##
        // Using it" and ends at the next second-level heading.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Using it";
        // Lines outside the section, lines that are not table rows, and the "|---" separator row
        // are all skipped.
        if (!inSection || line.empty() || line[0] != '|' || line.rfind("|---", 0) == 0) continue;
        std::vector<std::string> cells;
        // The leading '|' is dropped so the first cell read is the first real cell. A trailing '|'
        // adds no empty cell, because the final getline finds nothing and fails.
        std::stringstream parts(line.substr(1));
        std::string cell;
        while (std::getline(parts, cell, '|')) cells.push_back(Trim(cell));
        rows.push_back(cells);
    }
    return rows;
}

int64_t KeyIndexOf(const std::string& legend) {
    for (size_t i = 0; i < KeyLegends::kByIndex.size(); ++i)
        if (legend == KeyLegends::kByIndex[i].main) return static_cast<int64_t>(i);
    return -1;
}

TEST(Readme, KeyTableMatchesTheDefaultEquivalents) {
    const auto rows = UsingItRows();
    ASSERT_GT(rows.size(), 1u) << "no key table under \"## Using it\"";
    const auto defaults = Settings_Vars::DefaultKeyTable();
    std::set<int64_t> listed;
    for (size_t r = 1; r < rows.size(); ++r) {  // row 0 is the heading
        const auto& cells = rows[r];
        // Cells come in pairs of a key legend and a backquoted computer key, so one row may hold
        // several pairs side by side.
        ASSERT_EQ(cells.size() % 2, 0u) << "row " << r;
        for (size_t c = 0; c < cells.size(); c += 2) {
            const std::string& legend = cells[c];
            const std::string typed = cells[c + 1];
            ASSERT_TRUE(typed.size() > 2 && typed.front() == '`' && typed.back() == '`') << typed;
            const std::string name = typed.substr(1, typed.size() - 2);
            const int64_t index = KeyIndexOf(legend);
            ASSERT_GE(index, 0) << "no key is called " << legend;
            EXPECT_TRUE(listed.insert(index).second) << legend << " is listed twice";
            bool found = false;
            // Every default entry is checked, and found keeps the result of the last entry whose
            // name matches.
            for (const auto& [code, key] : defaults)
                if (ComputerKeys::Name(code) == name) found = key == index;
            EXPECT_TRUE(found) << name << " does not press " << legend;
        }
    }
    // Each index can be inserted only once, so an equal count means every calculator key is listed
    // exactly once.
    EXPECT_EQ(listed.size(), KeyLegends::kByIndex.size());
}

}  // namespace

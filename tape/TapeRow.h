#pragma once
// One row of the paper tape: what was keyed (column 0) and what the display
// showed (column 1). Either may be empty.

#include <QString>
#include <vector>

namespace Tape {

struct Row {
    QString keys;
    QString display;
    bool operator==(const Row&) const = default;
};

using Rows = std::vector<Row>;

}  // namespace Tape

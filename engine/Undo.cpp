#include "engine/Undo.h"

#include "engine/Calculator.h"

namespace Calculator {

void AddUndoRecord(const std::string& record) {
    UndoStack.push_back(record);
    if (UndoStack.size() > kUndoLimit) UndoStack.erase(UndoStack.begin(), UndoStack.begin() + (UndoStack.size() - kUndoLimit));
}

}  // namespace Calculator

#pragma once
// The five operators that STO and RCL put between a register and X: register
// arithmetic computes register op X, recall arithmetic X op register.

#include "engine/GlobalMethods.h"

namespace Calculator {

enum class ArithOp { Divide, Multiply, Power, Subtract, Add };

// The operator as the tape rows and the error titles write it.
inline const char* OpSymbol(ArithOp op) {
    switch (op) {
        case ArithOp::Divide: return "\u00F7";
        case ArithOp::Multiply: return "x";
        case ArithOp::Power: return "^";
        case ArithOp::Subtract: return "-";
        case ArithOp::Add: return "+";
    }
    return "";
}

// Division and powers can be refused for their operands; they say so
// through the error triple.
inline bool Refusable(ArithOp op) { return op == ArithOp::Divide || op == ArithOp::Power; }

// left op right. A refused division or power sets the error triple and
// returns its fallback; the caller tests bError.
inline double ApplyOp(ArithOp op, double left, double right) {
    switch (op) {
        case ArithOp::Divide: return Global_Methods::divideBy(left, right);
        case ArithOp::Multiply: return left * right;
        case ArithOp::Power: return Global_Methods::raiseTo(left, right);
        case ArithOp::Subtract: return left - right;
        case ArithOp::Add: return left + right;
    }
    return left;
}

}  // namespace Calculator

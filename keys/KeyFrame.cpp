/*
 * Carries out the shared endings of the keys. Each ending stores a tidied result on the stack,
 * prints its tape row from Stk[1] and then closes the key through EndOfEditing. The InRange
 * variants first pass the result to FiniteResult and, when it is refused, only close the key.
 * FailAndEnd records the error through SetError before it closes.
 */
#include "keys/KeyFrame.h"

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/SettingsVars.h"

namespace Calculator {

void BinaryResult(double result, const std::string& label) {
    Stk[0] = Stk[1];
    // The result goes into Y first, so that dropping the stack onto it leaves it in X before the
    // row is printed.
    Stk[2] = Tidy(result);
    DropStack();
    Global_Methods::PrintRow(label, Global_Methods::Display(Stk[1]));
    EndOfEditing();
}

void UnaryResult(double result, const std::string& label) {
    if (!Settings_Vars::bALG) Stk[0] = Stk[1];
    Stk[1] = Tidy(result);
    Global_Methods::PrintRow(label, Global_Methods::Display(Stk[1]));
    EndOfEditing();
}

void BinaryResultInRange(double result, const std::string& label, const std::string& title) {
    if (Global_Methods::FiniteResult(result, title))
        BinaryResult(result, label);
    else
        EndOfEditing();
}

void UnaryResultInRange(double result, const std::string& label, const std::string& title) {
    if (Global_Methods::FiniteResult(result, title))
        UnaryResult(result, label);
    else
        EndOfEditing();
}

void FailAndEnd(const std::string& title, const std::string& message) {
    Global_Methods::SetError(title, message);
    EndOfEditing();
}

}  // namespace Calculator

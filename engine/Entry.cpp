// Number entry: digits, point, EEX, CHS and backspace build the entry text
// editNum, and after every keystroke X holds its value.

#include <cmath>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"
#include "engine/Program.h"
#include "engine/SettingsVars.h"
#include "engine/Undo.h"
#include "keys/StackKeys.h"

namespace Calculator {

namespace {

bool HasExponent() { return editNum.find('E') != std::string::npos; }

// The "49" mark survives number entry, while a digit, EEX or CHS drops any other mark.
void ClearMarkUnlessSigma() {
    if (LastFn != "49") LastFn.clear();
}

void TakeEntryValue() { Stk[1] = NumText::Val(editNum); }

void StartEntry(const std::string& text) {
    // In ALG mode X is kept as LAST X before the entry replaces it. With lift on, the stack moves
    // up so the new number goes into X.
    if (Settings_Vars::bALG) Stk[0] = Stk[1];
    if (bLift) LiftStack();
    editNum = text;
    bEdit = true;
}

}  // namespace

void Key0_9(int64_t digit) {
    if (digit < 0 || digit > 9) {
        Global_Methods::PlaySound(-1);
        return;
    }
    const char d = static_cast<char>('0' + digit);
    if (!bEdit) {
        StartEntry(std::string("+") + d);
    } else if (!HasExponent()) {
        // Every character but the point is counted, the sign included. With 10 digits in range,
        // "+123456789" (count 10) still takes a tenth digit, and the eleventh is refused.
        size_t count = 0;
        for (char c : editNum)
            if (c != '.') ++count;
        if (static_cast<int64_t>(count) > Settings_Vars::DigitsInRange()) {
            Global_Methods::PlaySound(-1);
            return;
        }
        editNum.push_back(d);
    } else {
        // The new digit shifts into the two exponent digits.
        size_t n = editNum.size();
        // For example, "+1E+05" followed by 7 gives "+1E+57", and the older exponent digit drops
        // out.
        editNum[n - 2] = editNum[n - 1];
        editNum[n - 1] = d;
    }
    ClearMarkUnlessSigma();
    TakeEntryValue();
    bLift = true;
    DisplayEdit();
}

void Key48() {
    if (!bEdit) {
        StartEntry("+0.");
        if (LastFn != "49") LastFn = "48";
        // A fresh entry that starts at the point is worth zero until a digit follows.
        Stk[1] = 0.0;
    } else if (HasExponent() || editNum.find('.') != std::string::npos) {
        Global_Methods::PlaySound(-1);
    } else {
        editNum.push_back('.');
    }
    bLift = true;
    DisplayEdit();
}

void Key26() {
    if (!bEdit) {
        StartEntry("+1E+00");
        ClearMarkUnlessSigma();
        TakeEntryValue();
        bLift = true;
        DisplayEdit();
        return;
    }
    size_t point = editNum.find('.');
    size_t before = point == std::string::npos ? editNum.size() : point;
    // before counts the sign too, so an exponent is taken only with at most DigitsInRange()-3
    // integer digits, the width DisplayEdit leaves beside the exponent.
    if (HasExponent() || static_cast<int64_t>(before) > Settings_Vars::DigitsInRange() - 2) {
        Global_Methods::PlaySound(-1);
        return;
    }
    editNum += "E+00";
    DisplayEdit();
}

void Key16() {
    // A zero X is never negated, even while an entry is being keyed.
    if (Stk[1] == 0.0) return;
    if (bEdit) {
        size_t e = editNum.find('E');
        if (e != std::string::npos && e + 1 < editNum.size()) {
            // With an exponent typed, CHS flips the exponent's sign; otherwise it flips the
            // mantissa's sign.
            editNum[e + 1] = editNum[e + 1] == '-' ? '+' : '-';
        } else if (!editNum.empty()) {
            editNum[0] = editNum[0] == '-' ? '+' : '-';
        }
        ClearMarkUnlessSigma();
        TakeEntryValue();
        DisplayEdit();
        return;
    }
    Stk[1] = -Stk[1];
    Global_Methods::PrintRow("[ CHS ]", Global_Methods::Display(Stk[1]));
    EndOfEditing();
}

void Key4330() {
    if (bPrgMode) {
        if (prgLine < 1 || prgLine > 999) {
            prgLine = 0;
        } else {
            auto first = PrgLst.begin() + prgLine;
            std::move(first + 1, PrgLst.end(), first);
            PrgLst.back().clear();
        }
        DisplayPrg();
        return;
    }
    // With no entry, or with only its sign left, backspace acts as Key35.
    if (!bEdit || editNum.size() < 2) {
        Key35();
        return;
    }
    AddUndoRecord("DEL|" + editNum);
    bUndo = true;
    size_t e = editNum.find('E');
    if (e != std::string::npos) {
        std::string field = editNum.substr(e + 1);  // sign and two digits
        // On the exponent, "+00" removes the exponent and "-00" becomes "+00". Other fields shift
        // right, so "-57" becomes "-05".
        if (field == "+00") {
            editNum.erase(e);
        } else if (field == "-00") {
            editNum.replace(e + 1, std::string::npos, "+00");
        } else if (field.size() == 3) {
            editNum.replace(e + 1, std::string::npos, field.substr(0, 1) + "0" + field.substr(1, 1));
        } else {
            editNum.erase(e);
        }
    } else {
        editNum.pop_back();
    }
    TakeEntryValue();
    DisplayEdit();
}

void Key42() { LastFn = LastFn == "42" ? "" : "42"; }

void Key43() {
    // g after the "45" mark combines into "45|43", and a second g in a row cancels it.
    if (LastFn == "45")
        LastFn = "45|43";
    else if (LastFn == "43")
        LastFn.clear();
    else
        LastFn = "43";
}

void DisplayEdit() {
    dspLine.clear();
    if (editNum.empty()) return;
    std::string sign = " ";
    std::string body = editNum;
    if (body[0] == '-') {
        sign = "-";
        body.erase(0, 1);
    }
    std::string expSign, expDigits;
    size_t e = body.find('E');
    if (e == std::string::npos) e = body.find('e');
    if (e != std::string::npos) {
        std::string exp = body.substr(e + 1);
        body.erase(e);
        if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
            expSign = exp.substr(0, 1);
            expDigits = exp.substr(1);
        } else {
            expSign = "+";
            expDigits = exp;
        }
    }
    std::string fraction;
    size_t p = body.find('.');
    if (p != std::string::npos) {
        fraction = body.substr(p + 1);
        body.erase(p);
    }
    const int64_t nd = Settings_Vars::DigitsInRange();
    // The mantissa fills DigitsInRange() cells, or three fewer with an exponent, and the filler
    // goes between the fraction and the exponent. With 10 cells, "+12.5" gives a space for the
    // sign, "12", the separator, "5" and seven spaces.
    int64_t w = expSign.empty() ? nd : nd - 3;
    int64_t fill = w - static_cast<int64_t>(body.size()) - static_cast<int64_t>(fraction.size());
    std::string filler = fill > 0 ? std::string(static_cast<size_t>(fill), ' ') : "";
    // The integer part is shown from its value, so leading zeros vanish and a
    // very long entry shows as the double it became.
    double value = std::fabs(NumText::Val(body));
    NumText::Fixed whole = NumText::ToFixed(value, 0);
    std::string digits = NumText::Group(whole.intDigits, Settings_Vars::thSep);
    dspLine = sign + digits + Settings_Vars::decSep + fraction + filler + expSign + expDigits;
}

}  // namespace Calculator

#pragma once
// The calendar keys: the date format, a date plus days, and the days between
// two dates.

namespace Calculator {

void Key434();   // g D.MY
void Key435();   // g M.DY
void Key4316();  // g DATE: date Y plus X days
void Key4326();  // g ∆DYS: days from date Y to date X

}  // namespace Calculator

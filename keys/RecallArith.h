#pragma once
// Recall arithmetic: RCL followed by ÷ × y^x − + and a register changes X by
// that register (X op register) and leaves the register and the rest of the
// stack alone. The storage registers R0 to R9 and the five financial
// registers can be used so.

namespace Calculator {

void Key4510();    // RCL ÷ d (register number in parVal)
void Key451011();  // RCL ÷ n
void Key451012();  // RCL ÷ i
void Key451013();  // RCL ÷ PV
void Key451014();  // RCL ÷ PMT
void Key451015();  // RCL ÷ FV

void Key4520();    // RCL × d (register number in parVal)
void Key452011();  // RCL × n
void Key452012();  // RCL × i
void Key452013();  // RCL × PV
void Key452014();  // RCL × PMT
void Key452015();  // RCL × FV

void Key4521();    // RCL y^x d (register number in parVal)
void Key452111();  // RCL y^x n
void Key452112();  // RCL y^x i
void Key452113();  // RCL y^x PV
void Key452114();  // RCL y^x PMT
void Key452115();  // RCL y^x FV

void Key4530();    // RCL − d (register number in parVal)
void Key453011();  // RCL − n
void Key453012();  // RCL − i
void Key453013();  // RCL − PV
void Key453014();  // RCL − PMT
void Key453015();  // RCL − FV

void Key4540();    // RCL + d (register number in parVal)
void Key454011();  // RCL + n
void Key454012();  // RCL + i
void Key454013();  // RCL + PV
void Key454014();  // RCL + PMT
void Key454015();  // RCL + FV

}  // namespace Calculator

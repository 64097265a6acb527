#pragma once
// Register arithmetic: STO followed by ÷ × y^x − + and a register changes
// that register by X (register op X) and leaves the stack alone. The storage
// registers R0 to R9 and the five financial registers can be changed so.

namespace Calculator {

void Key4410();  // STO ÷ d (register number in parVal)
void Key441011();  // STO ÷ n
void Key441012();  // STO ÷ i
void Key441013();  // STO ÷ PV
void Key441014();  // STO ÷ PMT
void Key441015();  // STO ÷ FV

void Key4420();  // STO × d (register number in parVal)
void Key442011();  // STO × n
void Key442012();  // STO × i
void Key442013();  // STO × PV
void Key442014();  // STO × PMT
void Key442015();  // STO × FV

void Key4421();  // STO y^x d (register number in parVal)
void Key442111();  // STO y^x n
void Key442112();  // STO y^x i
void Key442113();  // STO y^x PV
void Key442114();  // STO y^x PMT
void Key442115();  // STO y^x FV

void Key4430();  // STO − d (register number in parVal)
void Key443011();  // STO − n
void Key443012();  // STO − i
void Key443013();  // STO − PV
void Key443014();  // STO − PMT
void Key443015();  // STO − FV

void Key4440();  // STO + d (register number in parVal)
void Key444011();  // STO + n
void Key444012();  // STO + i
void Key444013();  // STO + PV
void Key444014();  // STO + PMT
void Key444015();  // STO + FV

}  // namespace Calculator

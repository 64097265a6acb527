#pragma once
// STO and RCL: storage registers, the financial registers, RCL of the two
// statistics sums and STO EEX (odd-period interest).

namespace Calculator {

void Key44();    // STO d (register number in parVal)
void Key4448();  // STO . d
void Key4411();  // STO n
void Key4412();  // STO i
void Key4413();  // STO PV
void Key4414();  // STO PMT
void Key4415();  // STO FV
void Key4426();  // STO EEX

void Key45();    // RCL d
void Key4548();  // RCL . d
void Key4511();  // RCL n
void Key4512();  // RCL i
void Key4513();  // RCL PV
void Key4514();  // RCL PMT
void Key4515();  // RCL FV
void Key4549();  // RCL Σ+

}  // namespace Calculator

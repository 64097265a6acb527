/*
 * Two resets: one clears the error flag, the five registers, Group and AmrtTable; the other clears
 * Begin and Odd.
 */
#include "engine/TvmBrain.h"

#include "engine/GlobalVariables.h"

void TvmBrain::ClearTvmData() {
    Global_Variables::bError = false;
    N = xI = PV = PMT = FV = 0;
    Group = 1;
    AmrtTable.clear();
}

void TvmBrain::ClearTvmMode() {
    Begin = false;
    Odd = false;
}

#pragma once
// The financial registers and the time-value solvers that work on them. One
// instance lives for the whole process, in Calculator::Fin.

#include <cstdint>
#include <string>
#include <vector>

class TvmBrain {
public:
    double N = 0;
    double xI = 0;  // interest in percent per period
    double PV = 0;
    double PMT = 0;
    double FV = 0;
    bool Begin = false;
    bool Odd = false;  // an odd first period earns compound interest
    int64_t Group = 1;
    std::vector<std::string> AmrtTable;
    double xPrincipal = 0;
    double xBalance = 0;
    double xInterest = 0;

    void ClearTvmData();
    void ClearTvmMode();

    // Solvers: each writes only its own register, and only on success.
    double PVforRate(double rate);
    void CalcPV();
    void CalcN();
    void CalcI();
    void CalcPMT();
    void CalcFV();

    // Compound-interest factors of the registers, n taken whole.
    double Tvm_SPPV();
    double Tvm_SPFV();
    double Tvm_USPV();
    double Tvm_USFV();

    bool CheckData();
    void Amort(int64_t first, int64_t last);
    void Schedule();

private:
    // n split into whole periods and the odd first fraction. The split does not
    // depend on the rate, so the i search takes it once rather than per step.
    struct Periods {
        double w = 0;
        double f = 0;
    };
    Periods SplitN() const;
    double AdjustedPV(double i, const Periods& p) const;
    double PVforRate(double rate, const Periods& p) const;
    double IResidual(double rate, const Periods& p) const { return PV - PVforRate(rate, p); }
};

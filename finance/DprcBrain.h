#pragma once
// Depreciation of one year of an asset's life by straight line, sum of the
// years' digits or declining balance. A key fills the inputs from the
// financial registers and X, computes, and drops the object.

#include <string>
#include <vector>

class DprcBrain {
public:
    double xBasis = 0;  // cost (PV)
    double xSalv = 0;   // salvage value (FV)
    double iLife = 0;   // useful life in years, may have a fraction (n)
    double xAcrs = 0;   // ACRS percentage of the basis; nothing supplies it yet
    double iYear = 0;   // the year asked (X)
    double xFact = 0;   // declining-balance factor in percent (i)
    std::vector<std::string> depList;
    std::string mode;
    double dRDV = 0;  // remaining depreciable value after the year
    double dRBV = 0;  // remaining book value after the year
    double dDEP = 0;  // depreciation of the year

    // True, with the error triple set, when an input is invalid; every check
    // runs, so the detail is the last failing one's.
    bool CheckData();
    double CalcAcrs() const;
    void Cal_SL();
    void Cal_SOYD();
    void Cal_DB();
    // Whole-life schedules: a header line and one tab-separated line a year.
    void List_SL();
    void List_SOYD();
    void List_DB();

private:
    enum class Method { SL, SOYD, DB };
    void YearOf(Method method);
    void Schedule(Method method);
};

// A sum of doubles that carries the rounding error of each addition beside it, so that
// many two-decimal amounts add up to the total their digits give.
#pragma once

#include <cmath>
#include <vector>

namespace spreadsheet {

// Neumaier's compensated sum: Sum is the plain running sum, Correction what its additions
// lost to rounding. A running total kept as the pair and carried on with more numbers ends
// exactly where one sum over all of them ends.
struct TCompensatedSum {
    double Sum = 0;
    double Correction = 0;

    void Add(double x) noexcept
    {
        const double t = Sum + x;
        // The smaller of the two lost its low bits in t; they are recovered from the larger.
        if (std::fabs(Sum) >= std::fabs(x))
            Correction += (Sum - t) + x;
        else
            Correction += (x - t) + Sum;
        Sum = t;
    }
    double Total() const noexcept
    {
        // An overflowed sum has no correction to speak of (infinity minus infinity), and a
        // value kept with none stays as it was, a negative zero too.
        return Correction == 0 || !std::isfinite(Sum) ? Sum : Sum + Correction;
    }
};

inline TCompensatedSum CompensatedSumOf(const std::vector<double>& Numbers) noexcept
{
    TCompensatedSum sum;
    for (double x : Numbers) sum.Add(x);
    return sum;
}

} // namespace spreadsheet

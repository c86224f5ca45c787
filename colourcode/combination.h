#ifndef COLOURCODE_COMBINATION_H
#define COLOURCODE_COMBINATION_H

#include "colourcode/resistance.h"

#include <QList>
#include <QString>

// The value one needs from the parts one has: up to three parts in series, in parallel or mixed,
// the best few by how far they miss. Every sum, reciprocal sum and error is an exact fraction
// (GCC's and Clang's unsigned __int128, compared through 256-bit products), never a floating-point
// number; floating point only writes an inexact value or error for reading.
namespace ColourCode {

enum class Circuit : quint8 {
    Single,
    Series,           // A + B, A + B + C
    Parallel,         // A ∥ B, A ∥ B ∥ C
    SeriesOfParallel, // A + (B ∥ C)
    ParallelOfSeries, // A ∥ (B + C)
};

// num / den x 10^exponent ohms, den > 0.
struct ExactValue
{
    unsigned __int128 num = 0;
    unsigned __int128 den = 1;
    int exponent = 0;
};

struct Combination
{
    Circuit circuit = Circuit::Single;
    // As written: a series largest first, a parallel smallest first (the part that sets the value,
    // then those that trim it); A, then B and C, for the mixed circuits.
    QList<Resistance> parts;
    ExactValue value;
    int sign = 0;         // -1 below the target, 0 exactly on it, +1 above
    double relativeError; // (value - target) / target, for display only
};

enum class CombineError {
    None,
    NoParts,
    PartCount,    // not 1 to 3 parts
    TooManyParts, // more different values than the search takes (`limit`)
    ZeroTarget,
    OutOfReach,   // below the smallest / `maxParts` or above `maxParts` x the largest
    ValuesTooFar, // values whose ratio the exact arithmetic cannot hold (over 10^12 apart)
};

struct Combinations
{
    CombineError error = CombineError::None;
    QList<Combination> best; // best first
    Resistance lowest;       // what `maxParts` parts reach, for OutOfReach
    Resistance highestParts; // the largest part; `maxParts` x it is the highest reached
    int limit = 0;           // for TooManyParts
};

// The most different part values a search of three parts takes (E192 from 1 Ohm to 10 Mega Ohm
// has 1345).
inline constexpr int MaxThreePartValues = 1400;
inline constexpr int MaxTwoPartValues = 100000;

// The `count` best ways to make `target` from `parts` (repeats allowed: a kit holds several of
// each), with at most `maxParts` parts each. Ordered by the absolute relative error, then fewer
// parts, then the smaller largest part, then the circuit (series before parallel); a way is
// listed once however its parts are ordered.
Combinations combine(const Resistance &target, const QList<Resistance> &parts, int maxParts,
                     int count = 5);

// The value rounded to `digits` significant digits (exact when it has no more).
Resistance roundedValue(const ExactValue &value, int digits);
// The value as an exact decimal when it has one of at most 20 digits.
std::optional<Resistance> exactDecimal(const ExactValue &value);
// The exact value in ohms as "3300" or "470000/147", the fraction in lowest terms.
QString fractionText(const ExactValue &value);

} // namespace ColourCode

#endif

/*
 * Finds the ways of joining one to three parts that come closest to a target resistance, and
 * writes exact fractions as decimals or text. combine filters and sorts the parts, scales them and
 * the target to whole numbers of one unit, and hands them to a Search, which keeps a short list of
 * candidates in order, best first. Single parts are offered first; pairs and triples are then
 * found by joining an outer part to a sorted list of inner values and walking away from the target
 * in both directions. The indices kept in a candidate refer to the scaled parts and to the sorted
 * resistances alike, so those two lists must stay in the same order.
 */
#include "colourcode/combination.h"

#include "colourcode/format.h"
#include "colourcode/value.h"
#include "colourcode/valuelist.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ColourCode {

namespace {

using u128 = unsigned __int128;

// Every part and the target, in one unit, below 2^40: then a three-part value's numerator stays
// below 2^120, its denominator below 2^82, and each error's terms below 2^123, so that two
// errors compare through products below 2^246.
constexpr u128 MaxUnits = u128(1) << 40;

// Not reduced to lowest terms; comparing needs only a denominator above zero.
struct Fraction
{
    u128 num = 0;
    u128 den = 1;
};

// a x b as four 64-bit limbs, most significant first.
struct U256
{
    quint64 limb[4];
};

// Schoolbook multiplication on 64-bit halves: p01 and p10 belong one limb higher than p00, and p11
// two limbs higher.
U256 multiply(u128 a, u128 b)
{
    const quint64 a0 = quint64(a), a1 = quint64(a >> 64);
    const quint64 b0 = quint64(b), b1 = quint64(b >> 64);
    const u128 p00 = u128(a0) * b0, p01 = u128(a0) * b1, p10 = u128(a1) * b0, p11 = u128(a1) * b1;
    // Sum by columns of 64 bits, carrying.
    u128 column = quint64(p00);
    const quint64 l0 = quint64(column);
    // A column adds at most a carry and three 64-bit terms, so it cannot overflow 128 bits; its
    // upper half is the carry into the next limb.
    column = (column >> 64) + (p00 >> 64) + quint64(p01) + quint64(p10);
    const quint64 l1 = quint64(column);
    column = (column >> 64) + (p01 >> 64) + (p10 >> 64) + quint64(p11);
    const quint64 l2 = quint64(column);
    column = (column >> 64) + (p11 >> 64);
    const quint64 l3 = quint64(column);
    return {{l3, l2, l1, l0}};
}

int compare(const U256 &a, const U256 &b)
{
    for (int i = 0; i < 4; ++i)
        if (a.limb[i] != b.limb[i])
            return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
}

// Cross-multiplies instead of dividing, so nothing is rounded: 1/3 against 2/5 becomes 5 against
// 6, giving -1.
int compare(const Fraction &x, const Fraction &y)
{
    return compare(multiply(x.num, y.den), multiply(y.num, x.den));
}

// a + n/d = (a x d + n) / d, so the denominator does not grow.
Fraction seriesOf(u128 a, const Fraction &v)
{
    return {a * v.den + v.num, v.den};
}

// a x v / (a + v) with v = n/d, multiplied through by d. For a = 6 and v = 3/1 this gives 18/9,
// which is 2 left unreduced.
Fraction parallelOf(u128 a, const Fraction &v)
{
    return {a * v.num, a * v.den + v.num};
}

// Euclid's algorithm. gcd(0, b) is b, so with a denominator above zero the callers never divide by
// zero, even for a value of 0.
u128 gcd(u128 a, u128 b)
{
    while (b != 0) {
        const u128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

QString digitsOf(u128 value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString text;
    while (value != 0) {
        text.prepend(QChar(u'0' + int(value % 10)));
        value /= 10;
    }
    return text;
}

// What an outer part is joined to: a single part, or a pair already reduced to its sum or parallel
// value.
struct Inner
{
    Fraction value;
    quint32 b, c; // indices into the parts; c unused for a single part
};

struct Candidate
{
    Circuit circuit;
    int count;        // parts
    quint32 index[3]; // into the rising parts: A (the outer one) first, then B <= C
    Fraction value;
    Fraction error; // |value - target| / target
    int sign;
};

int circuitOrder(Circuit circuit)
{
    return int(circuit);
}

// Keeps at most m_count candidates, sorted by better() at all times. Both the early stop in
// around() and the insertion in offer() depend on that order, since the last element has to be the
// worst one kept.
class Search
{
public:
    Search(std::vector<u128> parts, u128 target, int count)
        : m_parts(std::move(parts)), m_target(target), m_count(count)
    {}

    void offer(Circuit circuit, int count, quint32 a, quint32 b, quint32 c, const Fraction &value)
    {
        Candidate candidate{circuit, count, {a, b, c}, value, {}, 0};
        // Must come before the comparisons: A + B is offered once with A outside and once with B
        // outside, and the two match only in one spelling.
        canonicalise(candidate);
        // value / target - 1 equals (num - target x den) / (target x den), so one product serves
        // both sign and error. A target of 3 and a value of 10/3 give scaled = 9, sign 1 and error
        // 1/9.
        const u128 scaled = m_target * value.den;
        candidate.sign = value.num < scaled ? -1 : (value.num > scaled ? 1 : 0);
        candidate.error = {value.num > scaled ? value.num - scaled : scaled - value.num, scaled};
        if (isFull() && !better(candidate, m_best.back()))
            return;
        // A repeat has the same error as the one kept, so it could otherwise take up several
        // places in the list.
        for (const Candidate &kept : m_best)
            if (sameWay(kept, candidate))
                return;
        const auto place = std::upper_bound(
            m_best.begin(), m_best.end(), candidate,
            [this](const Candidate &x, const Candidate &y) { return better(x, y); });
        m_best.insert(place, candidate);
        if (int(m_best.size()) > m_count)
            m_best.pop_back();
    }

    // Whether a way `error` away could still enter the best.
    bool worthTrying(const Fraction &value) const
    {
        if (!isFull())
            return true;
        // An equal error still passes, because a tie may be won on the number of parts or a later
        // rule.
        return compare(errorOf(value), m_best.back().error) <= 0;
    }

    Fraction errorOf(const Fraction &value) const
    {
        const u128 scaled = m_target * value.den;
        return {value.num > scaled ? value.num - scaled : scaled - value.num, scaled};
    }

    // Outer part `a` joined to each inner way (rising by value) near the target, by `circuit`.
    void around(quint32 a, const std::vector<Inner> &inner, Circuit circuit, int count)
    {
        const bool series = circuit == Circuit::Series || circuit == Circuit::SeriesOfParallel;
        const u128 outer = m_parts[a];
        auto joined = [&](const Inner &item) {
            return series ? seriesOf(outer, item.value) : parallelOf(outer, item.value);
        };
        const Fraction target{m_target, 1};
        // The first inner way that brings the whole to the target or above: both joins rise
        // with the inner value.
        const auto first = std::partition_point(inner.begin(), inner.end(), [&](const Inner &i) {
            return compare(joined(i), target) < 0;
        });
        for (auto it = first; it != inner.end(); ++it) {
            const Fraction value = joined(*it);
            // Errors only grow from here on, so once one is worse than the worst kept the rest of
            // this direction can be skipped. Until the list is full nothing is skipped.
            if (!worthTrying(value))
                break;
            offer(circuit, count, a, it->b, it->c, value);
        }
        // Starts one below `first`, which the upward walk has already offered.
        for (auto it = first; it != inner.begin();) {
            --it;
            const Fraction value = joined(*it);
            if (!worthTrying(value))
                break;
            offer(circuit, count, a, it->b, it->c, value);
        }
    }

    const std::vector<Candidate> &best() const { return m_best; }
    const std::vector<u128> &parts() const { return m_parts; }

private:
    bool isFull() const { return int(m_best.size()) >= m_count; }

    u128 largest(const Candidate &x) const
    {
        u128 largest = 0;
        for (int i = 0; i < x.count; ++i)
            largest = std::max(largest, m_parts[x.index[i]]);
        return largest;
    }

    // The order of the answer.
    bool better(const Candidate &x, const Candidate &y) const
    {
        // Every rule is a strict comparison and the indices settle the last ties, so the result
        // does not depend on the order in which ways are offered.
        if (const int byError = compare(x.error, y.error))
            return byError < 0;
        if (x.count != y.count)
            return x.count < y.count;
        if (largest(x) != largest(y))
            return largest(x) < largest(y);
        if (x.circuit != y.circuit)
            return circuitOrder(x.circuit) < circuitOrder(y.circuit);
        return std::lexicographical_compare(x.index, x.index + x.count, y.index, y.index + y.count);
    }

    static bool sameWay(const Candidate &x, const Candidate &y)
    {
        return x.circuit == y.circuit && x.count == y.count &&
               std::equal(x.index, x.index + x.count, y.index);
    }

    // One spelling per way: the symmetric circuits' parts rising, the mixed ones' B <= C.
    static void canonicalise(Candidate &x)
    {
        // Indices rise with the parts' values, so sorting them sorts the parts. In a mixed circuit
        // the outer part stays first, since swapping it with an inner one would make a different
        // circuit.
        if (x.circuit == Circuit::Series || x.circuit == Circuit::Parallel)
            std::sort(x.index, x.index + x.count);
        else if (x.count == 3 && x.index[1] > x.index[2])
            std::swap(x.index[1], x.index[2]);
    }

    std::vector<u128> m_parts;
    u128 m_target;
    int m_count;
    std::vector<Candidate> m_best;
};

// Value / den, rounded half up, as significand x 10^exponent with `digits` significant digits.
Resistance rounded(u128 num, u128 den, int exponent, int digits)
{
    if (num == 0)
        return {};
    // Scale so that the quotient has exactly `digits` digits (or one more before rounding).
    int shift = 0;
    // Growing the denominator keeps the remainder exact; digits are cut from the numerator only
    // when the denominator has no room left.
    const u128 ceiling = power10(digits);
    while (num / den >= ceiling) {
        if (den <= (~u128(0)) / 10)
            den *= 10;
        else
            num /= 10;
        ++shift;
    }
    const u128 limit = power10(digits - 1);
    // Brings a short quotient up to length: 100/3 at four digits becomes 10000/3 with shift -2, so
    // q is 3333 and the result 33.33.
    while (num / den < limit && num <= (~u128(0)) / 10) {
        num *= 10;
        --shift;
    }
    u128 q = num / den;
    const u128 r = num % den;
    // The same test as 2r >= den, without a doubling that could overflow.
    if (r >= den - r)
        ++q;
    return resistance(quint64(q), exponent + shift);
}

} // namespace

Combinations combine(const Resistance &target, const QList<Resistance> &parts, int maxParts,
                     int count)
{
    Combinations result;
    if (maxParts < 1 || maxParts > 3) {
        result.error = CombineError::PartCount;
        return result;
    }
    // Parts of 0 are dropped; they would put zero denominators into parallel joins.
    QList<Resistance> values;
    for (const Resistance &part : parts)
        if (part.significand != 0)
            values << part;
    if (values.isEmpty()) {
        result.error = CombineError::NoParts;
        return result;
    }
    // Sorting comes first because unique removes only neighbours; the reach test and the indices
    // below also count on rising order.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    const int limit = maxParts == 3 ? MaxThreePartValues : MaxTwoPartValues;
    if (values.size() > limit) {
        result.error = CombineError::TooManyParts;
        result.limit = limit;
        return result;
    }
    // The error is relative to the target, so a target of 0 would have a zero denominator.
    if (target.significand == 0) {
        result.error = CombineError::ZeroTarget;
        return result;
    }

    // One unit for all: 10^unit ohms, the finest exponent among them.
    int unit = target.exponent;
    for (const Resistance &value : values)
        unit = std::min(unit, value.exponent);
    auto units = [&](const Resistance &value) -> std::optional<u128> {
        const int shift = value.exponent - unit;
        // Checked before multiplying, so the product stays below 10^13 and cannot overflow; the
        // exact limit is tested afterwards.
        if (decimalDigits(value.significand) + shift > 13)
            return std::nullopt;
        u128 n = value.significand;
        for (int i = 0; i < shift; ++i)
            n *= 10;
        if (n >= MaxUnits)
            return std::nullopt;
        return n;
    };
    const std::optional<u128> goal = units(target);
    std::vector<u128> rising;
    for (const Resistance &value : values) {
        const std::optional<u128> n = units(value);
        if (!goal || !n) {
            result.error = CombineError::ValuesTooFar;
            return result;
        }
        rising.push_back(*n);
    }

    // Reach: maxParts copies of the smallest in parallel, of the largest in series.
    result.highestParts = values.back();
    result.lowest = rounded(rising.front(), u128(maxParts), unit, 4);
    // Multiplied out because an integer division would round the limit. With a smallest part of 10
    // and three parts, a target of 3 gives 9 and is refused, while 4 gives 12 and passes.
    if (*goal * u128(maxParts) < rising.front() || *goal > rising.back() * u128(maxParts)) {
        result.error = CombineError::OutOfReach;
        return result;
    }

    Search search(rising, *goal, count);
    const quint32 n = quint32(rising.size());
    for (quint32 a = 0; a < n; ++a)
        search.offer(Circuit::Single, 1, a, 0, 0, {rising[a], 1});
    if (maxParts >= 2) {
        std::vector<Inner> singles;
        singles.reserve(n);
        for (quint32 b = 0; b < n; ++b)
            singles.push_back({{rising[b], 1}, b, 0});
        // `a` runs over all parts and may equal the inner one, which allows the same value twice.
        for (quint32 a = 0; a < n; ++a) {
            search.around(a, singles, Circuit::Series, 2);
            search.around(a, singles, Circuit::Parallel, 2);
        }
    }
    if (maxParts >= 3) {
        // Meet in the middle: every pair's sum and parallel value, sorted, then each part joined
        // to the pairs near what it needs.
        std::vector<Inner> sums, parallels;
        // Pairs with b <= c, equal ones included: 1400 values make 980,700 in each list, which is
        // why three parts have the lower limit.
        const std::size_t pairs = std::size_t(n) * (n + 1) / 2;
        sums.reserve(pairs);
        parallels.reserve(pairs);
        for (quint32 b = 0; b < n; ++b)
            for (quint32 c = b; c < n; ++c) {
                sums.push_back({{rising[b] + rising[c], 1}, b, c});
                parallels.push_back({{rising[b] * rising[c], rising[b] + rising[c]}, b, c});
            }
        auto byValue = [](const Inner &x, const Inner &y) {
            return compare(x.value, y.value) < 0;
        };
        std::sort(sums.begin(), sums.end(), byValue);
        // Pairs were made in index order, not by value, and around() needs them rising for its
        // binary search and its early stop.
        std::sort(parallels.begin(), parallels.end(), byValue);
        for (quint32 a = 0; a < n; ++a) {
            search.around(a, sums, Circuit::Series, 3);
            search.around(a, parallels, Circuit::Parallel, 3);
            search.around(a, parallels, Circuit::SeriesOfParallel, 3);
            search.around(a, sums, Circuit::ParallelOfSeries, 3);
        }
    }

    // Counted in 10^unit ohms like the candidates' values, so the unit cancels in the ratio. Below
    // 2^40, a double holds it exactly.
    const double targetOhms = double(*goal);
    for (const Candidate &candidate : search.best()) {
        Combination way;
        way.circuit = candidate.circuit;
        way.sign = candidate.sign;
        way.value = {candidate.value.num, candidate.value.den, unit};
        // An exact hit is set to 0 outright, so division rounding cannot leave a tiny error beside
        // a sign of 0.
        way.relativeError =
            candidate.sign == 0
                ? 0.0
                : double(static_cast<long double>(candidate.value.num) /
                             static_cast<long double>(candidate.value.den) / targetOhms -
                         1.0L);
        // Turns the rising spelling used for comparing into the written order: a series is
        // reversed to put its largest part first, and A ∥ (B + C) swaps its inner pair for the
        // same reason.
        QList<quint32> order(candidate.index, candidate.index + candidate.count);
        switch (candidate.circuit) {
        case Circuit::Single:
            break;
        case Circuit::Series:
            std::reverse(order.begin(), order.end());
            break;
        case Circuit::Parallel:
            break;
        case Circuit::SeriesOfParallel:
            break;
        case Circuit::ParallelOfSeries:
            std::swap(order[1], order[2]);
            break;
        }
        for (const quint32 i : order)
            way.parts << values[i];
        result.best << way;
    }
    return result;
}

Resistance roundedValue(const ExactValue &value, int digits)
{
    // A short exact value is returned as it is; others are rounded, so 470000/147 at four digits
    // becomes 3197.
    if (const std::optional<Resistance> exact = exactDecimal(value)) {
        if (decimalDigits(exact->significand) <= digits)
            return *exact;
    }
    return rounded(value.num, value.den, value.exponent, digits);
}

std::optional<Resistance> exactDecimal(const ExactValue &value)
{
    const u128 common = gcd(value.num, value.den);
    u128 num = value.num / common, den = value.den / common;
    int exponent = value.exponent;
    // A terminating decimal: the denominator holds no prime but 2 and 5.
    while (den != 1) {
        if (den % 10 == 0) {
            den /= 10;
        } else if (den % 2 == 0) {
            den /= 2;
            num *= 5;
        } else if (den % 5 == 0) {
            den /= 5;
            num *= 2;
        } else {
            return std::nullopt;
        }
        --exponent;
        if (num > u128(~quint64(0)))
            return std::nullopt;
    }
    // Zeros are stripped before the 64-bit test, so a large round number can still fit. The test
    // for 0 keeps the loop from running forever.
    while (num != 0 && num % 10 == 0) {
        num /= 10;
        ++exponent;
    }
    if (num > u128(~quint64(0)))
        return std::nullopt;
    return resistance(quint64(num), exponent);
}

QString fractionText(const ExactValue &value)
{
    const u128 common = gcd(value.num, value.den);
    u128 num = value.num / common, den = value.den / common;
    for (int e = value.exponent; e > 0; --e) {
        if (num > (~u128(0)) / 10) // beyond 38 digits: no value a part list makes
            return digitsOf(num) + u'/' + digitsOf(den) + QStringLiteral("e%1").arg(e);
        num *= 10;
    }
    for (int e = value.exponent; e < 0; ++e)
        den *= 10;
    // The power of ten may share factors with the other side: 1/4 x 10^2 is 100/4 here and must
    // come out as 25.
    const u128 again = gcd(num, den);
    num /= again;
    den /= again;
    return den == 1 ? digitsOf(num) : digitsOf(num) + u'/' + digitsOf(den);
}

} // namespace ColourCode

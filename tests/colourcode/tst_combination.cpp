/*
 * Checks combine(), which looks for the circuits of up to three parts whose resistance comes
 * nearest a target. Rows worked out by hand fix the expected way and its side of the target, and
 * further tests fix the order of ties and the refusals. Random kits are searched a second time by
 * brute force, and the first way listed must match its smallest error. That search and the check
 * of a way's value share exact unsigned fractions, so those comparisons do not depend on
 * floating-point rounding.
 */
#include "colourcode/combination.h"
#include "colourcode/value.h"
#include "colourcode/valuelist.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace ColourCode;

// Lets the enums be held in a QVariant, which is how QtTest keeps the columns of a data row;
// refusals_data() has a CombineError column.
Q_DECLARE_METATYPE(ColourCode::Circuit)
Q_DECLARE_METATYPE(ColourCode::CombineError)

namespace {

using u128 = unsigned __int128;

Resistance ohms(quint64 n)
{
    return resistance(n, 0);
}

QList<Resistance> ohmList(std::initializer_list<quint64> values)
{
    QList<Resistance> list;
    for (const quint64 v : values)
        list << ohms(v);
    return list;
}

// A value in whole ohms as a fraction, for the brute force below.
struct Q
{
    // Unsigned, so no negative value can be held, and den must stay above 0. Fractions are not
    // reduced: 150 may stand as 150/1 or as 300/2, and less() treats the two as equal.
    u128 num, den;
};

bool less(const Q &a, const Q &b)
{
    // a/b < c/d becomes a x d < c x b, which needs no division. Unreduced fractions of three parts
    // grow quickly, hence the 128-bit type.
    return a.num * b.den < b.num * a.den; // small values only: no overflow
}

Q errorOf(const Q &v, u128 target)
{
    // As v is num/den, |v - target| / target becomes |num - target x den| / (target x den). The
    // smaller is taken from the larger because an unsigned result below 0 would wrap. For v = 100
    // and target 150 this gives 50/150; the side of the error is lost, and the target must not be
    // 0.
    const u128 scaled = target * v.den;
    return {v.num > scaled ? v.num - scaled : scaled - v.num, scaled};
}

Q series(const Q &a, const Q &b)
{
    return {a.num * b.den + b.num * a.den, a.den * b.den};
}

Q parallel(const Q &a, const Q &b)
{
    // Product over sum with the denominators cancelled: 100 and 220 give 22000/320, that is 68,75.
    return {a.num * b.num, a.num * b.den + b.num * a.den};
}

// The value of a listed way, from its parts and circuit as written.
Q valueOf(const Combination &way)
{
    QList<Q> p;
    // Each part becomes whole ohms over 1, so 47 x 10^2 is 4700/1. This holds for exponents from 0
    // up: a negative one gives a factor below 1, which the cast cuts to 0.
    for (const Resistance &part : way.parts)
        p << Q{u128(part.significand) * u128(std::pow(10, part.exponent)), 1};
    // The place of a part matters in the mixed circuits: p[0] stands alone, and p[1] and p[2] are
    // the bracketed pair, in step with written().
    switch (way.circuit) {
    case Circuit::Single:
        return p[0];
    case Circuit::Series:
        return p.size() == 2 ? series(p[0], p[1]) : series(series(p[0], p[1]), p[2]);
    case Circuit::Parallel:
        return p.size() == 2 ? parallel(p[0], p[1]) : parallel(parallel(p[0], p[1]), p[2]);
    case Circuit::SeriesOfParallel:
        return series(p[0], parallel(p[1], p[2]));
    case Circuit::ParallelOfSeries:
        return parallel(p[0], series(p[1], p[2]));
    }
    return {0, 1};
}

// The smallest error of every way of up to `maxParts` parts, tried one by one.
Q bruteBest(const QList<quint64> &parts, u128 target, int maxParts)
{
    // A huge error to start from, so the first part tried replaces it; an empty list would return
    // it unchanged.
    Q best{~u128(0) >> 8, 1};
    auto consider = [&](const Q &v) {
        const Q e = errorOf(v, target);
        if (less(e, best))
            best = e;
    };
    // Each inner loop runs over the whole list again, so a value may be used more than once. The
    // same parts also come up in several orders, which cannot change a minimum: seven parts make 7
    // + 98 + 1372 = 1477 tries.
    for (const quint64 a : parts) {
        const Q qa{a, 1};
        consider(qa);
        if (maxParts < 2)
            continue;
        for (const quint64 b : parts) {
            const Q qb{b, 1};
            consider(series(qa, qb));
            consider(parallel(qa, qb));
            if (maxParts < 3)
                continue;
            for (const quint64 c : parts) {
                const Q qc{c, 1};
                consider(series(series(qa, qb), qc));
                consider(parallel(parallel(qa, qb), qc));
                // In a mixed circuit it matters which part stands alone; other passes of the three
                // loops bring the other two values to that place.
                consider(series(qa, parallel(qb, qc)));
                consider(parallel(qa, series(qb, qc)));
            }
        }
    }
    return best;
}

QString written(const Combination &way)
{
    // The parts keep the order of the way, so a comparison with this text also fixes that order.
    // Like valueOf(), it needs parts in whole ohms.
    QStringList parts;
    for (const Resistance &part : way.parts)
        parts << QString::number(part.significand * quint64(std::pow(10, part.exponent)));
    switch (way.circuit) {
    case Circuit::Single:
        return parts[0];
    case Circuit::Series:
        return parts.join(QStringLiteral(" + "));
    case Circuit::Parallel:
        return parts.join(QStringLiteral(" | "));
    case Circuit::SeriesOfParallel:
        return QStringLiteral("%1 + (%2 | %3)").arg(parts[0], parts[1], parts[2]);
    case Circuit::ParallelOfSeries:
        return QStringLiteral("%1 | (%2 + %3)").arg(parts[0], parts[1], parts[2]);
    }
    return QString();
}

} // namespace

// QtTest runs each private slot as a test, once for every row when a slot of the same name with
// _data supplies them. There are no fields, so the tests hand nothing to each other.
class tst_Combination : public QObject
{
    Q_OBJECT

private slots:
    void bestByHand_data();
    void bestByHand();
    void order();
    void refusals_data();
    void refusals();
    void againstBruteForce_data();
    void againstBruteForce();
    void valuesOfAWay();
    void finePartsAndLargeOnes();
};

void tst_Combination::bestByHand_data()
{
    // The column "best" has the form written() gives. "sign" is -1 for a way below the target, 0
    // for an exact one and 1 for a way above it.
    QTest::addColumn<quint64>("target");
    QTest::addColumn<QList<Resistance>>("parts");
    QTest::addColumn<int>("maxParts");
    QTest::addColumn<QString>("best");
    QTest::addColumn<int>("sign");

    // The list has 1100 before 2200, yet the larger part is expected first: the order within a
    // series comes from combine(), not from the list.
    QTest::newRow("exact series 2k2 + 1k1")
        << quint64(3300) << ohmList({1100, 2200, 4700, 10000}) << 2 << "2200 + 1100" << 0;
    QTest::newRow("one value twice in parallel")
        << quint64(2350) << ohmList({4700}) << 2 << "4700 | 4700" << 0;
    QTest::newRow("between two parts, one part")
        << quint64(150) << ohmList({100, 220}) << 1 << "100" << -1;
    // 100 | 220 is 68,75 and off by 8,75, while 100 | 100 is 50 and off by 10.
    QTest::newRow("below the smallest part")
        << quint64(60) << ohmList({100, 220}) << 2 << "100 | 220" << 1;
    QTest::newRow("above the largest part")
        << quint64(430) << ohmList({100, 220}) << 2 << "220 + 220" << 1;
    // maxParts is a limit, not a number to be reached: 940 is off by 60, a third 470 in series
    // would make 1410.
    QTest::newRow("one-part list, three parts")
        << quint64(1000) << ohmList({470}) << 3 << "470 + 470" << -1;
    QTest::newRow("mixed: 100 + (220 | 220)")
        << quint64(210) << ohmList({100, 220, 470}) << 3 << "100 + (220 | 220)" << 0;
    // 470 | 200 is 94000/670, about 140,3, hence the sign 1.
    QTest::newRow("mixed: 470 | (100 + 100)")
        << quint64(140) << ohmList({100, 470, 1000}) << 3 << "470 | (100 + 100)" << 1;
    // 1800 + 1500 also makes 3300 from E12 values, so an exact single part must go before an exact
    // pair.
    QTest::newRow("E12 kit makes 3k3 itself")
        << quint64(3300) << seriesBetween(Series::E12, ohms(10), ohms(1000000)) << 2 << "3300" << 0;
}

void tst_Combination::bestByHand()
{
    QFETCH(quint64, target);
    QFETCH(QList<Resistance>, parts);
    QFETCH(int, maxParts);
    QFETCH(QString, best);
    QFETCH(int, sign);

    const Combinations found = combine(ohms(target), parts, maxParts);
    QCOMPARE(found.error, CombineError::None);
    // A failed QVERIFY leaves the test, so first() is not called on an empty list.
    QVERIFY(!found.best.isEmpty());
    QCOMPARE(written(found.best.first()), best);
    QCOMPARE(found.best.first().sign, sign);
    // The limit that holds when combine() gets no fourth argument.
    QVERIFY(found.best.size() <= 5);
}

void tst_Combination::order()
{
    // 100 itself, 200 | 200, 50 + 50 are all exact: fewer parts first, then the smaller
    // largest part; a way is listed once however its parts are ordered.
    const Combinations found = combine(ohms(100), ohmList({50, 100, 200}), 3, 8);
    QStringList ways;
    for (const Combination &way : found.best)
        ways << written(way);
    // Ways of three parts such as 50 + (100 | 100) are exact too and must come after these.
    QCOMPARE(ways.mid(0, 3), (QStringList{"100", "50 + 50", "200 | 200"}));
    // removeDuplicates() returns how many entries it took out, so 0 means that no text occurred
    // twice.
    QCOMPARE(ways.removeDuplicates(), 0);
    for (const Combination &way : found.best.mid(0, 3))
        QCOMPARE(way.sign, 0);
    // Errors never fall along the list.
    for (qsizetype i = 1; i < found.best.size(); ++i)
        QVERIFY(std::abs(found.best[i].relativeError) >=
                std::abs(found.best[i - 1].relativeError) - 1e-12);

    // 300 from 100 and 200: 100 + 200 once, not also as 200 + 100.
    const Combinations pair = combine(ohms(300), ohmList({200, 100}), 2);
    QCOMPARE(written(pair.best.first()), QStringLiteral("200 + 100"));
    // A repeat of the same pair would have the same error and so sit right behind the first.
    QCOMPARE(written(pair.best[1]).contains(QStringLiteral("200 + 100")), false);
    // Equal errors on either side: series (300 - 10 %) ... the parallel one follows.
    const Combinations same = combine(ohms(150), ohmList({300}), 2);
    QCOMPARE(written(same.best.first()), QStringLiteral("300 | 300"));
}

void tst_Combination::refusals_data()
{
    QTest::addColumn<quint64>("target");
    QTest::addColumn<QList<Resistance>>("parts");
    QTest::addColumn<int>("maxParts");
    QTest::addColumn<CombineError>("error");

    QTest::newRow("four parts") << quint64(100) << ohmList({100}) << 4 << CombineError::PartCount;
    QTest::newRow("no part") << quint64(100) << QList<Resistance>() << 2 << CombineError::NoParts;
    QTest::newRow("zero target") << quint64(0) << ohmList({100}) << 2 << CombineError::ZeroTarget;
    // Two parts reach from half the smallest to twice the largest, here 50 to 440; 49 and 441 are
    // the first whole values outside.
    QTest::newRow("below half the smallest")
        << quint64(49) << ohmList({100, 220}) << 2 << CombineError::OutOfReach;
    QTest::newRow("above twice the largest")
        << quint64(441) << ohmList({100, 220}) << 2 << CombineError::OutOfReach;
    // Three times 100 in parallel make 33,3, so 34 is within reach, though two parts would stop at
    // 50.
    QTest::newRow("three parts reach a third")
        << quint64(34) << ohmList({100}) << 3 << CombineError::None;
    // One value more than the limit, all different, so merging equal values could not bring the
    // count back under it.
    QList<Resistance> many;
    for (quint64 v = 1; v <= quint64(MaxThreePartValues) + 1; ++v)
        many << ohms(v);
    QTest::newRow("too many values for three")
        << quint64(500) << many << 3 << CombineError::TooManyParts;
    // The target lies between half the smaller and twice the larger value, so the refusal is for
    // their distance and not for reach.
    QTest::newRow("values 10^13 apart")
        << quint64(1) << QList<Resistance>{resistance(1, -2), resistance(1, 11)} << 2
        << CombineError::ValuesTooFar;
}

void tst_Combination::refusals()
{
    QFETCH(quint64, target);
    QFETCH(QList<Resistance>, parts);
    QFETCH(int, maxParts);
    QFETCH(CombineError, error);
    const Combinations found = combine(ohms(target), parts, maxParts);
    QCOMPARE(found.error, error);
    // The list is empty exactly when there is an error.
    QCOMPARE(found.best.isEmpty(), error != CombineError::None);
}

void tst_Combination::againstBruteForce_data()
{
    QTest::addColumn<int>("maxParts");
    QTest::newRow("two parts") << 2;
    QTest::newRow("three parts") << 3;
}

void tst_Combination::againstBruteForce()
{
    QFETCH(int, maxParts);
    // A fixed seed, different for the two rows, gives the same kits on every run, so a failure can
    // be repeated.
    QRandomGenerator random(20261216 + maxParts);
    for (int round = 0; round < 300; ++round) {
        QList<quint64> parts;
        // bounded(7) gives 0 to 6, so a kit has one to seven entries; values may repeat.
        const int size = 1 + int(random.bounded(7));
        for (int i = 0; i < size; ++i)
            parts << 1 + random.bounded(2000);
        QList<Resistance> list;
        for (const quint64 p : parts)
            list << ohms(p);
        const quint64 smallest = *std::min_element(parts.begin(), parts.end());
        const quint64 largest = *std::max_element(parts.begin(), parts.end());
        // smallest / maxParts rounded up: 100 with three parts gives (100 + 2) / 3 = 34. Targets
        // run from there to largest x maxParts, both included, so none is out of reach and an
        // error of None can be demanded.
        const quint64 low = (smallest + maxParts - 1) / maxParts;
        const quint64 target = low + random.bounded(largest * maxParts - low + 1);
        const Combinations found = combine(ohms(target), list, maxParts);
        QCOMPARE(found.error, CombineError::None);
        const Q best = bruteBest(parts, target, maxParts);
        const Q first = errorOf(valueOf(found.best.first()), target);
        // Neither being smaller means they are equal. Errors are compared and not ways, since
        // several ways can be equally near.
        QVERIFY2(!less(first, best) && !less(best, first),
                 qPrintable(
                     QStringLiteral("target %1: %2").arg(target).arg(written(found.best.first()))));
        for (const Combination &way : found.best) {
            // The value it gives is its circuit's value of its parts.
            const Q v = valueOf(way);
            const Q claimed{way.value.num, way.value.den};
            QVERIFY(!less(v, claimed) && !less(claimed, v));
            QVERIFY(way.parts.size() <= maxParts);
        }
    }
}

void tst_Combination::valuesOfAWay()
{
    // 4700 | 10000 is 47000000/14700, reduced 470000/147, about 3197,28; against 3200 that is a
    // relative error of -0,00085.
    const Combinations found = combine(resistance(32, 2), ohmList({4700, 10000}), 2);
    QCOMPARE(written(found.best.first()), QStringLiteral("4700 | 10000"));
    const ExactValue &value = found.best.first().value;
    QCOMPARE(fractionText(value), QStringLiteral("470000/147"));
    QCOMPARE(roundedValue(value, 4), resistance(3197, 0));
    // 147 is 3 x 7 x 7, so the decimal never ends and there is no exact one.
    QVERIFY(!exactDecimal(value));
    QVERIFY(std::abs(found.best.first().relativeError - (-0.00085034)) < 1e-6);

    const Combinations exact = combine(resistance(235, 1), ohmList({4700}), 2);
    QCOMPARE(fractionText(exact.best.first().value), QStringLiteral("2350"));
    QCOMPARE(*exactDecimal(exact.best.first().value), resistance(235, 1));
}

void tst_Combination::finePartsAndLargeOnes()
{
    // Hundredths of an ohm beside megaohms, three parts of the E96 decade: exact still.
    const QList<Resistance> parts{resistance(102, -2), resistance(1, 7), resistance(499, 3)};
    // The target is 10^7 + 1,02 Ohm, so two of the three parts give it exactly. Circuit and parts
    // are compared directly below because written() cannot show 1,02.
    const Combinations found = combine(resistance(1000000102, -2), parts, 3);
    QCOMPARE(found.error, CombineError::None);
    QCOMPARE(found.best.first().sign, 0);
    QCOMPARE(found.best.first().circuit, Circuit::Series);
    QCOMPARE(found.best.first().parts, (QList<Resistance>{resistance(1, 7), resistance(102, -2)}));
}

QTEST_APPLESS_MAIN(tst_Combination)
#include "tst_combination.moc"

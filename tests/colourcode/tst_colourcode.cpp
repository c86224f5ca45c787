/*
 * Checks the resistor colour-code core from list indices through digits, ohms and E series to the
 * finished result line and hint. Each case builds a set of bands with bandsFor, passes it to the
 * core functions, and compares the outcome with a table row or a value worked out here. The
 * exhaustive tests turn the printed text back into integers with unitOf, readNumber and readBack,
 * so exactness is judged without the formatter's own arithmetic. The tests share constant captions
 * and no changing state, so they do not depend on one another's order. Methods ending in _data
 * fill the rows that the method of the same name fetches column by column, so column names and
 * types must match on both sides.
 */
#include "colourcode/bandtables.h"
#include "colourcode/eseries.h"
#include "colourcode/reading.h"
#include "colourcode/resistance.h"
#include "colourcode/resultline.h"
#include "colourcode/widestlines.h"

#include <QTest>

#include <limits>
#include <stdexcept>

using namespace ColourCode;

namespace {

const QString english = QStringLiteral("Temperature Coefficient");

// The lists as the window holds them for `bandCount` bands (3 to 6): the third digit takes part
// from four bands on, tolerance from five, coefficient at six.
Bands bandsFor(int bandCount, int d1, int d2, int d3, int multiplier, int tol = 0, int coef = 0)
{
    // Each entry pairs a list index with a flag for whether the band takes part. An unused band
    // keeps its index, which lets the tests prove that a hidden band has no effect: three bands
    // with 1, 0 and a hidden 9 must give 10, not 109.
    Bands bands;
    bands[FirstDigit] = {d1, true};
    bands[SecondDigit] = {d2, true};
    bands[ThirdDigit] = {d3, bandCount >= 4};
    bands[Multiplier] = {multiplier, true};
    bands[Tolerance] = {tol, bandCount >= 5};
    bands[Coefficient] = {coef, bandCount >= 6};
    return bands;
}

// The order is coefficient caption, text for no series, reversed caption, then the captions of the
// two-digit and three-digit readings. The no-series text is written with a capital here, while
// hint_data expects it in lower case after "as 3 digits: ".
const Captions englishCaptions{u"Temperature Coefficient", u"No E series", u"Reversed: ",
                               u"As 2 digits + tolerance: ", u"as 3 digits: "};
const Captions danishCaptions{u"Temperaturkoefficient", u"Ingen E-r\u00e6kke", u"Omvendt: ",
                              u"Som 2 cifre + tolerance: ", u"som 3 cifre: "};

// Gives the number of ohms in one unit, or 0 for an unknown name. readBack turns 0 into a failure.
// The tolerance test passes it straight to readNumber, where it makes the number 0 and so fails
// the comparison with a nonzero range end.
quint64 unitOf(const QString &unit)
{
    if (unit == QLatin1String("Ohm"))
        return 1;
    if (unit == QLatin1String("Kilo Ohm"))
        return 1000;
    if (unit == QLatin1String("Mega Ohm"))
        return 1000000;
    if (unit == QLatin1String("Giga Ohm"))
        return 1000000000;
    return 0;
}

// Reads a number written with a decimal comma in a unit of `unitOhms` back to millionths of an
// ohm, independently of the formatter. Fails on anything that breaks the format (a leading
// zero, a trailing zero after the comma, a point instead of a comma).
bool readNumber(const QString &number, quint64 unitOhms, quint64 *micro)
{
    // A decimal point is not split off here. It stays inside a part and fails later, in
    // toULongLong or in the digit check.
    const QStringList parts = number.split(QLatin1Char(','));
    // A lone "0" is accepted so that "0,47" can be read, while "04,7" is refused for its leading
    // zero.
    if (parts.size() > 2 || parts[0].isEmpty() || (parts[0].size() > 1 && parts[0][0] == u'0'))
        return false;
    bool ok = false;
    // The sum is kept in integer millionths, so no rounding can hide an error. For "4,7" with a
    // unit of 1000 the whole part gives 4 000 000 000. The largest value in these tests, about 1.1
    // x 10^12 ohms, is near 1.1 x 10^18 millionths and still fits in 64 bits.
    quint64 value = parts[0].toULongLong(&ok) * unitOhms * 1000000;
    if (!ok)
        return false;
    if (parts.size() == 2) {
        const QString fraction = parts[1];
        if (fraction.isEmpty() || fraction.endsWith(QLatin1Char('0')))
            return false;
        // place is the weight of the current digit, divided by ten before each use. For "4,7" in
        // kilo-ohms it drops from 1 000 000 000 to 100 000 000, and the 7 adds 700 000 000, which
        // makes 4700 ohms in millionths.
        quint64 place = unitOhms * 1000000;
        for (QChar c : fraction) {
            // Once place can no longer be divided by ten, a further digit would be finer than a
            // millionth of an ohm and the text is refused. In plain ohms that allows six decimals,
            // as "0,009995" needs.
            if (!c.isDigit() || place % 10 != 0)
                return false;
            place /= 10;
            value += quint64(c.digitValue()) * place;
        }
    }
    *micro = value;
    return true;
}

// A value text such as "4,75 Kilo Ohm" back to hundredths of an ohm. The unit must be the one
// the result line chooses: a whole part from 1 to 999 (0 to 999 in ohms), or exactly
// "1000 Mega Ohm".
bool readBack(const QString &text, quint64 *hundredths)
{
    // The first blank ends the number. The unit may hold a blank of its own, as in "Kilo Ohm", so
    // searching from the end would cut it in two.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank <= 0)
        return false;
    const quint64 unit = unitOf(text.mid(blank + 1));
    quint64 micro = 0;
    // The unit is tested first because the division below would otherwise divide by zero. The last
    // condition refuses values that are not a whole number of hundredths of an ohm, since the
    // multiplication below the comma would be lost on output.
    if (unit == 0 || !readNumber(text.left(blank), unit, &micro) || micro % 10000 != 0)
        return false;
    // The whole part shows whether the right unit was chosen. "0,47 Ohm" has 0 and passes because
    // it is in ohms, whereas "0,47 Kilo Ohm" is refused as it belongs in ohms, and "1000 Kilo Ohm"
    // is refused as it belongs in mega-ohms.
    const quint64 whole = micro / (unit * 1000000);
    const bool exactlyAGiga = text == QLatin1String("1000 Mega Ohm");
    if (!exactlyAGiga && (whole > 999 || (unit > 1 && whole < 1)))
        return false;
    *hundredths = micro / 10000;
    return true;
}

} // namespace

// Qt Test finds the private slots through the meta-object and calls them as test functions, so a
// new test must be declared here as well as defined. A slot ending in _data is not run as a test
// but supplies the rows for its namesake.
class tst_ColourCode : public QObject
{
    Q_OBJECT

private slots:
    void widestLinesHoldEveryLine();
    void value_data();
    void value();
    void goldAndSilver_data();
    void goldAndSilver();
    void range_data();
    void range();
    void toleranceAndCoefficient_data();
    void toleranceAndCoefficient();
    void resultLine_data();
    void resultLine();
    void noDigitInUseGivesNoLine_data();
    void noDigitInUseGivesNoLine();
    void badDigitIndexIsAnError();
    void multiplicationRaisesOnOverflow();
    void everyCombinationReadsBackExactly();

    void listsHoldTheirColours();
    void seriesTablesFollowTheStandard();
    void seriesOfDigits_data();
    void seriesOfDigits();
    void hint_data();
    void hint();
    void everyToleranceReadingHasAnExactRangeAndReversesBack();
};

// The rows follow one set of bands through each stage: digits, whole ohms, unit range and text.
// They use three or four bands, so no tolerance or coefficient follows the value. The multiplier
// column is a list index, which up to 9 is also the power of ten.
void tst_ColourCode::value_data()
{
    QTest::addColumn<int>("bandCount");
    QTest::addColumn<int>("d1");
    QTest::addColumn<int>("d2");
    QTest::addColumn<int>("d3");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<quint64>("digits");
    QTest::addColumn<quint64>("ohms");
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("text");

    QTest::newRow("4 bands Yellow Violet Black x Red")
        << 4 << 4 << 7 << 0 << 2 << quint64(470) << quint64(47000) << int(Kilo) << "47 Kilo Ohm";
    // The third digit holds 9 but is not in use, so the digits are 10 and 10 x 100 gives 1000.
    QTest::newRow("3 bands Brown Black x Red, hidden third White")
        << 3 << 1 << 0 << 9 << 2 << quint64(10) << quint64(1000) << int(Kilo) << "1 Kilo Ohm";
    QTest::newRow("Black Black Brown x Black is 1")
        << 4 << 0 << 0 << 1 << 0 << quint64(1) << quint64(1) << int(LowerThanKilo) << "1 Ohm";
    QTest::newRow("Black Yellow Violet x Black is 47")
        << 4 << 0 << 4 << 7 << 0 << quint64(47) << quint64(47) << int(LowerThanKilo) << "47 Ohm";
    QTest::newRow("3 bands Yellow Violet x Brown: 470")
        << 3 << 4 << 7 << 0 << 1 << quint64(47) << quint64(470) << int(LowerThanKilo) << "470 Ohm";
    QTest::newRow("999 x Black: 999")
        << 4 << 9 << 9 << 9 << 0 << quint64(999) << quint64(999) << int(LowerThanKilo) << "999 Ohm";
    QTest::newRow("100 x Brown: 1000")
        << 4 << 1 << 0 << 0 << 1 << quint64(100) << quint64(1000) << int(Kilo) << "1 Kilo Ohm";
    QTest::newRow("470 x Brown: 4,7 k")
        << 4 << 4 << 7 << 0 << 1 << quint64(470) << quint64(4700) << int(Kilo) << "4,7 Kilo Ohm";
    QTest::newRow("475 x Brown: 4,75 k")
        << 4 << 4 << 7 << 5 << 1 << quint64(475) << quint64(4750) << int(Kilo) << "4,75 Kilo Ohm";
    // The zero between comma and 5 carries weight: 1050 / 1000 is 1,05, and dropping it would
    // print 1,5. Trailing zeros are the ones left out, as in 4,7 for 4700.
    QTest::newRow("105 x Brown: 1,05 k keeps the zero")
        << 4 << 1 << 0 << 5 << 1 << quint64(105) << quint64(1050) << int(Kilo) << "1,05 Kilo Ohm";
    QTest::newRow("101 x Brown: 1,01 k keeps the zero")
        << 4 << 1 << 0 << 1 << 1 << quint64(101) << quint64(1010) << int(Kilo) << "1,01 Kilo Ohm";
    QTest::newRow("999 x Orange: 999 k")
        << 4 << 9 << 9 << 9 << 3 << quint64(999) << quint64(999000) << int(Kilo) << "999 Kilo Ohm";
    QTest::newRow("100 x Orange: 100 k")
        << 4 << 1 << 0 << 0 << 3 << quint64(100) << quint64(100000) << int(Kilo) << "100 Kilo Ohm";
    QTest::newRow("100 x Yellow: 1 M")
        << 4 << 1 << 0 << 0 << 4 << quint64(100) << quint64(1000000) << int(Mega) << "1 Mega Ohm";
    QTest::newRow("105 x Yellow: 1,05 M keeps the zero")
        << 4 << 1 << 0 << 5 << 4 << quint64(105) << quint64(1050000) << int(Mega)
        << "1,05 Mega Ohm";
    QTest::newRow("220 x Yellow: 2,2 M")
        << 4 << 2 << 2 << 0 << 4 << quint64(220) << quint64(2200000) << int(Mega) << "2,2 Mega Ohm";
    QTest::newRow("Brown Black Black x Blue: 100 M")
        << 4 << 1 << 0 << 0 << 6 << quint64(100) << quint64(100000000) << int(Mega)
        << "100 Mega Ohm";
    // 10 x 10^8 is exactly 10^9, the one value printed with four figures before the comma. Giga
    // starts just above it, so the next row, 101 x 10^7, already reads 1,01 Giga Ohm.
    QTest::newRow("3 bands Brown Black x Grey: exactly 10^9 stays Mega")
        << 3 << 1 << 0 << 0 << 8 << quint64(10) << quint64(1000000000) << int(Mega)
        << "1000 Mega Ohm";
    QTest::newRow("101 x Violet: 1,01 G") << 4 << 1 << 0 << 1 << 7 << quint64(101)
                                          << quint64(1010000000) << int(Giga) << "1,01 Giga Ohm";
    // 4 700 000 000 does not fit in 32 bits, so this row also fails if a step of the calculation
    // is narrowed.
    QTest::newRow("470 x Violet: 4,7 G") << 4 << 4 << 7 << 0 << 7 << quint64(470)
                                         << quint64(4700000000) << int(Giga) << "4,7 Giga Ohm";
    QTest::newRow("999 x White: the largest value")
        << 4 << 9 << 9 << 9 << 9 << quint64(999) << quint64(999000000000) << int(Giga)
        << "999 Giga Ohm";
    // Index 12 is one past Silver at 11. A multiplier outside the list counts as a factor of one,
    // unlike a digit outside its list, which throws.
    QTest::newRow("multiplier index past the list leaves the digits")
        << 4 << 4 << 7 << 0 << 12 << quint64(470) << quint64(470) << int(LowerThanKilo)
        << "470 Ohm";
    QTest::newRow("no multiplier selected leaves the digits")
        << 4 << 4 << 7 << 0 << -1 << quint64(470) << quint64(470) << int(LowerThanKilo)
        << "470 Ohm";
}

void tst_ColourCode::value()
{
    QFETCH(int, bandCount);
    QFETCH(int, d1);
    QFETCH(int, d2);
    QFETCH(int, d3);
    QFETCH(int, multiplier);
    QFETCH(quint64, digits);
    QFETCH(quint64, ohms);
    QFETCH(int, range);
    QFETCH(QString, text);

    const Bands bands = bandsFor(bandCount, d1, d2, d3, multiplier);
    // A failed QCOMPARE leaves the function, so checking from the digits onward makes the first
    // reported failure name the earliest stage that went wrong.
    QCOMPARE(digitValue(bands), digits);
    QCOMPARE(ohmValue(bands), ohms);
    QCOMPARE(int(ohmValueRange(ohmValue(bands))), range);
    QCOMPARE(valueText(valueInHundredths(bands)), text);
    // The namespace is needed here because, inside the class, the plain name resultLine means the
    // test slot and hides the core function.
    QCOMPARE(ColourCode::resultLine(bands, english), text);
}

// Values with these two multipliers can fall below one ohm, so the exact result is given in
// hundredths. Gold at index 10 multiplies the digits by 10 hundredths and Silver at 11 by one: 47
// gives 470 and 47, that is 4,7 and 0,47 Ohm.
void tst_ColourCode::goldAndSilver_data()
{
    QTest::addColumn<int>("bandCount");
    QTest::addColumn<int>("d1");
    QTest::addColumn<int>("d2");
    QTest::addColumn<int>("d3");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<quint64>("hundredths");
    QTest::addColumn<QString>("text");

    QTest::newRow("3 bands Yellow Violet x Gold")
        << 3 << 4 << 7 << 0 << 10 << quint64(470) << "4,7 Ohm";
    QTest::newRow("3 bands Yellow Violet x Silver")
        << 3 << 4 << 7 << 0 << 11 << quint64(47) << "0,47 Ohm";
    QTest::newRow("Brown Black Black x Gold")
        << 4 << 1 << 0 << 0 << 10 << quint64(1000) << "10 Ohm";
    QTest::newRow("999 x Silver") << 4 << 9 << 9 << 9 << 11 << quint64(999) << "9,99 Ohm";
    QTest::newRow("999 x Gold") << 4 << 9 << 9 << 9 << 10 << quint64(9990) << "99,9 Ohm";
    QTest::newRow("001 x Silver") << 4 << 0 << 0 << 1 << 11 << quint64(1) << "0,01 Ohm";
    QTest::newRow("001 x Gold") << 4 << 0 << 0 << 1 << 10 << quint64(10) << "0,1 Ohm";
    QTest::newRow("105 x Silver keeps the zero")
        << 4 << 1 << 0 << 5 << 11 << quint64(105) << "1,05 Ohm";
}

void tst_ColourCode::goldAndSilver()
{
    QFETCH(int, bandCount);
    QFETCH(int, d1);
    QFETCH(int, d2);
    QFETCH(int, d3);
    QFETCH(int, multiplier);
    QFETCH(quint64, hundredths);
    QFETCH(QString, text);

    const Bands bands = bandsFor(bandCount, d1, d2, d3, multiplier);
    QCOMPARE(valueInHundredths(bands), hundredths);
    // Whole ohms are cut, not rounded: 47 hundredths give 0 and 9990 give 99. The fraction
    // survives only in valueInHundredths, which is why the text must not be built from ohmValue
    // here.
    QCOMPARE(ohmValue(bands), hundredths / 100);
    QCOMPARE(ohmValueRange(ohmValue(bands)), LowerThanKilo);
    QCOMPARE(ColourCode::resultLine(bands, english), text);
}

// The rows stand on both sides of each limit. Kilo starts at 1000 and Mega at 1 000 000, but 1 000
// 000 000 itself still counts as Mega and Giga starts one above it.
void tst_ColourCode::range_data()
{
    QTest::addColumn<quint64>("ohms");
    QTest::addColumn<int>("range");

    QTest::newRow("0") << quint64(0) << int(LowerThanKilo);
    QTest::newRow("999") << quint64(999) << int(LowerThanKilo);
    QTest::newRow("1000") << quint64(1000) << int(Kilo);
    QTest::newRow("999999") << quint64(999999) << int(Kilo);
    QTest::newRow("1000000") << quint64(1000000) << int(Mega);
    QTest::newRow("1000000000") << quint64(1000000000) << int(Mega);
    QTest::newRow("1000000001") << quint64(1000000001) << int(Giga);
    QTest::newRow("max") << std::numeric_limits<quint64>::max() << int(Giga);
}

void tst_ColourCode::range()
{
    QFETCH(quint64, ohms);
    QFETCH(int, range);
    QCOMPARE(int(ohmValueRange(ohms)), range);
}

// One index is looked up in both lists, although it means a different colour in each: 0 is Brown
// for tolerance and Black for coefficient. An index outside a list gives an empty text rather than
// an error.
void tst_ColourCode::toleranceAndCoefficient_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("toleranceText");
    QTest::addColumn<QString>("coefficientText");

    QTest::newRow("-1") << -1 << ""
                        << "";
    QTest::newRow("0 Brown / Black") << 0 << "+- 1%"
                                     << "250 ppm/K";
    QTest::newRow("1 Red / Brown") << 1 << "+- 2%"
                                   << "100 ppm/K";
    QTest::newRow("2 Green / Red") << 2 << "+- 0.5%"
                                   << "50 ppm/K";
    QTest::newRow("3 Blue / Orange") << 3 << "+- 0.25%"
                                     << "15 ppm/K";
    // The coefficient does not fall steadily along its list: index 3 gives 15 and index 4 gives
    // 25. The entries therefore cannot be sorted by value without breaking the link to the
    // colours.
    QTest::newRow("4 Violet / Yellow") << 4 << "+- 0.10%"
                                       << "25 ppm/K";
    QTest::newRow("5 Grey / Green") << 5 << "+- 0.05%"
                                    << "20 ppm/K";
    QTest::newRow("6 Gold / Blue") << 6 << "+- 5%"
                                   << "10 ppm/K";
    QTest::newRow("7 Silver / Violet") << 7 << "+- 10%"
                                       << "5 ppm/K";
    // Index 8 is past the eight tolerance entries but is the last of the nine coefficient entries,
    // so the two limits are tested apart.
    QTest::newRow("8 past tolerance / Grey") << 8 << ""
                                             << "1 ppm/K";
    QTest::newRow("9 past both") << 9 << ""
                                 << "";
}

void tst_ColourCode::toleranceAndCoefficient()
{
    QFETCH(int, index);
    QFETCH(QString, toleranceText);
    QFETCH(QString, coefficientText);
    QCOMPARE(tolerance(index).toString(), toleranceText);
    QCOMPARE(temperatureCoefficient(index).toString(), coefficientText);
}

// The first two rows pass a tolerance and a coefficient that their band count leaves unused, to
// show that the flags and not the indices decide what is printed. The parts are separated by tabs.
void tst_ColourCode::resultLine_data()
{
    QTest::addColumn<int>("bandCount");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("line");

    // Digits 470 x Brown (4,7 Kilo Ohm) throughout.
    QTest::newRow("4 bands: value alone") << 4 << 6 << 2 << english << "4,7 Kilo Ohm";
    QTest::newRow("5 bands, Gold") << 5 << 6 << 2 << english << "4,7 Kilo Ohm\tTolerance +- 5%";
    QTest::newRow("6 bands, Brown, Red, English")
        << 6 << 0 << 2 << english
        << "4,7 Kilo Ohm\tTolerance +- 1%\tTemperature Coefficient 50 ppm/K";
    // Only the coefficient caption comes from the caller. The word Tolerance stays the same in the
    // Danish line.
    QTest::newRow("6 bands, Brown, Red, Danish")
        << 6 << 0 << 2 << "Temperaturkoefficient"
        << "4,7 Kilo Ohm\tTolerance +- 1%\tTemperaturkoefficient 50 ppm/K";
    QTest::newRow("6 bands, Blue, Black") << 6 << 3 << 0 << english
                                          << "4,7 Kilo Ohm\tTolerance +- 0.25%\t"
                                             "Temperature Coefficient 250 ppm/K";
}

void tst_ColourCode::resultLine()
{
    QFETCH(int, bandCount);
    QFETCH(int, tolerance);
    QFETCH(int, coefficient);
    QFETCH(QString, caption);
    QFETCH(QString, line);
    QCOMPARE(
        ColourCode::resultLine(bandsFor(bandCount, 4, 7, 0, 1, tolerance, coefficient), caption),
        line);
}

void tst_ColourCode::noDigitInUseGivesNoLine_data()
{
    QTest::addColumn<int>("bandCount");
    QTest::addColumn<int>("d3");

    QTest::newRow("4 bands, all Black") << 4 << 0;
    QTest::newRow("6 bands, all Black") << 6 << 0;
    // Digits 0 and 0 with a hidden 5 must count as nothing. With four bands the same indices would
    // give 5 and therefore a line.
    QTest::newRow("3 bands, only the hidden third above Black") << 3 << 5;
}

void tst_ColourCode::noDigitInUseGivesNoLine()
{
    QFETCH(int, bandCount);
    QFETCH(int, d3);
    // White, the largest multiplier, is used so that an empty line can only come from the digits
    // being zero.
    const Bands bands = bandsFor(bandCount, 0, 0, d3, 9);
    QCOMPARE(digitValue(bands), quint64(0));
    QCOMPARE(ColourCode::resultLine(bands, english), QString());
}

void tst_ColourCode::badDigitIndexIsAnError()
{
    // A digit in use must be from 0 to 9. The two calls try -1, as when nothing is selected, and
    // 10, one past White, and place them in different digits.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, digitValue(bandsFor(4, -1, 0, 0, 0)));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, digitValue(bandsFor(4, 1, 10, 0, 0)));
    // A hidden third digit takes no part, whatever it holds.
    QCOMPARE(digitValue(bandsFor(3, 1, 2, -1, 0)), quint64(12));
}

void tst_ColourCode::multiplicationRaisesOnOverflow()
{
    const quint64 max = std::numeric_limits<quint64>::max();
    QCOMPARE(checkedMultiply(max, 1), max);
    QCOMPARE(checkedMultiply(max, 0), quint64(0));
    // 2^32 x (2^32 - 1) is 2^64 - 2^32, which still fits. The expected value is built from two
    // halves because 2^64 itself cannot be written in 64 bits. The next check multiplies 2^32 by
    // 2^32 and goes just past the limit.
    QCOMPARE(checkedMultiply(quint64(1) << 32, (quint64(1) << 32) - 1),
             (quint64(1) << 63) + ((quint64(1) << 63) - (quint64(1) << 32)));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error,
                             checkedMultiply(quint64(1) << 32, quint64(1) << 32));
    // max / 10 is cut down, so one more than that, times ten, is 5 above the maximum. This is the
    // smallest factor that must be refused for a multiplication by ten.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, checkedMultiply(max / 10 + 1, 10));
}

void tst_ColourCode::everyCombinationReadsBackExactly()
{
    // Multiplier entries as factors in hundredths: Black x1 ... White x10^9, Gold 0.1, Silver 0.01.
    quint64 factor[MultiplierEntries];
    factor[0] = 100;
    // The table is built here by repeated multiplication so that it does not borrow the core's own
    // factors. White ends at 10^11 hundredths, and 999 times that is still far below the 64-bit
    // limit.
    for (int k = 1; k <= 9; ++k)
        factor[k] = factor[k - 1] * 10;
    factor[10] = 10;
    factor[11] = 1;

    for (int count = 3; count <= 6; ++count) {
        for (int d = 0; d < 1000; ++d) {
            const int d1 = d / 100, d2 = d / 10 % 10, d3 = d % 10;
            // With three bands the last digit is hidden, so each value comes up ten times with
            // different hidden digits. The values 0 to 9 of d then give zero and must produce no
            // line.
            const quint64 digits = count == 3 ? quint64(d1 * 10 + d2) : quint64(d);
            for (int m = 0; m < MultiplierEntries; ++m) {
                const QString line =
                    ColourCode::resultLine(bandsFor(count, d1, d2, d3, m, 3, 8), english);
                if (digits == 0) {
                    QVERIFY2(line.isEmpty(), qPrintable(line));
                    continue;
                }
                const QStringList parts = line.split(QLatin1Char('\t'));
                // Three and four bands give one part, five give two and six give three.
                QCOMPARE(parts.size(), qMax(1, count - 3)); // value, tolerance, coefficient
                quint64 hundredths = 0;
                QVERIFY2(readBack(parts[0], &hundredths), qPrintable(line));
                // Equality here is exact. 475 x Brown is 475 x 1000 = 475000 hundredths, and "4,75
                // Kilo Ohm" must read back to that same number.
                QVERIFY2(hundredths == digits * factor[m], qPrintable(line));
                if (count >= 5)
                    QCOMPARE(parts[1], QStringLiteral("Tolerance +- 0.25%"));
                if (count == 6)
                    QCOMPARE(parts[2], QStringLiteral("Temperature Coefficient 1 ppm/K"));
            }
        }
    }
}

void tst_ColourCode::listsHoldTheirColours()
{
    // Spelled out here: the digit and multiplier lists follow the colour order, the tolerance
    // list does not.
    const QList<Colour> tolerances{Brown, Red, Green, Blue, Violet, Grey, Gold, Silver};
    const struct
    {
        Position position;
        QList<Colour> colours;
    } lists[] = {
        {FirstDigit, {Black, Brown, Red, Orange, Yellow, Green, Blue, Violet, Grey, White}},
        {ThirdDigit, {Black, Brown, Red, Orange, Yellow, Green, Blue, Violet, Grey, White}},
        {Multiplier,
         {Black, Brown, Red, Orange, Yellow, Green, Blue, Violet, Grey, White, Gold, Silver}},
        {Tolerance, tolerances},
        {Coefficient, {Black, Brown, Red, Orange, Yellow, Green, Blue, Violet, Grey}},
    };
    // Each colour is looked up both ways, index to colour and colour to index, so a swapped or
    // repeated entry fails at least one of them. The size check comes first, and the indices just
    // outside both ends must give nothing.
    for (const auto &list : lists) {
        QCOMPARE(entryCount(list.position), int(list.colours.size()));
        for (int i = 0; i < list.colours.size(); ++i) {
            QCOMPARE(colourOf(list.position, i), std::optional<Colour>(list.colours[i]));
            QCOMPARE(entryOf(list.position, list.colours[i]), std::optional<int>(i));
        }
        QCOMPARE(colourOf(list.position, -1), std::nullopt);
        QCOMPARE(colourOf(list.position, int(list.colours.size())), std::nullopt);
    }
    // A colour may exist and still be missing from a list. Reading bands backwards depends on
    // this, since a band's colour may have no entry in the list of its new position.
    QCOMPARE(entryOf(Tolerance, Black), std::nullopt);
    QCOMPARE(entryOf(Coefficient, White), std::nullopt);
    QCOMPARE(entryOf(FirstDigit, Gold), std::nullopt);
    // Tolerances are counted in parts of 10000, which keeps 0.05% a whole number: 5 parts, against
    // 1000 parts for 10%.
    QCOMPARE(toleranceParts(5), 5); // +- 0.05%
    QCOMPARE(toleranceParts(7), 1000);
    QCOMPARE(colourCode(Violet).toString(), QStringLiteral("VT"));
    QCOMPARE(colourCode(Silver).toString(), QStringLiteral("SR"));
}

void tst_ColourCode::seriesTablesFollowTheStandard()
{
    const int sizes[] = {6, 12, 24, 48, 96, 192};
    for (int s = 0; s < 6; ++s) {
        // AllSeries must run from the smallest series to the largest, because its position s is
        // matched with the sizes above.
        const Series series = AllSeries[std::size_t(s)];
        QCOMPARE(seriesSize(series), sizes[s]);
        QCOMPARE(seriesName(series).toString(), QStringLiteral("E%1").arg(sizes[s]));
        // Strictly rising values also rule out duplicates within a series.
        for (int i = 1; i < seriesSize(series); ++i)
            QVERIFY(seriesValue(series, i - 1) < seriesValue(series, i));
    }
    // E48 is every other value of E96, E96 every other of E192; E6 within E12 within E24.
    for (int i = 0; i < 96; ++i)
        QCOMPARE(seriesValue(Series::E96, i), seriesValue(Series::E192, 2 * i));
    for (int i = 0; i < 48; ++i)
        QCOMPARE(seriesValue(Series::E48, i), seriesValue(Series::E96, 2 * i));
    for (int i = 0; i < 12; ++i)
        QCOMPARE(seriesValue(Series::E12, i), seriesValue(Series::E24, 2 * i));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(seriesValue(Series::E6, i), seriesValue(Series::E12, 2 * i));
    // Values off the geometric formula.
    QCOMPARE(seriesValue(Series::E24, 11), quint16(300));
    QCOMPARE(seriesValue(Series::E24, 22), quint16(820));
    QCOMPARE(seriesValue(Series::E192, 185), quint16(920));
}

// Digits are matched whatever their power of ten, so 47, 470 and 4700 are alike and 3 is looked up
// as 300. The answer is the first series in order of size that holds the value: 100 is in several
// of them but is named E6.
void tst_ColourCode::seriesOfDigits_data()
{
    QTest::addColumn<quint64>("digits");
    QTest::addColumn<QString>("series");

    QTest::newRow("470 -> 47: E6") << quint64(470) << "E6";
    QTest::newRow("47: E6") << quint64(47) << "E6";
    QTest::newRow("1 (Black Black Brown): E6") << quint64(1) << "E6";
    QTest::newRow("100: E6") << quint64(100) << "E6";
    QTest::newRow("12: E12") << quint64(12) << "E12";
    QTest::newRow("82: E12") << quint64(82) << "E12";
    QTest::newRow("110: E24") << quint64(110) << "E24";
    QTest::newRow("3 (30): E24") << quint64(3) << "E24";
    QTest::newRow("91: E24") << quint64(91) << "E24";
    QTest::newRow("105: E48") << quint64(105) << "E48";
    QTest::newRow("953: E48") << quint64(953) << "E48";
    QTest::newRow("475: E96") << quint64(475) << "E96";
    QTest::newRow("102: E96") << quint64(102) << "E96";
    QTest::newRow("101: E192") << quint64(101) << "E192";
    QTest::newRow("920: E192, off the formula") << quint64(920) << "E192";
    QTest::newRow("988: E192") << quint64(988) << "E192";
    // 919 is what the formula would give where the table has 920, so it must be found in no
    // series.
    QTest::newRow("919: none") << quint64(919) << "";
    QTest::newRow("472: none") << quint64(472) << "";
    QTest::newRow("5: none") << quint64(5) << "";
    QTest::newRow("116: none") << quint64(116) << "";
    QTest::newRow("0: none") << quint64(0) << "";
    QTest::newRow("4700: four digits still 47: E6") << quint64(4700) << "E6";
    // 4701 cannot be brought down to three digits without losing its last one, so it belongs to no
    // series, whereas 4700 can.
    QTest::newRow("4701: too many digits") << quint64(4701) << "";
}

void tst_ColourCode::seriesOfDigits()
{
    QFETCH(quint64, digits);
    QFETCH(QString, series);
    const std::optional<Series> found = seriesHolding(digits);
    // An absent series becomes a null string, which compares equal to the empty text in the rows.
    QCOMPARE(found ? seriesName(*found).toString() : QString(), series);
}

void tst_ColourCode::hint_data()
{
    QTest::addColumn<int>("bandCount");
    QTest::addColumn<QList<int>>("entries"); // d1 d2 d3 multiplier tolerance coefficient
    QTest::addColumn<bool>("danish");
    QTest::addColumn<QString>("hint");

    // The expected hints are UTF-16 literals because they contain a middle dot, an en dash and a
    // Danish letter.
    auto row = [](const char *name, int count, QList<int> entries, bool danish,
                  const char16_t *hint) {
        QTest::newRow(name) << count << entries << danish << QString::fromUtf16(hint);
    };
    row("4 bands 47 kOhm: series only", 4, {4, 7, 0, 2, 0, 0}, false, u"E6");
    row("3 bands Brown Black Red: series only", 3, {1, 0, 0, 2, 0, 0}, false, u"E6");
    row("4 bands 472: no series", 4, {4, 7, 2, 0, 0, 0}, false, u"No E series");
    row("4 bands 472: no series, Danish", 4, {4, 7, 2, 0, 0, 0}, true, u"Ingen E-r\u00e6kke");
    // 4700 less and plus 5% gives 4465 and 4935. Read from the other end, the Gold band would have
    // to be the first digit, which has no Gold entry, so no reversed reading follows.
    row("5 bands 4,7 kOhm Gold: range, no reading from Gold", 5, {4, 7, 0, 1, 6, 0}, false,
        u"E6 \u00b7 4,465 \u2013 4,935 Kilo Ohm");
    // 0,01 Ohm with 0.05% needs six decimals, the finest step a range can have: one hundredth of
    // an ohm times one part in 10000.
    row("5 bands 0,01 Ohm Grey: the smallest range", 5, {0, 0, 1, 11, 5, 0}, false,
        u"E6 \u00b7 0,009995 \u2013 0,010005 Ohm");
    row("5 bands 47 Ohm with Gold multiplier", 5, {4, 7, 0, 10, 0, 0}, false,
        u"E6 \u00b7 46,53 \u2013 47,47 Ohm");
    row("5 bands 4,7 Ohm Silver tolerance", 5, {4, 7, 0, 11, 7, 0}, false,
        u"E6 \u00b7 4,23 \u2013 5,17 Ohm");
    // Both ends keep the unit of the value itself. The upper end is above 10^9 but stays 1010 Mega
    // Ohm, so the two numbers can share one unit.
    row("5 bands exactly 10^9: Mega", 5, {1, 0, 0, 7, 0, 0}, false,
        u"E6 \u00b7 990 \u2013 1010 Mega Ohm");
    row("5 bands 999 Ohm +- 10% crosses a kilo-ohm, stays in Ohm", 5, {9, 9, 9, 0, 7, 0}, false,
        u"No E series \u00b7 899,1 \u2013 1098,9 Ohm");
    // Red Red Black Black Brown read from the other end is Brown Black Black Red Red: digits 100,
    // times 100, with 2%. That is 10 Kilo Ohm, and its digits are in a series, so it is offered.
    row("5 bands 220 Ohm reversed is 10 kOhm", 5, {2, 2, 0, 0, 0, 0}, false,
        u"E6 \u00b7 217,8 \u2013 222,2 Ohm \u00b7 Reversed: 10 Kilo Ohm +- 2%");
    row("5 bands 220 Ohm reversed, Danish", 5, {2, 2, 0, 0, 0, 0}, true,
        u"E6 \u00b7 217,8 \u2013 222,2 Ohm \u00b7 Omvendt: 10 Kilo Ohm +- 2%");
    row("5 bands 100 Ohm Brown: the same both ways, left out", 5, {1, 0, 0, 0, 0, 0}, false,
        u"E6 \u00b7 99 \u2013 101 Ohm");
    // The reversed bands begin Grey Yellow Violet, giving 847. That is a valid set of bands, but a
    // reversed value outside the E series is not shown.
    row("5 bands reversed digits 847 in no series, left out", 5, {1, 0, 7, 4, 5, 0}, false,
        u"E96 \u00b7 1,069465 \u2013 1,070535 Mega Ohm");
    // With six bands the coefficient band becomes the first digit and the tolerance band the
    // second. Brown Brown Black with a Black multiplier gives 110 Ohm, and the old second digit,
    // Red, gives 2%.
    row("6 bands 220 Ohm, Brown coefficient: reversed 110 Ohm", 6, {2, 2, 0, 0, 0, 1}, false,
        u"E6 \u00b7 217,8 \u2013 222,2 Ohm \u00b7 Reversed: 110 Ohm +- 2%");
    row("6 bands White first digit cannot be a coefficient", 6, {9, 1, 0, 0, 0, 1}, false,
        u"E24 \u00b7 900,9 \u2013 919,1 Ohm");
    // Gold in fourth place may also be a tolerance. Then Yellow Violet are the digits and Red the
    // multiplier, 47 x 100 with 5%, and this fits E6, while 472 as three digits fits no series.
    row("4 bands Yellow Violet Red Gold: two digits", 4, {4, 7, 2, 10, 0, 0}, false,
        u"As 2 digits + tolerance: 4,7 Kilo Ohm +- 5% (E6) \u00b7 as 3 digits: no E series");
    row("4 bands Yellow Violet Red Gold: two digits, Danish", 4, {4, 7, 2, 10, 0, 0}, true,
        u"Som 2 cifre + tolerance: 4,7 Kilo Ohm +- 5% (E6) \u00b7 som 3 cifre: ingen E-r\u00e6kke");
    row("4 bands Brown Black Grey Silver: two digits give 10^9", 4, {1, 0, 8, 11, 0, 0}, false,
        u"As 2 digits + tolerance: 1000 Mega Ohm +- 10% (E6) \u00b7 as 3 digits: no E series");
    // Without the third digit the value would be zero, so there is nothing to offer as a two-digit
    // reading. The three-digit value 002 is looked up as 200 and found in E24.
    row("4 bands Black Black Red Gold: no two-digit reading", 4, {0, 0, 2, 10, 0, 0}, false,
        u"E24");
    row("3 bands Yellow Violet Gold: no two-digit reading", 3, {4, 7, 2, 10, 0, 0}, false, u"E6");
    row("5 bands Gold multiplier: no two-digit reading", 5, {4, 7, 2, 10, 6, 0}, false,
        u"No E series \u00b7 44,84 \u2013 49,56 Ohm");
    row("all Black: no line, no hint", 5, {0, 0, 0, 4, 0, 0}, false, u"");
}

void tst_ColourCode::hint()
{
    QFETCH(int, bandCount);
    QFETCH(QList<int>, entries);
    QFETCH(bool, danish);
    QFETCH(QString, hint);
    const Bands bands =
        bandsFor(bandCount, entries[0], entries[1], entries[2], entries[3], entries[4], entries[5]);
    const Reading reading = read(bands, danish ? danishCaptions : englishCaptions);
    QCOMPARE(reading.hint, hint);
    QCOMPARE(reading.line.isEmpty(), hint.isEmpty());
    QCOMPARE(reading.line, ColourCode::resultLine(bands, danish ? danishCaptions.coefficient
                                                                : englishCaptions.coefficient));
    // The two-digit reading, where there is one, leads the hint, and its five-band lists read
    // as exactly that part: the same value line, and its tolerance.
    const qsizetype twoDigits = hint.indexOf(danish ? u"Som 2 cifre" : u"As 2 digits");
    // A position of 0 means the caption leads the hint. A caption later in the text gives another
    // position and one that is missing gives -1, and both require twoDigits to be empty.
    QCOMPARE(reading.twoDigits.has_value(), twoDigits == 0);
    if (reading.twoDigits) {
        // twoDigitsLength must end just after the bracketed series name, as in "... +- 5% (E6)",
        // and leave out the separator and the three-digit reading.
        const QString part = reading.hint.left(reading.twoDigitsLength);
        QVERIFY(part.endsWith(u')'));
        const Reading five = read(*reading.twoDigits, englishCaptions);
        // The first section drops the caption up to the colon and the second drops the tolerance
        // and series. From "As 2 digits + tolerance: 4,7 Kilo Ohm +- 5% (E6)" this leaves "4,7
        // Kilo Ohm".
        const QString value =
            part.section(QStringLiteral(": "), 1).section(QStringLiteral(" +-"), 0, 0);
        // The tolerance is cut out between "+- " and the next blank, then given its sign again, so
        // the expected line is "4,7 Kilo Ohm", a tab and "Tolerance +- 5%".
        QCOMPARE(five.line, value + QStringLiteral("\tTolerance ") +
                                part.section(QStringLiteral(" +- "), 1)
                                    .section(u' ', 0, 0)
                                    .prepend(QStringLiteral("+- ")));
    }
}

void tst_ColourCode::everyToleranceReadingHasAnExactRangeAndReversesBack()
{
    for (int count = 5; count <= 6; ++count) {
        // Starts at 1 because zero digits give an empty hint with no range to read. With 12
        // multipliers, 8 tolerances and 1 or 9 coefficients the loops make 959040 readings, so
        // work added inside them is costly.
        for (int d = 1; d < 1000; ++d) {
            for (int m = 0; m < MultiplierEntries; ++m) {
                for (int t = 0; t < ToleranceEntries; ++t) {
                    for (int c = 0; c < (count == 6 ? CoefficientEntries : 1); ++c) {
                        const Bands bands = bandsFor(count, d / 100, d / 10 % 10, d % 10, m, t, c);
                        const Reading reading = read(bands, englishCaptions);
                        // The series comes first and the range second. A reversed reading may
                        // follow as a third part, so the number of parts is not fixed.
                        const QStringList parts = reading.hint.split(QStringLiteral(" \u00b7 "));
                        QVERIFY2(parts.size() >= 2, qPrintable(reading.hint));

                        // "<low> – <high> <unit>", in the value's unit, exact.
                        const QStringList ends = parts[1].split(QStringLiteral(" \u2013 "));
                        QCOMPARE(ends.size(), 2);
                        const qsizetype blank = ends[1].indexOf(u' ');
                        const QString unit = ends[1].mid(blank + 1);
                        QVERIFY2(reading.line.section(u'\t', 0, 0).endsWith(u' ' + unit),
                                 qPrintable(reading.line + u'|' + reading.hint));
                        quint64 low = 0, high = 0;
                        QVERIFY(readNumber(ends[0], unitOf(unit), &low));
                        QVERIFY(readNumber(ends[1].left(blank), unitOf(unit), &high));
                        const quint64 parts10000 = quint64(toleranceParts(t));
                        // Hundredths of an ohm times parts of 10000 are millionths, the unit
                        // readNumber returns, so no division or rounding is needed. For 4700 ohms
                        // and 5% this is 470000 x 9500 = 4 465 000 000, or 4465 ohms.
                        QCOMPARE(low, reading.hundredths * (10000 - parts10000));
                        QCOMPARE(high, reading.hundredths * (10000 + parts10000));

                        if (const std::optional<Bands> other = reversedBands(bands)) {
                            const std::optional<Bands> back = reversedBands(*other);
                            // Turning the bands round twice must give the starting indices. When
                            // the first digit is Black, the way back would have to begin with
                            // Black, so no result is demanded in that case.
                            if (bands[FirstDigit].index != Black) {
                                QVERIFY(back);
                                for (int p = 0; p < PositionCount; ++p)
                                    QCOMPARE((*back)[p].index, bands[p].index);
                            }
                        }
                    }
                }
            }
        }
    }
}

void tst_ColourCode::widestLinesHoldEveryLine()
{
    // Every value and hint of four, five and six bands, in either language, is no longer than
    // the widest the core names (characters counted, all digits alike).
    auto length = [](const QString &text) {
        return int(text.size());
    };
    const WidestLines widest =
        widestLines(length, u'8', QList<Captions>{englishCaptions, danishCaptions});
    // One hint is returned for each set of captions. The longer of the two is the limit for both
    // languages below.
    QCOMPARE(widest.hints.size(), 2);
    int longestHint = 0;
    for (const QString &hint : widest.hints)
        longestHint = qMax(longestHint, int(hint.size()));
    int checked = 0;
    // The digits are sampled in steps to keep the run short, while each multiplier is tried. Four
    // bands have no tolerance in use, so a step of 8 visits just one entry there, and five and six
    // bands visit all eight.
    for (const int count : {4, 5, 6})
        for (int d1 = 1; d1 < 10; d1 += 2)
            for (int d2 = 0; d2 < 10; d2 += 3)
                for (int d3 = 0; d3 < 10; d3 += 4)
                    for (int m = 0; m < MultiplierEntries; ++m)
                        for (int t = 0; t < ToleranceEntries; t += (count == 4 ? 8 : 1))
                            for (const Captions &captions : {englishCaptions, danishCaptions}) {
                                const Reading reading =
                                    read(bandsFor(count, d1, d2, d3, m, t, 1), captions);
                                QVERIFY2(reading.hint.size() <= longestHint,
                                         qPrintable(reading.hint));
                                QVERIFY(reading.line.section(u'\t', 0, 0).size() <=
                                        widest.value.size());
                                ++checked;
                            }
    // Guards against loops that shrink to nothing and pass without checking. The present steps
    // give 5 x 4 x 3 x 12 x 17 x 2 = 24480 readings, so a coarser sampling may need a lower limit.
    QVERIFY(checked > 10000);
}

// The tests run without an application object, so a test that needs an event loop or a GUI would
// need another main macro. The moc output is included below because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_ColourCode)
#include "tst_colourcode.moc"

#include "colourcode/bandtables.h"
#include "colourcode/resistance.h"
#include "colourcode/resultline.h"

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
    Bands bands;
    bands[Band1] = {d1, true};
    bands[Band2] = {d2, true};
    bands[Band3] = {d3, bandCount >= 4};
    bands[Band4] = {multiplier, true};
    bands[Band5] = {tol, bandCount >= 5};
    bands[Band6] = {coef, bandCount >= 6};
    return bands;
}

// Reads a value text back independently of the formatter: "4,75 Kilo Ohm" -> 475000 hundredths.
// Fails the test on any text that breaks the format (leading zero, trailing zero after the
// comma, unknown unit, a point instead of a comma).
bool readBack(const QString &text, quint64 *hundredths)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank <= 0)
        return false;
    const QString number = text.left(blank);
    const QString unit = text.mid(blank + 1);
    quint64 scale = 0;
    if (unit == QLatin1String("Ohm"))
        scale = 1;
    else if (unit == QLatin1String("Kilo Ohm"))
        scale = 1000;
    else if (unit == QLatin1String("Mega Ohm"))
        scale = 1000000;
    else if (unit == QLatin1String("Giga Ohm"))
        scale = 1000000000;
    else
        return false;
    const QStringList parts = number.split(QLatin1Char(','));
    if (parts.size() > 2 || parts[0].isEmpty() || (parts[0].size() > 1 && parts[0][0] == u'0'))
        return false;
    bool ok = false;
    quint64 value = parts[0].toULongLong(&ok) * scale * 100;
    if (!ok)
        return false;
    if (parts.size() == 2) {
        const QString fraction = parts[1];
        if (fraction.isEmpty() || fraction.endsWith(QLatin1Char('0')))
            return false;
        quint64 place = scale * 100;
        for (QChar c : fraction) {
            if (!c.isDigit() || place % 10 != 0)
                return false;
            place /= 10;
            value += quint64(c.digitValue()) * place;
        }
    }
    *hundredths = value;
    return true;
}

} // namespace

class tst_ColourCode : public QObject
{
    Q_OBJECT

private slots:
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
};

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
    QTest::newRow("3 bands Brown Black x Grey: exactly 10^9 stays Mega")
        << 3 << 1 << 0 << 0 << 8 << quint64(10) << quint64(1000000000) << int(Mega)
        << "1000 Mega Ohm";
    QTest::newRow("101 x Violet: 1,01 G") << 4 << 1 << 0 << 1 << 7 << quint64(101)
                                          << quint64(1010000000) << int(Giga) << "1,01 Giga Ohm";
    QTest::newRow("470 x Violet: 4,7 G") << 4 << 4 << 7 << 0 << 7 << quint64(470)
                                         << quint64(4700000000) << int(Giga) << "4,7 Giga Ohm";
    QTest::newRow("999 x White: the largest value")
        << 4 << 9 << 9 << 9 << 9 << quint64(999) << quint64(999000000000) << int(Giga)
        << "999 Giga Ohm";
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
    QCOMPARE(digitValue(bands), digits);
    QCOMPARE(ohmValue(bands), ohms);
    QCOMPARE(int(ohmValueRange(ohmValue(bands))), range);
    QCOMPARE(valueText(valueInHundredths(bands)), text);
    QCOMPARE(ColourCode::resultLine(bands, english), text);
}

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
    QCOMPARE(ohmValue(bands), hundredths / 100);
    QCOMPARE(ohmValueRange(ohmValue(bands)), LowerThanKilo);
    QCOMPARE(ColourCode::resultLine(bands, english), text);
}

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
    QTest::newRow("4 Violet / Yellow") << 4 << "+- 0.10%"
                                       << "25 ppm/K";
    QTest::newRow("5 Grey / Green") << 5 << "+- 0.05%"
                                    << "20 ppm/K";
    QTest::newRow("6 Gold / Blue") << 6 << "+- 5%"
                                   << "10 ppm/K";
    QTest::newRow("7 Silver / Violet") << 7 << "+- 10%"
                                       << "5 ppm/K";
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
    QTest::newRow("3 bands, only the hidden third above Black") << 3 << 5;
}

void tst_ColourCode::noDigitInUseGivesNoLine()
{
    QFETCH(int, bandCount);
    QFETCH(int, d3);
    const Bands bands = bandsFor(bandCount, 0, 0, d3, 9);
    QCOMPARE(digitValue(bands), quint64(0));
    QCOMPARE(ColourCode::resultLine(bands, english), QString());
}

void tst_ColourCode::badDigitIndexIsAnError()
{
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
    QCOMPARE(checkedMultiply(quint64(1) << 32, (quint64(1) << 32) - 1),
             (quint64(1) << 63) + ((quint64(1) << 63) - (quint64(1) << 32)));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error,
                             checkedMultiply(quint64(1) << 32, quint64(1) << 32));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, checkedMultiply(max / 10 + 1, 10));
}

void tst_ColourCode::everyCombinationReadsBackExactly()
{
    // Multiplier entries as factors in hundredths: Black x1 ... White x10^9, Gold 0.1, Silver 0.01.
    quint64 factor[MultiplierEntries];
    factor[0] = 100;
    for (int k = 1; k <= 9; ++k)
        factor[k] = factor[k - 1] * 10;
    factor[10] = 10;
    factor[11] = 1;

    for (int count = 3; count <= 6; ++count) {
        for (int d = 0; d < 1000; ++d) {
            const int d1 = d / 100, d2 = d / 10 % 10, d3 = d % 10;
            const quint64 digits = count == 3 ? quint64(d1 * 10 + d2) : quint64(d);
            for (int m = 0; m < MultiplierEntries; ++m) {
                const QString line =
                    ColourCode::resultLine(bandsFor(count, d1, d2, d3, m, 3, 8), english);
                if (digits == 0) {
                    QVERIFY2(line.isEmpty(), qPrintable(line));
                    continue;
                }
                const QStringList parts = line.split(QLatin1Char('\t'));
                QCOMPARE(parts.size(), qMax(1, count - 3)); // value, tolerance, coefficient
                quint64 hundredths = 0;
                QVERIFY2(readBack(parts[0], &hundredths), qPrintable(line));
                QVERIFY2(hundredths == digits * factor[m], qPrintable(line));
                if (count >= 5)
                    QCOMPARE(parts[1], QStringLiteral("Tolerance +- 0.25%"));
                if (count == 6)
                    QCOMPARE(parts[2], QStringLiteral("Temperature Coefficient 1 ppm/K"));
            }
        }
    }
}

QTEST_APPLESS_MAIN(tst_ColourCode)
#include "tst_colourcode.moc"

/*
 * Checks the two directions between the codes on chip resistors and their values: readSmdMarking()
 * goes from code to value, smdMarkings() from value to the codes that can stand for it. EIA-96
 * codes and plain digit codes are run through in full against the rule they follow, while R and m
 * marks, refusals and lists of markings are fixed by rows. Two further tests join the directions:
 * a value read from an R or m code must have a marking, and the markings of standard values must
 * read back to them.
 */
#include "colourcode/eseries.h"
#include "colourcode/smd.h"

#include <QTest>

#include <cmath>

using namespace ColourCode;

Q_DECLARE_METATYPE(ColourCode::SmdKind)
Q_DECLARE_METATYPE(ColourCode::SmdError)

namespace {

QString show(const Resistance &r)
{
    // Gives the two stored numbers, not the value they make, so comparing texts also demands the
    // same form: 10R0 must come out as 1e1 and not as 100e-1.
    return QStringLiteral("%1e%2").arg(r.significand).arg(r.exponent);
}

QStringList codesOf(const QList<SmdMarking> &markings)
{
    // The order of the markings is kept, so a comparison of lists checks it too.
    QStringList codes;
    for (const SmdMarking &m : markings)
        codes << m.code;
    return codes;
}

// The value `digits` x 10^exponent, exactly, for comparing with what was read.
Resistance plain(quint64 digits, int exponent)
{
    return resistance(digits, exponent);
}

} // namespace

class tst_Smd : public QObject
{
    Q_OBJECT

private slots:
    void everyEia96CodeMatchesTheFormula();
    void everyThreeAndFourDigitCodeFollowsThePlainRule();
    void marks_data();
    void marks();
    void refusals_data();
    void refusals();
    void markingsOfAValue_data();
    void markingsOfAValue();
    void everyValueReadHasAMarking();
    void standardValuesRoundTrip();
};

void tst_Smd::everyEia96CodeMatchesTheFormula()
{
    // EIA-96 as the standard defines it: index n stands for 10^((n - 1) / 96) rounded to three
    // significant digits, the letter for a power of ten.
    const struct
    {
        // Twelve letters for nine powers of ten: Y and R, X and S, and B and H mean the same.
        char letter;
        int exponent;
    } letters[] = {{'Z', -3}, {'Y', -2}, {'R', -2}, {'X', -1}, {'S', -1}, {'A', 0},
                   {'B', 1},  {'H', 1},  {'C', 2},  {'D', 3},  {'E', 4},  {'F', 5}};
    int checked = 0;
    for (int index = 1; index <= 96; ++index) {
        // Index 66 gives 100 x 10^(65/96) = 475,4, rounded to 475, so 66A is 475 Ohm.
        const quint64 digits = quint64(std::lround(100.0 * std::pow(10.0, (index - 1) / 96.0)));
        for (const auto &l : letters) {
            for (const bool lower : {false, true}) {
                // The index is padded to two digits, so 1 is written 01.
                QString code = QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0')) +
                               QLatin1Char(l.letter);
                if (lower)
                    code = code.toLower();
                const SmdReading read = readSmdMarking(code);
                QVERIFY2(read.error == SmdError::None, qPrintable(code));
                // "01R"... read as R in place of the decimal mark: 1 Ohm, the same value as
                // EIA-96's for index 01 only.
                if (l.letter == 'R') {
                    // With R the index is simply a number of ohms: 66R is 66 Ohm. These codes are
                    // left out of the count.
                    QCOMPARE(read.kind, SmdKind::RMark);
                    QCOMPARE(show(read.value), show(plain(quint64(index), 0)));
                    continue;
                }
                QCOMPARE(read.kind, SmdKind::Eia96);
                QVERIFY2(read.value == plain(digits, l.exponent),
                         qPrintable(code + u' ' + show(read.value)));
                ++checked;
            }
        }
    }
    // 96 indices, eleven letters without R, and two cases make 2112; the count shows that the
    // loops reached them all.
    QCOMPARE(checked, 96 * 11 * 2);
}

void tst_Smd::everyThreeAndFourDigitCodeFollowsThePlainRule()
{
    for (int length : {3, 4}) {
        const int count = length == 3 ? 1000 : 10000;
        for (int n = 0; n < count; ++n) {
            // Padding with zeros turns 47 into 047 or 0047, so codes with leading zeros are
            // covered.
            const QString code = QStringLiteral("%1").arg(n, length, 10, QLatin1Char('0'));
            const SmdReading read = readSmdMarking(code);
            QVERIFY2(read.error == SmdError::None, qPrintable(code));
            // The last digit is the power of ten and the rest are the digits of the value: 472 is
            // 47 x 10^2.
            const quint64 digits = quint64(n / 10);
            const int exponent = n % 10;
            QVERIFY2(read.value == plain(digits, exponent),
                     qPrintable(code + u' ' + show(read.value)));
            // With no digits but zeros before the last one the code is a zero-ohm link whatever
            // that last digit is, so 005 is one as well as 000.
            const SmdKind kind = digits == 0   ? SmdKind::ZeroOhm
                                 : length == 3 ? SmdKind::ThreeDigit
                                               : SmdKind::FourDigit;
            QCOMPARE(read.kind, kind);
        }
    }
}

void tst_Smd::marks_data()
{
    QTest::addColumn<QString>("code");
    // Written as show() gives it, without trailing zeros in the significand.
    QTest::addColumn<QString>("value");
    QTest::addColumn<SmdKind>("kind");
    QTest::newRow("4R7") << "4R7"
                         << "47e-1" << SmdKind::RMark;
    QTest::newRow("R47") << "R47"
                         << "47e-2" << SmdKind::RMark;
    QTest::newRow("47R") << "47R"
                         << "47e0" << SmdKind::RMark;
    QTest::newRow("r47 lower case") << "r47"
                                    << "47e-2" << SmdKind::RMark;
    // 0,010 Ohm; the last zero drops out of the significand, which leaves 1e-2.
    QTest::newRow("R010") << "R010"
                          << "1e-2" << SmdKind::RMark;
    QTest::newRow("10R0") << "10R0"
                          << "1e1" << SmdKind::RMark;
    QTest::newRow("4m7 milliohms") << "4m7"
                                   << "47e-4" << SmdKind::MilliMark;
    // 0,50 milliohm is 5 x 10^-4 Ohm.
    QTest::newRow("m50") << "m50"
                         << "5e-4" << SmdKind::MilliMark;
    QTest::newRow("0R zero-ohm link") << "0R"
                                      << "0e0" << SmdKind::ZeroOhm;
    QTest::newRow("0 zero-ohm link") << "0"
                                     << "0e0" << SmdKind::ZeroOhm;
    QTest::newRow("000 zero-ohm link") << "000"
                                       << "0e0" << SmdKind::ZeroOhm;
    QTest::newRow("blanks around 472") << "  472 \t"
                                       << "47e2" << SmdKind::ThreeDigit;
    // Index 01 stands for 100 and C for 10^2, together 10^4.
    QTest::newRow("01C is 10 kOhm") << "01C"
                                    << "1e4" << SmdKind::Eia96;
    QTest::newRow("66A is 475 Ohm") << "66A"
                                    << "475e0" << SmdKind::Eia96;
    QTest::newRow("01Y is 1 Ohm") << "01Y"
                                  << "1e0" << SmdKind::Eia96;
    QTest::newRow("96F is 97,6 MOhm") << "96F"
                                      << "976e5" << SmdKind::Eia96;
}

void tst_Smd::marks()
{
    QFETCH(QString, code);
    QFETCH(QString, value);
    QFETCH(SmdKind, kind);
    const SmdReading read = readSmdMarking(code);
    QCOMPARE(read.error, SmdError::None);
    QCOMPARE(show(read.value), value);
    QCOMPARE(read.kind, kind);
    // Only two digits and R have a second reading, and only where it differs.
    const bool second = code == QLatin1String("47R");
    // As EIA-96, 47R would be index 47, that is 301, times 10^-2: 3,01 Ohm against 47 Ohm. For 01R
    // both readings give 1 Ohm.
    QCOMPARE(read.eia96Reading.has_value(), second);
    if (second)
        QCOMPARE(show(*read.eia96Reading), QStringLiteral("301e-2"));
}

void tst_Smd::refusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<SmdError>("error");
    // The count of digits for DigitCount, the index for Eia96Index, and 0 in the other rows.
    QTest::addColumn<int>("number");
    QTest::newRow("empty") << "" << SmdError::Empty << 0;
    QTest::newRow("blanks") << "  " << SmdError::Empty << 0;
    QTest::newRow("two digits") << "47" << SmdError::DigitCount << 2;
    QTest::newRow("five digits") << "47011" << SmdError::DigitCount << 5;
    // A single 0 is read as a zero-ohm link, so one digit is not refused as such.
    QTest::newRow("one digit other than 0") << "5" << SmdError::DigitCount << 1;
    QTest::newRow("EIA-96 index 97") << "97A" << SmdError::Eia96Index << 97;
    QTest::newRow("EIA-96 index 00") << "00B" << SmdError::Eia96Index << 0;
    QTest::newRow("EIA-96 letter G") << "01G" << SmdError::Eia96Letter << 0;
    QTest::newRow("R and m") << "4R7m" << SmdError::TwoMarks << 0;
    QTest::newRow("two R") << "R4R" << SmdError::TwoMarks << 0;
    QTest::newRow("R alone") << "R" << SmdError::MarkDigits << 0;
    // Three digits beside the mark are accepted, as in 10R0; here there are four.
    QTest::newRow("R with four digits") << "47R00" << SmdError::MarkDigits << 0;
    QTest::newRow("R with a letter") << "4RA" << SmdError::MarkDigits << 0;
    // Lower-case m marks milliohms and r is read like R, but an upper-case M is no mark.
    QTest::newRow("upper-case M") << "4M7" << SmdError::NotAMarking << 0;
    QTest::newRow("a word") << "abc" << SmdError::NotAMarking << 0;
    QTest::newRow("minus") << "-472" << SmdError::NotAMarking << 0;
}

void tst_Smd::refusals()
{
    QFETCH(QString, code);
    QFETCH(SmdError, error);
    QFETCH(int, number);
    const SmdReading read = readSmdMarking(code);
    QCOMPARE(read.error, error);
    QCOMPARE(read.number, number);
    if (error == SmdError::Eia96Letter)
        QCOMPARE(read.letter, QChar(u'G'));
    // The text is handed back without the blanks around it.
    if (error == SmdError::NotAMarking)
        QCOMPARE(read.text, code.trimmed());
}

void tst_Smd::markingsOfAValue_data()
{
    QTest::addColumn<quint64>("significand");
    QTest::addColumn<int>("exponent");
    // In the order offered: the three-character code, the four-character one, then EIA-96. A form
    // that cannot hold the value exactly is left out.
    QTest::addColumn<QStringList>("codes");
    // 475 does not fit the two digits of a three-digit code. 4751 is 475 x 10^1, and 66B is 475 x
    // 10.
    QTest::newRow("4,75 kOhm") << quint64(475) << 1 << QStringList{"4751", "66B"};
    // No EIA-96 code here, because 470 is not one of the 96 values.
    QTest::newRow("4,7 kOhm") << quint64(47) << 2 << QStringList{"472", "4701"};
    QTest::newRow("100 Ohm") << quint64(1) << 2 << QStringList{"101", "1000", "01A"};
    // 100 is 10 x 10^0. In four characters the value is written with R, and of the letters X and
    // S, which mean the same, X is offered.
    QTest::newRow("10 Ohm") << quint64(1) << 1 << QStringList{"100", "10R0", "01X"};
    QTest::newRow("4,7 Ohm") << quint64(47) << -1 << QStringList{"4R7", "4R70"};
    QTest::newRow("1 Ohm") << quint64(1) << 0 << QStringList{"1R0", "1R00", "01Y"};
    QTest::newRow("0,47 Ohm") << quint64(47) << -2 << QStringList{"R47", "R470"};
    QTest::newRow("0,1 Ohm") << quint64(1) << -1 << QStringList{"R10", "R100", "01Z"};
    QTest::newRow("0,01 Ohm") << quint64(1) << -2 << QStringList{"R01", "R010"};
    QTest::newRow("4,7 mOhm") << quint64(47) << -4 << QStringList{"4m7", "4m70"};
    QTest::newRow("1,02 mOhm: three digits") << quint64(102) << -5 << QStringList{"1m02"};
    QTest::newRow("10 MOhm") << quint64(1) << 7 << QStringList{"106", "1005", "01F"};
    // 99 x 10^9 and 990 x 10^8: the three-digit code already uses the highest power a single digit
    // can give.
    QTest::newRow("99 GOhm") << quint64(99) << 9 << QStringList{"999", "9908"};
    // Four significant digits, one more than these codes can hold.
    QTest::newRow("4,753 kOhm: none") << quint64(4753) << 0 << QStringList{};
    // The largest four-digit code, 9999, is 999 x 10^9 and so below 10^12.
    QTest::newRow("1 TOhm: none") << quint64(1) << 12 << QStringList{};
    QTest::newRow("zero") << quint64(0) << 0 << QStringList{"000"};
}

void tst_Smd::markingsOfAValue()
{
    QFETCH(quint64, significand);
    QFETCH(int, exponent);
    QFETCH(QStringList, codes);
    QCOMPARE(codesOf(smdMarkings(resistance(significand, exponent))), codes);
}

void tst_Smd::everyValueReadHasAMarking()
{
    // Whatever a marking with R or m says, the markings of that value are offered: the writer
    // knows every value the reader does.
    int checked = 0;
    // The mark goes to each place in turn, the ends included: 47 gives R47, 4R7 and 47R.
    for (const QChar mark : {QChar(u'R'), QChar(u'm')})
        for (int digits = 1; digits <= 3; ++digits)
            for (int n = 1; n < int(std::pow(10, digits)); ++n)
                for (int at = 0; at <= digits; ++at) {
                    QString code = QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
                    code.insert(at, mark);
                    const SmdReading read = readSmdMarking(code);
                    // A refused code yields no value to look up, and zero is left to the rows
                    // above.
                    if (read.error != SmdError::None || read.value.significand == 0)
                        continue;
                    QVERIFY2(!smdMarkings(read.value).isEmpty(), qPrintable(code));
                    ++checked;
                }
    // The loops make 8622 codes. Without this floor the test would also pass if the reader refused
    // nearly all of them.
    QVERIFY(checked > 5000);
}

void tst_Smd::standardValuesRoundTrip()
{
    // Every E24 and E96 value from 0,1 Ohm to 10 Mega Ohm: each of its markings reads back to
    // it; an E24 value has a three-digit or R marking, an E96 value an EIA-96 one.
    int values = 0;
    for (const Series series : {Series::E24, Series::E96}) {
        // Series values are taken as three digits, so 100 x 10^-3 is the 0,1 Ohm at the start, and
        // eight decades follow.
        for (int exponent = -3; exponent <= 4; ++exponent) {
            for (int i = 0; i < seriesSize(series); ++i) {
                const Resistance value = resistance(seriesValue(series, i), exponent);
                const QList<SmdMarking> markings = smdMarkings(value);
                bool hasOwnKind = false;
                for (const SmdMarking &m : markings) {
                    const SmdReading read = readSmdMarking(m.code);
                    // Each code must give exactly the value it was made from, so a rounded marking
                    // would fail here.
                    QVERIFY2(read.error == SmdError::None && read.value == value,
                             qPrintable(m.code + u' ' + show(value)));
                    QCOMPARE(read.kind, m.kind);
                    // EIA-96 codes have three characters too, so length alone is not enough for
                    // E24: 100 Ohm has 01A beside 101, and only 101 counts.
                    if (series == Series::E96 ? m.kind == SmdKind::Eia96
                                              : m.code.size() == 3 && m.kind != SmdKind::Eia96)
                        hasOwnKind = true;
                }
                QVERIFY2(hasOwnKind, qPrintable(show(value)));
                ++values;
            }
        }
    }
    QVERIFY(values > 0);
    // The last decade ends below 10 Mega Ohm; 10 Mega Ohm itself:
    const SmdReading read = readSmdMarking(QStringLiteral("106"));
    QVERIFY(read.value == resistance(1, 7));
}

QTEST_GUILESS_MAIN(tst_Smd)
#include "tst_smd.moc"

/*
 * Checks the way from typed text to a value and on to colour bands, the nearest standard value and
 * written text. Most tests start with parseValue() and hand its result to bandsForValue(),
 * nearestInSeries() or resistanceText(), so a mistake in parsing shows up in their tests as well.
 * The last test goes full circle: read() makes a result line from bands, the line is parsed, the
 * value is turned back into bands, and the amount in hundredths of an ohm must be unchanged.
 */
#include "colourcode/reading.h"
#include "colourcode/resultline.h"
#include "colourcode/value.h"

#include <QTest>

using namespace ColourCode;

// Needed for the enum columns of the error and band rows, which QtTest keeps in a QVariant.
Q_DECLARE_METATYPE(ColourCode::ParseError)
Q_DECLARE_METATYPE(ColourCode::NoBands)

namespace {

// "significand e exponent" for short rows.
QString show(const Resistance &r)
{
    // The numbers as stored, so a row also checks the form: 4700 has to be held as 47e2, not as
    // 4700e0.
    return QStringLiteral("%1e%2").arg(r.significand).arg(r.exponent);
}

QString coloursOf(const ValueBands &bands)
{
    // The place in the table is the colour's number: 0 to 9 for digits and powers of ten, then 10
    // for Gold (x 0,1) and 11 for Silver (x 0,01).
    static const char *const codes[] = {"BK", "BN", "RD", "OG", "YE", "GN",
                                        "BU", "VT", "GY", "WH", "GD", "SR"};
    QStringList names;
    // Only the first digitCount entries belong to the value; the multiplier follows as one more
    // colour, so two digits give three names.
    for (int i = 0; i < bands.digitCount; ++i)
        names << QLatin1String(codes[bands.digits[i]]);
    names << QLatin1String(codes[bands.multiplier]);
    return names.join(u' ');
}

} // namespace

class tst_Value : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void parseErrors_data();
    void parseErrors();
    void bands_data();
    void bands();
    void nearest_data();
    void nearest();
    void text_data();
    void text();
    void everyResultLineValueParsesBackToItsBands();
};

void tst_Value::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value"); // significand e exponent

    // Trailing zeros move into the exponent, so the different spellings of 4,7 kOhm in these rows
    // all meet in 47e2.
    QTest::newRow("4700") << "4700"
                          << "47e2";
    QTest::newRow("4,7k") << "4,7k"
                          << "47e2";
    QTest::newRow("4.7 K") << "4.7 K"
                           << "47e2";
    // The letter stands where the decimal mark would be: 4k7 is 4,7 x 1000.
    QTest::newRow("RKM 4k7") << "4k7"
                             << "47e2";
    QTest::newRow("RKM R47") << "R47"
                             << "47e-2";
    QTest::newRow("RKM 0R47") << "0R47"
                              << "47e-2";
    // M has to be upper case here: a lone lower-case m is refused as milli, while k and g are
    // taken in either case.
    QTest::newRow("RKM 2M2") << "2M2"
                             << "22e5";
    QTest::newRow("1G") << "1G"
                        << "1e9";
    QTest::newRow("1g ohm") << "1g ohm"
                            << "1e9";
    QTest::newRow("blanks around") << "  4,7  k  Ohm  "
                                   << "47e2";
    QTest::newRow("result line: 4,7 Kilo Ohm") << "4,7 Kilo Ohm"
                                               << "47e2";
    QTest::newRow("result line: 1000 Mega Ohm") << "1000 Mega Ohm"
                                                << "1e9";
    QTest::newRow("result line: 0,47 Ohm") << "0,47 Ohm"
                                           << "47e-2";
    QTest::newRow("any case: 4,7 KILO OHM") << "4,7 KILO OHM"
                                            << "47e2";
    // Given as a UTF-16 escape, so the row does not depend on the encoding of the source.
    QTest::newRow("omega sign") << QString::fromUtf16(u"4,7k\u03a9") << "47e2";
    QTest::newRow("4,7 kOhm") << "4,7 kOhm"
                              << "47e2";
    // Zeros at both ends drop out: 47,5 is 475 x 10^-1.
    QTest::newRow("leading and trailing zeros") << "0047,500"
                                                << "475e-1";
    // Zero parses without error; it is bandsForValue() and nearestInSeries() that have no answer
    // for it.
    QTest::newRow("zero") << "0"
                          << "0e0";
    QTest::newRow("point alone before digits") << ".5"
                                               << "5e-1";
    // The most digits accepted; one more gives ManyDigits.
    QTest::newRow("12 significant digits") << "123456789012"
                                           << "123456789012e0";
    QTest::newRow("999 Giga Ohm") << "999 Giga Ohm"
                                  << "999e9";
    QTest::newRow("unit word without Ohm: 4,7 Kilo") << "4,7 Kilo"
                                                     << "47e2";
    QTest::newRow("unit word without Ohm: 2,2 mega") << "2,2 mega"
                                                     << "22e5";
    // Carriage return, line feed, vertical tab and form feed count as blanks at the end of the
    // text.
    QTest::newRow("trailing CR") << "47\r"
                                 << "47e0";
    QTest::newRow("trailing LF, VT and FF") << "47\n\v\f"
                                            << "47e0";
    QTest::newRow("thin, narrow and ideographic spaces")
        << QString::fromUtf16(u"\u2009\u202f4k7\u3000") << "47e2";
}

void tst_Value::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    const ParsedValue parsed = parseValue(text);
    QCOMPARE(parsed.error, ParseError::None);
    QCOMPARE(show(parsed.value), value);
}

void tst_Value::parseErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ParseError>("error");
    // The part of the text that could not be used, empty for errors that quote nothing.
    QTest::addColumn<QString>("rest");

    QTest::newRow("empty") << "" << ParseError::Empty << "";
    QTest::newRow("blanks") << "   " << ParseError::Empty << "";
    QTest::newRow("negative") << "-4k7" << ParseError::Negative << "";
    QTest::newRow("two marks") << "4,7,1" << ParseError::TwoDecimalMarks << "";
    // The k already holds the place of the decimal mark, so the point is a second one.
    QTest::newRow("RKM and a mark") << "4k7.5" << ParseError::TwoDecimalMarks << "";
    QTest::newRow("comma then point") << "4,7.1k" << ParseError::TwoDecimalMarks << "";
    QTest::newRow("lone m") << "4m7" << ParseError::Milli << "";
    // A lone m is milli before Ohm as well, though the whole word in "2,2 mega" is accepted in
    // lower case.
    QTest::newRow("milli-ohm") << "4 mOhm" << ParseError::Milli << "";
    // A known unit without digits lacks only its number; a word that is no unit gives NotANumber
    // and is quoted.
    QTest::newRow("no number") << "k" << ParseError::NoNumber << "";
    QTest::newRow("unit alone") << "Ohm" << ParseError::NoNumber << "";
    QTest::newRow("letters after the unit") << "4,7 Kilo Ohm x" << ParseError::Unexpected << "x";
    QTest::newRow("two scales") << "4k7 M" << ParseError::Unexpected << "M";
    // 4k has its scale already, so the second one is left over whole, together with its unit.
    QTest::newRow("scale and scaled unit") << "4k Kilo Ohm" << ParseError::Unexpected << "Kilo Ohm";
    QTest::newRow("word") << "four" << ParseError::NotANumber << "four";
    QTest::newRow("NaN") << "NaN" << ParseError::NotANumber << "NaN";
    QTest::newRow("inf") << "inf" << ParseError::NotANumber << "inf";
    QTest::newRow("plus sign") << "+47" << ParseError::PlusSign << "";
    QTest::newRow("Arabic-Indic digits")
        << QString::fromUtf16(u"\u0664\u0667") << ParseError::OtherDigits << "";
    QTest::newRow("full-width digits")
        << QString::fromUtf16(u"\uff14\uff17") << ParseError::OtherDigits << "";
    QTest::newRow("an ASCII digit then another kind")
        << QString::fromUtf16(u"4\u0667") << ParseError::OtherDigits << "";
    QTest::newRow("unit word then more") << "4,7 Kilo x" << ParseError::Unexpected << "x";
    // Kilo does not end where the word does, so only K is taken as the scale and the rest stays
    // behind.
    QTest::newRow("unit word run on") << "4,7 Kilox" << ParseError::Unexpected << "ilox";
    QTest::newRow("trailing word") << "47 apples" << ParseError::Unexpected << "apples";
    QTest::newRow("13 significant digits") << "1234567890123" << ParseError::ManyDigits << "";
}

void tst_Value::parseErrors()
{
    QFETCH(QString, text);
    QFETCH(ParseError, error);
    QFETCH(QString, rest);
    const ParsedValue parsed = parseValue(text);
    QCOMPARE(parsed.error, error);
    QCOMPARE(parsed.rest, rest);
}

void tst_Value::bands_data()
{
    QTest::addColumn<QString>("text");
    // The number of digit bands, without the multiplier.
    QTest::addColumn<int>("digits");
    QTest::addColumn<NoBands>("reason");
    QTest::addColumn<QString>("colours");

    // The digits are filled up to the number of bands: 470 x 10 with three, 47 x 100 with two.
    QTest::newRow("4,7k, three digits") << "4k7" << 3 << NoBands::None << "YE VT BK BN";
    QTest::newRow("4,7k, two digits") << "4k7" << 2 << NoBands::None << "YE VT RD";
    // Silver, x 0,01, is the smallest multiplier, so 0,47 can only be 047 x 0,01, with Black in
    // front.
    QTest::newRow("0,47, three digits: Silver") << "0R47" << 3 << NoBands::None << "BK YE VT SR";
    // 470 x 0,01 ends in Silver; with two digits, 47 x 0,1 ends in Gold.
    QTest::newRow("4,7, three digits: Gold") << "4R7" << 3 << NoBands::None << "YE VT BK SR";
    QTest::newRow("4,7, two digits: Gold") << "4R7" << 2 << NoBands::None << "YE VT GD";
    QTest::newRow("0,01: the smallest") << "0,01" << 3 << NoBands::None << "BK BK BN SR";
    QTest::newRow("1 Ohm") << "1" << 3 << NoBands::None << "BN BK BK SR";
    // 999 x 10^9, with White as digit 9 and as the ninth power.
    QTest::newRow("999 Giga Ohm: the largest") << "999G" << 3 << NoBands::None << "WH WH WH WH";
    QTest::newRow("99 Giga Ohm, two digits") << "99G" << 2 << NoBands::None << "WH WH WH";
    QTest::newRow("10 Giga Ohm, two digits") << "10G" << 2 << NoBands::None << "BN BK WH";
    QTest::newRow("1000 Mega Ohm") << "1000 Mega Ohm" << 3 << NoBands::None << "BN BK BK VT";
    QTest::newRow("475 Ohm") << "475" << 3 << NoBands::None << "YE VT GN BK";
    QTest::newRow("4,75k in two digits: too many") << "4k75" << 2 << NoBands::TooManyDigits << "";
    QTest::newRow("1234: too many") << "1234" << 3 << NoBands::TooManyDigits << "";
    QTest::newRow("0,009: too small") << "0,009" << 3 << NoBands::TooSmall << "";
    QTest::newRow("zero: too small") << "0" << 3 << NoBands::TooSmall << "";
    // Larger than the smallest value, but not a whole number of hundredths.
    QTest::newRow("0,015: finer than 0,01") << "0,015" << 3 << NoBands::TooFine << "";
    QTest::newRow("0,47 in two digits") << "0R47" << 2 << NoBands::None << "YE VT SR";
    QTest::newRow("0,1 in two digits") << "0,1" << 2 << NoBands::None << "BN BK SR";
    QTest::newRow("1000 Giga Ohm: too large") << "1000G" << 3 << NoBands::TooLarge << "";
    // Above 999 Giga Ohm the size is reported first; 998,5 Giga Ohm in the next row is within
    // range, so there its four digits are the reason.
    QTest::newRow("999,5 Giga Ohm: too large") << "999,5G" << 3 << NoBands::TooLarge << "";
    QTest::newRow("998,5 Giga Ohm: too many digits")
        << "998,5G" << 3 << NoBands::TooManyDigits << "";
    // With two digits the top is 99 x 10^9.
    QTest::newRow("100 Giga Ohm, two digits: too large") << "100G" << 2 << NoBands::TooLarge << "";
}

void tst_Value::bands()
{
    QFETCH(QString, text);
    QFETCH(int, digits);
    QFETCH(NoBands, reason);
    QFETCH(QString, colours);
    const ParsedValue parsed = parseValue(text);
    QCOMPARE(parsed.error, ParseError::None);
    const ValueBands found = bandsForValue(parsed.value, digits);
    QCOMPARE(found.reason, reason);
    // The colours mean something only when bands were found; the other rows leave that column
    // empty.
    if (reason == NoBands::None)
        QCOMPARE(coloursOf(found), colours);
}

void tst_Value::nearest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("e12");
    QTest::addColumn<QString>("e24");
    QTest::addColumn<QString>("e96");

    // E96 has no 4,7. Its neighbours are 4,64 and 4,75, and 4,75 / 4,7 = 1,011 is a smaller step
    // than 4,7 / 4,64 = 1,013.
    QTest::newRow("4,7k is in all") << "4k7"
                                    << "4,7 Kilo Ohm"
                                    << "4,7 Kilo Ohm"
                                    << "4,75 Kilo Ohm";
    QTest::newRow("1234") << "1234"
                          << "1,2 Kilo Ohm"
                          << "1,2 Kilo Ohm"
                          << "1,24 Kilo Ohm";
    // E12 ends at 8,2, so 10 of the next decade is nearer. In E24 the edge is sqrt(9,1 x 10) =
    // 9,54, and 9,5 stays just below it.
    QTest::newRow("9,5k: up to the next decade") << "9k5"
                                                 << "10 Kilo Ohm"
                                                 << "9,1 Kilo Ohm"
                                                 << "9,53 Kilo Ohm";
    QTest::newRow("9,9: next decade") << "9,9"
                                      << "10 Ohm"
                                      << "10 Ohm"
                                      << "10 Ohm";
    // sqrt(10 x 12) = 10,954...: 10,95 is nearer 10, 10,96 nearer 12.
    QTest::newRow("10,95 goes down") << "10,95"
                                     << "10 Ohm"
                                     << "11 Ohm"
                                     << "11 Ohm";
    // Shows that the ratio decides: by difference the edge would be 11 and 10,96 would still go
    // down to 10.
    QTest::newRow("10,96 goes up") << "10,96"
                                   << "12 Ohm"
                                   << "11 Ohm"
                                   << "11 Ohm";
    // An exact tie by ratio needs value^2 = a x b, which no decimal value meets between
    // neighbours of E12, E24 or E96; the values either side of the mean show the rule's edge.
    QTest::newRow("1897 just below sqrt(1800 x 2000)") << "1897"
                                                       << "1,8 Kilo Ohm"
                                                       << "1,8 Kilo Ohm"
                                                       << "1,91 Kilo Ohm";
    // The mean is 1897,37. By difference the edge would be 1900, and 1898 would go down in E24
    // too.
    QTest::newRow("1898 just above it") << "1898"
                                        << "1,8 Kilo Ohm"
                                        << "2 Kilo Ohm"
                                        << "1,91 Kilo Ohm";
    // Too small for bands, but the series repeat in every decade, so the value itself is found.
    QTest::newRow("0,001: below a hundredth") << "0,001"
                                              << "0,001 Ohm"
                                              << "0,001 Ohm"
                                              << "0,001 Ohm";
    QTest::newRow("exactly 10^9") << "1G"
                                  << "1000 Mega Ohm"
                                  << "1000 Mega Ohm"
                                  << "1000 Mega Ohm";
}

void tst_Value::nearest()
{
    QFETCH(QString, text);
    QFETCH(QString, e12);
    QFETCH(QString, e24);
    QFETCH(QString, e96);
    const Resistance value = parseValue(text).value;
    // The result is an optional, so the rows must hold values above 0; zero is tried apart, as it
    // has no ratio to any series value.
    QCOMPARE(resistanceText(*nearestInSeries(value, Series::E12)), e12);
    QCOMPARE(resistanceText(*nearestInSeries(value, Series::E24)), e24);
    QCOMPARE(resistanceText(*nearestInSeries(value, Series::E96)), e96);
    QCOMPARE(nearestInSeries(Resistance{}, Series::E12), std::nullopt);
}

void tst_Value::text_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // The change from Mega to Giga falls between this row and the next, just above 10^9.
    QTest::newRow("1000000000,5 stays Mega") << "1000000000,5"
                                             << "1000,0000005 Mega Ohm";
    QTest::newRow("1000000001") << "1000000001"
                                << "1,000000001 Giga Ohm";
    QTest::newRow("0,001") << "0,001"
                           << "0,001 Ohm";
    // The digits are written in full and not rounded up to 1 Mega Ohm.
    QTest::newRow("999999") << "999999"
                            << "999,999 Kilo Ohm";
    // Giga is the largest unit used; beyond it the number grows instead.
    QTest::newRow("5 Tera-ohm in Giga") << "5000G"
                                        << "5000 Giga Ohm";
}

void tst_Value::text()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(resistanceText(parseValue(value).value), text);
}

void tst_Value::everyResultLineValueParsesBackToItsBands()
{
    for (int count : {3, 4}) {
        Bands bands;
        bands[ThirdDigit].shown = count == 4;
        // With tolerance and coefficient hidden the line holds the value alone, which is what
        // parseValue() accepts.
        bands[Tolerance].shown = false;
        bands[Coefficient].shown = false;
        const int digitCount = count == 3 ? 2 : 3;
        // Starts at 1 because zero has no bands and would give TooSmall, while a reason of None is
        // demanded below.
        for (int d = 1; d < 1000; ++d) {
            if (count == 3 && d >= 100)
                break;
            // 47 gives 4 and 7, and 475 gives 4, 7 and 5. With three bands the third entry repeats
            // the last digit, but that band is not shown.
            const int digitsOf[3] = {count == 3 ? d / 10 : d / 100,
                                     count == 3 ? d % 10 : d / 10 % 10, d % 10};
            for (int i = 0; i < 3; ++i)
                bands[std::size_t(i)].index = digitsOf[i];
            for (int m = 0; m < MultiplierEntries; ++m) {
                bands[Multiplier].index = m;
                const Reading reading = read(bands, Captions{}, WithoutHint);
                const ParsedValue parsed = parseValue(reading.line);
                QVERIFY2(parsed.error == ParseError::None, qPrintable(reading.line));
                // Hundredths of an ohm are compared as a whole number, and an optional without a
                // value would fail too.
                QCOMPARE(hundredthsOf(parsed.value), std::optional(reading.hundredths));
                // The result line and resistanceText() must write the same value in the same
                // words.
                QCOMPARE(resistanceText(parsed.value), reading.line);
                const ValueBands found = bandsForValue(parsed.value, digitCount);
                QCOMPARE(found.reason, NoBands::None);
                // The colours may differ from those at the start, since 01 x 100 and 10 x 10 are
                // both 100 Ohm. So the new digits and multiplier go into a copy, and the amounts
                // are compared instead of the bands.
                Bands back = bands;
                for (int i = 0; i < digitCount; ++i)
                    back[std::size_t(i)].index = found.digits[i];
                back[Multiplier].index = found.multiplier;
                QCOMPARE(valueInHundredths(back), reading.hundredths);
            }
        }
    }
}

QTEST_APPLESS_MAIN(tst_Value)
#include "tst_value.moc"

/*
 * Checks how resistances, ranges and series names are read from text, and how resistances are put
 * in order. The _data slots fill a table by column name; the slot of the same name without _data
 * then fetches each row, parses its text and compares the error code first. Value lists are
 * compared through show(), so the stored significand and exponent must match, not only the size of
 * the value.
 */
#include "colourcode/valuelist.h"

#include <QTest>

using namespace ColourCode;

// Registers the enums as types a QVariant can hold, as the columns of the test tables need.
Q_DECLARE_METATYPE(ColourCode::ListError)
Q_DECLARE_METATYPE(ColourCode::RangeError)

namespace {

// Writes each pair as stored, so the form is tested too: 100 must come back as 1e2, not 100e0.
QString show(const QList<Resistance> &values)
{
    QStringList out;
    for (const Resistance &r : values)
        out << QStringLiteral("%1e%2").arg(r.significand).arg(r.exponent);
    return out.join(u' ');
}

} // namespace

class tst_ValueList : public QObject
{
    Q_OBJECT

private slots:
    void lists_data();
    void lists();
    void listErrors_data();
    void listErrors();
    void ranges_data();
    void ranges();
    void seriesBetweenTwoValues();
    void exactOrder();
};

void tst_ValueList::lists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("values");
    QTest::newRow("spaces") << "10 22 47 100"
                            << "1e1 22e0 47e0 1e2";
    QTest::newRow("commas, semicolons, new lines") << "10,22;\r\n4k7\n\n1M"
                                                   << "1e1 22e0 47e2 1e6";
    // A unit after a blank belongs to the number before it, while the next number starts a new
    // value.
    QTest::newRow("units standing apart") << "10 kOhm, 4.7 Kilo Ohm 220 \u03a9"
                                          << "1e4 47e2 22e1";
    QTest::newRow("repeats kept") << "1k 1k"
                                  << "1e3 1e3";
    QTest::newRow("a point as decimal mark") << "0.47 4.7k"
                                             << "47e-2 47e2";
}

void tst_ValueList::lists()
{
    QFETCH(QString, text);
    QFETCH(QString, values);
    const ValueList list = parseValueList(text, 100);
    QCOMPARE(list.error, ListError::None);
    QCOMPARE(show(list.values), values);
}

void tst_ValueList::listErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<ListError>("error");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("bad");
    // The index counts values from 1, so 0 says that there is none to point at.
    QTest::newRow("empty") << " ,\n; " << 10 << ListError::Empty << 0 << "";
    QTest::newRow("unknown unit") << "10 22 4x7" << 10 << ListError::BadValue << 3 << "4x7";
    QTest::newRow("zero") << "10 0" << 10 << ListError::Zero << 2 << "0";
    QTest::newRow("negative") << "-10" << 10 << ListError::BadValue << 1 << "-10";
    // The index is that of the first value past the limit, 10000 + 1, and no text is quoted.
    QTest::newRow("over the limit") << QString(QStringLiteral("1 ")).repeated(100000) << 10000
                                    << ListError::TooMany << 10001 << "";
}

void tst_ValueList::listErrors()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(ListError, error);
    QFETCH(int, index);
    QFETCH(QString, bad);
    const ValueList list = parseValueList(text, limit);
    QCOMPARE(list.error, error);
    QCOMPARE(list.index, index);
    QCOMPARE(list.text, bad);
    // Nothing is handed over in part: the 10 and 22 before a bad 4x7 are dropped as well.
    QVERIFY(list.values.isEmpty());
}

void tst_ValueList::ranges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<RangeError>("error");
    QTest::addColumn<QString>("ends");
    QTest::newRow("10-1M") << "10-1M" << RangeError::None << "1e1 1e6";
    QTest::newRow("en dash and blanks") << "1 \u2013 10M" << RangeError::None << "1e0 1e7";
    QTest::newRow("no dash") << "10" << RangeError::NoDash << "";
    // NoDash covers two dashes as well as none.
    QTest::newRow("two dashes") << "1-2-3" << RangeError::NoDash << "";
    QTest::newRow("bad low") << "x-10" << RangeError::BadLow << "";
    QTest::newRow("bad high") << "10-" << RangeError::BadHigh << "";
    QTest::newRow("reversed") << "1M-10" << RangeError::Reversed << "";
    QTest::newRow("zero") << "0-10" << RangeError::Zero << "";
}

void tst_ValueList::ranges()
{
    QFETCH(QString, text);
    QFETCH(RangeError, error);
    QFETCH(QString, ends);
    const ValueRange range = parseValueRange(text);
    QCOMPARE(range.error, error);
    // A refused range is judged by its error alone; low and high are not looked at.
    if (error == RangeError::None)
        QCOMPARE(show({range.low, range.high}), ends);
}

void tst_ValueList::seriesBetweenTwoValues()
{
    // E12 from 10 Ohm to 1 Mega Ohm: five decades of twelve, and 1 Mega Ohm itself.
    const SeriesRange preset = parseSeriesRange(u"E12:10-1M");
    QCOMPARE(preset.range.error, RangeError::None);
    QCOMPARE(preset.series, Series::E12);
    const QList<Resistance> e12 = seriesBetween(preset.series, preset.range.low, preset.range.high);
    QCOMPARE(e12.size(), 61);
    QCOMPARE(show(e12.mid(0, 13)),
             QStringLiteral("1e1 12e0 15e0 18e0 22e0 27e0 33e0 39e0 47e0 56e0 68e0 82e0 1e2"));
    QCOMPARE(show({e12.back()}), QStringLiteral("1e6"));
    // Ends that are not in the series; E96 from 1 Ohm to 10 Mega Ohm.
    QCOMPARE(show(seriesBetween(Series::E6, resistance(5, 0), resistance(30, 0))),
             QStringLiteral("68e-1 1e1 15e0 22e0"));
    // Seven decades of 96, and the upper end itself: 7 * 96 + 1 = 673.
    QCOMPARE(seriesBetween(Series::E96, resistance(1, 0), resistance(1, 7)).size(), 673);
    // The range 1-2 is good here, yet the unknown series is reported through the range's error
    // field.
    QCOMPARE(parseSeriesRange(u"E7:1-2").range.error, RangeError::UnknownSeries);
    QCOMPARE(parseSeriesRange(u"e24:1-2").series, Series::E24);
}

void tst_ValueList::exactOrder()
{
    // Order goes by value, not by the stored parts: 47e2 equals 4700e0, and 1e3 is above 999e0
    // despite its smaller significand.
    QCOMPARE(compareResistance(resistance(47, 2), resistance(4700, 0)), 0);
    QCOMPARE(compareResistance(resistance(47, 2), resistance(471, 1)), -1);
    QCOMPARE(compareResistance(resistance(1, 3), resistance(999, 0)), 1);
    QCOMPARE(compareResistance(resistance(0, 0), resistance(1, -2)), -1);
    QCOMPARE(compareResistance(resistance(12, -2), resistance(1, -1)), 1);
}

QTEST_APPLESS_MAIN(tst_ValueList)
#include "tst_valuelist.moc"

/*
 * Checks the geometry and colours that resistorLayout() derives from a choice of bands, and the
 * text that bandMeaning() gives for a single entry. Two of the tests are driven by tables, the
 * third changes one set of bands step by step. An index counts within the list of its own
 * position, so one colour can have several: Gold is entry 10 of the multipliers but entry 6 of the
 * tolerances.
 */
#include "colourcode/bandlayout.h"
#include "colourcode/reading.h"

#include <QTest>

using namespace ColourCode;

class tst_BandLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by the suffix _data and runs the slot once per row, so
    // the two names must change together.
    void bandsOfEachCount_data();
    void bandsOfEachCount();
    void aBlackFirstBandIsTheFourBandPart();
    void meanings_data();
    void meanings();
};

void tst_BandLayout::bandsOfEachCount_data()
{
    // QFETCH looks a column up by name and type at run time, so a mismatch with the test function
    // shows up only when it runs.
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("metalFilm");
    // The order within each list counts, as it is compared with the bands in drawing order. The
    // third digit comes in with four bands, the tolerance and metal film with five.
    QTest::newRow("3") << 3 << QList<int>{FirstDigit, SecondDigit, Multiplier} << false;
    QTest::newRow("4") << 4 << QList<int>{FirstDigit, SecondDigit, ThirdDigit, Multiplier} << false;
    QTest::newRow("5") << 5
                       << QList<int>{FirstDigit, SecondDigit, ThirdDigit, Multiplier, Tolerance}
                       << true;
    QTest::newRow("6") << 6 << QList<int>{FirstDigit, SecondDigit, ThirdDigit,
                                          Multiplier, Tolerance,   Coefficient}
                       << true;
}

void tst_BandLayout::bandsOfEachCount()
{
    QFETCH(int, count);
    QFETCH(QList<int>, positions);
    QFETCH(bool, metalFilm);
    Bands bands = shownFor(count);
    // A first digit other than Black also keeps the five-band row from being taken for a four-band
    // part.
    bands[FirstDigit].index = 4;
    bands[Multiplier].index = 11;
    // Set for three and four bands too, where no tolerance band is expected: a valid index alone
    // must not get one drawn.
    bands[Tolerance].index = 6;
    const ResistorLayout layout = resistorLayout(bands);
    QCOMPARE(layout.metalFilm, metalFilm);
    QList<int> drawn;
    for (const DrawnBand &band : layout.bands)
        drawn << band.position;
    QCOMPARE(drawn, positions);
    QCOMPARE(layout.bands.first().colour, Yellow);
    // Multiplier entry 11 is Silver; tolerance entry 6 is Gold.
    for (const DrawnBand &band : layout.bands) {
        if (band.position == Multiplier)
            QCOMPARE(band.colour, Silver);
        if (band.position == Tolerance)
            QCOMPARE(band.colour, Gold);
    }
    // Top to bottom inside the body, never touching; the gap before the tolerance band wider
    // than any other.
    qreal widestOtherGap = 0, toleranceGap = 0;
    for (int i = 0; i < layout.bands.size(); ++i) {
        const QRectF &r = layout.bands[i].rect;
        QVERIFY(layout.body.contains(r));
        QVERIFY(layout.labelX > layout.body.right());
        if (i == 0)
            continue;
        // Measured from the band before, so a list out of order or an overlap gives a negative gap
        // and fails.
        const qreal gap = r.top() - layout.bands[i - 1].rect.bottom();
        QVERIFY(gap > 0);
        if (layout.bands[i].position == Tolerance)
            toleranceGap = gap;
        else
            widestOtherGap = qMax(widestOtherGap, gap);
    }
    // With fewer bands there is no tolerance band, toleranceGap stays 0 and the comparison would
    // fail.
    if (count >= 5)
        QVERIFY(toleranceGap > widestOtherGap);
    QVERIFY(layout.lead.top() <= 0 && layout.lead.bottom() >= layout.height - 1);

    // A list outside its entries draws no band.
    bands[SecondDigit].index = -1;
    // The second digit is in each row, so exactly one band goes: five become four.
    QCOMPARE(resistorLayout(bands).bands.size(), positions.size() - 1);
}

void tst_BandLayout::aBlackFirstBandIsTheFourBandPart()
{
    // Black, Yellow, Violet, Red, Gold in five lists: the four-band part Yellow, Violet, Red,
    // Gold, beige. All Black, or six bands, stay as picked.
    Bands five = shownFor(5);
    five[FirstDigit].index = Black;
    five[SecondDigit].index = Yellow;
    five[ThirdDigit].index = Violet;
    five[Multiplier].index = Red;
    // The tolerances have an order of their own, so the entry is looked up by colour; the other
    // lists here take the colour's value as the index.
    five[Tolerance].index = *entryOf(Tolerance, Gold);
    const ResistorLayout part = resistorLayout(five);
    QVERIFY(part.fourBandPart);
    QVERIFY(!part.metalFilm);
    QList<int> drawn;
    for (const DrawnBand &band : part.bands)
        drawn << band.colour;
    QCOMPARE(drawn, (QList<int>{Yellow, Violet, Red, Gold}));
    // The black band is left out and the others keep their positions, so the first one drawn is
    // still the second digit.
    QCOMPARE(part.bands.first().position, SecondDigit);
    QCOMPARE(part.bands.last().meaning, QStringLiteral("+- 5%"));

    // Now Black, Black, Violet, Red, Gold: a second Black is enough to end the four-band reading,
    // although the third digit is not Black.
    five[SecondDigit].index = Black;
    QVERIFY(!resistorLayout(five).fourBandPart);
    QVERIFY(resistorLayout(five).metalFilm);
    Bands six = shownFor(6);
    six[SecondDigit].index = Yellow;
    QVERIFY(!resistorLayout(six).fourBandPart);
}

void tst_BandLayout::meanings_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("meaning");
    QTest::newRow("digit Yellow") << int(FirstDigit) << 4 << "4";
    QTest::newRow("digit White") << int(ThirdDigit) << 9 << "9";
    // The multiplier's index is its power of ten up to 9, with a new prefix at each third step: 3
    // gives 1 k, 6 gives 1 M, 9 gives 1 G. Entries 10 and 11 go below one. These texts have a
    // decimal comma, the tolerances a point, and both are compared exactly.
    QTest::newRow("multiplier Black") << int(Multiplier) << 0 << QString::fromUtf16(u"\u00d7 1");
    QTest::newRow("multiplier Red") << int(Multiplier) << 2 << QString::fromUtf16(u"\u00d7 100");
    QTest::newRow("multiplier Orange") << int(Multiplier) << 3 << QString::fromUtf16(u"\u00d7 1 k");
    QTest::newRow("multiplier Blue") << int(Multiplier) << 6 << QString::fromUtf16(u"\u00d7 1 M");
    QTest::newRow("multiplier White") << int(Multiplier) << 9 << QString::fromUtf16(u"\u00d7 1 G");
    QTest::newRow("multiplier Gold") << int(Multiplier) << 10 << QString::fromUtf16(u"\u00d7 0,1");
    QTest::newRow("multiplier Silver")
        << int(Multiplier) << 11 << QString::fromUtf16(u"\u00d7 0,01");
    QTest::newRow("tolerance Brown") << int(Tolerance) << 0 << QStringLiteral("+- 1%");
    QTest::newRow("tolerance Grey") << int(Tolerance) << 5 << QStringLiteral("+- 0.05%");
    QTest::newRow("tolerance Silver") << int(Tolerance) << 7 << QStringLiteral("+- 10%");
    QTest::newRow("coefficient Black") << int(Coefficient) << 0 << "250 ppm/K";
    QTest::newRow("coefficient Grey") << int(Coefficient) << 8 << "1 ppm/K";
    // The first index past the end of each list, after digit 9 and tolerance 7, must give an empty
    // text.
    QTest::newRow("digit outside") << int(FirstDigit) << 10 << "";
    QTest::newRow("tolerance outside") << int(Tolerance) << 8 << "";
}

void tst_BandLayout::meanings()
{
    QFETCH(int, position);
    QFETCH(int, index);
    QFETCH(QString, meaning);
    QCOMPARE(bandMeaning(Position(position), index), meaning);
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_BandLayout)
#include "tst_bandlayout.moc"

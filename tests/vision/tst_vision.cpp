#include "colourcode/reading.h"
#include "colourcode/resistance.h"
#include "language/language.h"
#include "vision/bandreader.h"
#include "vision/bodyfinder.h"
#include "vision/bodynetwork.h"
#include "vision/colourmodel.h"
#include "vision/imagefile.h"
#include "vision/photoreader.h"
#include "vision/ranking.h"

#include "common/syntheticresistor.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <opencv2/imgproc.hpp>

#include <cmath>

using namespace ColourCode;
using Colours = QList<Colour>;

// What of a drawn part must be read: every band, first; the bands first but the tolerance band,
// which may be left out as not sure; or, where the drawing leaves a band in doubt, the value
// among the readings offered.
enum class MustRead { EveryBand, AllButTolerance, AmongThree };

Q_DECLARE_METATYPE(Colours)
Q_DECLARE_METATYPE(MustRead)
Q_DECLARE_METATYPE(Synthetic::Scene)
Q_DECLARE_METATYPE(Vision::BodyKind)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(cv::RotatedRect)

namespace {

// Evidence that says `colours` clearly, band by band, evenly spaced but for a wider gap before
// the last band.
std::vector<Vision::BandEvidence> clear(const Colours &colours, double certainty = 0.9)
{
    std::vector<Vision::BandEvidence> evidence;
    double at = 0.1;
    for (int i = 0; i < colours.size(); ++i) {
        Vision::BandEvidence band;
        band.probability.fill((1 - certainty) / 11);
        band.probability[colours[i]] = certainty;
        if (i == colours.size() - 1)
            at += 0.1;
        band.start = at;
        band.end = at + 0.06;
        at += 0.12;
        evidence.push_back(band);
    }
    return evidence;
}

// As `clear`, each band measured as its colour looks on average in `table`: its features and
// its sheen.
std::vector<Vision::BandEvidence> typical(const Colours &colours, const Vision::ColourTable &table)
{
    std::vector<Vision::BandEvidence> evidence = clear(colours, 0.9);
    for (int i = 0; i < colours.size(); ++i) {
        Vision::BandEvidence &band = evidence[std::size_t(i)];
        for (int k = 0; k < 4; ++k)
            band.feature[std::size_t(k)] = table.mean[colours[i]][k];
        band.sheen = std::exp(double(table.sheen[colours[i]][0]));
    }
    return evidence;
}

// A colour table for testing the ranking alone: each colour's features (see Vision::featureOf)
// as the paints would give them, one spread for all, and Silver and Gold shining like metal.
Vision::ColourTable fixtureTable(int features)
{
    static const float means[12][4] = {
        {15, 0, 0, 0},     {30, 33, 42, -0.8}, {35, 78, 57, -2},   {55, 40, 55, -0.9},
        {75, 3, 47, -0.2}, {40, -50, 37, 1.2}, {35, 14, -64, 0.5}, {35, 50, -50, -0.8},
        {50, 0, 0, 0},     {85, 0, 0, 0},      {55, 8, 35, -0.3},  {65, 0, 3, 0},
    };
    Vision::ColourTable table{};
    table.features = features;
    for (int c = 0; c < 12; ++c) {
        for (int k = 0; k < 4; ++k) {
            table.mean[c][k] = means[c][k];
            table.spread[c][k] = k < 3 ? 10.0f : 0.4f;
        }
        const bool metal = c == Gold || c == Silver;
        table.sheen[c][0] = metal ? 0.6f : -0.3f;
        table.sheen[c][1] = 0.3f;
    }
    return table;
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG that is only a signature and a header chunk claiming `width` x `height`.
QByteArray pngHeader(quint32 width, quint32 height)
{
    QByteArray chunk("IHDR");
    char be[4];
    qToBigEndian(width, be);
    chunk.append(be, 4);
    qToBigEndian(height, be);
    chunk.append(be, 4);
    chunk.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    qToBigEndian(quint32(13), be);
    png.append(be, 4);
    png.append(chunk);
    qToBigEndian(crc32(chunk), be);
    png.append(be, 4);
    return png;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class tst_Vision : public QObject
{
    Q_OBJECT

private slots:
    void partPrior_data();
    void partPrior();
    void listsFor_data();
    void listsFor();
    void rankingReadsClearEvidence_data();
    void rankingReadsClearEvidence();
    void rankingIsNotSureOfAnAmbiguousBand();
    void rankingOffersOtherValuesAsAlternatives();
    void rankingOffersTheSurestFirst();
    void rankingLeavesOutWhatIsNoBand_data();
    void rankingLeavesOutWhatIsNoBand();
    void rankingIsLessSureOfASmallBody();
    void rankingIsNotSureOfBandsThatFitNoPart();
    void rankingIsNotSureOfStripesOfOneColour();
    void rankingIsNotSureOfABandOfNoPaint_data();
    void rankingIsNotSureOfABandOfNoPaint();
    void rankingTellsMetalByItsSheen_data();
    void rankingTellsMetalByItsSheen();
    void rankingTellsRedFromBrownOnABlueBody_data();
    void rankingTellsRedFromBrownOnABlueBody();
    void rankingKnowsBandsOfOnePaintAlike();
    void rankingWeighsTheBodysKind_data();
    void rankingWeighsTheBodysKind();
    void rankingAllowsForTheCamerasSaturation_data();
    void rankingAllowsForTheCamerasSaturation();
    void rankingWeighsALivelierCamera_data();
    void rankingWeighsALivelierCamera();
    void bodyKindIsToldByItsHue_data();
    void bodyKindIsToldByItsHue();
    void blueBodyCastIsTheLampsGain_data();
    void blueBodyCastIsTheLampsGain();
    void lightUnlikeFittedBeyondTheFittedPhotos_data();
    void lightUnlikeFittedBeyondTheFittedPhotos();
    void takeOutBlurGivesANarrowBandItsPaint();
    void chromaIsSharpenedByTheLuma_data();
    void chromaIsSharpenedByTheLuma();
    void unmixingGivesABlurredBandItsColour_data();
    void unmixingGivesABlurredBandItsColour();
    void unmixedPaintKeepsSomeOfItsLight_data();
    void unmixedPaintKeepsSomeOfItsLight();
    void bodyColourIsWhatMostColumnsShare();
    void reflectionsAreNoBands_data();
    void reflectionsAreNoBands();
    void runsAreCutWhereTheyDip_data();
    void runsAreCutWhereTheyDip();
    void blurIsMeasuredOnTheOutline_data();
    void blurIsMeasuredOnTheOutline();
    void colourModelTextRoundTrips();
    void colourModelTextRefusesFaults_data();
    void colourModelTextRefusesFaults();
    void fittedModelSaysWhatItWasFittedOn();
    void shareOnBodyIsTheBoxsMeanProbability_data();
    void shareOnBodyIsTheBoxsMeanProbability();
    void bodyNetworkRefusesWhatIsNoNetwork_data();
    void bodyNetworkRefusesWhatIsNoNetwork();
    void decodingRefusesBadImages_data();
    void decodingRefusesBadImages();
    void readsDrawnResistors_data();
    void readsDrawnResistors();
    void faintToleranceBandIsLookedFor();
    void faintBandsAreReadWhenNothingElseIs();
    void nothingIsSureOnABodyTooDark();
    void bodyFoundInPartGrowsAlongItsAxis_data();
    void bodyFoundInPartGrowsAlongItsAxis();
    void findsNoResistorInAPlainImage();
    void frameFarLongerThanWideHoldsNoResistor_data();
    void frameFarLongerThanWideHoldsNoResistor();
};

void tst_Vision::partPrior_data()
{
    QTest::addColumn<Colours>("bands");
    QTest::addColumn<bool>("possible");
    QTest::newRow("yellow violet red gold") << Colours{Yellow, Violet, Red, Gold} << true;
    QTest::newRow("black first") << Colours{Black, Violet, Red, Gold} << false;
    QTest::newRow("gold as a digit") << Colours{Gold, Violet, Red, Gold} << false;
    QTest::newRow("4 bands, white tolerance") << Colours{Yellow, Violet, Red, White} << false;
    QTest::newRow("5 bands, brown tolerance") << Colours{Brown, Black, Black, Red, Brown} << true;
    QTest::newRow("6 bands, gold coefficient")
        << Colours{Brown, Black, Black, Red, Brown, Gold} << false;
    QTest::newRow("two bands") << Colours{Red, Red} << false;
}

void tst_Vision::partPrior()
{
    QFETCH(Colours, bands);
    QFETCH(bool, possible);
    QCOMPARE(Vision::partPrior(bands) > 0, possible);
}

void tst_Vision::listsFor_data()
{
    QTest::addColumn<Colours>("bands");
    QTest::addColumn<QList<int>>("entries"); // Band1 to Band6, -1 for a hidden list
    QTest::newRow("3 bands") << Colours{Red, Red, Brown} << QList<int>{2, 2, -1, 1, -1, -1};
    // A 4-band part: five-band lists, Black first, so that its tolerance shows (Gold is entry 6).
    QTest::newRow("4 bands") << Colours{Yellow, Violet, Red, Gold} << QList<int>{0, 4, 7, 2, 6, -1};
    QTest::newRow("5 bands") << Colours{Brown, Black, Black, Red, Brown}
                             << QList<int>{1, 0, 0, 2, 0, -1};
    QTest::newRow("6 bands") << Colours{Brown, Black, Black, Red, Brown, Red}
                             << QList<int>{1, 0, 0, 2, 0, 2};
}

void tst_Vision::listsFor()
{
    QFETCH(Colours, bands);
    QFETCH(QList<int>, entries);
    const std::optional<Bands> lists = ColourCode::listsFor(bands);
    QVERIFY(lists);
    for (int i = 0; i < PositionCount; ++i) {
        QCOMPARE((*lists)[std::size_t(i)].shown, entries[i] >= 0);
        if (entries[i] >= 0)
            QCOMPARE((*lists)[std::size_t(i)].index, entries[i]);
    }
    QVERIFY(!ColourCode::listsFor(Colours{Gold, Red, Red, Gold}));
}

void tst_Vision::rankingReadsClearEvidence_data()
{
    QTest::addColumn<Colours>("printed");
    QTest::addColumn<bool>("evidenceReversed");
    QTest::newRow("4 bands") << Colours{Yellow, Violet, Red, Gold} << false;
    QTest::newRow("4 bands from the other end") << Colours{Yellow, Violet, Red, Gold} << true;
    QTest::newRow("5 bands") << Colours{Brown, Black, Black, Red, Brown} << false;
    QTest::newRow("5 bands from the other end")
        << Colours{Orange, Orange, Black, Brown, Brown} << true;
    QTest::newRow("3 bands") << Colours{Red, Red, Brown} << false;
}

void tst_Vision::rankingReadsClearEvidence()
{
    QFETCH(Colours, printed);
    QFETCH(bool, evidenceReversed);
    std::vector<Vision::BandEvidence> evidence = clear(printed, 0.99);
    if (evidenceReversed) {
        std::reverse(evidence.begin(), evidence.end());
        for (Vision::BandEvidence &band : evidence)
            std::swap(band.start, band.end), band.start = 1 - band.start, band.end = 1 - band.end;
    }
    const auto ranked = Vision::rankReadings(evidence);
    QVERIFY(!ranked.empty());
    QCOMPARE(ranked.front().bands, printed);
    QCOMPARE(ranked.front().reversed, evidenceReversed);
    // Clear evidence puts one reading well ahead, but three bands are never sure: one may have
    // been missed.
    const double confidence = ranked.front().confidence;
    if (printed.size() == 3)
        QVERIFY2(confidence > 0.2 && confidence < 0.8, qPrintable(QString::number(confidence)));
    else
        QVERIFY2(confidence >= 0.6, qPrintable(QString::number(confidence)));
    QVERIFY(ranked.size() <= 3);
    for (std::size_t i = 1; i < ranked.size(); ++i)
        QVERIFY(ranked[i].confidence <= ranked[i - 1].confidence);
}

void tst_Vision::rankingIsNotSureOfAnAmbiguousBand()
{
    // The multiplier could be Red or Orange: both values are offered, neither with confidence.
    std::vector<Vision::BandEvidence> evidence = clear({Yellow, Violet, Red, Gold});
    evidence[2].probability.fill(0.01);
    evidence[2].probability[Red] = 0.45;
    evidence[2].probability[Orange] = 0.45;
    const auto ranked = Vision::rankReadings(evidence);
    QVERIFY(ranked.size() >= 2);
    QVERIFY(ranked.front().confidence < 0.8);
    QList<Colour> multipliers{ranked[0].bands[2], ranked[1].bands[2]};
    std::sort(multipliers.begin(), multipliers.end());
    QCOMPARE(multipliers, (QList<Colour>{Red, Orange}));
}

void tst_Vision::rankingOffersOtherValuesAsAlternatives()
{
    // The tolerance band could be Gold or Silver and the multiplier Red or Orange, the tolerance
    // more doubtful: the second reading is the other multiplier, not the best one's value again
    // with the other tolerance.
    std::vector<Vision::BandEvidence> evidence = clear({Yellow, Violet, Red, Gold});
    evidence[2].probability.fill(0.01);
    evidence[2].probability[Red] = 0.6;
    evidence[2].probability[Orange] = 0.3;
    evidence[3].probability.fill(0.01);
    evidence[3].probability[Gold] = 0.5;
    evidence[3].probability[Silver] = 0.5;
    const auto ranked = Vision::rankReadings(evidence);
    QCOMPARE(ranked.size(), std::size_t(3));
    QCOMPARE(ranked[0].bands.mid(0, 3), (Colours{Yellow, Violet, Red}));
    QCOMPARE(ranked[1].bands.mid(0, 3), (Colours{Yellow, Violet, Orange}));
    QList<quint64> values;
    for (const Vision::RankedReading &reading : ranked)
        values << ColourCode::valueInHundredths(*ColourCode::listsFor(reading.bands));
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(values.count(values[i]), 1);
}

void tst_Vision::rankingOffersTheSurestFirst()
{
    // A faint Gold tolerance band: the reading without it, from the other end (Yellow, Violet,
    // Red), scores a little higher, but three bands are never sure (as often a part with a band
    // missed): the four-band reading is the surer, and is offered first. Whatever is offered,
    // the surest comes first.
    std::vector<Vision::BandEvidence> evidence = clear({Red, Violet, Yellow, Gold});
    evidence[3].probability.fill(0.001);
    evidence[3].probability[Gold] = 0.0065;
    const auto ranked = Vision::rankReadings(evidence);
    QVERIFY(ranked.size() >= 2);
    QCOMPARE(ranked[0].bands, (Colours{Red, Violet, Yellow, Gold}));
    for (std::size_t i = 1; i < ranked.size(); ++i)
        QVERIFY(ranked[i - 1].confidence >= ranked[i].confidence);
}

void tst_Vision::rankingLeavesOutWhatIsNoBand_data()
{
    QTest::addColumn<int>("inserted");
    QTest::addColumn<Colour>("colour");
    QTest::addColumn<double>("certainty"); // of that colour; 0,001 as every other colour is: none
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<std::vector<int>>("at");
    // No part has Gold first: the body's end or a lead.
    QTest::newRow("Gold at the very start")
        << 0 << Gold << 0.99 << 0.0 << 0.03 << std::vector<int>{1, 2, 3, 4, 5};
    // A sixth of a band's width, between two bands and apart from both: a glint on a glossy ring.
    QTest::newRow("thin Blue between the last two")
        << 4 << Blue << 0.99 << 0.58 << 0.59 << std::vector<int>{0, 1, 2, 3, 5};
    // As wide as a band and clear of both neighbours, but of no paint's colour: a reflection, or
    // a gap between two bands that blur has darkened.
    QTest::newRow("wide band of no colour between the last two")
        << 4 << Grey << 0.001 << 0.57 << 0.62 << std::vector<int>{0, 1, 2, 3, 5};
    // Brown after the tolerance band would make a six-band part (Brown, 100 ppm/K), but it lies
    // on the body's very end, where a shadow of the cap or a lead does, not a band.
    QTest::newRow("Brown on the body's very end")
        << 5 << Brown << 0.99 << 0.97 << 0.99 << std::vector<int>{0, 1, 2, 3, 4};
    // Brown before the first band would make a six-band part too; clear of the end, but a
    // quarter of a band's width: the cap's edge.
    QTest::newRow("thin Brown before the first band")
        << 0 << Brown << 0.99 << 0.05 << 0.065 << std::vector<int>{1, 2, 3, 4, 5};
}

void tst_Vision::rankingLeavesOutWhatIsNoBand()
{
    QFETCH(int, inserted);
    QFETCH(Colour, colour);
    QFETCH(double, certainty);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(std::vector<int>, at);
    std::vector<Vision::BandEvidence> evidence = clear({Brown, Black, Black, Red, Brown});
    Vision::BandEvidence spurious;
    spurious.probability.fill(0.001);
    spurious.probability[colour] = certainty;
    spurious.start = start;
    spurious.end = end;
    evidence.insert(evidence.begin() + inserted, spurious);
    const auto ranked = Vision::rankReadings(evidence);
    QVERIFY(!ranked.empty());
    QCOMPARE(ranked.front().bands, (Colours{Brown, Black, Black, Red, Brown}));
    QCOMPARE(ranked.front().at, at);
}

void tst_Vision::rankingIsLessSureOfASmallBody()
{
    // The same evidence from a body 60 pixels long: the same reading, far less sure.
    const std::vector<Vision::BandEvidence> evidence = clear({Yellow, Violet, Red, Gold}, 0.9);
    const Vision::ColourTable *none = nullptr;
    const auto large = Vision::rankReadings(evidence, 3, none, 600);
    const auto small = Vision::rankReadings(evidence, 3, none, 60);
    QVERIFY(!large.empty() && !small.empty());
    QCOMPARE(small.front().bands, large.front().bands);
    QVERIFY2(large.front().confidence >= 0.8,
             qPrintable(QString::number(large.front().confidence)));
    QVERIFY2(small.front().confidence < 0.8, qPrintable(QString::number(small.front().confidence)));
}

void tst_Vision::rankingIsNotSureOfBandsThatFitNoPart()
{
    // Each band off its colour the other way from its neighbours' (no one cast of the lamp
    // explains them, as glare and blur give), on a part in no series: the best of bad readings,
    // far ahead of the others, but never sure. Measured as the same bands are, it is sure.
    const Vision::ColourTable table = fixtureTable(3);
    const Colours printed{Blue, Blue, Gold, Gold};
    const auto clean = Vision::rankReadings(typical(printed, table), 3, &table, 600);
    std::vector<Vision::BandEvidence> evidence = typical(printed, table);
    for (std::size_t i = 0; i < evidence.size(); ++i) {
        const float off = i % 2 ? 14.0f : -14.0f;
        evidence[i].feature[1] += off;
        evidence[i].feature[2] -= off;
    }
    const auto ranked = Vision::rankReadings(evidence, 3, &table, 600);
    QVERIFY(!clean.empty() && !ranked.empty());
    QCOMPARE(clean.front().bands, printed);
    QVERIFY2(clean.front().confidence >= 0.8,
             qPrintable(QString::number(clean.front().confidence)));
    QCOMPARE(ranked.front().bands, printed);
    QVERIFY2(ranked.front().support < 0.1, qPrintable(QString::number(ranked.front().support)));
    QVERIFY2(ranked.front().confidence < 0.8,
             qPrintable(QString::number(ranked.front().confidence)));
}

// Stripes of one colour (a cloth's weave or the wood's grain cut as bands) match each other as
// the bands of one paint do, and fit a part of one colour all along far better than any other:
// no part is sure of that.
void tst_Vision::rankingIsNotSureOfStripesOfOneColour()
{
    const Vision::ColourTable table = fixtureTable(3);
    const Colours stripes{Green, Green, Green, Green, Green};
    std::vector<Vision::BandEvidence> evidence = typical(stripes, table);
    for (Vision::BandEvidence &band : evidence) {
        band.feature[0] -= 5;
        band.feature[1] += 10;
        band.feature[2] -= 8;
    }
    const auto ranked = Vision::rankReadings(evidence, 3, &table, 600);
    QVERIFY(!ranked.empty());
    QVERIFY2(ranked.front().confidence < 0.8,
             qPrintable(QString::number(ranked.front().confidence)));
    // A part of one colour but for one band is sure as ever.
    const Colours part{Green, Green, Black, Gold};
    const auto clear = Vision::rankReadings(typical(part, table), 3, &table, 600);
    QVERIFY(!clear.empty());
    QCOMPARE(clear.front().bands, part);
    QVERIFY2(clear.front().confidence >= 0.8,
             qPrintable(QString::number(clear.front().confidence)));
}

void tst_Vision::rankingIsNotSureOfABandOfNoPaint_data()
{
    QTest::addColumn<float>("offBy"); // green over red of every band, in the table's spreads
    QTest::addColumn<bool>("sure");
    QTest::newRow("as a lamp's cast moves them, 2,5 spreads") << 2.5f << true;
    QTest::newRow("no paint's, 12,5 spreads") << 12.5f << false;
}

// Bands far from every colour a band is printed in (a patch of the background, the lamp's glare
// taken into the box) are no part's, however well they fit one reading together: never sure.
// Green over red is all but free to shift with the light, so one shift of all the bands leaves
// the best reading as far ahead of the others as it was.
void tst_Vision::rankingIsNotSureOfABandOfNoPaint()
{
    QFETCH(float, offBy);
    QFETCH(bool, sure);
    const Vision::ColourTable table = fixtureTable(4);
    const Colours part{Brown, Black, Red, Gold};
    std::vector<Vision::BandEvidence> evidence = typical(part, table);
    for (Vision::BandEvidence &band : evidence)
        band.feature[3] += offBy * table.spread[0][3];
    const auto ranked = Vision::rankReadings(evidence, 3, &table, 600);
    QVERIFY(!ranked.empty());
    QCOMPARE(ranked.front().bands, part);
    QVERIFY2((ranked.front().confidence >= 0.8) == sure,
             qPrintable(QString::number(ranked.front().confidence)));
}

void tst_Vision::rankingTellsMetalByItsSheen_data()
{
    QTest::addColumn<double>("sheen");
    QTest::addColumn<Colour>("multiplier");
    QTest::newRow("shining like metal") << 1.8 << Silver;
    QTest::newRow("matt like paint") << 0.75 << Yellow;
}

void tst_Vision::rankingTellsMetalByItsSheen()
{
    // A multiplier band whose colour lies between Silver's and Yellow's on a beige body: how it
    // shines decides (the other bands shine as their colours do).
    QFETCH(double, sheen);
    QFETCH(Colour, multiplier);
    const Vision::ColourTable table = fixtureTable(3);
    const Colours printed{Brown, Green, Silver, Gold};
    std::vector<Vision::BandEvidence> evidence = typical(printed, table);
    // Halfway from Yellow's colour to Silver's, whose spreads are alike: the colour alone leaves
    // the two readings tied.
    const double towardsSilver = 0.5;
    for (int k = 0; k < 4; ++k)
        evidence[2].feature[std::size_t(k)] = float(towardsSilver * table.mean[Silver][k] +
                                                    (1 - towardsSilver) * table.mean[Yellow][k]);
    evidence[2].probability[Silver] = evidence[2].probability[Yellow] = 0.45;
    evidence[2].sheen = sheen;
    const auto ranked = Vision::rankReadings(evidence, 3, &table);
    QVERIFY(!ranked.empty());
    QCOMPARE(ranked.front().bands, (Colours{Brown, Green, multiplier, Gold}));
}

void tst_Vision::rankingTellsRedFromBrownOnABlueBody_data()
{
    QTest::addColumn<double>("greenOverRed"); // the multiplier band's, as Red's or Brown's
    QTest::addColumn<double>("cast");         // added to every band's green over red
    QTest::addColumn<Colour>("multiplier");
    QTest::newRow("greener than Red") << double(Brown) << 0.0 << Brown;
    QTest::newRow("as red as Red") << double(Red) << 0.0 << Red;
    // A lamp that makes a Brown band as red as Red, or a Red band as green as Brown, makes its
    // neighbours so too.
    QTest::newRow("greener than Red, under a red lamp") << double(Brown) << -1.2 << Brown;
    QTest::newRow("as red as Red, under a green lamp") << double(Red) << 1.2 << Red;
}

void tst_Vision::rankingTellsRedFromBrownOnABlueBody()
{
    // A multiplier band halfway between Brown and Red in L*a*b* on a blue body, between two
    // Brown bands: how much less green than red light it sends back, against its neighbours,
    // decides, whatever the lamp's colour.
    QFETCH(double, greenOverRed);
    QFETCH(double, cast);
    QFETCH(Colour, multiplier);
    const Vision::ColourTable table = fixtureTable(4);
    const Colours printed{Brown, Black, Black, Red, Brown};
    std::vector<Vision::BandEvidence> evidence = typical(printed, table);
    Vision::BandEvidence &band = evidence[3];
    for (int k = 0; k < 3; ++k)
        band.feature[std::size_t(k)] = (table.mean[Red][k] + table.mean[Brown][k]) / 2;
    band.feature[3] = table.mean[int(greenOverRed)][3];
    band.probability[Red] = band.probability[Brown] = 0.45;
    band.sheen = 0;
    for (Vision::BandEvidence &each : evidence)
        each.feature[3] += float(cast);
    const auto ranked = Vision::rankReadings(evidence, 3, &table);
    QVERIFY(!ranked.empty());
    QCOMPARE(ranked.front().bands, (Colours{Brown, Black, Black, multiplier, Brown}));
}

// Two Black bands lit alike look alike, both lighter than Black, three quarters of the way to
// Grey: that they match each other speaks for one paint, and the part is 10 ohms, not 18 (taken
// each on its own, either band is likelier Grey, and 18 ohms came first).
void tst_Vision::rankingKnowsBandsOfOnePaintAlike()
{
    const Vision::ColourTable table = fixtureTable(3);
    const Colours printed{Brown, Black, Black, Gold};
    std::vector<Vision::BandEvidence> evidence = typical(printed, table);
    for (const std::size_t i : {std::size_t(1), std::size_t(2)}) {
        evidence[i].feature[0] = 0.25f * table.mean[Black][0] + 0.75f * table.mean[Grey][0];
        evidence[i].probability[Black] = 0.4;
        evidence[i].probability[Grey] = 0.5;
    }
    const auto ranked = Vision::rankReadings(evidence, 3, &table);
    QVERIFY(ranked.size() >= 2);
    QCOMPARE(ranked.front().bands, printed);
    QCOMPARE(ranked[1].bands, (Colours{Brown, Grey, Black, Gold}));
}

void tst_Vision::rankingWeighsTheBodysKind_data()
{
    QTest::addColumn<Vision::BodyKind>("body");
    QTest::addColumn<double>("towardsGrey"); // how dim the fifth band is
    QTest::addColumn<Colours>("first");
    // Four bands and a fifth beyond the tolerance band, as wide as a band but dim (the cap's
    // edge, a lead's shadow): on a beige body the four come first, elsewhere the five; dimmer
    // still, the four where the body is unknown, still the five on a blue one.
    QTest::newRow("beige body") << Vision::BodyKind::Beige << 0.44
                                << Colours{Brown, Red, Yellow, Gold};
    QTest::newRow("blue body") << Vision::BodyKind::Blue << 0.44
                               << Colours{Brown, Red, Yellow, Gold, Brown};
    QTest::newRow("body unknown") << Vision::BodyKind::Unknown << 0.44
                                  << Colours{Brown, Red, Yellow, Gold, Brown};
    QTest::newRow("blue body, dimmer")
        << Vision::BodyKind::Blue << 0.5 << Colours{Brown, Red, Yellow, Gold, Brown};
    QTest::newRow("body unknown, dimmer")
        << Vision::BodyKind::Unknown << 0.5 << Colours{Brown, Red, Yellow, Gold};
}

void tst_Vision::rankingWeighsTheBodysKind()
{
    QFETCH(Vision::BodyKind, body);
    QFETCH(double, towardsGrey);
    QFETCH(Colours, first);
    const Vision::ColourTable table = fixtureTable(3);
    // The fifth band's colour that far of the way from Brown to Grey: a shadow, or a Brown band
    // seen dimly; at 0,44 about as likely as not.
    std::vector<Vision::BandEvidence> evidence = typical({Brown, Red, Yellow, Gold, Brown}, table);
    for (int k = 0; k < 4; ++k)
        evidence[4].feature[std::size_t(k)] =
            float((1 - towardsGrey) * table.mean[Brown][k] + towardsGrey * table.mean[Grey][k]);
    evidence[4].probability[Brown] = 0.9 * (1 - towardsGrey);
    evidence[4].probability[Grey] = 0.9 * towardsGrey;
    const auto ranked = Vision::rankReadings(evidence, 3, &table, 600, body);
    QVERIFY(!ranked.empty());
    QCOMPARE(ranked.front().bands, first);
}

void tst_Vision::rankingAllowsForTheCamerasSaturation_data()
{
    QTest::addColumn<Colours>("printed");
    QTest::addColumn<double>("saturation"); // every band's a* and b* multiplied by this
    // Washed out, a band is nearer a duller colour than its own (Red to Brown); vivid, the
    // gain must not pull a band away from its own colour.
    QTest::newRow("4 bands, as the table") << Colours{Orange, Orange, Red, Gold} << 1.0;
    QTest::newRow("4 bands, washed out") << Colours{Orange, Orange, Red, Gold} << 0.55;
    QTest::newRow("4 bands, vivid") << Colours{Brown, Black, Yellow, Gold} << 1.5;
    QTest::newRow("5 bands, washed out") << Colours{Yellow, Violet, Black, Red, Brown} << 0.55;
}

void tst_Vision::rankingAllowsForTheCamerasSaturation()
{
    // Each band alone is classified as it looks; the whole reading is weighed with one gain of
    // saturation shared by its bands, as a camera's processing gives.
    QFETCH(Colours, printed);
    QFETCH(double, saturation);
    const Vision::ColourTable table = fixtureTable(3);
    std::vector<Vision::BandEvidence> evidence = typical(printed, table);
    for (Vision::BandEvidence &band : evidence) {
        band.feature[1] *= float(saturation);
        band.feature[2] *= float(saturation);
        double total = 0;
        for (int c = 0; c < 12; ++c) {
            double logp = 0;
            for (int k = 0; k < 3; ++k)
                logp += Vision::gaussianLogLikelihood(band.feature[std::size_t(k)],
                                                      table.mean[c][k], table.spread[c][k]);
            band.probability[std::size_t(c)] = std::exp(logp);
            total += band.probability[std::size_t(c)];
        }
        for (double &p : band.probability)
            p /= total;
    }
    const auto ranked = Vision::rankReadings(evidence, 3, &table);
    QVERIFY(!ranked.empty());
    QCOMPARE(ranked.front().bands, printed);
}

void tst_Vision::rankingWeighsALivelierCamera_data()
{
    QTest::addColumn<Colours>("printed");
    QTest::addColumn<bool>("byLivelyCamera"); // measured as the lively table's means
    QTest::addColumn<bool>("readWithoutLively");
    // A livelier camera pushes Brown's hue to Red's and Red's further: a part of its photo reads
    // otherwise from the fitted table alone; a photo like the fitted camera's reads as before.
    QTest::newRow("1 kOhm, as the fitted camera gives it")
        << Colours{Brown, Black, Red, Gold} << false << true;
    QTest::newRow("1 kOhm, as a livelier camera gives it")
        << Colours{Brown, Black, Red, Gold} << true << false;
    QTest::newRow("4,7 kOhm, as a livelier camera gives it")
        << Colours{Yellow, Violet, Red, Gold} << true << true;
}

void tst_Vision::rankingWeighsALivelierCamera()
{
    QFETCH(Colours, printed);
    QFETCH(bool, byLivelyCamera);
    QFETCH(bool, readWithoutLively);
    const Vision::ColourTable taken = fixtureTable(3);
    Vision::ColourTable lively = taken;
    for (int c = 0; c < 12; ++c)
        for (int k = 1; k <= 2; ++k)
            lively.mean[c][k] *= 1.2f;
    lively.mean[Brown][1] = 80;
    lively.mean[Brown][2] = 60;
    lively.mean[Red][1] = 100;
    lively.mean[Red][2] = 85;
    const std::vector<Vision::BandEvidence> evidence =
        typical(printed, byLivelyCamera ? lively : taken);
    const auto alone = Vision::rankReadings(evidence, 3, &taken, 600);
    QVERIFY(!alone.empty());
    QCOMPARE(alone.front().bands == printed, readWithoutLively);
    const auto both =
        Vision::rankReadings(evidence, 3, &taken, 600, Vision::BodyKind::Unknown, &lively);
    QVERIFY(!both.empty());
    QCOMPARE(both.front().bands, printed);
}

namespace {

// A whole model's text: both bodies and every colour of both kinds.
QByteArray modelText()
{
    QByteArray text = "# fitted on nothing\n# data: a test\nbody beige 65 5 25\nfeatures beige 3\n"
                      "body blue 50 -8 -25\nfeatures blue 4\n";
    for (const char *kind : {"beige", "blue"})
        for (int c = 0; c < 12; ++c)
            text += QByteArray("colour ") + kind + ' ' +
                    Language::colourName(c, Language::Uk).toString().toUtf8() + ' ' +
                    QByteArray::number(10 * c) + " 1 -2 0.5 6 5 5 0.2 0.1 0.7\n";
    return text;
}

// A lively table's lines for every colour of both kinds.
QByteArray livelyText()
{
    QByteArray text;
    for (const char *kind : {"beige", "blue"})
        for (int c = 0; c < 12; ++c)
            text += QByteArray("lively ") + kind + ' ' +
                    Language::colourName(c, Language::Uk).toString().toUtf8() + ' ' +
                    QByteArray::number(10 * c + 1) + " 2 -3 0.5 6 7 7 0.2 0.1 0.7\n";
    return text;
}

} // namespace

void tst_Vision::bodyKindIsToldByItsHue_data()
{
    // Bodies' colours as the microscope's photos show them (L*, a*, b*).
    QTest::addColumn<float>("lightness");
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<bool>("blue");
    QTest::newRow("beige") << 48.3f << 5.4f << 13.0f << false;
    QTest::newRow("beige, greenish under a cool lamp") << 50.0f << -11.8f << 4.7f << false;
    QTest::newRow("beige, reddish under a warm lamp") << 55.0f << 19.7f << 34.5f << false;
    QTest::newRow("blue") << 50.5f << -11.4f << -20.7f << true;
    QTest::newRow("blue, cyan on grey paper") << 52.3f << -15.6f << -12.8f << true;
    QTest::newRow("blue, all but green") << 49.0f << -16.5f << -7.8f << true;
}

// A blue body taken for a beige one has its bands corrected towards the beige body's cast:
// its Black bands read as Orange and Red.
void tst_Vision::bodyKindIsToldByItsHue()
{
    QFETCH(float, lightness);
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(bool, blue);
    QCOMPARE(Vision::isBlueBody(cv::Vec3f(lightness, a, b)), blue);
}

void tst_Vision::blueBodyCastIsTheLampsGain_data()
{
    // The fitted blue body under a lamp that multiplies red by `red`, green by `green` and blue
    // by `blue` in linear light.
    QTest::addColumn<float>("red");
    QTest::addColumn<float>("green");
    QTest::addColumn<float>("blue");
    QTest::addColumn<float>("cast"); // ln of the lamp's gain of blue over green
    QTest::newRow("as fitted") << 1.0f << 1.0f << 1.0f << 0.0f;
    QTest::newRow("half the light") << 0.5f << 0.5f << 0.5f << 0.0f;
    QTest::newRow("warm, 1,4") << 1.4f << 1.0f << 1 / 1.4f << -std::log(1.4f);
    QTest::newRow("cool, 1,3, and twice the light") << 2 / 1.3f << 2.0f << 2.6f << std::log(1.3f);
    QTest::newRow("green, blue kept") << 1.0f << 1.25f << 1.25f << 0.0f;
}

void tst_Vision::blueBodyCastIsTheLampsGain()
{
    QFETCH(float, red);
    QFETCH(float, green);
    QFETCH(float, blue);
    QFETCH(float, cast);
    const cv::Vec3f neutral = Vision::fittedColourModel().neutralBody(true);
    const cv::Vec3f lit = Vision::labToLinear(neutral).mul(cv::Vec3f(red, green, blue));
    QVERIFY(std::max({lit[0], lit[1], lit[2]}) < 1); // nothing clipped
    QVERIFY(qAbs(Vision::blueBodyCast(Vision::linearToLab(lit), neutral) - cast) < 0.01f);
}

void tst_Vision::lightUnlikeFittedBeyondTheFittedPhotos_data()
{
    // The fitted body of a kind under a lamp that multiplies red, green and blue in linear light
    // by the gains given; or a body given in L*a*b*.
    QTest::addColumn<bool>("blueBody");
    QTest::addColumn<cv::Vec3f>("gains");
    QTest::addColumn<cv::Vec3f>("lab"); // used where no body kind is given (gains 0)
    QTest::addColumn<bool>("unlike");
    const cv::Vec3f none(0, 0, 0), one(1, 1, 1);
    QTest::newRow("blue, as fitted") << true << one << none << false;
    QTest::newRow("blue, half the light") << true << cv::Vec3f(0.5f, 0.5f, 0.5f) << none << false;
    QTest::newRow("blue, cool 1,2") << true << cv::Vec3f(1 / 1.2f, 1, 1.2f) << none << false;
    QTest::newRow("blue, cool 1,4") << true << cv::Vec3f(1 / 1.4f, 1, 1.4f) << none << true;
    QTest::newRow("blue, warm 1,4") << true << cv::Vec3f(1.4f, 1, 1 / 1.4f) << none << true;
    QTest::newRow("blue, red halved") << true << cv::Vec3f(0.5f, 1, 1) << none << false;
    QTest::newRow("beige, as fitted") << false << one << none << false;
    // A beige body is the lamp's reference: its bands are corrected against it.
    QTest::newRow("beige, warm 1,4") << false << cv::Vec3f(1.4f, 1, 1 / 1.4f) << none << false;
    QTest::newRow("b* -12, blue, its light as fitted")
        << false << none << cv::Vec3f(50, -20, -12) << false;
    QTest::newRow("b* -9, blue near the bound") << false << none << cv::Vec3f(50, -16, -9) << true;
    // Beige is never judged by its light: only the bound flags this one.
    QTest::newRow("b* 1, beige near the bound") << false << none << cv::Vec3f(50, 4, 1) << true;
    QTest::newRow("b* 3, beige") << false << none << cv::Vec3f(50, 4, 3) << false;
}

void tst_Vision::lightUnlikeFittedBeyondTheFittedPhotos()
{
    QFETCH(bool, blueBody);
    QFETCH(cv::Vec3f, gains);
    QFETCH(cv::Vec3f, lab);
    QFETCH(bool, unlike);
    const Vision::BandColourModel &model = Vision::fittedColourModel();
    cv::Vec3f body = lab;
    if (gains != cv::Vec3f(0, 0, 0)) {
        const cv::Vec3f lit = Vision::labToLinear(model.neutralBody(blueBody)).mul(gains);
        QVERIFY(std::max({lit[0], lit[1], lit[2]}) < 1); // nothing clipped
        body = Vision::linearToLab(lit);
    }
    QCOMPARE(Vision::lightUnlikeFitted(body, model), unlike);
}

namespace {

cv::Vec3f labOfSrgb(const QColor &c)
{
    cv::Mat in(1, 1, CV_32FC3, cv::Scalar(c.blueF(), c.greenF(), c.redF())), out;
    cv::cvtColor(in, out, cv::COLOR_BGR2Lab);
    return out.at<cv::Vec3f>(0, 0);
}

} // namespace

void tst_Vision::takeOutBlurGivesANarrowBandItsPaint()
{
    // A Black band 8 pixels wide on a beige body, blurred in linear light by a normal kernel of
    // 4 pixels: its middle is L* 50 where the paint is 9 and the body 80. With the blur taken out
    // (smoothed as the reader does) it is darker again, and the body away from it stays the
    // body's colour (no ringing).
    const cv::Vec3f body = labOfSrgb(Synthetic::bodyPaint(false));
    const cv::Vec3f paint = labOfSrgb(Synthetic::paintOf(Black));
    const int n = 200, from = 96, to = 103;
    const double sigma = 4;
    std::vector<cv::Vec3f> sharp(n), blurred(n);
    for (int x = 0; x < n; ++x)
        sharp[std::size_t(x)] =
            x >= from && x <= to ? Vision::labToLinear(paint) : Vision::labToLinear(body);
    for (int x = 0; x < n; ++x) {
        cv::Vec3f sum(0, 0, 0);
        double total = 0;
        for (int i = -16; i <= 16; ++i) {
            const double w = std::exp(-0.5 * i * i / (sigma * sigma));
            sum += sharp[std::size_t(std::clamp(x + i, 0, n - 1))] * float(w);
            total += w;
        }
        blurred[std::size_t(x)] = Vision::linearToLab(sum / float(total));
    }
    std::vector<cv::Vec3f> restored(blurred);
    Vision::takeOutBlur(restored, 0, n - 1, float(sigma), 1);
    const float middle = (from + to) / 2.0f;
    const float blurredL = blurred[std::size_t(middle)][0];
    const float restoredL = restored[std::size_t(middle)][0];
    QVERIFY2(restoredL < blurredL - 5,
             qPrintable(QStringLiteral("body L %1, paint %2, blurred %3, restored %4")
                            .arg(body[0])
                            .arg(paint[0])
                            .arg(blurredL)
                            .arg(restoredL)));
    for (const int x : {20, 60, 140, 180})
        QVERIFY2(Vision::colourDistance(restored[std::size_t(x)], body, 1) < 1.5f,
                 qPrintable(QStringLiteral("at %1: L %2").arg(x).arg(restored[std::size_t(x)][0])));
    // Nothing to take out: the profile as it was.
    std::vector<cv::Vec3f> same(blurred);
    Vision::takeOutBlur(same, 0, n - 1, 0.3f, 1);
    QVERIFY(Vision::colourDistance(same[std::size_t(middle)], blurred[std::size_t(middle)], 1) < 2);
}

void tst_Vision::chromaIsSharpenedByTheLuma_data()
{
    QTest::addColumn<int>("paint");
    QTest::newRow("Brown on beige") << int(Brown);
    QTest::newRow("Red on beige") << int(Red);
    QTest::newRow("Green on beige") << int(Green);
}

// A band 6 pixels wide as a JPEG keeps it: its luma sharp, its chroma spread by a normal kernel of
// 2 pixels over the body beside it. Sharpened by the luma, the band's chroma is nearer its
// paint's; a band of the body's own luma keeps the chroma it has (nothing to go by).
void tst_Vision::chromaIsSharpenedByTheLuma()
{
    QFETCH(int, paint);
    const auto ycc = [](const QColor &c) {
        const float r = float(c.redF()), g = float(c.greenF()), b = float(c.blueF());
        return cv::Vec3f(0.299f * r + 0.587f * g + 0.114f * b,
                         -0.168736f * r - 0.331264f * g + 0.5f * b,
                         0.5f * r - 0.418688f * g - 0.081312f * b);
    };
    const auto labOf = [](const cv::Vec3f &v) {
        const float r = v[0] + 1.402f * v[2], g = v[0] - 0.344136f * v[1] - 0.714136f * v[2],
                    b = v[0] + 1.772f * v[1];
        cv::Mat in(1, 1, CV_32FC3, cv::Scalar(b, g, r)), out;
        cv::cvtColor(in, out, cv::COLOR_BGR2Lab);
        return out.at<cv::Vec3f>(0, 0);
    };
    const auto profileOf = [&](const cv::Vec3f &band, const cv::Vec3f &body) {
        const int n = 120, from = 57, to = 62;
        const double sigma = 2;
        std::vector<cv::Vec3f> sharp(n), out(n);
        for (int x = 0; x < n; ++x)
            sharp[std::size_t(x)] = x >= from && x <= to ? band : body;
        for (int x = 0; x < n; ++x) {
            cv::Vec3f sum(0, 0, 0);
            double total = 0;
            for (int i = -8; i <= 8; ++i) {
                const double w = std::exp(-0.5 * i * i / (sigma * sigma));
                sum += sharp[std::size_t(std::clamp(x + i, 0, n - 1))] * float(w);
                total += w;
            }
            const cv::Vec3f chroma = sum / float(total);
            out[std::size_t(x)] = labOf({sharp[std::size_t(x)][0], chroma[1], chroma[2]});
        }
        return out;
    };
    const cv::Vec3f body = ycc(Synthetic::bodyPaint(false));
    const cv::Vec3f band = ycc(Synthetic::paintOf(Colour(paint)));
    const cv::Vec3f wanted = labOf(band);
    const std::size_t middle = 59;

    const std::vector<cv::Vec3f> seen = profileOf(band, body);
    std::vector<cv::Vec3f> sharpened(seen);
    Vision::sharpenChromaByLuma(sharpened, 0, int(seen.size()) - 1, 2, 6);
    const auto chromaError = [&](const cv::Vec3f &lab) {
        return std::hypot(lab[1] - wanted[1], lab[2] - wanted[2]);
    };
    QVERIFY2(chromaError(sharpened[middle]) < 0.6f * chromaError(seen[middle]),
             qPrintable(QStringLiteral("a* b* as seen %1 %2, sharpened %3 %4, paint %5 %6")
                            .arg(seen[middle][1])
                            .arg(seen[middle][2])
                            .arg(sharpened[middle][1])
                            .arg(sharpened[middle][2])
                            .arg(wanted[1])
                            .arg(wanted[2])));
    // Away from the band the body keeps its colour.
    QVERIFY(Vision::colourDistance(sharpened[10], seen[10], 1) < 0.5f);

    // The same chroma at the body's luma: no edge in the luma to sharpen by.
    const cv::Vec3f flat(body[0], band[1], band[2]);
    const std::vector<cv::Vec3f> flatSeen = profileOf(flat, body);
    std::vector<cv::Vec3f> flatSharpened(flatSeen);
    Vision::sharpenChromaByLuma(flatSharpened, 0, int(flatSeen.size()) - 1, 2, 6);
    QVERIFY(Vision::colourDistance(flatSharpened[middle], flatSeen[middle], 1) < 0.5f);
}

namespace {
// A band of `paint` on a synthetic body, both corrected for the body's light as the reader does:
// in linear light `light` of the paint's own, mixed with `share` of the body's.
struct BandBesideBody
{
    cv::Vec3f band, body;
    const Vision::ColourTable *table;
};
BandBesideBody bandBesideBody(int paint, bool blueBody, float light, float share)
{
    const Vision::BandColourModel &model = Vision::fittedColourModel();
    const cv::Vec3f body = labOfSrgb(Synthetic::bodyPaint(blueBody));
    const cv::Vec3f ink = labOfSrgb(Synthetic::paintOf(Colour(paint)));
    const Vision::ColourCorrection correction(body, blueBody, model.neutralBody(blueBody));
    const cv::Vec3f band = correction.apply(Vision::linearToLab(
        Vision::labToLinear(ink) * light * (1 - share) + Vision::labToLinear(body) * share));
    return {band, correction.apply(body), model.table(blueBody)};
}

int likeliest(const std::array<double, 12> &p)
{
    return int(std::max_element(p.begin(), p.end()) - p.begin());
}
} // namespace

void tst_Vision::unmixingGivesABlurredBandItsColour_data()
{
    QTest::addColumn<int>("paint");
    QTest::addColumn<bool>("blueBody");
    QTest::addColumn<float>("share"); // of the body's light in the band, linear
    QTest::newRow("Brown on blue, 30 % body") << int(Brown) << true << 0.3f;
    QTest::newRow("Red on blue, 30 % body") << int(Red) << true << 0.3f;
    QTest::newRow("Brown on beige, 40 % body") << int(Brown) << false << 0.4f;
    QTest::newRow("Orange on beige, 50 % body") << int(Orange) << false << 0.5f;
}

void tst_Vision::unmixingGivesABlurredBandItsColour()
{
    // A narrow band in a blurred photo: in linear light part its paint, part the body beside it.
    // Taken as it stands, it takes the body's hue and lightness; weighed as its paint mixed with
    // the body, it is its paint's colour again.
    QFETCH(int, paint);
    QFETCH(bool, blueBody);
    QFETCH(float, share);
    const BandBesideBody b = bandBesideBody(paint, blueBody, 1, share);
    const Vision::UnmixedBand mixed = Vision::unmixFromBody(b.band, b.body, *b.table, 0.6f, 0.6f);
    const Vision::UnmixedBand asItStands = Vision::unmixFromBody(b.band, b.body, *b.table, 0, 0.6f);
    QCOMPARE(likeliest(mixed.probability), paint);
    QVERIFY2(likeliest(asItStands.probability) != paint,
             "the fixture does not show the mixing: read right as it stands");
    QVERIFY(mixed.logPrior[std::size_t(paint)] < 0); // the share was not free
    QCOMPARE(asItStands.logPrior[std::size_t(paint)], 0.0);
}

void tst_Vision::unmixedPaintKeepsSomeOfItsLight_data()
{
    QTest::addColumn<int>("paint");
    QTest::addColumn<bool>("blueBody");
    QTest::addColumn<float>("light"); // the band's light against its paint's, linear
    QTest::newRow("Red on beige") << int(Red) << false << 1.0f;
    QTest::newRow("Red on beige, 0,8 of its light") << int(Red) << false << 0.8f;
    QTest::newRow("Violet on beige, 0,8 of its light") << int(Violet) << false << 0.8f;
    QTest::newRow("Violet on beige, 0,6 of its light") << int(Violet) << false << 0.6f;
    QTest::newRow("Red on blue, 0,6 of its light") << int(Red) << true << 0.6f;
    QTest::newRow("Black on beige") << int(Black) << false << 1.0f;
    QTest::newRow("Black on blue") << int(Black) << true << 1.0f;
}

// A dark band in a blurred photo, unmixed from a light body: taking out a large share of the
// body's light leaves a near-black paint in some channel, which Black fits cheaply. With the
// paint keeping a quarter of the band's light the band reads as its paint again, and a Black
// band stays Black.
void tst_Vision::unmixedPaintKeepsSomeOfItsLight()
{
    QFETCH(int, paint);
    QFETCH(bool, blueBody);
    QFETCH(float, light);
    const BandBesideBody b = bandBesideBody(paint, blueBody, light, 0);
    const Vision::UnmixedBand kept =
        Vision::unmixFromBody(b.band, b.body, *b.table, 0.6f, 0.6f, 0.25f);
    QCOMPARE(likeliest(kept.probability), paint);
    if (paint != Black) {
        const Vision::UnmixedBand bare =
            Vision::unmixFromBody(b.band, b.body, *b.table, 0.6f, 0.6f);
        QVERIFY2(likeliest(bare.probability) == Black,
                 "the fixture does not show the fault: read other than Black without the floor");
    }
}

// A blue part whose bands take more than half its length, a lamp's glare across the rest: the
// median of every column is a band's or the glare's, the body's colour what most columns share.
void tst_Vision::bodyColourIsWhatMostColumnsShare()
{
    const QColor body = Synthetic::bodyPaint(true);
    const QColor glare(245, 250, 255);
    cv::Mat strip(60, 400, CV_8UC3);
    // Columns along the body: (colour, width); 208 of 400 bands, 52 glare, 140 body.
    const std::pair<QColor, int> along[] = {
        {body, 30},  {Synthetic::paintOf(Black), 44}, {body, 20}, {Synthetic::paintOf(Black), 40},
        {glare, 52}, {Synthetic::paintOf(Brown), 40}, {body, 30}, {Synthetic::paintOf(Red), 40},
        {body, 40},  {Synthetic::paintOf(Brown), 44}, {body, 20}};
    int x = 0;
    for (const auto &[colour, width] : along) {
        strip.colRange(x, x + width).setTo(cv::Scalar(colour.blue(), colour.green(), colour.red()));
        x += width;
    }
    QCOMPARE(x, strip.cols);
    const cv::Mat mask(strip.size(), CV_8U, cv::Scalar(255));
    const Vision::BandMeasurement measured = Vision::measureBands(
        strip, cv::RotatedRect({200, 30}, {400, 60}, 0), mask, Vision::fittedColourModel());
    // The body's paint, raised by the exposure the dim strip was raised by.
    const cv::Vec3f wanted =
        Vision::linearToLab(Vision::labToLinear(labOfSrgb(body)) * measured.exposure);
    QVERIFY2(Vision::colourDistance(measured.body, wanted, 1) < 3,
             qPrintable(QStringLiteral("body L %1 a %2 b %3")
                            .arg(measured.body[0])
                            .arg(measured.body[1])
                            .arg(measured.body[2])));
    QVERIFY(measured.blueBody);
}

void tst_Vision::reflectionsAreNoBands_data()
{
    // Colours as the band reader gives them (L*, a*, b*, cast taken out), beside the neutral
    // bodies: beige L* 48, a* 6, b* 13,5; blue 51, -12, -20.
    QTest::addColumn<cv::Vec3f>("colour");
    QTest::addColumn<bool>("blueBody");
    QTest::addColumn<bool>("reflection");
    QTest::newRow("beige body, a little more light") << cv::Vec3f(56, 6.8, 15.5) << false << true;
    // Chroma 1,5 times the body's, L* + 16 1,5 times: beyond a fixed limit of 1,3.
    QTest::newRow("beige body, twice the light") << cv::Vec3f(80, 9.0, 20.5) << false << true;
    QTest::newRow("Gold band, lighter than the body") << cv::Vec3f(55, 4, 26) << false << false;
    QTest::newRow("Yellow band") << cv::Vec3f(58, 10, 50) << false << false;
    QTest::newRow("Silver band") << cv::Vec3f(62, 1, 3) << false << false;
    QTest::newRow("Brown band, darker") << cv::Vec3f(30, 14, 18) << false << false;
    // A glossy blue body between its bands: lighter and far more vivid than at its caps.
    QTest::newRow("blue body's gloss") << cv::Vec3f(60, -25, -37) << true << true;
    QTest::newRow("blue body's gloss, hardly lighter") << cv::Vec3f(53, -20, -36) << true << true;
    QTest::newRow("beige body, hardly lighter") << cv::Vec3f(51, 6.3, 14.2) << false << false;
    QTest::newRow("Blue band on blue") << cv::Vec3f(34, 7, -44) << true << false;
    QTest::newRow("White band on blue") << cv::Vec3f(66, -5, -6) << true << false;
}

void tst_Vision::reflectionsAreNoBands()
{
    QFETCH(cv::Vec3f, colour);
    QFETCH(bool, blueBody);
    QFETCH(bool, reflection);
    const cv::Vec3f body = blueBody ? cv::Vec3f(51, -12, -20) : cv::Vec3f(48, 6, 13.5);
    QCOMPARE(Vision::isReflection(colour, body, blueBody), reflection);
}

namespace {
using DipSteps = QList<QPair<float, int>>; // (difference from the body, columns) along a run
} // namespace

void tst_Vision::runsAreCutWhereTheyDip_data()
{
    QTest::addColumn<DipSteps>("steps");
    QTest::addColumn<QList<int>>("cutsAfter"); // the last column of each piece but the last
    using Steps = DipSteps;
    QTest::newRow("one band") << Steps{{30, 12}} << QList<int>{};
    QTest::newRow("two bands, the gap at 40 % of the lower")
        << Steps{{30, 8}, {8, 2}, {20, 8}} << QList<int>{7};
    QTest::newRow("two bands, the gap at 60 % of the lower")
        << Steps{{30, 8}, {12, 2}, {20, 8}} << QList<int>{};
    QTest::newRow("a dip too near the end") << Steps{{30, 2}, {5, 1}, {30, 10}} << QList<int>{};
    QTest::newRow("three bands") << Steps{{30, 6}, {5, 2}, {25, 6}, {9, 1}, {30, 6}}
                                 << QList<int>{5, 13};
}

void tst_Vision::runsAreCutWhereTheyDip()
{
    QFETCH(DipSteps, steps);
    QFETCH(QList<int>, cutsAfter);
    std::vector<float> distance;
    for (const auto &[value, columns] : steps)
        distance.insert(distance.end(), std::size_t(columns), value);
    const auto pieces = Vision::splitAtDips(distance, 0, int(distance.size()) - 1, 3, 0.5f);
    QCOMPARE(qsizetype(pieces.size()), cutsAfter.size() + 1);
    QCOMPARE(pieces.front().first, 0);
    QCOMPARE(pieces.back().second, int(distance.size()) - 1);
    for (qsizetype i = 0; i < cutsAfter.size(); ++i) {
        QCOMPARE(pieces[std::size_t(i)].second, cutsAfter[i]);
        // The dipping column itself belongs to neither piece.
        QCOMPARE(pieces[std::size_t(i) + 1].first, cutsAfter[i] + 2);
    }
}

void tst_Vision::blurIsMeasuredOnTheOutline_data()
{
    QTest::addColumn<double>("blur"); // of the drawn scene, pixels
    QTest::newRow("sharp") << 0.0;
    QTest::newRow("blurred 3 pixels") << 3.0;
    QTest::newRow("blurred 6 pixels") << 6.0;
}

void tst_Vision::blurIsMeasuredOnTheOutline()
{
    // A body 320 pixels long: its outline's blur, as a share of its length, is the scene's.
    QFETCH(double, blur);
    Synthetic::Scene scene;
    scene.length = 0.5;
    scene.blur = blur;
    const Vision::PhotoReading reading =
        Vision::readPhoto(Synthetic::resistor({Brown, Black, Red, Gold}, scene));
    QVERIFY(reading.found);
    const double expected = blur / (scene.size.width() * scene.length);
    if (blur == 0)
        QVERIFY2(reading.blur < 0.004, qPrintable(QString::number(reading.blur)));
    else
        QVERIFY2(std::abs(reading.blur - expected) < 0.3 * expected,
                 qPrintable(QStringLiteral("%1 against %2").arg(reading.blur).arg(expected)));
    if (blur <= 3)
        QCOMPARE(reading.readings.front().bands, (Colours{Brown, Black, Red, Gold}));
}

void tst_Vision::colourModelTextRoundTrips()
{
    QString error;
    const auto model = Vision::TableColourModel::fromText(modelText(), &error);
    QVERIFY2(model, qPrintable(error));
    QCOMPARE(model->tables[0].features, 3);
    QCOMPARE(model->tables[1].features, 4);
    QCOMPARE(model->tables[1].mean[Violet][0], 70.0f);
    QCOMPARE(model->tables[0].sheen[Gold][1], 0.7f);
    QCOMPARE(model->neutralBody(true)[2], -25.0f);
    QVERIFY(model->stamp.contains("# data: a test"));
    const auto again = Vision::TableColourModel::fromText(model->toText());
    QVERIFY(again);
    QCOMPARE(again->toText(), model->toText());
    // Its classification follows its table: a band measured as Violet's mean is Violet.
    const cv::Vec3f violet(70, 1 * 70 / 50.0f, -2 * 70 / 50.0f);
    const auto p = model->classify(violet, false);
    QCOMPARE(likeliest(p), int(Violet));
    QVERIFY(!model->livelyTable(false));

    // The lively table, where given, is read and written with the rest, weighing as many
    // features as the table of its kind.
    const auto lively = Vision::TableColourModel::fromText(modelText() + livelyText(), &error);
    QVERIFY2(lively, qPrintable(error));
    QVERIFY(lively->livelyTable(true));
    QCOMPARE(lively->livelyTable(true)->mean[Violet][0], 71.0f);
    QCOMPARE(lively->livelyTable(false)->spread[Red][1], 7.0f);
    QCOMPARE(lively->livelyTable(true)->features, 4);
    QCOMPARE(lively->tables[1].mean[Violet][0], 70.0f);
    const auto livelyAgain = Vision::TableColourModel::fromText(lively->toText());
    QVERIFY(livelyAgain && livelyAgain->livelyTable(false));
    QCOMPARE(livelyAgain->toText(), lively->toText());
}

void tst_Vision::colourModelTextRefusesFaults_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray whole = modelText();
    QTest::newRow("a colour missing")
        << QByteArray(whole).replace("colour blue Silver", "# colour blue Silver");
    QTest::newRow("no blue body") << QByteArray(whole).replace("body blue", "# body blue");
    QTest::newRow("a spread of 0") << QByteArray(whole).replace(" 6 5 5 0.2", " 0 5 5 0.2");
    QTest::newRow("not a number") << QByteArray(whole).replace("body beige 65", "body beige x");
    QTest::newRow("an unknown colour")
        << QByteArray(whole).replace("colour beige Gold", "colour beige Golden");
    QTest::newRow("an unknown kind") << QByteArray(whole).replace("features blue", "features red");
    QTest::newRow("a number short")
        << QByteArray(whole).replace("colour beige Black 0 1 -2", "colour beige Black 0 1");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a colour of the lively table missing")
        << whole + livelyText().replace("lively beige Red", "# lively beige Red");
    QTest::newRow("a lively line with a spread of 0")
        << whole + livelyText().replace("lively blue Red 21 2 -3 0.5 6",
                                        "lively blue Red 21 2 -3 0.5 0");
}

void tst_Vision::colourModelTextRefusesFaults()
{
    QFETCH(QByteArray, text);
    QString error;
    QVERIFY(!Vision::TableColourModel::fromText(text, &error));
    QVERIFY(error.startsWith(QLatin1String("line ")));
}

void tst_Vision::fittedModelSaysWhatItWasFittedOn()
{
    // The program's own model: parsed whole, fitted on the photos whose licence allows it.
    const auto *model =
        dynamic_cast<const Vision::TableColourModel *>(&Vision::fittedColourModel());
    QVERIFY(model);
    QVERIFY(model->stamp.contains("# commit: "));
    QVERIFY(Vision::fittedColourModelSource().startsWith(QLatin1String("microscope/")));
    // Every spread above 0 (a table read whole, not a default one).
    for (int kind = 0; kind < 2; ++kind)
        for (int c = 0; c < 12; ++c)
            QVERIFY(model->tables[kind].spread[c][0] > 0);
    // And the lively camera's table beside it, fitted on the same photos made livelier.
    QVERIFY(model->livelyTable(false) && model->livelyTable(true));
    QVERIFY(model->livelyTable(true)->spread[Red][1] > 0);
}

void tst_Vision::shareOnBodyIsTheBoxsMeanProbability_data()
{
    // The network's answer: body (0,9) on x 80 to 319, y 80 to 159 of a 400 x 240 scene, 0,1
    // around it.
    QTest::addColumn<cv::RotatedRect>("box");
    QTest::addColumn<double>("share");
    QTest::newRow("on the body") << cv::RotatedRect({200, 120}, {240, 80}, 0) << 0.9;
    QTest::newRow("three quarters on it, a quarter beside its end")
        << cv::RotatedRect({260, 120}, {240, 80}, 0) << 0.75 * 0.9 + 0.25 * 0.1;
    QTest::newRow("across it") << cv::RotatedRect({200, 120}, {240, 80}, 90) << (0.9 + 0.1 * 2) / 3;
    QTest::newRow("outside the scene") << cv::RotatedRect({1200, 120}, {240, 80}, 0) << 0.0;
}

void tst_Vision::shareOnBodyIsTheBoxsMeanProbability()
{
    QFETCH(cv::RotatedRect, box);
    QFETCH(double, share);
    cv::Mat probability(240, 400, CV_32F, cv::Scalar(0.1));
    probability(cv::Rect(80, 80, 240, 80)).setTo(0.9);
    QVERIFY2(std::abs(Vision::shareOnBody(probability, box) - share) < 0.02,
             qPrintable(QString::number(Vision::shareOnBody(probability, box))));
    QCOMPARE(Vision::shareOnBody(cv::Mat(), box), 0.0);
}

void tst_Vision::bodyNetworkRefusesWhatIsNoNetwork_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QFile file(QStringLiteral(":/vision/bodies.onnx"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    QVERIFY(!Vision::BodyNetwork(whole).isNull());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("just some words\n");
    QTest::newRow("the network cut in half") << whole.left(whole.size() / 2);
}

void tst_Vision::bodyNetworkRefusesWhatIsNoNetwork()
{
    QFETCH(QByteArray, bytes);
    QString error;
    const Vision::BodyNetwork network(bytes, &error);
    QVERIFY(network.isNull());
    QVERIFY(!error.isEmpty());
    // A null network answers nothing, and the reader finds bodies without it.
    QVERIFY(network.bodyProbability(cv::Mat(64, 64, CV_8UC3, cv::Scalar(90, 120, 200))).empty());
}

void tst_Vision::decodingRefusesBadImages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    const QImage image = Synthetic::resistor({Yellow, Violet, Red, Gold}, {QSize(160, 120)});
    const QByteArray png = encoded(image, "PNG");
    const QByteArray jpeg = encoded(image, "JPEG");
    QTest::newRow("a PNG") << png << int(Vision::ImageError::None);
    QTest::newRow("a JPEG") << jpeg << int(Vision::ImageError::None);
    QTest::newRow("text") << QByteArray("just some words\n") << int(Vision::ImageError::NotAnImage);
    QTest::newRow("empty") << QByteArray() << int(Vision::ImageError::Damaged);
    QTest::newRow("PNG cut in half")
        << png.left(png.size() / 2) << int(Vision::ImageError::Damaged);
    QTest::newRow("JPEG cut in half")
        << jpeg.left(jpeg.size() / 2) << int(Vision::ImageError::Damaged);
    // 900 megapixels claimed by the header: refused before any pixel is allocated.
    QTest::newRow("30000 x 30000 PNG header")
        << pngHeader(30000, 30000) << int(Vision::ImageError::TooLarge);
    // The largest sides four bytes can claim: their product overflows a signed 64-bit number.
    QTest::newRow("4294967295 x 4294967295 PNG header")
        << pngHeader(0xffffffffu, 0xffffffffu) << int(Vision::ImageError::TooLarge);
}

void tst_Vision::decodingRefusesBadImages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    const Vision::LoadedImage loaded = Vision::decodeImage(bytes);
    QCOMPARE(int(loaded.error), error);
    QCOMPARE(loaded.image.isNull(), error != int(Vision::ImageError::None));
}

void tst_Vision::readsDrawnResistors_data()
{
    QTest::addColumn<Colours>("bands");
    QTest::addColumn<Synthetic::Scene>("scene");
    QTest::addColumn<MustRead>("mustRead");
    Synthetic::Scene turned;
    turned.length = 0.45;
    turned.angle = 120;
    QTest::newRow("5 bands, 120 degrees")
        << Colours{Brown, Black, Black, Red, Brown} << turned << MustRead::EveryBand;
    Synthetic::Scene large;
    large.size = QSize(4000, 3000);
    large.length = 0.4;
    large.angle = -15;
    large.background = QColor(235, 235, 230);
    QTest::newRow("5 bands, 12 megapixels on white")
        << Colours{Orange, Orange, Black, Brown, Brown} << large << MustRead::EveryBand;
    // A small part in a phone's photo: measured in a piece of the photo at its own resolution.
    Synthetic::Scene small = large;
    small.length = 0.12;
    small.angle = 70;
    small.centre = QPointF(0.3, 0.6);
    QTest::newRow("4 bands, a tenth of a 12-megapixel frame")
        << Colours{Yellow, Violet, Red, Gold} << small << MustRead::EveryBand;
    // A webcam's part: 64 pixels long in a 640 x 480 frame, a little blurred; its bands are cut
    // on a strip scaled up (whole pixels are too coarse for them).
    Synthetic::Scene webcam;
    webcam.length = 0.1;
    webcam.angle = 8;
    webcam.centre = QPointF(0.45, 0.55);
    webcam.blur = 1.2;
    QTest::newRow("4 bands, 64 pixels long and blurred")
        << Colours{Brown, Black, Orange, Gold} << webcam << MustRead::EveryBand;
    // A coin and a black block beside the part, both thicker than it.
    Synthetic::Scene desk;
    desk.length = 0.3;
    desk.angle = 20;
    desk.centre = QPointF(0.35, 0.5);
    desk.coin = QPointF(0.8, 0.25);
    desk.block = QPointF(0.78, 0.75);
    QTest::newRow("5 bands, among thicker things")
        << Colours{Brown, Black, Black, Red, Brown} << desk << MustRead::EveryBand;
    // A beige part on a desk hardly less beige, and a black block far unlike both.
    Synthetic::Scene faint = desk;
    faint.background = QColor(190, 165, 150);
    faint.coin = QPointF();
    faint.block = QPointF(0.8, 0.2);
    QTest::newRow("4 bands, faint beside a black block")
        << Colours{Yellow, Violet, Red, Gold} << faint << MustRead::EveryBand;
    // One lead lying on the block: part, lead and block are one thing, the block its thickest.
    Synthetic::Scene touching = desk;
    touching.coin = QPointF();
    touching.background = QColor(250, 230, 150);
    touching.block = QPointF(0.72, 0.72);
    QTest::newRow("5 bands, a lead on a black block")
        << Colours{Brown, Black, Black, Red, Brown} << touching << MustRead::EveryBand;
    // A body the desk's own colour shows nothing but its bands: beige on a beige desk, blue on
    // blue paper.
    Synthetic::Scene sameBeige;
    sameBeige.length = 0.35;
    sameBeige.angle = 65;
    sameBeige.centre = QPointF(0.45, 0.55);
    sameBeige.background = Synthetic::bodyPaint(false);
    QTest::newRow("4 bands, beige body on a beige desk")
        << Colours{Red, Violet, Yellow, Gold} << sameBeige << MustRead::EveryBand;
    Synthetic::Scene sameBlue = sameBeige;
    sameBlue.angle = -30;
    sameBlue.background = Synthetic::bodyPaint(true);
    QTest::newRow("5 bands, blue body on blue paper")
        << Colours{Brown, Green, Black, Red, Brown} << sameBlue << MustRead::EveryBand;
    // A glossy blue body, lighter and more vivid between its middle bands than at its caps: the
    // body's own colour, not two more bands.
    Synthetic::Scene glossy;
    glossy.length = 0.6;
    glossy.angle = 12;
    glossy.gloss = QColor(60, 175, 255);
    glossy.blur = 1.5;
    QTest::newRow("5 bands, glossy blue body")
        << Colours{Brown, Black, Black, Brown, Brown} << glossy << MustRead::EveryBand;
    // Under a warm lamp a White band has the beige body's hue, and is lighter than it, as a
    // reflection is; so is a Silver band, less vividly.
    Synthetic::Scene lamp;
    lamp.length = 0.6;
    lamp.angle = 30;
    lamp.light = QColor(220, 180, 130);
    QTest::newRow("White and Silver, warm lamp")
        << Colours{Orange, White, Silver, Gold} << lamp << MustRead::EveryBand;
    // A Silver multiplier with no shine under a cool daylight, a neutral gray a little darker
    // than the body, beside a Gold tolerance: neither Gold nor Black.
    Synthetic::Scene dull;
    dull.length = 0.6;
    dull.silver = QColor(188, 186, 182);
    dull.light = QColor(237, 230, 255);
    QTest::newRow("4 bands, dull Silver multiplier")
        << Colours{Yellow, Violet, Silver, Gold} << dull << MustRead::EveryBand;
    // A close-up a little askew, the lamp's reflection streaking along it: the streaks' ends
    // must not turn the axis. A streak lies across the Gold band, drawn flat (no sheen to tell
    // metal by): it may be left out as not sure; and one across the dark Red band makes it as
    // like Brown as Red (each refit of the colour model tips it a hair either way, 34 % to 32 %):
    // the value must be among those offered.
    Synthetic::Scene close;
    close.size = QSize(640, 240);
    close.length = 1.2;
    close.angle = 6;
    close.background = QColor(90, 80, 70);
    close.glare = true;
    QTest::newRow("4 bands, close-up askew with glare")
        << Colours{Brown, Green, Red, Gold} << close << MustRead::AmongThree;
}

void tst_Vision::readsDrawnResistors()
{
    QFETCH(Colours, bands);
    QFETCH(Synthetic::Scene, scene);
    QFETCH(MustRead, mustRead);
    const QImage image = Synthetic::resistor(bands, scene);
    const Vision::PhotoReading reading = Vision::readPhoto(image);
    QVERIFY(reading.found);
    QVERIFY(!reading.readings.empty());
    const Colours read = reading.readings.front().bands;
    if (mustRead == MustRead::EveryBand)
        QCOMPARE(read, bands);
    else if (mustRead == MustRead::AllButTolerance)
        QVERIFY2(read == bands || read == bands.mid(0, bands.size() - 1),
                 qPrintable(QString::number(read.size()) + QStringLiteral(" bands")));
    else
        QVERIFY(std::any_of(reading.readings.begin(), reading.readings.end(), [&](const auto &r) {
            const auto value = [](const Colours &c) {
                return valueInHundredths(ColourCode::listsFor(c).value());
            };
            return value(r.bands) == value(bands);
        }));
    QCOMPARE(reading.bands.size(), read.size());
    // The body found where it was drawn, along its axis.
    const QPointF centre = reading.resistor.centre();
    const QPointF drawn(scene.centre.x() * scene.size.width(),
                        scene.centre.y() * scene.size.height());
    QVERIFY2(QLineF(centre, drawn).length() < scene.size.width() * 0.05,
             qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));
    {
        double turn = std::fmod(std::abs(reading.resistor.angle - scene.angle) + 360, 180.0);
        turn = std::min(turn, 180 - turn);
        QVERIFY2(turn < (scene.length < 1 ? 5 : 2),
                 qPrintable(QString::number(reading.resistor.angle)));
    }
    // Each band marked where it was drawn: on the body, in order along it.
    const double length = scene.size.width() * scene.length, thick = length / 3.2;
    const double a = qDegreesToRadians(scene.angle);
    std::vector<double> along;
    for (const Vision::PhotoBand &band : reading.bands) {
        const QPointF d = band.centre - drawn;
        const double across = -d.x() * std::sin(a) + d.y() * std::cos(a);
        along.push_back(d.x() * std::cos(a) + d.y() * std::sin(a));
        QVERIFY2(
            std::abs(across) < thick / 2 && std::abs(along.back()) < length / 2,
            qPrintable(QStringLiteral("band at %1,%2").arg(band.centre.x()).arg(band.centre.y())));
    }
    QVERIFY(std::is_sorted(along.begin(), along.end()) ||
            std::is_sorted(along.rbegin(), along.rend()));
}

void tst_Vision::faintToleranceBandIsLookedFor()
{
    // A Gold tolerance band hardly darker than the beige body: the first cut takes three bands,
    // and three are rarely all a part has, so the bands are cut again asking less contrast.
    Synthetic::Scene scene;
    scene.length = 0.5;
    scene.gold = QColor(182, 153, 103); // a little darker, and the first cut takes it
    const Vision::PhotoReading reading =
        Vision::readPhoto(Synthetic::resistor({Brown, Black, Red, Gold}, scene));
    QVERIFY(!reading.readings.empty());
    QCOMPARE(reading.readings.front().bands, (Colours{Brown, Black, Red, Gold}));
}

void tst_Vision::faintBandsAreReadWhenNothingElseIs()
{
    // A washed-out photo: every band's paint mostly the body's. Its bands are cut asking less
    // contrast of them, and what is read so is offered, but not as sure.
    Synthetic::Scene scene;
    scene.length = 0.5;
    scene.faded = 0.85;
    const Vision::PhotoReading reading =
        Vision::readPhoto(Synthetic::resistor({Brown, Black, Orange, Gold}, scene));
    QVERIFY(reading.found);
    QVERIFY(!reading.readings.empty());
    QVERIFY2(reading.bands.size() >= 3, qPrintable(QString::number(reading.bands.size())));
    QVERIFY2(reading.readings.front().confidence < 0.8,
             qPrintable(QString::number(reading.readings.front().confidence)));
}

void tst_Vision::nothingIsSureOnABodyTooDark()
{
    // A part under a lamp of a fiftieth: raised by at most 8 times in linear light, its body is
    // still far darker than any part's (L* 7). Its bands are read, and fit a part as well as
    // ever (given 84 % without the rule), but nothing read on so dark a body is sure.
    Synthetic::Scene scene;
    scene.length = 0.5;
    scene.light = QColor(5, 5, 5);
    const Vision::PhotoReading reading =
        Vision::readPhoto(Synthetic::resistor({Yellow, Violet, Red, Gold}, scene));
    QVERIFY(!reading.readings.empty());
    QVERIFY2(reading.body[0] < 20, qPrintable(QString::number(reading.body[0])));
    QVERIFY2(reading.readings.front().confidence < 0.8,
             qPrintable(QString::number(reading.readings.front().confidence)));
}

void tst_Vision::bodyFoundInPartGrowsAlongItsAxis_data()
{
    // The box given: `from` to `to` along the body (-0.5 to 0.5 its ends); the length it should
    // have once grown, as a share of the body's.
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("grown");
    QTest::newRow("the middle third") << -1.0 / 6 << 1.0 / 6 << 1.0;
    QTest::newRow("the first half") << -0.5 << 0.0 << 1.0;
    QTest::newRow("the whole body stays") << -0.5 << 0.5 << 1.0;
}

void tst_Vision::bodyFoundInPartGrowsAlongItsAxis()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, grown);
    Synthetic::Scene scene;
    scene.length = 0.4;
    scene.angle = 30;
    scene.background = QColor(60, 60, 70);
    const QImage image = Synthetic::resistor({Brown, Green, Black, Red, Brown}, scene)
                             .convertToFormat(QImage::Format_RGB888);
    const cv::Mat rgb(image.height(), image.width(), CV_8UC3,
                      const_cast<uchar *>(image.constBits()), std::size_t(image.bytesPerLine()));
    cv::Mat lab;
    rgb.convertTo(lab, CV_32FC3, 1.0 / 255);
    cv::cvtColor(lab, lab, cv::COLOR_RGB2Lab);
    const double length = image.width() * scene.length, thick = length / 3.2;
    const double a = qDegreesToRadians(scene.angle);
    const cv::Point2f drawn(float(image.width() / 2.0), float(image.height() / 2.0));
    const double middle = (from + to) / 2 * length;
    Vision::BodyBox part;
    part.found = true;
    part.rect = cv::RotatedRect(
        drawn + cv::Point2f(float(std::cos(a) * middle), float(std::sin(a) * middle)),
        cv::Size2f(float((to - from) * length), float(thick * 0.9)), float(scene.angle));
    part.mask = cv::Mat::zeros(lab.size(), CV_8U);
    cv::Point2f corners[4];
    part.rect.points(corners);
    std::vector<cv::Point> polygon(corners, corners + 4);
    cv::fillConvexPoly(part.mask, polygon, cv::Scalar(255));
    const Vision::BodyBox box = Vision::grownAlongAxis(lab, part);
    QVERIFY(box.found);
    QVERIFY2(std::abs(box.rect.size.width / length - grown) < 0.12,
             qPrintable(QString::number(box.rect.size.width / length)));
    QVERIFY2(cv::norm(box.rect.center - drawn) < length * 0.06,
             qPrintable(QStringLiteral("%1,%2").arg(box.rect.center.x).arg(box.rect.center.y)));
    QCOMPARE(box.rect.angle, part.rect.angle);
    // Its mask covers the body's middle (grown: the box grown joins the mask found).
    QCOMPARE(box.mask.at<uchar>(cvRound(drawn.y), cvRound(drawn.x)), uchar(255));
}

void tst_Vision::findsNoResistorInAPlainImage()
{
    QImage plain(640, 480, QImage::Format_RGB32);
    plain.fill(QColor(120, 130, 140));
    QVERIFY(!Vision::readPhoto(plain).found);
    QVERIFY(!Vision::readPhoto(QImage()).found);
}

void tst_Vision::frameFarLongerThanWideHoldsNoResistor_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("14079 x 17") << QSize(14079, 17);
    QTest::newRow("17 x 14079") << QSize(17, 14079);
    QTest::newRow("4000 x 40") << QSize(4000, 40);
}

void tst_Vision::frameFarLongerThanWideHoldsNoResistor()
{
    // Scaled to be read, it keeps less than a few pixels across: nothing to read, no failure.
    QFETCH(QSize, size);
    QImage strip(size, QImage::Format_RGB32);
    strip.fill(QColor(200, 180, 140));
    QVERIFY(!Vision::readPhoto(strip).found);
    // The same from a file (a 25-byte GIF claiming 14079 x 17 pixels).
    const QByteArray gif = QByteArray::fromBase64("R0lGODdh/zYRAAAAACyR/zQAAAA0AAAAAA==");
    const Vision::LoadedImage loaded = Vision::decodeImage(gif);
    QCOMPARE(loaded.image.size(), QSize(14079, 17));
    QVERIFY(!Vision::readPhoto(loaded.image).found);
}

QTEST_GUILESS_MAIN(tst_Vision)
#include "tst_vision.moc"

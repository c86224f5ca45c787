/*
 * Saves label sheets as PDF files and checks them with poppler's tools: pdftotext gives the words
 * with their boxes, pdftoppm the painted pixels. Where to look comes from geometry() and
 * bandCentres(), so the tests show that the saved page agrees with the layout the library reports.
 * Labels hold text in the language current when they are made, so the language must be set first.
 * The last test looks at labels alone, without a PDF.
 */
#include "colourcode/valuelist.h"
#include "drawing/swatches.h"
#include "labels/labelsheet.h"
#include "language/language.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ColourCode;
using namespace Labels;

// Makes Sheet a metatype, the form in which test data columns store it and QFETCH takes it out.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Labels::Sheet)

namespace {

// A PDF point is 1/72 inch and an inch is 25.4 mm, so 10 mm are about 28.35 points.
constexpr qreal PointsPerMm = 72.0 / 25.4;

struct Word
{
    // Counted from 0, to match a label's index divided by the labels per page.
    int page;
    QRectF box; // points
    QString text;
};

// Every word of a PDF with its box, as poppler's pdftotext reads it back.
QList<Word> wordsOf(const QString &pdf, int *pages)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // On a timeout or a failed start *pages is left untouched, so the caller sets it beforehand.
    if (!process.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    QList<Word> words;
    // Each page tag raises this before the page's words follow, so the first page becomes 0 and
    // the count is the last index plus one.
    int page = -1;
    // One pattern for both tags keeps pages and words in document order, which is what ties a word
    // to its page. The boxes are in points from the page's top left.
    static const QRegularExpression token(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words << Word{page, QRectF(topLeft, bottomRight), m.captured(5)};
    }
    *pages = page + 1;
    return words;
}

// The words whose centre lies in `area` of `page`, line by line, left to right.
QString textIn(const QList<Word> &words, int page, const QRectF &area)
{
    QList<Word> inside;
    for (const Word &word : words)
        if (word.page == page && area.contains(word.box.center()))
            inside << word;
    // Grouping into lines below looks only at neighbours, so the words must first be in order of
    // height.
    std::sort(inside.begin(), inside.end(),
              [](const Word &a, const Word &b) { return a.box.center().y() < b.box.center().y(); });
    QStringList lines;
    for (qsizetype start = 0; start < inside.size();) {
        qsizetype end = start + 1;
        // The distance is taken from the line's first word, not the previous one, so small steps
        // cannot chain two lines together. Centres at 100, 101.5 and 102.5 give two lines: the
        // third is 2.5 points from the first.
        while (end < inside.size() &&
               inside[end].box.center().y() - inside[start].box.center().y() < 2.0)
            ++end;
        QList<Word> line = inside.mid(start, end - start);
        std::sort(line.begin(), line.end(),
                  [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const Word &word : line)
            texts << word.text;
        lines << texts.join(u' ');
        start = end;
    }
    return lines.join(u'\n');
}

// A digitCount of 2 asks for four-band parts and 3 for five-band ones. Tolerance entry 0 is the
// brown 1 % band, entry 6 is 5 %.
QList<Label> labelsOf(const QList<Resistance> &values, int digitCount, int toleranceEntry)
{
    QList<Label> labels;
    for (const Resistance &value : values)
        labels << labelFor(value, digitCount, toleranceEntry);
    return labels;
}

} // namespace

class tst_Labels : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so a Danish row leaves no language behind for the
    // next.
    void init() { Language::Change2uk(); }
    void everySheetPlacesEachValueInItsCell_data();
    void everySheetPlacesEachValueInItsCell();
    void bandsArePaintedInTheirSwatchColours_data();
    void bandsArePaintedInTheirSwatchColours();
    void aValueThePartCannotCarrySaysSo();
};

void tst_Labels::everySheetPlacesEachValueInItsCell_data()
{
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<quint8>("language");
    // The grids hold 21, 24 and 30 labels, so 61 labels fill two pages and start a third; on the 3
    // x 10 sheet that third page holds a single label. Six list pages mean 11 or 12 labels a page.
    QTest::addColumn<int>("pages");
    // E12 from 10 Ohm to 1 Mega Ohm: 61 labels.
    QTest::newRow("A4 3 x 7, English") << Sheet::A4_3x7 << Language::Uk << 3;
    QTest::newRow("A4 3 x 8, Danish") << Sheet::A4_3x8 << Language::Dk << 3;
    QTest::newRow("Letter 3 x 10, English") << Sheet::Letter_3x10 << Language::Uk << 3;
    QTest::newRow("list, Danish") << Sheet::List << Language::Dk << 6;
}

void tst_Labels::everySheetPlacesEachValueInItsCell()
{
    QFETCH(Sheet, sheet);
    QFETCH(quint8, language);
    QFETCH(int, pages);
    // Before the labels are made, since their colour names are fixed at that moment.
    Language::SelectedLanguage = language;
    Language::ChangeLanguage();
    const QList<Label> labels =
        labelsOf(seriesBetween(Series::E12, resistance(10, 0), resistance(1, 6)), 2, 6);
    // Five decades of 12 values, plus the closing 1 Mega Ohm.
    QCOMPARE(labels.size(), 61);
    QCOMPARE(pageCount(sheet, int(labels.size())), pages);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kit.pdf"));
    QCOMPARE(savePdf(pdf, sheet, labels, QStringLiteral("kit")), QString());

    // Stays 0 if pdftotext does not finish, and then the page count fails.
    int read = 0;
    const QList<Word> words = wordsOf(pdf, &read);
    QCOMPARE(read, pages);
    const Geometry g = geometry(sheet);
    for (int i = 0; i < labels.size(); ++i) {
        // The geometry is in millimetres and the words are in points. With 21 labels a page, label
        // 21 is cell 0 of page 1.
        const QRectF cell = g.cell(i % g.perPage());
        const QRectF points(cell.topLeft() * PointsPerMm, cell.size() * PointsPerMm);
        // The value on the label's first line, and its colours' names in the label's language.
        QRectF top = points;
        // Only the upper 40 % of the cell, so that a value printed lower down does not pass for
        // the heading.
        top.setHeight(points.height() * 0.4);
        const QString first = textIn(words, i / g.perPage(), top);
        // The space makes the value end there, and asks for more text after it on the same line.
        QVERIFY2(first.startsWith(labels[i].valueText + u' '),
                 qPrintable(QStringLiteral("label %1: '%2'").arg(i).arg(first)));
        const QString all = textIn(words, i / g.perPage(), points);
        QVERIFY2(all.contains(labels[i].colours.join(QStringLiteral(", "))), qPrintable(all));
        QVERIFY2(all.contains(labels[i].series), qPrintable(all));
    }
    // Named in the language's words: the first label is 10 Ohm, Brown (Brun), Black (Sort).
    QCOMPARE(labels.first().colours.first(),
             language == Language::Uk ? QStringLiteral("Brown") : QStringLiteral("Brun"));
}

void tst_Labels::bandsArePaintedInTheirSwatchColours_data()
{
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<int>("digitCount");
    QTest::addColumn<QList<QList<int>>>("colours"); // each part's bands, Brown (1 %) last
    // 4,7 kOhm, 10 Ohm, 390 kOhm, 8,2 Ohm, 68 Ohm, 2 MOhm.
    QTest::newRow("A4 3 x 7, four-band parts")
        << Sheet::A4_3x7 << 2
        << QList<QList<int>>{{Yellow, Violet, Red, Brown},   {Brown, Black, Black, Brown},
                             {Orange, White, Yellow, Brown}, {Grey, Red, Gold, Brown},
                             {Blue, Grey, Black, Brown},     {Red, Black, Green, Brown}};
    QTest::newRow("list, five-band parts")
        << Sheet::List << 3
        << QList<QList<int>>{
               {Yellow, Violet, Black, Brown, Brown}, {Brown, Black, Black, Gold, Brown},
               {Orange, White, Black, Orange, Brown}, {Grey, Red, Black, Silver, Brown},
               {Blue, Grey, Black, Gold, Brown},      {Red, Black, Black, Yellow, Brown}};
}

void tst_Labels::bandsArePaintedInTheirSwatchColours()
{
    QFETCH(Sheet, sheet);
    QFETCH(int, digitCount);
    QFETCH(QList<QList<int>>, colours);
    // In the order of the data rows' colours. The first number is multiplied by a power of ten: 47
    // and 2 give 4700 Ohm. Four bands write that as 47 x 100, with a Red multiplier, five bands as
    // 470 x 10, with a Brown one.
    const QList<Resistance> values{resistance(47, 2),  resistance(1, 1),  resistance(39, 4),
                                   resistance(82, -1), resistance(68, 0), resistance(2, 6)};
    const QList<Label> labels = labelsOf(values, digitCount, 0);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kit.pdf"));
    QCOMPARE(savePdf(pdf, sheet, labels, QStringLiteral("kit")), QString());
    // Used both for rendering and for bandCentres(), so that the centres come out as pixels of
    // this picture.
    const qreal dpi = 150;
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), pdf,
                   dir.filePath(QStringLiteral("page"))});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    for (int i = 0; i < labels.size(); ++i) {
        const QList<QPointF> centres = bandCentres(dpi, sheet, labels[i], i);
        // The digits, a multiplier and a tolerance. Checked before the loop, which indexes the
        // expected colours by band.
        QCOMPARE(centres.size(), digitCount + 2);
        for (int b = 0; b < centres.size(); ++b) {
            // The last band is looked up as a tolerance band, the others are not.
            const bool tolerance = b == centres.size() - 1;
            const QColor expected = swatchOf(Colour(colours[i][b]), tolerance).back;
            const QColor seen = page.pixelColor(centres[b].toPoint());
            // The largest difference over the three channels; up to 6 of 255 is let pass for the
            // way through PDF and rendering.
            const int off =
                qMax(qMax(qAbs(seen.red() - expected.red()), qAbs(seen.green() - expected.green())),
                     qAbs(seen.blue() - expected.blue()));
            QVERIFY2(off <= 6, qPrintable(QStringLiteral("label %1 band %2: %3, not %4")
                                              .arg(i)
                                              .arg(b)
                                              .arg(seen.name(), expected.name())));
        }
    }
}

void tst_Labels::aValueThePartCannotCarrySaysSo()
{
    // 4,75 Kilo Ohm has three digits: no four-band part, though a five-band one.
    const Label four = labelFor(resistance(475, 1), 2, 6);
    QCOMPARE(four.noBands, QStringLiteral("No 4-band part: More than 2 significant digits"));
    QVERIFY(four.drawing.bands.isEmpty());
    // The SMD codes do not depend on the bands, so they are still given: 4751 is 475 with one
    // zero, and 66B is the 66th E96 value, 475, times ten.
    QCOMPARE(four.markings, QString::fromUtf16(u"SMD 4751 \u00b7 66B"));
    QCOMPARE(four.series, QStringLiteral("E96"));
    // A third digit band makes the same value possible: 4, 7, 5, times ten, 1 %.
    const Label five = labelFor(resistance(475, 1), 3, 0);
    QVERIFY(five.noBands.isEmpty());
    QCOMPARE(five.colours, (QStringList{"Yellow", "Violet", "Green", "Brown", "Brown"}));
    QVERIFY(five.drawing.metalFilm);
    QVERIFY(!labelFor(resistance(47, 2), 2, 6).drawing.metalFilm);
    QCOMPARE(labelFor(resistance(47, 2), 2, 6).tolerance, QStringLiteral("+- 5%"));
}

// Writing text into a PDF needs fonts, and Qt needs a GUI application object for those.
QTEST_MAIN(tst_Labels)
#include "tst_labels.moc"

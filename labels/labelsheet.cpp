/*
 * Lays out and prints sheets of resistor labels. labelFor() prepares what a label says and shows,
 * geometry() gives the sheet's grid in millimetres, and placement() turns one cell into rectangles
 * and a transform in device units. savePdf() calls writePdf(), which paints page by page through
 * paintPage(). Painting and bandCentres() share placement(), so the centres reported are those of
 * the bands as drawn.
 */
#include "labels/labelsheet.h"

#include "colourcode/eseries.h"
#include "colourcode/format.h"
#include "colourcode/smd.h"
#include "drawing/resistorpainter.h"
#include "language/language.h"
#include "report/report.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

using namespace ColourCode;

namespace Labels {

namespace {

constexpr qreal MmPerInch = 25.4;

struct SheetInfo
{
    Sheet sheet;
    const char *name;
};
// Read in both directions, by sheetName() and sheetNamed(). A new sheet needs a row here, a case
// in geometry() and its name in labelsJob().
constexpr SheetInfo sheets[] = {{Sheet::A4_3x7, "a4-3x7"},
                                {Sheet::A4_3x8, "a4-3x8"},
                                {Sheet::Letter_3x10, "letter-3x10"},
                                {Sheet::List, "list"}};

} // namespace

QString sheetName(Sheet sheet)
{
    for (const SheetInfo &info : sheets)
        if (info.sheet == sheet)
            return QString::fromLatin1(info.name);
    return QString();
}

std::optional<Sheet> sheetNamed(const QString &name)
{
    // Spaces around the name and its case do not matter: " A4-3X7 " finds the first row.
    for (const SheetInfo &info : sheets)
        if (name.trimmed().compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return info.sheet;
    return std::nullopt;
}

// Cells run left to right, then down. On the 3x7 sheet cell 4 is column 1, row 1, so its corner
// lies at 7.2 + 66.04 = 73.24 mm and 15.15 + 38.1 = 53.25 mm. The index is not checked against the
// page.
QRectF Geometry::cell(int i) const
{
    const int column = i % columns, row = i / columns;
    return QRectF(first.x() + column * pitch.width(), first.y() + row * pitch.height(),
                  label.width(), label.height());
}

Geometry geometry(Sheet sheet)
{
    // After page, columns and rows come the label's size, the first label's corner and the pitch
    // from one corner to the next, all in millimetres. The pitch includes the gap, so it must not
    // be smaller than the label.
    Geometry g;
    switch (sheet) {
    case Sheet::A4_3x7: // 63,5 x 38,1 mm, 2,54 mm between columns, as the common A4 sheets
        // Down the page, 7 x 38.1 mm plus 15.15 mm at top and bottom makes exactly the 297 mm of
        // A4.
        g = {QPageSize(QPageSize::A4), 3, 7, {63.5, 38.1}, {7.2, 15.15}, {66.04, 38.1}};
        break;
    case Sheet::A4_3x8: // 70 x 37 mm, edge to edge
        g = {QPageSize(QPageSize::A4), 3, 8, {70, 37}, {0, 0.5}, {70, 37}};
        break;
    case Sheet::Letter_3x10: // 2 5/8 x 1 in, 1/8 in between columns, 1/2 in top margin
        // Across, two pitches of 2.75 in, one label of 2.625 in and two margins of 0.1875 in make
        // the 8.5 in of Letter.
        g = {QPageSize(QPageSize::Letter),
             3,
             10,
             {2.625 * MmPerInch, 1.0 * MmPerInch},
             {0.1875 * MmPerInch, 0.5 * MmPerInch},
             {2.75 * MmPerInch, 1.0 * MmPerInch}};
        break;
    case Sheet::List: // one label a row, 24 mm high, for cutting
        g = {QPageSize(QPageSize::A4), 1, 11, {190, 24}, {10, 12}, {190, 24}};
        break;
    }
    return g;
}

Label labelFor(const Resistance &value, int digitCount, int toleranceEntry)
{
    Label label;
    label.value = value;
    label.valueText = resistanceText(value);
    label.tolerance = tolerance(toleranceEntry).toString();
    const ValueBands bands = bandsForValue(value, digitCount);
    // Either noBands or the drawing with its colours is filled, never both; paintLabel() and
    // placement() test noBands to tell which. Multiplier and tolerance are added to the digits for
    // the message, so 3 digits are named as a 5-band part.
    if (bands.reason != NoBands::None) {
        label.noBands = Language::clLabelsNoPart.arg(digitCount + 2).arg(Report::noBands(bands));
    } else {
        label.drawing = partLayout(bands, toleranceEntry);
        for (const DrawnBand &band : label.drawing.bands)
            label.colours << Language::colourSlot(band.colour);
    }
    QStringList codes;
    for (const SmdMarking &marking : smdMarkings(value))
        codes << marking.code;
    // Left empty when the value has no marking, and paintLabel() then prints the series alone.
    if (!codes.isEmpty())
        label.markings = QStringLiteral("SMD ") + codes.join(PartSeparator);
    // The series is looked up by the significand, so the value's power of ten plays no part.
    const std::optional<Series> series = seriesHolding(value.significand);
    label.series = series ? seriesName(*series).toString() : Language::clNoSeries;
    return label;
}

int pageCount(Sheet sheet, int labels)
{
    const int perPage = geometry(sheet).perPage();
    // Rounds up: at 21 a page, 22 labels give (22 + 20) / 21 = 2. No labels still give one page,
    // since a PDF begins with one.
    return qMax(1, (labels + perPage - 1) / perPage);
}

namespace {

// Where everything of one label lies in `cell` (device units): the value large at the top, the
// part lying below it with its colour names beneath (beside the value, larger, on a row of the
// list), then markings and series at the bottom.
struct Placement
{
    QFont big, small;
    QRectF valueLine;  // the value, left; the tolerance, right
    QRectF valueText;  // the value's own column
    QRectF part;       // the part's room
    QTransform toPart; // the layout's units to the device's, the part lying down
    QRectF names;      // the colour names, or the reason there are no bands
    QRectF facts;
};

// `wide` chooses the list row, with the part beside the value, over the stacked label. Each
// rectangle builds on the ones before it, so the order of the steps matters.
Placement placement(const QRectF &cell, qreal dpi, const Label &label, bool wide)
{
    Placement at;
    const qreal mm = dpi / MmPerInch;
    const QRectF inner = cell.adjusted(2.5 * mm, 2 * mm, -2.5 * mm, -2 * mm);
    auto fontOf = [&](qreal height, bool bold) {
        QFont font(QStringLiteral("DejaVu Sans"));
        // Pixel sizes are device units here, so text scales with dpi like the rest. Qt wants a
        // size above zero, hence the minimum of 1.
        font.setPixelSize(qMax(1, qRound(height)));
        font.setBold(bold);
        return font;
    };
    const qreal h = inner.height();
    // Sizes follow the label's height up to a limit in millimetres. A 38.1 mm label has 34.1 mm
    // inside, and 24 % of that, about 8.2 mm, is held to 6 mm; a 24 mm list row has 20 mm and gets
    // 4.8 mm.
    at.big = fontOf(qMin(h * 0.24, 6.0 * mm), true);
    at.small = fontOf(qMin(h * 0.105, 2.6 * mm), false);
    const qreal smallHeight = QFontMetricsF(at.small).height();
    at.valueLine = QRectF(inner.left(), inner.top(), inner.width(), QFontMetricsF(at.big).height());
    at.valueText = at.valueLine;
    // The value ends at 30 % of the width and the part runs from 32 % to 82 %, which leaves the
    // right end for the tolerance.
    if (wide)
        at.valueText.setWidth(inner.width() * 0.3);
    const qreal partHeight = wide ? h * 0.4 : qMin(h * 0.22, 7.0 * mm);
    at.part =
        wide ? QRectF(inner.left() + inner.width() * 0.32, inner.top(), inner.width() * 0.5,
                      partHeight)
             : QRectF(inner.left(), at.valueLine.bottom() + 0.6 * mm, inner.width(), partHeight);
    const ResistorLayout &layout = label.drawing;
    // The upright layout's width becomes the height of the lying part. The 8 extra units are a
    // margin, 4 above and 4 below, which the transform's shift takes up.
    const qreal scale = partHeight / (Drawing::bodyWidth(layout) + 8);
    const qreal length = layout.height * scale;
    // A point (x, y) goes to (scale * y + dx, scale * x + dy), so bands from top to bottom run
    // left to right. The part is centred in its room by its scaled length.
    at.toPart = QTransform(0, scale, scale, 0, at.part.left() + (at.part.width() - length) / 2,
                           at.part.top() + 4 * scale); // x and y swapped: upright to lying
    at.names = QRectF(at.part.left(), at.part.bottom(), at.part.width(), smallHeight);
    // With no part to draw, the reason takes over its room as well as the line for the names, so
    // that it can wrap.
    if (!label.noBands.isEmpty())
        at.names = QRectF(at.part.left(), at.part.top(), at.part.width(), partHeight + smallHeight);
    const qreal factsTop = wide ? at.valueLine.bottom() : at.names.bottom();
    at.facts = QRectF(inner.left(), factsTop, inner.width(), inner.bottom() - factsTop);
    return at;
}

void paintLabel(QPainter *p, const QRectF &cell, qreal dpi, const Label &label, bool wide)
{
    const Placement at = placement(cell, dpi, label, wide);
    p->setPen(Qt::black);
    p->setFont(at.big);
    p->drawText(at.valueText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                label.valueText);
    p->setFont(at.small);
    p->drawText(at.valueLine, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                label.tolerance);
    if (label.noBands.isEmpty()) {
        p->save();
        // Combined with the painter's present transform instead of replacing it, so a caller may
        // have scaled or moved the page.
        p->setTransform(at.toPart, true);
        Drawing::ResistorStyle style;
        // A single empty text turns off the band texts, which the swapped axes would mirror.
        style.texts = QStringList{QString()};
        Drawing::paintResistor(p, label.drawing, style);
        p->restore();
        // Drawn after the restore, because this rectangle is in device units and not the layout's.
        p->drawText(at.names, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                    label.colours.join(QStringLiteral(", ")));
    } else {
        p->drawText(at.names, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, label.noBands);
    }
    QStringList facts;
    if (!label.markings.isEmpty())
        facts << label.markings;
    facts << label.series;
    p->drawText(at.facts, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                facts.join(PartSeparator));
}

// Measured from the paper's corner, which holds only while the page has no margins.
QRectF cellOnPage(Sheet sheet, int indexOnPage, qreal dpi)
{
    const qreal mm = dpi / MmPerInch;
    const QRectF cellMm = geometry(sheet).cell(indexOnPage);
    return QRectF(cellMm.x() * mm, cellMm.y() * mm, cellMm.width() * mm, cellMm.height() * mm);
}

} // namespace

void paintPage(QPainter *p, qreal dpi, Sheet sheet, const QList<Label> &labels, int page)
{
    const Geometry g = geometry(sheet);
    const qreal mm = dpi / MmPerInch;
    const int first = page * g.perPage();
    // The second test ends a page that is only partly filled: with 22 labels at 21 a page, page 1
    // starts at label 21 and paints just that one.
    for (int i = 0; i < g.perPage() && first + i < labels.size(); ++i) {
        const QRectF cell = cellOnPage(sheet, i, dpi);
        paintLabel(p, cell, dpi, labels[first + i], sheet == Sheet::List);
        if (sheet == Sheet::List) {
            // The grey pen does not carry over to the next label, as paintLabel() sets black
            // first.
            p->setPen(QPen(QColor(0x99, 0x99, 0x99), 0.2 * mm));
            p->drawLine(cell.bottomLeft(), cell.bottomRight());
        }
    }
}

// Goes through the same cell and transform as the painting, so the points are in device units at
// this dpi. A label without bands gives an empty list.
QList<QPointF> bandCentres(qreal dpi, Sheet sheet, const Label &label, int indexOnPage)
{
    QList<QPointF> centres;
    const Placement at =
        placement(cellOnPage(sheet, indexOnPage, dpi), dpi, label, sheet == Sheet::List);
    for (const DrawnBand &band : label.drawing.bands)
        centres << at.toPart.map(band.rect.center());
    return centres;
}

bool writePdf(QIODevice *device, Sheet sheet, const QList<Label> &labels, const QString &title)
{
    QPdfWriter writer(device);
    const Geometry g = geometry(sheet);
    writer.setPageSize(g.page);
    // Without margins the painter's origin is the corner of the paper, as the sheet measurements
    // expect. Page size, margins and resolution are set before the painter begins, since that
    // opens the first page.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // One inch is then 600 device units. The same figure goes to paintPage() as its dpi, so
    // lengths in millimetres come out true on paper.
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Ringwise"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const int pages = pageCount(sheet, int(labels.size()));
    for (int page = 0; page < pages; ++page) {
        // The first page is already open once the painter has begun, so only later ones are asked
        // for.
        if (page > 0 && !writer.newPage())
            return false;
        paintPage(&painter, writer.resolution(), sheet, labels, page);
    }
    return painter.end();
}

QString savePdf(const QString &path, Sheet sheet, const QList<Label> &labels, const QString &title)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves an existing PDF as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!writePdf(&file, sheet, labels, title)) {
        file.cancelWriting();
        return QStringLiteral("the PDF could not be made");
    }
    // Errors that came up while writing also surface here, so success, the empty string, is
    // returned only after the commit.
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace Labels

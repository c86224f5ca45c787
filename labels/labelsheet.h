#ifndef LABELS_LABELSHEET_H
#define LABELS_LABELSHEET_H

#include "colourcode/bandlayout.h"
#include "colourcode/value.h"

#include <QList>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;
class QPainter;

// Labels for a parts kit: for each value, the value as the result line writes it, the part's
// bands drawn as the window draws them with their colour names, the tolerance, the SMD markings
// and the series; laid out on sheets of sticky labels or as a plain list, and written as PDF.
// Qt GUI only, no widgets: the command line writes sheets without a window.
namespace Labels {

enum class Sheet { A4_3x7, A4_3x8, Letter_3x10, List };

// "a4-3x7", "a4-3x8", "letter-3x10", "list".
QString sheetName(Sheet sheet);
std::optional<Sheet> sheetNamed(const QString &name);

// Where the labels of a sheet lie, in millimetres from the page's top-left corner.
struct Geometry
{
    QPageSize page;
    int columns = 1, rows = 1;
    QSizeF label;  // one label
    QPointF first; // the top-left corner of the first label
    QSizeF pitch;  // from one label's corner to the next one's, across and down
    int perPage() const { return columns * rows; }
    QRectF cell(int indexOnPage) const;
};
Geometry geometry(Sheet sheet);

struct Label
{
    ColourCode::Resistance value;
    QString valueText;   // "4,7 Kilo Ohm"
    QString tolerance;   // "+- 5%"
    QStringList colours; // the bands' names, first band first, in the current language
    ColourCode::ResistorLayout drawing;
    QString markings; // "SMD 472 · 4701", or empty
    QString series;   // "E6", or the catalogue's "No E series"
    QString noBands;  // why the chosen part cannot carry the value; empty when it can
};

// `digitCount` 2 for four-band parts, 3 for five-band parts. Texts in the current language.
Label labelFor(const ColourCode::Resistance &value, int digitCount, int toleranceEntry);

int pageCount(Sheet sheet, int labels);

// Page `page` (from 0) painted on `painter`, whose device has `dpi` dots per inch: the labels'
// contents only (no cut lines on sticky sheets; the list has a line between rows).
void paintPage(QPainter *painter, qreal dpi, Sheet sheet, const QList<Label> &labels, int page);

// Where the centre of each band of `label` lies when it is label `indexOnPage` of its page, in
// device units at `dpi`.
QList<QPointF> bandCentres(qreal dpi, Sheet sheet, const Label &label, int indexOnPage);

// Every page as PDF (fonts embedded, text as text) on `device`; false when it cannot be written.
bool writePdf(QIODevice *device, Sheet sheet, const QList<Label> &labels, const QString &title);

// The PDF written to `path` only when complete: beside it first, then renamed over it. The
// reason it could not be written, or empty.
QString savePdf(const QString &path, Sheet sheet, const QList<Label> &labels, const QString &title);

} // namespace Labels

#endif

/*
 * Turns a typed list of resistances into printable labels and keeps text, status, buttons and
 * preview in step. The text field is the single source of values: filling from a series only
 * rewrites it, and its change signal runs update(). That method rebuilds m_labels from the
 * controls, and the preview, the PDF and the printer all draw from this list, so whatever changes
 * a control's effect on the labels must go through update() first.
 */
#include "window/labelsdialog.h"

#include "colourcode/format.h"
#include "colourcode/valuelist.h"
#include "language/language.h"
#include "report/combinations.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ColourCode;
using namespace Language;

namespace {

// The most labels one sheet file holds, as on the command line.
constexpr int MaxLabels = 10000;
// The preview's resolution: the first page about 300 pixels wide at a scale of 1.
constexpr qreal PreviewDpi = 36;

// A value as typed in a list, in the letter form the field reads back: "4k7", "0R47", "1M".
QString shortForm(const Resistance &value)
{
    // The text starts with the number, then a space and the unit, with a decimal comma: "4,7 Kilo
    // Ohm" gives "4,7" and the range letter replaces the comma, "4k7".
    const QString text = resistanceText(value);
    const QString number = text.section(u' ', 0, 0);
    const Range range = rangeOf(value);
    const QChar letter = range == Kilo ? u'k' : range == Mega ? u'M' : range == Giga ? u'G' : u'R';
    if (number.contains(u','))
        return QString(number).replace(u',', letter);
    // Without a comma the letter goes last, "10k"; below a kilo the bare number is enough, "47".
    return range == LowerThanKilo ? number : number + letter;
}

} // namespace

LabelsDialog::LabelsDialog(QWidget *parent)
    : QDialog(parent), m_values(new QPlainTextEdit(this)), m_series(new QComboBox(this)),
      m_from(new QLineEdit(QStringLiteral("10"), this)),
      m_to(new QLineEdit(QStringLiteral("1M"), this)), m_fill(new QPushButton(clLabelsFill, this)),
      m_part(new QComboBox(this)), m_tolerance(new QComboBox(this)), m_sheet(new QComboBox(this)),
      m_status(new QLabel(this)), m_preview(new QLabel(this)),
      m_save(new QPushButton(clLabelsSavePdf, this)), m_print(new QPushButton(clLabelsPrint, this))
{
    // A dialog is a window of its own and does not inherit its parent's font. Set before
    // fontMetrics() is used for the field's height below.
    if (parent)
        setFont(parent->font());
    setWindowTitle(clLabelsTitle);
    m_values->setPlaceholderText(QStringLiteral("10 22 47 100 220 470 1k 4k7 10k"));
    m_values->setAccessibleName(clLabelsValues);
    // Tab moves on to the next control instead of typing a tab into the list.
    m_values->setTabChangesFocus(true);
    m_values->setFixedHeight(fontMetrics().lineSpacing() * 8 + 12);
    // The series travels as the entry's data, so fillFromSeries() does not depend on the order of
    // the entries.
    for (const Series series : {Series::E6, Series::E12, Series::E24})
        m_series->addItem(seriesName(series).toString(), int(series));
    m_series->setCurrentIndex(1);
    m_series->setAccessibleName(clLabelsSeries);
    m_from->setAccessibleName(clLabelsSeries + QStringLiteral(": 1"));
    m_to->setAccessibleName(clLabelsSeries + QStringLiteral(": 2"));
    // The data is the number of digit bands, 2 or 3, which update() hands to labelFor(); the
    // multiplier and tolerance make up four or five bands.
    m_part->addItem(clLabelsFourBands, 2);
    m_part->addItem(clLabelsFiveBands, 3);
    for (int i = 0; i < ToleranceEntries; ++i)
        m_tolerance->addItem(ColourCode::tolerance(i).toString(), i);
    // Falls back to the first tolerance when no entry is named 5%.
    m_tolerance->setCurrentIndex(toleranceEntryNamed(u"5%").value_or(0));
    m_sheet->addItem(QStringLiteral("A4 3 \u00d7 7 (63,5 \u00d7 38,1 mm)"),
                     int(Labels::Sheet::A4_3x7));
    m_sheet->addItem(QStringLiteral("A4 3 \u00d7 8 (70 \u00d7 37 mm)"), int(Labels::Sheet::A4_3x8));
    m_sheet->addItem(QStringLiteral("US Letter 3 \u00d7 10 (2\u215d \u00d7 1 in)"),
                     int(Labels::Sheet::Letter_3x10));
    m_sheet->addItem(clLabelsList, int(Labels::Sheet::List));
    m_status->setWordWrap(true);
    m_preview->setAccessibleName(clLabelsTitle);
    m_preview->setFrameShape(QFrame::StyledPanel);

    auto *seriesRow = new QHBoxLayout;
    seriesRow->addWidget(m_series);
    seriesRow->addWidget(m_from);
    seriesRow->addWidget(new QLabel(QStringLiteral("\u2013"), this));
    seriesRow->addWidget(m_to);
    seriesRow->addWidget(m_fill);
    auto *form = new QFormLayout;
    form->addRow(clLabelsValues, m_values);
    form->addRow(clLabelsSeries, seriesRow);
    form->addRow(clLabelsPartKind, m_part);
    form->addRow(clLabelsToleranceCaption, m_tolerance);
    form->addRow(clLabelsSheetCaption, m_sheet);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_save, QDialogButtonBox::ActionRole);
    buttons->addButton(m_print, QDialogButtonBox::ActionRole);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(clClose);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(m_status);
    left->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(m_preview, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // Connected only after the lists are filled, because adding the first entry to a combo box
    // already changes its index; the call at the end of the constructor does the first update.
    connect(m_values, &QPlainTextEdit::textChanged, this, &LabelsDialog::update);
    for (QComboBox *choice : {m_part, m_tolerance, m_sheet})
        connect(choice, &QComboBox::currentIndexChanged, this, &LabelsDialog::update);
    connect(m_fill, &QPushButton::clicked, this, &LabelsDialog::fillFromSeries);
    connect(m_save, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, clLabelsSavePdf, QStringLiteral("labels.pdf"), clLabelsPdfFilter);
        // An empty path means the file dialog was cancelled.
        if (path.isEmpty())
            return;
        const QString error = saveTo(path);
        if (!error.isEmpty())
            QMessageBox::warning(this, clLabelsTitle, error);
    });
    connect(m_print, &QPushButton::clicked, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(Labels::geometry(chosenSheet()).page);
        // The painter's origin is the paper's corner, not the corner of the printable area inside
        // the margins.
        printer.setFullPage(true);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        QPainter painter(&printer);
        const int pages = Labels::pageCount(chosenSheet(), int(m_labels.size()));
        for (int page = 0; page < pages; ++page) {
            // The painter opens on the first page, so a new one is asked for only before the
            // second and later.
            if (page > 0)
                printer.newPage();
            Labels::paintPage(&painter, printer.resolution(), chosenSheet(), m_labels, page);
        }
    });
    update();
}

Labels::Sheet LabelsDialog::chosenSheet() const
{
    return Labels::Sheet(m_sheet->currentData().toInt());
}

void LabelsDialog::fillFromSeries()
{
    // Both ends are joined into one range text, so the initial fields parse as "10-1M".
    const ValueRange range = parseValueRange(m_from->text() + u'-' + m_to->text());
    if (range.error != RangeError::None) {
        // The typed values and the labels stay as they were; only the status line changes.
        m_status->setText(Report::rangeError(range));
        return;
    }
    QStringList texts;
    for (const Resistance &value :
         seriesBetween(Series(m_series->currentData().toInt()), range.low, range.high))
        texts << shortForm(value);
    // Replaces whatever was typed, and the text change runs update().
    m_values->setPlainText(texts.join(u' '));
}

void LabelsDialog::update()
{
    // Emptied before parsing, so a list with an error leaves no labels from the previous text to
    // save or print.
    m_labels.clear();
    const ValueList list = parseValueList(m_values->toPlainText(), MaxLabels);
    const int digitCount = m_part->currentData().toInt();
    QString status;
    // An empty list is no error to report: it passes through the other branch with no values and
    // an empty status.
    if (list.error != ListError::None && list.error != ListError::Empty) {
        status = Report::listError(list);
    } else {
        QStringList withoutBands;
        for (const Resistance &value : list.values) {
            // A value whose bands cannot be shown still gets its label and counts towards the
            // total; it is also named in the status.
            m_labels << Labels::labelFor(value, digitCount, m_tolerance->currentData().toInt());
            if (!m_labels.back().noBands.isEmpty())
                withoutBands << m_labels.back().valueText;
        }
        if (!m_labels.isEmpty())
            status = Report::labelsCount(int(m_labels.size()),
                                         Labels::pageCount(chosenSheet(), int(m_labels.size())));
        if (!withoutBands.isEmpty())
            status += u'\n' + clLabelsWithoutBands.arg(withoutBands.join(PartSeparator));
    }
    m_status->setText(status);
    m_save->setEnabled(!m_labels.isEmpty());
    m_print->setEnabled(!m_labels.isEmpty());

    // The first page as it will print, on white.
    const QSizeF page = Labels::geometry(chosenSheet()).page.size(QPageSize::Inch);
    // On a screen with ratio 2 the image holds twice the pixels each way: A4, 8.27 inches wide,
    // gives about 595 pixels shown as 298.
    const qreal ratio = devicePixelRatioF();
    QImage image((page * PreviewDpi * ratio).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // QImage counts dots per metre and an inch is 0.0254 m: 36 dpi becomes 1417.
    image.setDotsPerMeterX(qRound(PreviewDpi * ratio / 0.0254));
    image.setDotsPerMeterY(qRound(PreviewDpi * ratio / 0.0254));
    {
        // The inner block ends the painter before the image is turned into a pixmap. With no
        // labels, page 0 is still painted.
        QPainter painter(&image);
        Labels::paintPage(&painter, PreviewDpi * ratio, chosenSheet(), m_labels, 0);
    }
    // Set after painting; set earlier, it would make the painter scale its coordinates a second
    // time.
    image.setDevicePixelRatio(ratio);
    m_preview->setPixmap(QPixmap::fromImage(image));
}

QString LabelsDialog::saveTo(const QString &path)
{
    // Only the last suffix is dropped from the name: "parts.v2.pdf" gives "parts.v2".
    return Labels::savePdf(path, chosenSheet(), m_labels, QFileInfo(path).completeBaseName());
}

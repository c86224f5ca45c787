/*
 * Finds ways to make a target value from a series or from the user's own list, and shows them as
 * rows. A change of source, count or target calls search() at once; typing does so after a pause.
 * search() raises m_generation, gathers the parts and gives a worker thread copies of what it
 * needs. The worker posts its result back to the panel's thread, where show() rebuilds the rows if
 * the number still matches, so the widgets and m_ways need no lock.
 */
#include "window/partspanel.h"

#include "colourcode/bandlayout.h"
#include "colourcode/reading.h"
#include "colourcode/value.h"
#include "colourcode/valuelist.h"
#include "drawing/resistorpainter.h"
#include "language/language.h"
#include "report/combinations.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace ColourCode;
using namespace Language;

namespace {

// The most values the user's own list holds.
constexpr int MaxMyParts = 10000;

// A part as it is bought: two digits and a Gold band where two digits carry it, else three
// digits and a Brown band.
ResistorLayout partLayout(const Resistance &value)
{
    const ValueBands two = bandsForValue(value, 2);
    if (two.reason == NoBands::None)
        return ColourCode::partLayout(two, entryOf(Tolerance, Gold).value_or(-1));
    return ColourCode::partLayout(bandsForValue(value, 3), entryOf(Tolerance, Brown).value_or(-1));
}

// The parts of one way, each drawn lying down, first band on the left, without texts.
class PartsPicture : public QWidget
{
public:
    static constexpr qreal Scale = 0.28;
    static constexpr int Gap = 6;

    PartsPicture(const QList<Resistance> &parts, int places, QWidget *parent) : QWidget(parent)
    {
        for (const Resistance &part : parts)
            m_layouts << partLayout(part);
        // The parts lie down, so a layout's height becomes a width here. An empty list gives 0, as
        // first() needs an element.
        const qreal length = m_layouts.isEmpty() ? 0 : m_layouts.first().height * Scale;
        // Room for the most parts of a way, so that the texts of every row start at one place.
        setFixedSize(int(places * (length + Gap)), int(44 * Scale) + 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Drawing::ResistorStyle style;
        style.texts = QStringList{QString()};
        qreal x = 0;
        for (const ResistorLayout &layout : m_layouts) {
            // Qt applies the transform set last to a point first: a layout point (10, 50) is
            // swapped to (50, 10), scaled to (14, 2.8) and only then moved by x. Restoring after
            // each part keeps x in unscaled widget pixels.
            painter.save();
            painter.translate(x, 1);
            painter.scale(Scale, Scale);
            // Upright to lying, the top of the layout to the left: x and y swapped.
            painter.setTransform(QTransform(0, 1, 1, 0, 0, 0), true);
            Drawing::paintResistor(&painter, layout, style);
            painter.restore();
            x += layout.height * Scale + Gap;
        }
    }

private:
    QList<ResistorLayout> m_layouts;
};

} // namespace

PartsPanel::PartsPanel(QWidget *parent)
    : QWidget(parent), m_source(new QComboBox(this)), m_myParts(new QPlainTextEdit(this)),
      m_count(new QSpinBox(this)), m_status(new QLabel(this)), m_rows(new QWidget(this))
{
    // Each item carries its series number as data and the user's own list carries -1, so the sign
    // tells search() and the handler below which kind is chosen. The signals are connected further
    // down, so filling the box starts no search.
    for (const Series series : AllSeries)
        m_source->addItem(seriesName(series).toString() +
                              QStringLiteral(", 1 Ohm \u2013 10 Mega Ohm"),
                          int(series));
    m_source->addItem(clMyParts, -1);
    m_source->setCurrentIndex(1); // E12
    m_source->setAccessibleName(clMakeFromParts);
    m_myParts->setPlaceholderText(QStringLiteral("10 22 47 100 220 470 1k 2k2 4k7 10k"));
    m_myParts->setAccessibleName(clMyParts);
    m_myParts->setTabChangesFocus(true);
    m_myParts->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
    m_myParts->setVisible(false);
    m_count->setRange(1, 3);
    m_count->setValue(2);
    m_count->setAccessibleName(clPartsAtMost);
    m_status->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(clPartsFrom, m_source);
    form->addRow(QString(), m_myParts);
    form->addRow(clPartsAtMost, m_count);
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(m_rows);

    // Each change of the text restarts the 200 ms: keys at 0, 150 and 300 ms give one search, at
    // 500 ms.
    auto *delay = new QTimer(this);
    delay->setSingleShot(true);
    delay->setInterval(200);
    connect(delay, &QTimer::timeout, this, &PartsPanel::search);
    connect(m_source, &QComboBox::currentIndexChanged, this, [this, delay] {
        m_myParts->setVisible(m_source->currentData().toInt() < 0);
        search();
    });
    connect(m_count, &QSpinBox::valueChanged, this, &PartsPanel::search);
    connect(m_myParts, &QPlainTextEdit::textChanged, delay, qOverload<>(&QTimer::start));
    setTabOrder(m_source, m_myParts);
    setTabOrder(m_myParts, m_count);
}

// The wait is needed because a worker posts its answer to this panel, which must still exist at
// that moment. Answers already posted but not yet delivered are dropped by Qt together with the
// object.
PartsPanel::~PartsPanel()
{
    // A search still running finishes first: it reads nothing of this panel.
    for (QThread *worker : std::as_const(m_workers))
        worker->wait();
}

void PartsPanel::setTarget(const std::optional<Resistance> &target)
{
    m_target = target;
    search();
}

// The blocker keeps the new text from starting the delay timer, and m_stored is set along with it,
// so that search() does not announce a list that was just loaded. No search starts here.
void PartsPanel::setMyParts(const QString &stored)
{
    const QSignalBlocker blocker(m_myParts);
    m_myParts->setPlainText(stored);
    m_stored = stored;
}

QStringList PartsPanel::answerLines() const
{
    QStringList lines;
    if (!m_status->text().isEmpty())
        lines << m_status->text();
    for (const QLabel *label : m_rows->findChildren<QLabel *>())
        lines << label->text();
    return lines;
}

void PartsPanel::search()
{
    // Raised before any early return, so that clearing the answer also makes a search still
    // running stale.
    const unsigned generation = ++m_generation;
    QList<Resistance> parts;
    const int series = m_source->currentData().toInt();
    if (series < 0) {
        const ValueList list = parseValueList(m_myParts->toPlainText(), MaxMyParts);
        if (list.error != ListError::None) {
            // The empty result with 0 parts clears rows and status. The error text must come after
            // it, since show() writes the status itself; an empty list leaves it blank.
            show(generation, Combinations{}, Resistance{}, 0);
            if (list.error != ListError::Empty)
                m_status->setText(Report::listError(list));
            return;
        }
        // The list is compared in its plain form, so a change of spacing, or 2k2 retyped as 2200,
        // is not announced again. This happens before the target is looked at: the list is kept
        // even with nothing to make.
        QStringList stored;
        for (const Resistance &value : list.values)
            stored << plainOhms(value);
        if (stored.join(u' ') != m_stored) {
            m_stored = stored.join(u' ');
            emit myPartsChanged(m_stored);
        }
        parts = list.values;
    } else {
        // Digits and a power of ten: 1 x 10^0 is 1 Ohm, 1 x 10^7 is 10 Mega Ohm.
        parts = seriesBetween(Series(series), resistance(1, 0), resistance(1, 7));
    }
    if (!m_target) {
        show(generation, Combinations{}, Resistance{}, 0);
        return;
    }
    const Resistance target = *m_target;
    const int maxParts = m_count->value();
    // Everything is captured by value; the panel's pointer serves only as the receiver of the
    // queued call. A search overtaken by a newer one is not stopped, it runs to its end and show()
    // drops its answer.
    QThread *worker = QThread::create([this, parts, target, maxParts, generation] {
        const Combinations found = combine(target, parts, maxParts);
        QMetaObject::invokeMethod(
            this,
            [this, found, target, maxParts, generation] {
                show(generation, found, target, maxParts);
            },
            Qt::QueuedConnection);
    });
    m_workers << worker;
    // With the panel as context this runs on the panel's thread, so m_workers is not changed from
    // the worker.
    connect(worker, &QThread::finished, this, [this, worker] {
        m_workers.removeOne(worker);
        worker->deleteLater();
    });
    worker->start();
}

void PartsPanel::show(unsigned generation, const Combinations &found, const Resistance &target,
                      int maxParts)
{
    if (generation != m_generation)
        return; // an older search: the user has typed since
    // Direct children only: deleting a row deletes its picture and label too, and a recursive list
    // would delete those twice.
    qDeleteAll(m_rows->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    m_ways = found.best;
    m_status->setText(maxParts == 0 || found.error == CombineError::None
                          ? QString()
                          : Report::combineError(found, target, maxParts));
    for (qsizetype i = 0; i < m_ways.size(); ++i) {
        auto *row = new QWidget(m_rows);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new PartsPicture(m_ways[i].parts, maxParts, row));
        auto *text =
            new QLabel(QStringLiteral("%1. ").arg(i + 1) + Report::combination(m_ways[i]), row);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->addWidget(text, 1);
        m_rows->layout()->addWidget(row);
    }
    emit answered();
}

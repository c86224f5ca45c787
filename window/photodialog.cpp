/*
 * Loads a photo and looks for a resistor's bands off the window's thread, then shows the marked
 * photo with the readings to choose from. Both entry points hand a loading function to start(),
 * whose worker fills shared results that show() puts on screen once the thread has finished. A
 * counter raised by each start() tells a current answer from an outdated one. The list's rows
 * follow the order of the stored result, and apply() relies on that to find the chosen reading.
 */
#include "window/photodialog.h"

#include "colourcode/format.h"
#include "colourcode/reading.h"
#include "drawing/swatches.h"
#include "language/language.h"
#include "report/report.h"
#include "window/labelplates.h"
#include "window/photoreaderaccess.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <QtMath>

#include <algorithm>
#include <cmath>

using namespace ColourCode;
using namespace Language;

// The photo scaled to fit, the body found outlined and the bands marked with their names.
class PhotoView : public QWidget
{
public:
    explicit PhotoView(QWidget *parent) : QWidget(parent)
    {
        setMinimumSize(480, 240);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    // The photo is kept at its own size and scaled on each paint, so the marks follow when the
    // dialog is resized.
    void set(const QImage &image, const Vision::PhotoReading &reading)
    {
        m_image = image;
        m_reading = reading;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        if (m_image.isNull())
            return;
        // One factor serves both axes, and the photo is centred in what is left over. A 4000 x
        // 3000 photo in a 700 x 300 view is fitted to 400 x 300, so k is 0.1 and origin is (150,
        // 0); photo point (1000, 500) is then drawn at (250, 50).
        const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
        const double k = fitted.width() / m_image.width();
        const QPointF origin((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawImage(QRectF(origin, fitted), m_image);
        if (!m_reading.found)
            return;
        const Vision::ResistorBox &box = m_reading.resistor;
        p.save();
        // With the origin moved to the body's centre and the axes turned, the outline is a plain
        // rectangle around (0, 0). restore() must come before the bands, whose marks are in
        // unturned view coordinates.
        p.translate(origin + box.centre() * k);
        p.rotate(box.angle);
        p.setPen(QPen(QColor(255, 0, 200), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(-box.width * k / 2, -box.height * k / 2, box.width * k, box.height * k));
        p.restore();
        // Each band: a ring in its colour on a light and a dark outline; its name on a plate
        // outside the body, clear of the other names, with a line to its ring.
        const QFontMetrics metrics(font());
        const double turn = qDegreesToRadians(box.angle);
        // The unit vector across the body: (0, 1), straight down, at angle 0, and (-1, 0), to the
        // left, at 90 degrees.
        const QPointF normal(-std::sin(turn), std::cos(turn));
        // Far enough out that no plate, at any turn, reaches the outline.
        const double away = box.height * k / 2 + metrics.height() * 0.5 +
                            std::hypot(metrics.height() / 2.0 + 1, 4.0) + 4;
        // Filled side by side: entry i of marks, names, sizes and later plates belongs to band i
        // of the reading.
        QList<QPointF> marks;
        QList<QString> names;
        QList<QSizeF> sizes;
        for (const Vision::PhotoBand &band : m_reading.bands) {
            marks << origin + band.centre * k;
            names << colourName(band.colour, SelectedLanguage == Uk ? Uk : Dk).toString();
            // The name's own size with 4 pixels to spare at each side and 1 above and below.
            sizes << QSizeF(metrics.horizontalAdvance(names.back()) + 8, metrics.height() + 2);
        }
        const QList<QRectF> plates = labelPlates(marks, sizes, normal, away, QRectF(rect()));
        // Every pointer and ring first, then every plate: on a small part a band's pointer
        // passes by its neighbour's plate, and drawn after it would cross its name.
        for (qsizetype i = 0; i < marks.size(); ++i) {
            const QPointF at = marks[i];
            // The pointer light on dark, so that it shows on a dark body as on a light one.
            p.setPen(QPen(QColor(255, 255, 255, 220), 3));
            // Runs to the plate's centre; the nearly opaque plate painted later covers that end,
            // so the line seems to stop at the plate's edge.
            p.drawLine(at, plates[i].center());
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(at, plates[i].center());
            p.setBrush(Qt::NoBrush);
            // Three strokes on one circle, widest first: 5 white, 3 black, 2 in the band's colour.
            // Each leaves a rim of the one before, 1 pixel of white and half a pixel of black; in
            // another order the wide strokes would hide the narrow ones.
            p.setPen(QPen(Qt::white, 5));
            p.drawEllipse(at, 6, 6);
            p.setPen(QPen(Qt::black, 3));
            p.drawEllipse(at, 6, 6);
            p.setPen(QPen(swatchOf(m_reading.bands[i].colour, false).back, 2));
            p.drawEllipse(at, 6, 6);
        }
        for (qsizetype i = 0; i < marks.size(); ++i) {
            p.setPen(QPen(QColor(255, 255, 255, 230), 1));
            p.setBrush(QColor(0, 0, 0, 225));
            p.drawRoundedRect(plates[i], 3, 3);
            p.setPen(Qt::white);
            p.drawText(plates[i], Qt::AlignCenter, names[i]);
        }
    }

private:
    QImage m_image;
    Vision::PhotoReading m_reading;
};

namespace {} // namespace

PhotoDialog::PhotoDialog(QWidget *parent) : QDialog(parent), m_generation(std::make_shared<int>(0))
{
    setWindowTitle(clPhotoTitle);
    m_view = new PhotoView(this);
    m_view->setAccessibleName(clPhotoAccessible);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_busy = new QProgressBar(this);
    m_busy->setRange(0, 0); // busy: no known end
    m_busy->setTextVisible(false);
    m_busy->hide();
    m_readings = new QListWidget(this);
    m_readings->setAccessibleName(clPhotoTitle);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // applyButton() looks the button up in m_buttons, so the button box has to exist by now.
    applyButton()->setText(clPhotoApply);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(clPhotoCancel);
    applyButton()->setEnabled(false);
    applyButton()->setDefault(true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PhotoDialog::apply);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_readings, &QListWidget::itemActivated, this, &PhotoDialog::apply);

    auto *layout = new QVBoxLayout(this);
    // The stretch gives the photo the extra height when the dialog grows.
    layout->addWidget(m_view, 1);
    layout->addWidget(m_status);
    layout->addWidget(m_busy);
    layout->addWidget(m_readings);
    layout->addWidget(m_buttons);
    m_readings->setMinimumHeight(m_readings->fontMetrics().height() * 4);

    // Only work that takes longer than this shows the busy indicator.
    m_busyDelay = new QTimer(this);
    m_busyDelay->setSingleShot(true);
    m_busyDelay->setInterval(100);
    connect(m_busyDelay, &QTimer::timeout, this, [this] {
        if (!m_reading)
            return;
        m_status->setText(clPhotoReading);
        m_busy->show();
    });
    resize(720, 520);
}

PhotoDialog::~PhotoDialog() = default;

QPushButton *PhotoDialog::applyButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

QString PhotoDialog::statusText() const
{
    return m_status->text();
}

void PhotoDialog::readFile(const QString &file)
{
    // The path is captured by copy because the worker uses it after this call has returned.
    start([file] { return Vision::loadImage(file); });
}

void PhotoDialog::readImage(const QImage &image)
{
    start([image] { return Vision::acceptImage(image); });
}

void PhotoDialog::start(std::function<Vision::LoadedImage()> load)
{
    // Two photos started in a row get numbers 1 and 2. When the first worker ends, its 1 no longer
    // matches the counter's 2 and its answer is dropped; that worker is not interrupted.
    const int generation = ++*m_generation;
    m_reading = true;
    m_readings->clear();
    m_status->clear();
    applyButton()->setEnabled(false);
    m_busyDelay->start();
    // The answer comes back through the dialog's own thread; a dialog closed in the meantime
    // (or a newer photo) leaves it unused.
    QPointer<PhotoDialog> self(this);
    // Shared by the worker and the handler below, so they outlive whichever ends first. The worker
    // writes them and the handler reads them only after the thread has finished, which is why no
    // lock is needed.
    auto image = std::make_shared<Vision::LoadedImage>();
    auto reading = std::make_shared<Vision::PhotoReading>();
    auto noReader = std::make_shared<QString>();
    QThread *worker = QThread::create([load, image, reading, noReader] {
        *image = load();
        if (image->error != Vision::ImageError::None)
            return;
        // The reader's module is loaded here, off the window's thread, on the first photo.
        if (const PhotoReaderAccess::ReadPhoto read = PhotoReaderAccess::reader(noReader.get()))
            read(&image->image, reading.get());
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // Having the dialog as context makes the handler run in the dialog's thread, where widgets may
    // be touched.
    connect(worker, &QThread::finished, this, [self, generation, image, reading, noReader] {
        if (!self || generation != *self->m_generation)
            return;
        self->show(*image, *reading);
        // Set after show(), which writes a status of its own.
        if (!noReader->isEmpty())
            self->m_status->setText(clPhotoNoReader.arg(*noReader));
    });
    worker->start();
}

// The name hides QWidget::show(), so show() without arguments does not compile on a PhotoDialog.
void PhotoDialog::show(const Vision::LoadedImage &image, const Vision::PhotoReading &reading)
{
    m_reading = false;
    m_busyDelay->stop();
    m_busy->hide();
    m_status->clear();
    m_result = reading;
    m_view->set(image.image, reading);
    if (image.error != Vision::ImageError::None)
        m_status->setText(Report::imageErrorSentence(image.error));
    else
        m_status->setText(Report::photoStatus(
            reading.found, !reading.readings.empty(),
            reading.readings.empty() ? 0.0 : reading.readings.front().confidence,
            reading.resistor.width));
    // One row per reading, none skipped: apply() uses the row number as index into
    // m_result.readings.
    for (const Vision::RankedReading &r : reading.readings) {
        m_readings->addItem(Report::photoReading(r.bands, r.confidence, true));
    }
    if (m_readings->count() > 0) {
        // With a row chosen at once, Apply works without a click in the list.
        m_readings->setCurrentRow(0);
        applyButton()->setEnabled(true);
        m_readings->setFocus();
    }
    emit finished();
}

void PhotoDialog::apply()
{
    // The row is -1 when nothing is selected. While a new photo is being read m_result still holds
    // the previous one, so m_reading bars applying it.
    const int row = m_readings->currentRow();
    if (m_reading || row < 0 || row >= int(m_result.readings.size()))
        return;
    const QList<Colour> &bands = m_result.readings[std::size_t(row)].bands;
    const std::optional<Bands> lists = ColourCode::listsFor(bands);
    // A reading that cannot be put on the lists changes nothing, and the dialog stays open for
    // another choice.
    if (!lists)
        return;
    emit applied(ColourCode::listCountFor(int(bands.size())), *lists);
    accept();
}

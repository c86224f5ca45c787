/*
 * Draws the resistor with a text beside each band and emits bandClicked when one is clicked.
 * setBands() turns the picked bands into m_layout, and painting, hit testing, tooltips and the
 * accessible description all work from that one layout, so they agree on where a band lies and
 * what it means.
 */
#include "window/resistordrawing.h"

#include "drawing/resistorpainter.h"
#include "language/language.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using namespace ColourCode;

ResistorDrawing::ResistorDrawing(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(false);
    setCursor(Qt::PointingHandCursor);
    // Gives m_layout a layout for the default state, so that painting and sizeHint() have one
    // before the first real call.
    Bands none;
    setBands(none);
}

void ResistorDrawing::setBands(const Bands &bands)
{
    m_layout = resistorLayout(bands);
    setAccessibleDescription(description());
    update();
}

void ResistorDrawing::relabel()
{
    setAccessibleName(Language::clDrawing);
    setAccessibleDescription(description());
}

QString ResistorDrawing::description() const
{
    QStringList parts;
    for (const DrawnBand &band : m_layout.bands)
        parts << Language::colourSlot(band.colour) + QStringLiteral(": ") + band.meaning;
    return parts.join(QStringLiteral(", "));
}

QSize ResistorDrawing::sizeHint() const
{
    // Room for the widest meaning any band can have.
    const QFontMetrics metrics(font());
    int widest = 0;
    // Measures the entries of all positions, not just the picked ones, so the room for texts does
    // not change with the choice.
    for (int p = FirstDigit; p < PositionCount; ++p)
        for (int i = 0; i < entryCount(Position(p)); ++i)
            widest = qMax(widest, metrics.horizontalAdvance(bandMeaning(Position(p), i)));
    return QSize(int(m_layout.labelX) + widest + 2, int(m_layout.height));
}

void ResistorDrawing::paint(QPainter *p) const
{
    Drawing::ResistorStyle style;
    style.font = font();
    style.text = palette().color(QPalette::WindowText);
    style.leader = palette().color(QPalette::Mid);
    style.textWidth = width() - m_layout.labelX;
    if (m_layout.fourBandPart)
        style.note = Language::clAsFiveBands;
    Drawing::paintResistor(p, m_layout, style);
}

void ResistorDrawing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(&painter);
}

QImage ResistorDrawing::picture(qreal scale) const
{
    // The image is made in real pixels and its ratio kept at 1, so the painter's scale alone
    // enlarges: 200 x 300 at scale 2 gives 400 x 600. The fill is needed because a new QImage
    // starts with undefined contents.
    QImage image((QSizeF(size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.scale(scale, scale);
    paint(&painter);
    return image;
}

int ResistorDrawing::bandAt(const QPointF &point) const
{
    for (int i = 0; i < m_layout.bands.size(); ++i) {
        // The row reaches over the text on the right, so a click there counts as well. A band from
        // y 40 to 52 answers from 35 to 57; where rows overlap, the upper index loses to the
        // lower.
        const QRectF row = m_layout.bands[i].rect.adjusted(-4, -5, width(), 5);
        if (row.contains(point))
            return i;
    }
    return -1;
}

// A click opens the band's list when the button comes up over the band it went down on, as a
// button does: opened on the press, the list would take the release as a choice and close.
void ResistorDrawing::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? bandAt(event->position()) : -1;
    if (m_pressed >= 0) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ResistorDrawing::mouseReleaseEvent(QMouseEvent *event)
{
    // Taken and cleared before the signal goes out, so no press is left over whatever the receiver
    // does.
    const int pressed = m_pressed;
    m_pressed = -1;
    if (event->button() == Qt::LeftButton && pressed >= 0 && bandAt(event->position()) == pressed &&
        pressed < m_layout.bands.size()) {
        emit bandClicked(m_layout.bands[pressed].position);
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

bool ResistorDrawing::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int band = bandAt(help->pos());
        if (band < 0) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const DrawnBand &b = m_layout.bands[band];
        // The last argument is the area in which the tip stays up: the band and the space to its
        // right.
        QToolTip::showText(help->globalPos(),
                           Language::colourSlot(b.colour) + QStringLiteral(": ") + b.meaning, this,
                           b.rect.toAlignedRect().adjusted(0, 0, width(), 0));
        return true;
    }
    return QWidget::event(event);
}

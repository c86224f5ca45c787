#include "window/resistordrawing.h"

#include "language/language.h"
#include "window/swatches.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

using namespace ColourCode;

ResistorDrawing::ResistorDrawing(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(false);
    setCursor(Qt::PointingHandCursor);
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
    for (int p = FirstDigit; p < PositionCount; ++p)
        for (int i = 0; i < entryCount(Position(p)); ++i)
            widest = qMax(widest, metrics.horizontalAdvance(bandMeaning(Position(p), i)));
    return QSize(int(m_layout.labelX) + widest + 2, int(m_layout.height));
}

void ResistorDrawing::paint(QPainter *p) const
{
    p->setRenderHint(QPainter::Antialiasing);
    // The lead: tinned wire through the whole height.
    const QColor wire(0xa8, 0xab, 0xb0);
    p->fillRect(m_layout.lead, wire);
    // The body, with the bands clipped to its rounded outline.
    const QColor body = m_layout.metalFilm ? metalFilmColour() : carbonFilmColour();
    QPainterPath outline;
    outline.addRoundedRect(m_layout.body, 10, 10);
    p->setPen(QPen(body.darker(160), 1));
    p->setBrush(body);
    p->drawPath(outline);
    p->save();
    p->setClipPath(outline);
    p->setPen(Qt::NoPen);
    for (const DrawnBand &band : m_layout.bands) {
        p->setBrush(swatchOf(band.colour, band.position == Tolerance).back);
        p->drawRect(band.rect);
    }
    // Light edges so that a White, Silver or Yellow band shows on a pale body.
    p->setPen(QPen(QColor(0, 0, 0, 60), 1));
    p->setBrush(Qt::NoBrush);
    for (const DrawnBand &band : m_layout.bands)
        p->drawRect(band.rect.adjusted(0.5, 0.5, -0.5, -0.5));
    p->restore();
    p->setPen(QPen(body.darker(160), 1));
    p->setBrush(Qt::NoBrush);
    p->drawPath(outline);

    // What each band means, beside it, with a short leader.
    p->setFont(font());
    const QFontMetricsF metrics(font());
    for (const DrawnBand &band : m_layout.bands) {
        const qreal y = band.rect.center().y();
        p->setPen(QPen(palette().color(QPalette::Mid), 1));
        p->drawLine(QPointF(m_layout.body.right() + 2, y), QPointF(m_layout.labelX - 3, y));
        p->setPen(palette().color(QPalette::WindowText));
        const QRectF text(m_layout.labelX, y - metrics.height() / 2, width() - m_layout.labelX,
                          metrics.height());
        p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, band.meaning);
    }
}

void ResistorDrawing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(&painter);
}

QImage ResistorDrawing::picture(qreal scale) const
{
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
        const QRectF row = m_layout.bands[i].rect.adjusted(-4, -5, width(), 5);
        if (row.contains(point))
            return i;
    }
    return -1;
}

void ResistorDrawing::mousePressEvent(QMouseEvent *event)
{
    const int band = bandAt(event->position());
    if (event->button() == Qt::LeftButton && band >= 0) {
        emit bandClicked(m_layout.bands[band].position);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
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
        QToolTip::showText(help->globalPos(),
                           Language::colourSlot(b.colour) + QStringLiteral(": ") + b.meaning, this,
                           b.rect.toAlignedRect().adjusted(0, 0, width(), 0));
        return true;
    }
    return QWidget::event(event);
}

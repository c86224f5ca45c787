/*
 * Paints a label's text with its own tab stops, kept as a dynamic property on the label, through
 * an event filter that takes over the painting. Drawing and measuring both get their options from
 * optionFor(), so tabbedSize() matches what is painted.
 */
#include "platform/tabstops.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace Platform {

namespace {

const char *const StopsProperty = "ringwiseTabStops";

QTextOption optionFor(const QLabel *label)
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    QList<QTextOption::Tab> tabs;
    for (const QVariant &stop : label->property(StopsProperty).toList())
        tabs << QTextOption::Tab(stop.toReal(), QTextOption::LeftTab);
    option.setTabs(tabs);
    option.setTabStopDistance(QFontMetricsF(label->font()).horizontalAdvance(QString(8, u' ')));
    return option;
}

class TabStopPainter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *label = static_cast<QLabel *>(watched);
        QPainter painter(label);
        painter.setPen(label->palette().color(label->foregroundRole()));
        painter.setFont(label->font());
        painter.drawText(QRectF(label->contentsRect()), label->text(), optionFor(label));
        // Stops the label's own painting, which would draw the text again with default tabs.
        return true;
    }
};

} // namespace

void setTabStops(QLabel *label, const QList<qreal> &stops)
{
    QVariantList list;
    for (const qreal stop : stops)
        list << stop;
    // Asked before the property is set, as its presence marks that the filter is installed. Even
    // an empty list counts, so later calls change the stops without adding a second painter.
    const bool first = !label->property(StopsProperty).isValid();
    label->setProperty(StopsProperty, list);
    if (first)
        label->installEventFilter(new TabStopPainter(label));
    label->update();
}

QSize tabbedSize(const QLabel *label)
{
    QTextLayout layout(label->text(), label->font());
    layout.setTextOption(optionFor(label));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to hold the text on one line; the width really used is read from
    // naturalTextWidth().
    line.setLineWidth(1e6);
    layout.endLayout();
    const QMargins margins = label->contentsMargins();
    // Rounded up so that the last character is not cut: 80.2 becomes 81.
    const int width = label->text().isEmpty() ? 0 : int(std::ceil(line.naturalTextWidth()));
    return QSize(width + margins.left() + margins.right(), label->sizeHint().height());
}

} // namespace Platform

#ifndef PLATFORM_TABSTOPS_H
#define PLATFORM_TABSTOPS_H

#include <QList>
#include <QSize>

class QLabel;

namespace Platform {

// A label whose tabs stop at the given positions (pixels from the text's left edge) instead of
// the font's default tab width, so that the parts of a line separated by tabs stand in columns.
// The text itself is left as it is, tabs included. A tab past the last stop advances by the
// font's width of eight spaces.
void setTabStops(QLabel *label, const QList<qreal> &stops);

// The size of the label's text as it is drawn with its tab stops.
QSize tabbedSize(const QLabel *label);

} // namespace Platform

#endif

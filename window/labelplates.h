#ifndef WINDOW_LABELPLATES_H
#define WINDOW_LABELPLATES_H

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the name plates of marks along a part go: on alternate sides of its axis, `away` from
// each mark along `normal` (a unit vector across the axis), pushed further out while a plate
// would cover one already placed (the bands of a small part lie close together), and kept
// inside `bounds`. One plate per mark, of the size given for it.
QList<QRectF> labelPlates(const QList<QPointF> &marks, const QList<QSizeF> &sizes, QPointF normal,
                          double away, const QRectF &bounds);

#endif

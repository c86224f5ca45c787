/*
 * Places the plates greedily in list order: from each mark it steps outward up to twelve times,
 * trying the preferred side and then the other, until a spot overlaps no earlier plate. Placed
 * plates never move, so the order of the marks affects the result.
 */
#include "window/labelplates.h"

#include <algorithm>
#include <cmath>

QList<QRectF> labelPlates(const QList<QPointF> &marks, const QList<QSizeF> &sizes, QPointF normal,
                          double away, const QRectF &bounds)
{
    QList<QRectF> plates;
    const auto inside = [&bounds](QRectF plate) {
        // The inner max keeps the upper limit from falling below the lower, which std::clamp
        // requires; a plate wider than the bounds starts at their left edge.
        plate.moveLeft(std::clamp(plate.left(), bounds.left(),
                                  std::max(bounds.left(), bounds.right() - plate.width())));
        plate.moveTop(std::clamp(plate.top(), bounds.top(),
                                 std::max(bounds.top(), bounds.bottom() - plate.height())));
        return plate;
    };
    const auto covers = [&plates](const QRectF &plate) {
        return std::any_of(plates.begin(), plates.end(),
                           [&plate](const QRectF &other) { return other.intersects(plate); });
    };
    for (qsizetype i = 0; i < marks.size() && i < sizes.size(); ++i) {
        const QSizeF size = sizes[i];
        // The plate's own extent across the axis: one step out.
        const double extent =
            std::abs(normal.x()) * size.width() + std::abs(normal.y()) * size.height() + 2;
        // Both sides, this mark's own first; a plate's extent further out at a time, until the
        // plate is clear of the others.
        const double first = i % 2 == 0 ? 1 : -1;
        QRectF best;
        bool clear = false;
        for (int step = 0; step < 12 && !clear; ++step)
            for (const double side : {first, -first}) {
                // With normal (0, 1) a 40 by 12 plate has extent 14, so with `away` 20 its centre
                // is tried 20, 34, 48 out.
                const QPointF centre = marks[i] + normal * side * (away + step * extent);
                const QRectF plate =
                    inside(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size));
                // Stays the answer when all tries are covered: the plate then overlaps another.
                if (step == 0 && side == first)
                    best = plate;
                if (!covers(plate)) {
                    best = plate;
                    clear = true;
                    break;
                }
            }
        plates << best;
    }
    return plates;
}

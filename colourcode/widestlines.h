#ifndef COLOURCODE_WIDESTLINES_H
#define COLOURCODE_WIDESTLINES_H

#include "colourcode/reading.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The widest texts the result and hint lines can hold, built as the lines are built, so that a
// window can be made wide enough for every pick once, at start. Widths come from the caller (the
// advance of a text in its font): no font here.
namespace ColourCode {

struct WidestLines
{
    QString value;       // "888,8 Kilo Ohm" in the widest digit and unit
    QString tolerance;   // the widest "Tolerance " text after the tab: "Tolerance +- 0.25%"
    QString coefficient; // the widest "<caption> 250 ppm/K" of every language
    QStringList hints;   // the widest hint of each language (range and reversed reading,
                         // or the four-band rescue)
};

// `width` measures a text; `widestDigit` is the digit of the largest advance; `languages` holds
// the captions of each interface language.
WidestLines widestLines(const std::function<int(const QString &)> &width, QChar widestDigit,
                        const QList<Captions> &languages);

} // namespace ColourCode

#endif

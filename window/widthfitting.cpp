// The window made wide enough, once, for the widest result and hint lines any pick can give, in
// either language; the result line's columns set from the same texts.
#include "window/mainform.h"

#include "colourcode/widestlines.h"
#include "language/language.h"
#include "platform/tabstops.h"
#include "window/resistordrawing.h"

#include <QHash>

using namespace Language;

void TForm1::fitWidthToLines()
{
    const QFontMetrics metrics(font());
    QChar widestDigit = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QChar(d);
    }
    // Candidates are compared by the sum of their characters' advances, which needs no text
    // shaping; only the lines finally chosen are measured as drawn.
    QHash<char16_t, int> advances;
    auto estimate = [&](const QString &text) {
        int width = 0;
        for (const QChar c : text) {
            auto known = advances.constFind(c.unicode());
            if (known == advances.constEnd())
                known = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
            width += *known;
        }
        return width;
    };
    QList<ColourCode::Captions> languages;
    for (const quint8 language : {Uk, Dk})
        languages << ColourCode::Captions{
            textFor(clB6, language), textFor(clNoSeries, language), textFor(clReversed, language),
            textFor(clTwoDigits, language), textFor(clThreeDigits, language)};
    const ColourCode::WidestLines widest =
        ColourCode::widestLines(estimate, widestDigit, languages);

    // The result line in columns: the tolerance starts at one place whatever the value, and the
    // coefficient at one place whatever the tolerance, each at least two spaces after the widest
    // text before it.
    const int gap = 2 * metrics.horizontalAdvance(u' ');
    const int toleranceColumn = metrics.horizontalAdvance(widest.value) + gap;
    const int coefficientColumn =
        toleranceColumn + metrics.horizontalAdvance(widest.tolerance) + gap;
    Platform::setTabStops(ResultLabel, {qreal(toleranceColumn), qreal(coefficientColumn)});
    int needed = coefficientColumn + metrics.horizontalAdvance(widest.coefficient);
    for (const QString &hint : widest.hints)
        needed = qMax(needed, metrics.horizontalAdvance(hint));
    needed += 2 * ResultLabel->x() + 1;
    needed = qMax(needed, BandsDrawing->geometry().right() + 1 + ResultLabel->x());
    if (needed > width())
        resize(needed, height());
}

#ifndef COMMANDLINE_COMBINEANSWER_H
#define COMMANDLINE_COMBINEANSWER_H

#include "colourcode/valuelist.h"
#include "commandline/commandline.h"

#include <QString>

namespace CommandLine {

// The most values a list may hold (typed, or one a line in a file).
inline constexpr int MaxListValues = 10000;
// The most bytes of a list file read; a larger file (or a device that never ends) is refused.
inline constexpr qint64 MaxListFileBytes = 1 << 20;

// A list of values as given: "10,22,47" or "@FILE" (one or more values a line). The error, when
// there is one, is the whole message.
struct ListSource
{
    QList<ColourCode::Resistance> values;
    QString error;
};
ListSource valuesFrom(const QString &given);

// --combine TARGET [--from SERIES|LIST] [--parts N] [--between LOW-HIGH]: the five best ways to
// make TARGET from the parts, in the current language or as JSON. An empty `from`, `parts` or
// `between` takes the default (E12, 2, 1-10M).
Outcome combine(const QString &target, const QString &from, const QString &parts,
                const QString &between, bool json);

} // namespace CommandLine

#endif

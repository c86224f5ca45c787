#ifndef TOOLS_PHOTOSET_H
#define TOOLS_PHOTOSET_H

#include "colourcode/bandtables.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// A folder of labelled resistor photos, as the photo benchmark and the colour fitting read it:
// labels.csv ("file,bands", the bands as printed, first band first, in English colour names) or
// values.csv ("file,ohms,...", where only the value is known).
namespace PhotoSet {

struct Labelled
{
    QString file;
    QList<ColourCode::Colour> bands; // the bands as printed; empty where only the value is known
    quint64 hundredths = 0;          // the value, where only it is known (values.csv)
    // How the photo was taken, where the folder says (a "condition" column: words joined by '_',
    // e.g. light_view_ground); empty elsewhere.
    QString condition;
};

// Every `every`-th photo of the folder; empty when it has neither file.
QList<Labelled> photosOf(const QString &folder, int every = 1);

std::optional<ColourCode::Colour> named(const QString &name);
QString names(const QList<ColourCode::Colour> &bands);
// The value a part's bands say, in hundredths of an ohm; with `whole`, its tolerance and
// coefficient too, as one comparable text. "?" for bands no part carries.
QString valueOf(const QList<ColourCode::Colour> &bands, bool whole = false);
// The photo's value as valueOf writes it.
QString truthOf(const Labelled &photo);
// Where a reading's values put the photo's: 1 for the first, 2 or 3 among three, 0 not at all.
template <class Readings> int rankOf(const Readings &readings, const QString &truth)
{
    for (std::size_t i = 0; i < readings.size(); ++i)
        if (valueOf(readings[i].bands) == truth)
            return int(i) + 1;
    return 0;
}
double median(std::vector<double> v);
// Folds grouped by value: each photo's fold, 0 to folds - 1, every photo of one value in the same
// fold (the values in an order drawn from `seed`, dealt out in turn).
std::vector<int> foldsByValue(const QList<Labelled> &photos, int folds, quint32 seed);

} // namespace PhotoSet

#endif

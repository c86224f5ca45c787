/*
 * Reads a folder's CSV into labelled photos and gives each a value as text, the common key for
 * comparing and grouping. photosOf fills either the bands or the hundredths of a photo, and
 * truthOf turns whichever is there into the same decimal form. foldsByValue groups on that text,
 * so photos labelled in different ways but equal in value still fall together.
 */
#include "tools/photoset.h"

#include "colourcode/reading.h"
#include "language/language.h"
#include "report/report.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <map>

using namespace ColourCode;
using namespace Language;

namespace PhotoSet {

std::optional<Colour> named(const QString &name)
{
    for (int c = 0; c < ColourCount; ++c)
        if (name.compare(colourName(c, Uk), Qt::CaseInsensitive) == 0)
            return Colour(c);
    return std::nullopt;
}

QString names(const QList<Colour> &bands)
{
    QStringList out;
    for (const Colour c : bands)
        out << colourName(c, Uk).toString();
    return out.join(u' ');
}

QString valueOf(const QList<Colour> &bands, bool whole)
{
    const std::optional<Bands> lists = ColourCode::listsFor(bands);
    if (!lists)
        return QStringLiteral("?");
    const Reading r = read(*lists, Report::captions(), WithoutHint, ZeroAsValue);
    return whole ? r.line : QString::number(r.hundredths);
}

double median(std::vector<double> v)
{
    // An empty list gives 0; an even count gives the upper of the two middle values, so 1, 2, 3, 4
    // gives 3.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<int> foldsByValue(const QList<Labelled> &photos, int folds, quint32 seed)
{
    std::vector<QString> values;
    for (const Labelled &photo : photos)
        values.push_back(truthOf(photo));
    std::vector<QString> distinct = values;
    // Sorting lets unique drop the repeats, and makes the shuffle depend on the seed and the set
    // of values, not on the order of the photos.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    QRandomGenerator random(seed);
    for (std::size_t i = distinct.size(); i > 1; --i)
        std::swap(distinct[i - 1], distinct[std::size_t(random.bounded(int(i)))]);
    std::map<QString, int> foldOf;
    // Dealt in turn, five values in two folds go 0, 1, 0, 1, 0; a fold count below 1 is taken as
    // 1.
    for (std::size_t i = 0; i < distinct.size(); ++i)
        foldOf[distinct[i]] = int(i % std::size_t(std::max(1, folds)));
    std::vector<int> out;
    for (const QString &value : values)
        out.push_back(foldOf[value]);
    return out;
}

QList<Labelled> photosOf(const QString &folder, int every)
{
    QList<Labelled> photos;
    QFile labels(folder + QStringLiteral("/labels.csv"));
    QFile values(folder + QStringLiteral("/values.csv"));
    const bool banded = labels.open(QIODevice::ReadOnly | QIODevice::Text);
    // values.csv is opened only when labels.csv can't be, so the bands win where both exist.
    if (!banded && !values.open(QIODevice::ReadOnly | QIODevice::Text))
        return photos;
    QTextStream in(banded ? &labels : &values);
    const qsizetype conditionAt = in.readLine().split(u',').indexOf(QStringLiteral("condition"));
    for (int row = 0; !in.atEnd(); ++row) {
        const QStringList fields = in.readLine().split(u',');
        // row counts short lines too, so skipping one doesn't shift which later rows are taken;
        // every must not be 0.
        if (fields.size() < 2 || row % every != 0)
            continue;
        Labelled l{fields[0].trimmed(), {}, 0, {}};
        // indexOf gives -1 without such a column, and a row may be too short to reach it; the
        // condition then stays empty.
        if (conditionAt > 0 && conditionAt < fields.size())
            l.condition = fields[conditionAt].trimmed();
        if (banded) {
            for (const QString &name : fields[1].split(u' ', Qt::SkipEmptyParts))
                if (const auto c = named(name))
                    l.bands << *c;
        } else {
            // Adding 0.5 before the cut to an integer rounds to the nearest hundredth: 4.7 becomes
            // 470.5, then 470.
            l.hundredths = quint64(fields[1].trimmed().toDouble() * 100 + 0.5);
        }
        photos << l;
    }
    return photos;
}

QString truthOf(const Labelled &photo)
{
    return photo.bands.isEmpty() ? QString::number(photo.hundredths) : valueOf(photo.bands);
}

} // namespace PhotoSet

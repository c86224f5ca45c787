#ifndef COLOURCODE_VALUELIST_H
#define COLOURCODE_VALUELIST_H

#include "colourcode/eseries.h"
#include "colourcode/value.h"

#include <QList>
#include <QString>
#include <QStringView>

// Lists of values as people type or paste them (a parts kit, the values of a labels sheet), and
// ranges of a series. Exact values throughout; QtCore only.
namespace ColourCode {

// A value as exact ohms in plain ASCII, as the value reader reads it back: "4700", "0.47".
QString plainOhms(const Resistance &value);

// Exact order of two values.
int compareResistance(const Resistance &a, const Resistance &b);
inline bool operator<(const Resistance &a, const Resistance &b)
{
    return compareResistance(a, b) < 0;
}

enum class ListError {
    None,
    Empty,    // no value at all
    BadValue, // value number `index` (from 1) does not read; `text` and `parsed` say why
    Zero,     // value number `index` is zero: no part
    TooMany,  // more than the limit given
};

struct ValueList
{
    QList<Resistance> values; // in the order given, repeats kept
    ListError error = ListError::None;
    int index = 0;
    QString text;
    ParsedValue parsed;
};

// The values of `text`, separated by white space (new lines included), commas or semicolons:
// "10 22 47, 4k7; 1M". Decimals take a point or a scale letter ("4.7k", "4k7"), since a comma
// separates. A unit standing apart belongs to the value before it: "10 kOhm", "4.7 Kilo Ohm".
// At most `limit` values.
ValueList parseValueList(QStringView text, int limit);

enum class RangeError {
    None,
    NoDash,        // not "LOW-HIGH"
    BadLow,        // `parsed` says why
    BadHigh,       // `parsed` says why
    Reversed,      // LOW above HIGH
    Zero,          // LOW is zero
    UnknownSeries, // "E7:10-1M"; `text` is the name given
};

struct ValueRange
{
    Resistance low, high;
    RangeError error = RangeError::None;
    ParsedValue parsed;
    QString text;
};

// "10-1M" or "10 – 1M": both ends inclusive.
ValueRange parseValueRange(QStringView text);

struct SeriesRange
{
    Series series = Series::E12;
    ValueRange range;
};

// "E12:10-1M": a series of E6 to E192 between two values.
SeriesRange parseSeriesRange(QStringView text);

// Whether `text` names a series ("E12", any case) and which.
std::optional<Series> seriesNamed(QStringView text);

// Every value of `series` from `low` to `high`, both included, rising.
QList<Resistance> seriesBetween(Series series, const Resistance &low, const Resistance &high);

// The entry of the tolerance list a typed tolerance names: "5%", "0.1 %", "±1%", "+- 0,25%".
std::optional<int> toleranceEntryNamed(QStringView text);

} // namespace ColourCode

#endif

/*
 * Holds the values of the E6 to E192 series as three-digit numbers and answers which series a
 * number's significant digits belong to. A Series serves directly as an index into one table of
 * tables, which gives its name, size and values. The reverse question goes through a lookup built
 * from those same tables on first use. Both the lookup and the question drop trailing zeros, so
 * 22, 220 and 2200 are the same entry.
 */
#include "colourcode/eseries.h"

namespace ColourCode {

namespace {

constexpr quint16 e6[] = {100, 150, 220, 330, 470, 680};
constexpr quint16 e12[] = {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
// E6 and E12 are contained in this series, but it is not contained in the finer ones: 270 is here,
// while E192 goes from 267 to 271. All tables therefore have to be consulted.
constexpr quint16 e24[] = {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                           330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
constexpr quint16 e48[] = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                           178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                           316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                           562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr quint16 e96[] = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137,
                           140, 143, 147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191,
                           196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255, 261, 267,
                           274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374,
                           383, 392, 402, 412, 422, 432, 442, 453, 464, 475, 487, 499, 511, 523,
                           536, 549, 562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732,
                           750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr quint16 e192[] = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

struct Table
{
    const quint16 *values;
    int size;
    QStringView name;
};

// Takes the length from the array type, so a size cannot disagree with its table.
template <std::size_t N> constexpr Table table(const quint16 (&values)[N], QStringView name)
{
    return {values, int(N), name};
}

// The order must be that of Series, whose values are used as indices here and are made from
// indices in seriesHolding.
constexpr Table tables[] = {table(e6, u"E6"),   table(e12, u"E12"), table(e24, u"E24"),
                            table(e48, u"E48"), table(e96, u"E96"), table(e192, u"E192")};

// For every significant-digit string of up to three digits (as a number without trailing
// zeros), the index of the first series holding it, or 0xff. Built once.
struct FirstSeries
{
    std::array<quint8, 1000> first{};
    FirstSeries()
    {
        // 0 is a valid index, that of E6, so "in no series" needs a mark of its own.
        first.fill(0xff);
        // Runs from the finest series to the coarsest so that the earliest one is written last and
        // stays: 105 is set by E192, E96 and then E48, and ends as E48.
        for (int s = int(std::size(tables)) - 1; s >= 0; --s) {
            for (int i = 0; i < tables[s].size; ++i)
                first[withoutTrailingZeros(tables[s].values[i])] = quint8(s);
        }
    }
};

} // namespace

QStringView seriesName(Series series)
{
    return tables[int(series)].name;
}

int seriesSize(Series series)
{
    return tables[int(series)].size;
}

// `i` must be from 0 to seriesSize(series) - 1; it is not checked here.
quint16 seriesValue(Series series, int i)
{
    return tables[int(series)].values[i];
}

quint64 withoutTrailingZeros(quint64 digits)
{
    // 0 is divisible by 10 forever, so it has to end the loop itself.
    while (digits != 0 && digits % 10 == 0)
        digits /= 10;
    return digits;
}

std::optional<Series> seriesHolding(quint64 digits)
{
    static const FirstSeries lookup;
    const quint64 significant = withoutTrailingZeros(digits);
    // The size test comes before the array is read. 4700 becomes 47 and gives E6; 1234 keeps four
    // digits and gives nothing, as does 125, which fits the array but is in no series.
    if (significant == 0 || significant >= 1000 || lookup.first[significant] == 0xff)
        return std::nullopt;
    return Series(lookup.first[significant]);
}

} // namespace ColourCode

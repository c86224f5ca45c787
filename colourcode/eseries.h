#ifndef COLOURCODE_ESERIES_H
#define COLOURCODE_ESERIES_H

#include <QStringView>
#include <QtGlobal>

#include <array>
#include <optional>

// The preferred values of IEC 60063 for resistors, as the standard lists them (not from the
// geometric formula: E6 to E24 hold values off it, and E192 holds 9.20 where it gives 9.19).
namespace ColourCode {

enum class Series : quint8 { E6, E12, E24, E48, E96, E192 };
inline constexpr std::array<Series, 6> AllSeries = {Series::E6,  Series::E12, Series::E24,
                                                    Series::E48, Series::E96, Series::E192};

// "E6" ... "E192".
QStringView seriesName(Series series);

// The values of one decade, as three digits from 100 to 988 in rising order (E24's 4.7 is 470).
int seriesSize(Series series);
quint16 seriesValue(Series series, int i);

// `digits` without its trailing zeros: 470 -> 47, 100 -> 1; 0 stays 0.
quint64 withoutTrailingZeros(quint64 digits);

// The first series, from E6 on, one of whose values has the same significant digits as
// `digits` (a digit value of up to three digits; leading and trailing zeros do not count):
// 470 and 47 -> E6, 110 -> E24, 475 -> E96, 101 -> E192, 472 -> none. Nothing for 0 or for
// more than three significant digits.
std::optional<Series> seriesHolding(quint64 digits);

} // namespace ColourCode

#endif

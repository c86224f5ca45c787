#ifndef COLOURCODE_BANDTABLES_H
#define COLOURCODE_BANDTABLES_H

#include <QStringView>

#include <array>

namespace ColourCode {

// The six band lists of the window, in order: three digits, multiplier, tolerance, coefficient.
enum Band { Band1, Band2, Band3, Band4, Band5, Band6, BandCount };

// What the engine needs of one list: the selected entry (0-based, -1 for none) and whether the
// list is shown. An entry's position is its meaning; colour names never enter the calculation.
struct BandState
{
    int index = 0;
    bool shown = true;
};
using Bands = std::array<BandState, BandCount>;

// The colours every list is made of, in the order of the digit and multiplier lists.
enum Colour { Black, Brown, Red, Orange, Yellow, Green, Blue, Violet, Grey, White, Gold, Silver };

inline constexpr int DigitEntries = 10;      // Band1 to Band3: Black to White
inline constexpr int MultiplierEntries = 12; // Band4: Black to White, Gold, Silver
inline constexpr int ToleranceEntries = 8;   // Band5
inline constexpr int CoefficientEntries = 9; // Band6: Black to Grey

// The colour of entry `index` of list `band`; -1 when the index is outside the list.
int colourOf(Band band, int index);
int entryCount(Band band);

// Display texts of the tolerance and temperature-coefficient entries; empty outside the list.
// Views of static text: nothing is allocated.
QStringView tolerance(int index);
QStringView temperatureCoefficient(int index);

} // namespace ColourCode

#endif

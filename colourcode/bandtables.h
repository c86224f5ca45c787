#ifndef COLOURCODE_BANDTABLES_H
#define COLOURCODE_BANDTABLES_H

#include <QList>
#include <QStringView>

#include <array>
#include <optional>

namespace ColourCode {

// The six lists of the window by role: three digits, the multiplier, the tolerance and the
// temperature coefficient.
enum Position {
    FirstDigit,
    SecondDigit,
    ThirdDigit,
    Multiplier,
    Tolerance,
    Coefficient,
    PositionCount
};

// What the engine needs of one list: the selected entry (0-based, -1 for none) and whether the
// list is shown. An entry's position is its meaning; colour names never enter the calculation.
struct BandState
{
    int index = 0;
    bool shown = true;
};
using Bands = std::array<BandState, PositionCount>;

// The colours every list is made of, in the order of the digit and multiplier lists.
enum Colour { Black, Brown, Red, Orange, Yellow, Green, Blue, Violet, Grey, White, Gold, Silver };
inline constexpr int ColourCount = 12;

inline constexpr int DigitEntries = 10;      // Black to White
inline constexpr int MultiplierEntries = 12; // Black to White, Gold, Silver
inline constexpr int ToleranceEntries = 8;   // Brown, Red, Green, Blue, Violet, Grey, Gold, Silver
inline constexpr int CoefficientEntries = 9; // Black to Grey

int entryCount(Position position);

// The lists a band count (3 to 6) shows, in reading order: two digits and the multiplier; four
// bands add the third digit, five the tolerance, six the temperature coefficient.
QList<Position> positionsOf(int bandCount);
// The same as list states: every list at entry 0, shown as that band count shows it.
Bands shownFor(int bandCount);

// The colour of entry `index` of the list at `position`; nothing outside the list.
std::optional<Colour> colourOf(Position position, int index);
// The entry of `colour` in the list at `position`; nothing when that list has no such colour.
std::optional<int> entryOf(Position position, Colour colour);

// Display texts of the tolerance and temperature-coefficient entries; empty outside the list.
// Views of static text: nothing is allocated.
QStringView tolerance(int index);
QStringView temperatureCoefficient(int index);

// The tolerance of an entry in parts per 10,000 (+- 0.05% is 5); 0 outside the list.
int toleranceParts(int index);

// IEC 60757 two-letter code of a colour: "BK", "BN", ... "GD", "SR".
QStringView colourCode(Colour colour);

} // namespace ColourCode

#endif

/*
 * Fixed tables turn a list entry into its colour, text and number, and a band count into the lists
 * it shows. Tolerance has a colour table of its own; the other lists take the entry number as the
 * colour. Texts and numbers are read through one bounds check that gives an empty result outside
 * the table. entryOf reverses colourOf and shownFor builds on positionsOf, so a change to either
 * source carries over.
 */
#include "colourcode/bandtables.h"

namespace ColourCode {

namespace {

// The one place that says which colour each tolerance entry is; the window's list, its
// relabelling and its painting all follow it.
constexpr std::array<Colour, ToleranceEntries> toleranceColours = {Brown,  Red,  Green, Blue,
                                                                   Violet, Grey, Gold,  Silver};

// The same in every interface language; the decimal mark is a point.
constexpr std::array<QStringView, ToleranceEntries> toleranceTexts = {
    u"+- 1%", u"+- 2%", u"+- 0.5%", u"+- 0.25%", u"+- 0.10%", u"+- 0.05%", u"+- 5%", u"+- 10%"};
// Runs parallel to the two tables above: entry 6 is Gold, "+- 5%" and 500, so an entry must keep
// the same place in all three.
constexpr std::array<int, ToleranceEntries> tolerancePartsPer10000 = {100, 200, 50,  25,
                                                                      10,  5,   500, 1000};

constexpr std::array<QStringView, CoefficientEntries> coefficientTexts = {
    u"250 ppm/K", u"100 ppm/K", u"50 ppm/K", u"15 ppm/K", u"25 ppm/K",
    u"20 ppm/K",  u"10 ppm/K",  u"5 ppm/K",  u"1 ppm/K"};

constexpr std::array<QStringView, ColourCount> codes = {u"BK", u"BN", u"RD", u"OG", u"YE", u"GN",
                                                        u"BU", u"VT", u"GY", u"WH", u"GD", u"SR"};

// An index of -1 or past the end gives T(), an empty view or 0, instead of a read outside the
// table.
template <typename T, std::size_t N> T at(const std::array<T, N> &table, int index)
{
    if (index < 0 || index >= int(N))
        return T();
    return table[std::size_t(index)];
}

} // namespace

int entryCount(Position position)
{
    switch (position) {
    case FirstDigit:
    case SecondDigit:
    case ThirdDigit:
        return DigitEntries;
    case Multiplier:
        return MultiplierEntries;
    case Tolerance:
        return ToleranceEntries;
    case Coefficient:
        return CoefficientEntries;
    case PositionCount:
        break;
    }
    return 0;
}

std::optional<Colour> colourOf(Position position, int index)
{
    if (index < 0 || index >= entryCount(position))
        return std::nullopt;
    if (position == Tolerance)
        return toleranceColours[std::size_t(index)];
    return Colour(index); // digit, multiplier and coefficient lists follow the colour order
}

std::optional<int> entryOf(Position position, Colour colour)
{
    // Going through colourOf keeps both directions in step: Gold is 6 for Tolerance, 10 for
    // Multiplier and absent from the digits.
    for (int i = 0; i < entryCount(position); ++i) {
        if (colourOf(position, i) == colour)
            return i;
    }
    return std::nullopt;
}

QStringView tolerance(int index)
{
    return at(toleranceTexts, index);
}

QStringView temperatureCoefficient(int index)
{
    return at(coefficientTexts, index);
}

int toleranceParts(int index)
{
    return at(tolerancePartsPer10000, index);
}

QStringView colourCode(Colour colour)
{
    return at(codes, int(colour));
}

QList<Position> positionsOf(int bandCount)
{
    // The tests add up, so six bands pass all three.
    QList<Position> positions{FirstDigit, SecondDigit};
    if (bandCount >= 4)
        positions << ThirdDigit;
    positions << Multiplier;
    if (bandCount >= 5)
        positions << Tolerance;
    if (bandCount >= 6)
        positions << Coefficient;
    return positions;
}

Bands shownFor(int bandCount)
{
    Bands bands;
    // BandState starts out shown, so the flags are cleared before the wanted ones are set.
    for (BandState &state : bands)
        state.shown = false;
    for (const Position position : positionsOf(bandCount))
        bands[position].shown = true;
    return bands;
}

} // namespace ColourCode

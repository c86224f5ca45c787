#include "colourcode/bandtables.h"

namespace ColourCode {

namespace {

constexpr std::array<Colour, ToleranceEntries> toleranceColours = {Brown,  Red,  Green, Blue,
                                                                   Violet, Grey, Gold,  Silver};

// The same in every interface language; the decimal mark is a point.
constexpr std::array<QStringView, ToleranceEntries> toleranceTexts = {
    u"+- 1%", u"+- 2%", u"+- 0.5%", u"+- 0.25%", u"+- 0.10%", u"+- 0.05%", u"+- 5%", u"+- 10%"};

constexpr std::array<QStringView, CoefficientEntries> coefficientTexts = {
    u"250 ppm/K", u"100 ppm/K", u"50 ppm/K", u"15 ppm/K", u"25 ppm/K",
    u"20 ppm/K",  u"10 ppm/K",  u"5 ppm/K",  u"1 ppm/K"};

template <std::size_t N> QStringView textAt(const std::array<QStringView, N> &texts, int index)
{
    if (index < 0 || index >= int(N))
        return QStringView();
    return texts[std::size_t(index)];
}

} // namespace

int entryCount(Band band)
{
    switch (band) {
    case Band1:
    case Band2:
    case Band3:
        return DigitEntries;
    case Band4:
        return MultiplierEntries;
    case Band5:
        return ToleranceEntries;
    case Band6:
        return CoefficientEntries;
    case BandCount:
        break;
    }
    return 0;
}

int colourOf(Band band, int index)
{
    if (index < 0 || index >= entryCount(band))
        return -1;
    if (band == Band5)
        return toleranceColours[std::size_t(index)];
    return index; // digit, multiplier and coefficient lists follow the colour order
}

QStringView tolerance(int index)
{
    return textAt(toleranceTexts, index);
}

QStringView temperatureCoefficient(int index)
{
    return textAt(coefficientTexts, index);
}

} // namespace ColourCode

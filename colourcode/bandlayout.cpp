#include "colourcode/bandlayout.h"

namespace ColourCode {

namespace {
// The drawing's proportions, after the window's resistor picture: a body of 32 by 228 units
// with the first band 20 units below its top.
constexpr qreal BodyLeft = 4, BodyWidth = 32, BodyTop = 44, BodyHeight = 228;
constexpr qreal LeadWidth = 4, Height = 333;
constexpr qreal FirstBand = BodyTop + 20, BandHeight = 16, Pitch = 28;
constexpr qreal ToleranceGap = 20; // added to the pitch before the tolerance band
constexpr qreal LabelGap = 12;     // between the body and the meanings
} // namespace

QString bandMeaning(Position position, int index)
{
    switch (position) {
    case FirstDigit:
    case SecondDigit:
    case ThirdDigit:
        return index >= 0 && index < DigitEntries ? QString::number(index) : QString();
    case Multiplier: {
        static const char16_t *const factors[] = {u"1",     u"10",    u"100", u"1 k",
                                                  u"10 k",  u"100 k", u"1 M", u"10 M",
                                                  u"100 M", u"1 G",   u"0,1", u"0,01"};
        if (index < 0 || index >= MultiplierEntries)
            return QString();
        return QStringLiteral("\u00d7 ") + QString::fromUtf16(factors[index]);
    }
    case Tolerance: // as the result line writes it, "+- 5%": one part, one spelling
        return tolerance(index).toString();
    case Coefficient:
        return temperatureCoefficient(index).toString();
    case PositionCount:
        break;
    }
    return QString();
}

ResistorLayout resistorLayout(const Bands &bands)
{
    ResistorLayout layout;
    layout.metalFilm = bands[Tolerance].shown;
    // No part starts with a Black band: five lists that do stand for a four-band part, and it is
    // drawn as it is held.
    layout.fourBandPart = bands[Tolerance].shown && !bands[Coefficient].shown &&
                          bands[ThirdDigit].shown && bands[FirstDigit].index == Black &&
                          bands[SecondDigit].index > Black &&
                          bands[SecondDigit].index < DigitEntries;
    if (layout.fourBandPart)
        layout.metalFilm = false;
    layout.body = QRectF(BodyLeft, BodyTop, BodyWidth, BodyHeight);
    layout.lead = QRectF(BodyLeft + (BodyWidth - LeadWidth) / 2, 0, LeadWidth, Height);
    layout.labelX = BodyLeft + BodyWidth + LabelGap;
    layout.height = Height;
    qreal top = FirstBand;
    for (int p = FirstDigit; p < PositionCount; ++p) {
        const Position position = Position(p);
        const BandState &state = bands[position];
        if (!state.shown || (layout.fourBandPart && position == FirstDigit))
            continue;
        const std::optional<Colour> colour = colourOf(position, state.index);
        if (position == Tolerance)
            top += ToleranceGap;
        if (colour)
            layout.bands.append({position, state.index, *colour, bandMeaning(position, state.index),
                                 QRectF(BodyLeft, top, BodyWidth, BandHeight)});
        top += Pitch;
    }
    return layout;
}

ResistorLayout partLayout(const ValueBands &found, int toleranceEntry)
{
    Bands bands;
    for (int p = 0; p < PositionCount; ++p)
        bands[Position(p)] = {-1, false};
    if (found.reason != NoBands::None || found.digitCount < 2)
        return resistorLayout(bands);
    bands[FirstDigit] = {int(found.digits[0]), true};
    bands[SecondDigit] = {int(found.digits[1]), true};
    if (found.digitCount == 3)
        bands[ThirdDigit] = {int(found.digits[2]), true};
    bands[Multiplier] = {entryOf(Multiplier, found.multiplier).value_or(-1), true};
    bands[Tolerance] = {toleranceEntry, true};
    ResistorLayout layout = resistorLayout(bands);
    layout.metalFilm = found.digitCount == 3;
    return layout;
}

} // namespace ColourCode

/*
 * Works out what one state of the lists says: first the numbers, then the result line, then the
 * hint. read() fills the numeric fields before its first return, so they are set even where the
 * texts stay empty. The helpers append to one hint string in reading order; appendReversed() may
 * find nothing to say and therefore writes its own separator. asFiveBands(), reversedBands() and
 * listsFor() put colours into the lists of another layout, and the last two return nothing when a
 * colour does not fit.
 */
#include "colourcode/reading.h"

#include "colourcode/eseries.h"
#include "colourcode/format.h"

namespace ColourCode {

namespace {

void appendSeries(QString &hint, quint64 digits, const Captions &captions)
{
    const std::optional<Series> series = seriesHolding(digits);
    hint.append(series ? seriesName(*series) : captions.noSeries);
}

// "<low> – <high><unit>": value x (1 -+ tolerance), exact, in the unit of the value.
void appendRange(QString &hint, quint64 hundredths, int toleranceParts)
{
    // The range comes from the nominal value, not from the ends, so both ends share one unit: 1
    // Kilo Ohm at 500 parts gives "0,95 – 1,05 Kilo Ohm", although the low end is below 1000 ohms.
    const Range range = ohmValueRange(hundredths / 100);
    // Hundredths of an ohm times parts per 10,000 are millionths of an ohm.
    appendInUnit(hint, checkedMultiply(hundredths, quint64(10000 - toleranceParts)), range);
    hint.append(RangeDash);
    appendInUnit(hint, checkedMultiply(hundredths, quint64(10000 + toleranceParts)), range);
    hint.append(unitText(range));
}

void appendReversed(QString &hint, const Bands &bands, quint64 hundredths, const Captions &captions)
{
    const std::optional<Bands> other = reversedBands(bands);
    if (!other)
        return;
    const quint64 otherDigits = digitValue(*other);
    if (!seriesHolding(otherDigits))
        return;
    const quint64 otherHundredths = valueInHundredths(*other);
    const int otherTolerance = (*other)[Tolerance].index;
    // Bands that read the same from both ends stop here. Only value and tolerance are compared,
    // not the coefficient.
    if (otherHundredths == hundredths && otherTolerance == bands[Tolerance].index)
        return;
    hint.append(PartSeparator);
    hint.append(captions.reversed);
    appendValue(hint, otherHundredths);
    hint.append(u' ');
    hint.append(tolerance(otherTolerance));
}

// "As 2 digits + tolerance: <value> <tolerance> (<series>)": the reading of a common four-band
// part, at the start of the hint.
void appendTwoDigits(QString &hint, const ValueBands &two, Colour toleranceColour,
                     const Captions &captions)
{
    // The multiplier colour's number serves as the power of ten, and the factor 100 turns ohms
    // into hundredths: digits 4 and 7 with multiplier 2 give 47 x 100 x 100 = 470000, written "4,7
    // Kilo Ohm".
    const quint64 digits = quint64(two.digits[0]) * 10 + quint64(two.digits[1]);
    const quint64 hundredths = digits * 100 * power10(two.multiplier);
    hint.append(captions.twoDigits);
    appendValue(hint, hundredths);
    hint.append(u' ');
    // The entry is used unchecked, so `toleranceColour` must be in the tolerance list; read()
    // passes only Gold or Silver.
    hint.append(tolerance(*entryOf(Tolerance, toleranceColour)));
    const std::optional<Series> series = seriesHolding(digits);
    hint.append(QStringLiteral(" ("));
    hint.append(series ? seriesName(*series) : captions.noSeries);
    hint.append(u')');
}

} // namespace

Bands asFiveBands(const ValueBands &two, Colour toleranceColour)
{
    Bands five = shownFor(5);
    // A leading Black leaves the digit value alone: 0, 4, 7 is still 47, so the five lists show
    // the value of the two-digit part.
    five[FirstDigit].index = Black;
    five[SecondDigit].index = two.digits[0];
    five[ThirdDigit].index = two.digits[1];
    five[Multiplier].index = *entryOf(Multiplier, two.multiplier);
    // A colour without a tolerance entry selects the first entry instead of failing.
    five[Tolerance].index = entryOf(Tolerance, toleranceColour).value_or(0);
    return five;
}

std::optional<Bands> reversedBands(const Bands &bands)
{
    if (!bands[Tolerance].shown)
        return std::nullopt;
    const bool six = bands[Coefficient].shown;
    // Where each band of the other reading comes from.
    const Position fiveFrom[] = {Tolerance, Multiplier, ThirdDigit, SecondDigit, FirstDigit};
    const Position sixFrom[] = {Coefficient, Tolerance,   Multiplier,
                                ThirdDigit,  SecondDigit, FirstDigit};
    const Position *from = six ? sixFrom : fiveFrom;
    const int count = six ? 6 : 5;
    Bands other = bands;
    // `p` is the place being filled and is cast to a Position, so both tables must follow the
    // order of that enum. Copying `bands` beforehand keeps its shown flags and, with five bands,
    // the unused coefficient entry.
    for (int p = 0; p < count; ++p) {
        // An index counts within its own list, so it goes through the colour to find the matching
        // entry in the new list. One colour without an entry there rules out the whole reading.
        const std::optional<Colour> colour = colourOf(from[p], bands[from[p]].index);
        if (!colour)
            return std::nullopt;
        const std::optional<int> entry = entryOf(Position(p), *colour);
        if (!entry)
            return std::nullopt;
        other[std::size_t(p)].index = *entry;
    }
    if (other[FirstDigit].index == Black)
        return std::nullopt;
    return other;
}

Reading read(const Bands &bands, const Captions &captions, HintMode mode, ZeroMode zero)
{
    Reading reading;
    reading.digits = digitValue(bands);
    reading.hundredths = valueInHundredths(bands);
    reading.ohms = reading.hundredths / 100;
    reading.tolerance = tolerance(bands[Tolerance].index);
    reading.coefficient = temperatureCoefficient(bands[Coefficient].index);
    // Under ZeroAsValue a zero goes on to get its line, but the check before the hint stops it
    // there.
    if (reading.digits == 0 && zero == EmptyForZero)
        return reading;

    QString &line = reading.line;
    line.reserve(64 + captions.coefficient.size()); // one allocation for the whole line
    appendValue(line, reading.hundredths);
    if (bands[Tolerance].shown) {
        line.append(ToleranceLabel);
        line.append(reading.tolerance);
    }
    if (bands[Coefficient].shown) {
        line.append(u'\t');
        line.append(captions.coefficient);
        line.append(u' ');
        line.append(reading.coefficient);
    }
    if (mode == WithoutHint || reading.digits == 0)
        return reading;

    QString &hint = reading.hint;
    hint.reserve(112);
    // Four bands with a Gold or Silver multiplier: most likely a two-digit part with a tolerance
    // band, which leads the hint.
    const bool fourBands = bands[ThirdDigit].shown && !bands[Tolerance].shown;
    const int multiplier = bands[Multiplier].index;
    // The third digit band is taken as the multiplier and the multiplier band as the tolerance.
    // Yellow, Violet, Red, Gold is 472 x 0,1 = 47,2 Ohm as picked, but 47 x 10^2 = 4,7 Kilo Ohm as
    // two digits.
    const int exponent = bands[ThirdDigit].index;
    // `exponent` must be a digit entry because it becomes a power of ten, and one of the first two
    // digits must be above Black, or the two-digit value would be zero.
    if (fourBands && (multiplier == Gold || multiplier == Silver) && exponent >= 0 &&
        exponent < DigitEntries && (bands[FirstDigit].index > 0 || bands[SecondDigit].index > 0)) {
        ValueBands two;
        two.digitCount = 2;
        two.digits[0] = Colour(bands[FirstDigit].index);
        two.digits[1] = Colour(bands[SecondDigit].index);
        two.multiplier = Colour(exponent);
        reading.twoDigits = asFiveBands(two, Colour(multiplier));
        appendTwoDigits(hint, two, Colour(multiplier), captions);
        // Taken before the next separator is appended, so that the length covers the two-digit
        // reading alone.
        reading.twoDigitsLength = hint.size();
        // Then the series of the reading as picked, said to be that one's, so that the two do
        // not read as one contradicting the other.
        hint.append(PartSeparator);
        hint.append(captions.threeDigits);
        const std::optional<Series> series = seriesHolding(reading.digits);
        if (series) {
            hint.append(seriesName(*series));
        } else if (!captions.noSeries.isEmpty()) {
            // The caption now follows other words, so its first letter goes to lower case: "No E
            // series" becomes "no E series". first(1) needs at least one character, hence the
            // check for an empty caption.
            hint.append(captions.noSeries.first(1).toString().toLower());
            hint.append(captions.noSeries.sliced(1));
        }
    } else {
        appendSeries(hint, reading.digits, captions);
    }
    if (bands[Tolerance].shown) {
        const int parts = toleranceParts(bands[Tolerance].index);
        // An entry with no parts has no range to show, yet the reversed reading is still tried.
        if (parts > 0) {
            hint.append(PartSeparator);
            appendRange(hint, reading.hundredths, parts);
        }
        appendReversed(hint, bands, reading.hundredths, captions);
    }
    return reading;
}

int listCountFor(int printedBands)
{
    return printedBands == 4 ? 5 : printedBands;
}

std::optional<Bands> listsFor(const QList<Colour> &bands)
{
    const int n = int(bands.size());
    if (n < 3 || n > 6)
        return std::nullopt;
    const int mode = listCountFor(n);
    QList<Colour> colours = bands;
    // Brings the colours up to the five positions of the mode: Yellow, Violet, Red, Gold becomes
    // Black, Yellow, Violet, Red, Gold. Without it the loop would read past the end of the list.
    if (n == 4)
        colours.prepend(Black);
    const QList<Position> positions = positionsOf(mode);
    Bands lists = shownFor(mode);
    for (int i = 0; i < mode; ++i) {
        const std::optional<int> entry = entryOf(positions[i], colours[i]);
        if (!entry)
            return std::nullopt;
        lists[positions[i]].index = *entry;
    }
    return lists;
}

} // namespace ColourCode

#ifndef COLOURCODE_READING_H
#define COLOURCODE_READING_H

#include "colourcode/bandtables.h"
#include "colourcode/resistance.h"
#include "colourcode/value.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace ColourCode {

// The texts of the current interface language that the result and hint lines carry.
struct Captions
{
    QStringView coefficient; // "Temperature Coefficient"
    QStringView noSeries;    // "No E series"
    QStringView reversed;    // "Reversed: "
    QStringView twoDigits;   // "As 2 digits + tolerance: "
    QStringView threeDigits; // "as 3 digits: ", before the series of the reading as picked
};

// Everything the window shows for one state of its lists, computed once.
struct Reading
{
    quint64 digits = 0;      // the significant digits, 0 to 999
    quint64 hundredths = 0;  // the exact value in hundredths of an ohm
    quint64 ohms = 0;        // the value in whole ohms
    QStringView tolerance;   // of the tolerance entry, empty outside its list
    QStringView coefficient; // of the coefficient entry, empty outside its list
    QString line;            // the result line; empty when `digits` is 0
    QString hint;            // the hint line; empty when `line` is
    // Four bands with a Gold or Silver multiplier: the same part read as two digits, a multiplier
    // and a tolerance band, as five-band lists (Black first), and the length of its text at the
    // start of the hint.
    std::optional<Bands> twoDigits;
    qsizetype twoDigitsLength = 0;
};

enum HintMode { WithHint, WithoutHint };
// The window shows no line for a value of zero (no digit above Black); the command line writes
// it: "0 Ohm", with the tolerance and coefficient parts as for any value.
enum ZeroMode { EmptyForZero, ZeroAsValue };

// Reads the lists. Throws std::out_of_range for a digit entry outside 0 to 9.
//
// The hint line's parts, joined by " · ", each only when its condition holds:
// - the first E series that holds the significant digits, else captions.noSeries;
// - with the tolerance list shown: the value's range, "<low> – <high><unit>", exact, in the unit
//   of the value;
// - with the tolerance list shown: the same bands read from the other end, when that reading is
//   possible, its digits lie in an E series and its value or tolerance differs;
// In four-band mode with a Gold or Silver multiplier the hint starts with the reading of a resistor
// with two digits, a multiplier and a tolerance band, and that reading's own series:
// "As 2 digits + tolerance: 4,7 Kilo Ohm +- 5% (E6) · as 3 digits: no E series".
Reading read(const Bands &bands, const Captions &captions, HintMode mode = WithHint,
             ZeroMode zero = EmptyForZero);

// A two-digit part (digits, multiplier) with a tolerance band of `toleranceColour`, as the lists
// show it in five-band mode: Black, the two digits, the multiplier, the tolerance.
Bands asFiveBands(const ValueBands &two, Colour toleranceColour);

// The window's lists for a part printed with `bands` (3 to 6, first band first): 3, 5 and 6
// bands as they are; a 4-band part (two digits, multiplier, tolerance) as five bands with a
// Black first band, so that its tolerance shows. Nothing for a colour no list of its place has.
std::optional<Bands> listsFor(const QList<Colour> &bands);

// How many lists show a part of `printedBands` bands: a four-band part (two digits, multiplier,
// tolerance) takes five, with a Black first band; any other count its own.
int listCountFor(int printedBands);

// The bands read from the other end, or nothing when a colour cannot stand at its new place or
// the new first digit is Black. Five bands D1 D2 D3 M T become T M D3 D2 D1; six bands
// D1 D2 D3 M T C become C T M D3 D2 D1. Only with the tolerance list shown.
std::optional<Bands> reversedBands(const Bands &bands);

} // namespace ColourCode

#endif

#ifndef COLOURCODE_SMD_H
#define COLOURCODE_SMD_H

#include "colourcode/value.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The codes printed on surface-mount resistors (IEC 60062, EIA-96), read and written with the
// same exact values as the colour bands.
namespace ColourCode {

enum class SmdKind {
    ZeroOhm,    // "0", "000", "0000", "0R": a zero-ohm link
    ThreeDigit, // "472": two digits and a power of ten, E24-type parts of 2 to 10 %
    FourDigit,  // "4701": three digits and a power of ten, 1 % parts
    RMark,      // "4R7", "R47", "10R0": R in place of the decimal mark, in ohms
    MilliMark,  // "4m7": m in place of the decimal mark, in milliohms
    Eia96,      // "01C": the E96 value of index 01 to 96 and a multiplier letter, 1 % parts
};

enum class SmdError {
    None,
    Empty,       // nothing but blanks
    DigitCount,  // digits only, but not 1 ("0"), 3 or 4 of them; `number` is the count
    Eia96Index,  // two digits and a letter, the digits not 01 to 96; `number` is the index
    Eia96Letter, // two digits and a letter that is no multiplier; `letter` is it
    TwoMarks,    // more than one R or m
    MarkDigits,  // R or m with no digit, or more than three
    NotAMarking, // anything else; `text` is the code as given
};

struct SmdReading
{
    Resistance value;
    SmdKind kind = SmdKind::ZeroOhm;
    SmdError error = SmdError::None;
    int number = 0;
    QChar letter;
    QString text;
    // Two digits and R: what EIA-96 would read ("47R": 3,01 Ohm), where that differs.
    std::optional<Resistance> eia96Reading;
};

// Reads a marking, surrounding white space ignored; EIA-96 letters and R in either case, m in
// lower case only (an upper-case M would be mega). Two digits and R read as R in place of the
// decimal mark ("47R" is 47 Ohm), as printed on parts; EIA-96 codes print Y for x0,01.
SmdReading readSmdMarking(QStringView code);

struct SmdMarking
{
    SmdKind kind;
    QString code;
};

// Every marking that prints exactly `value`: three digits (or R, below 10 Ohm) where two
// significant digits suffice, four digits (or R, below 100 Ohm) where three do, m below
// 0,01 Ohm, and EIA-96 for values of the E96 series from 0,1 Ohm to 97,6 Mega Ohm with the first
// letter of each multiplier (Y, X, B). Zero: "000". In that order; empty when none fits.
QList<SmdMarking> smdMarkings(const Resistance &value);

// The multiplier letters of EIA-96 and their powers of ten, -3 (Z) to 5 (F).
inline constexpr struct
{
    char letter;
    int exponent;
} Eia96Letters[] = {{'Z', -3}, {'Y', -2}, {'R', -2}, {'X', -1}, {'S', -1}, {'A', 0},
                    {'B', 1},  {'H', 1},  {'C', 2},  {'D', 3},  {'E', 4},  {'F', 5}};

} // namespace ColourCode

#endif

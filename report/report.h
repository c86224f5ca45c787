#ifndef REPORT_REPORT_H
#define REPORT_REPORT_H

#include "colourcode/reading.h"
#include "colourcode/smd.h"
#include "colourcode/value.h"
#include "vision/imageerror.h"

#include <QString>
#include <QStringList>

// The value engine's answers in the current interface language (the catalogue's cl* slots):
// shared by the find-bands dialog and the command line. QtCore only.
namespace Report {

// Why a typed value could not be read: "More than one decimal mark", "Unexpected text: x".
QString parseError(const ColourCode::ParsedValue &parsed);

// Why a value has no bands: "Smaller than 0,01 Ohm", "Larger than 99 Giga Ohm".
QString noBands(const ColourCode::ValueBands &bands);

// The colour names of the bands, digits then multiplier, in the current language.
QStringList colourNames(const ColourCode::ValueBands &bands);

// The texts of the current language that the result and hint lines carry.
ColourCode::Captions captions();

// The series of a value as the hint line writes it: "E6" ... "E192" or clNoSeries.
QString series(const ColourCode::Resistance &value);

// "E12 4,7 Kilo Ohm · E24 4,7 Kilo Ohm · E96 4,75 Kilo Ohm"; empty for zero.
QString nearest(const ColourCode::Resistance &value);

// Why a code is no SMD marking: "EIA-96 index 97 does not exist (01 to 96)".
QString smdError(const ColourCode::SmdReading &reading);

// Which marking a code is: "3 digits: a 2–10 % part", "EIA-96: a 1 % part of the E96 series".
QString smdKind(ColourCode::SmdKind kind);

// What a marking says, a line each: the value, which marking it is (and, for two digits and R,
// the EIA-96 reading that differs), and the value's series.
QStringList smdReport(const ColourCode::SmdReading &reading);

// The markings of a value: "4751 · 66B", or clSmdNone.
QString smdMarkings(const ColourCode::Resistance &value);

// Why a photo cannot be read, as a line about `file`: "FILE: not an image".
QString imageError(Vision::ImageError error, const QString &file);
// The same as a sentence of its own, for a dialog that shows the photo: "Not an image."
QString imageErrorSentence(Vision::ImageError error);

// A body shorter than this in the photo's pixels has bands a few pixels wide, too few for the
// colours a JPEG keeps at half the resolution. Microscope photos read out of sample (bodies some
// 300 pixels long as taken): 95,6 % right first; at half their size, some 150 pixels, 92,1 %; at
// a third, some 100 pixels and slightly blurred, 55,6 % (83,5 % when not saved as a JPEG).
inline constexpr double SureBodyLength = 150;

// What the photo dialog says under its readings, once a photo was read: that no resistor was
// found; that one was but no bands were read; below 80 % for the best reading (`confidence`),
// to compare before applying, and, where the body is shorter than SureBodyLength (`length`, in
// the photo's pixels), that a photo from closer reads more surely. Empty when the best reading
// is sure.
QString photoStatus(bool found, bool anyReading, double confidence, double length);

// A part read from a photo, first band first, with its confidence (0 to 1), as one line:
// "Blue, Grey, Red, Gold · 6,8 Kilo Ohm +- 5% · 87%", with `captioned` "· 87% sure". Empty for
// bands no part carries.
QString photoReading(const QList<ColourCode::Colour> &bands, double confidence,
                     bool captioned = false);

} // namespace Report

#endif

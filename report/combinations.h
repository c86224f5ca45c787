#ifndef REPORT_COMBINATIONS_H
#define REPORT_COMBINATIONS_H

#include "colourcode/combination.h"
#include "colourcode/valuelist.h"

#include <QString>

// Combinations of parts, lists of values and series ranges in the interface language: for the
// command line, the Find dialog and the labels dialog. QtCore only.
namespace Report {

// "2,2 Kilo Ohm + 1,1 Kilo Ohm = 3,3 Kilo Ohm (exact)", "4,7 Kilo Ohm ∥ 10 Kilo Ohm =
// 3,197 Kilo Ohm (−3,12 %)", "3,3 Kilo Ohm (exact)" for a single part.
QString combination(const ColourCode::Combination &way);

// The value a way gives as the result line writes it: exact where it has at most 12 significant
// digits, else rounded to four.
ColourCode::Resistance shownValue(const ColourCode::ExactValue &value);

// The error in per cent with its sign: "−3,12 %", "+0,0012 %"; "exact" when there is none.
QString relativeError(const ColourCode::Combination &way);

// Why no combination is offered.
QString combineError(const ColourCode::Combinations &found, const ColourCode::Resistance &target,
                     int maxParts);

// Why a list does not read: "value 3, 4x7: Unexpected text: x7".
QString listError(const ColourCode::ValueList &list);

// Why a range does not read, `what` being the range as given.
QString rangeError(const ColourCode::ValueRange &range);

// "61 labels on 3 pages", "2 labels on 1 page".
QString labelsCount(int labels, int pages);

} // namespace Report

#endif

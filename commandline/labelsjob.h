#ifndef COMMANDLINE_LABELSJOB_H
#define COMMANDLINE_LABELSJOB_H

#include "commandline/commandline.h"

#include <variant>

namespace CommandLine {

// --labels LIST|PRESET --pdf FILE [--sheet S] [--part 4|5] [--tolerance T]: every value and
// option checked before anything is written. LIST as --combine reads it ("10,22,47", @FILE),
// PRESET a series between two values ("E12:10-1M"). A value too small or too large for any band
// refuses the whole sheet; one the chosen part cannot carry (too many digits) gets a label that
// says so. Defaults: a4-3x7, four-band parts, 5 %.
std::variant<LabelsJob, Outcome> labelsJob(const QString &list, const QString &pdf,
                                           const QString &sheet, const QString &part,
                                           const QString &tolerance);

} // namespace CommandLine

#endif

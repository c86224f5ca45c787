#ifndef COMMANDLINE_COMMANDLINE_H
#define COMMANDLINE_COMMANDLINE_H

#include "colourcode/resistance.h"

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The program without its window, for scripts and terminals: no display, no settings file.
//
//   ringwise --bands C1,C2,...   the result line and the hint line of 3 to 6 colours
//   ringwise --value V           the bands of a value, its series, nearest standard values and
//                                SMD markings
//   ringwise --smd CODE          the value of an SMD marking
//   ringwise --photo FILE        the bands read from a photo, up to three readings
//   ringwise --combine V         the best ways to make a value from two or three parts
//   ringwise --labels L --pdf F  a sheet of labels for a parts kit
//   --json                       one JSON object instead, the same in every language
//   --language da                Danish texts; English otherwise
// Every error is one line on standard error, the user's control characters escaped.
namespace CommandLine {

struct Outcome
{
    int status = 0; // 0 done, 1 no display for the window, 2 a usage or input error
    QString out;    // standard output, each line ending in "\n"
    QString err;    // standard error
};

// Reads a photo: the answer to --photo FILE, in `language` (Language::Uk or Dk); --json
// answers the same in every language.
using PhotoAnswer = Outcome (*)(const QString &file, bool json, quint8 language);

// A sheet of labels to write, every value checked: `digitCount` 2 (four-band parts) or 3,
// `toleranceEntry` an entry of the tolerance list, `sheet` one of "a4-3x7", "a4-3x8",
// "letter-3x10", "list".
struct LabelsJob
{
    QList<ColourCode::Resistance> values;
    QString sheet;
    int digitCount = 2;
    int toleranceEntry = 0;
    QString pdf;
    QString title;
};
// Writes the sheet: the answer to --labels, in the current language.
using LabelsWriter = Outcome (*)(const LabelsJob &job);

// `arguments` without the program's name. Without a photo reader --photo is refused, without a
// labels writer --labels.
Outcome run(const QStringList &arguments, PhotoAnswer photo = nullptr,
            LabelsWriter labels = nullptr);

// True when `arguments` ask for the window: none at all, or only Qt's own options (-platform
// offscreen, -style fusion, -reverse, --platform xcb), which the window's application reads.
bool wantsWindow(const QStringList &arguments);

// Why the window cannot open here, as one line for standard error; empty when it can. On
// Linux a display is needed unless a platform without one (offscreen, vnc, ...) is chosen.
QString noDisplayReason(const QStringList &arguments, const QProcessEnvironment &environment);

// Writes the outcome as UTF-8 to standard output and error; returns its exit status.
int writeOutcome(const Outcome &outcome);

// Runs with a QCoreApplication and writes the outcome as UTF-8; returns the exit status.
int main(int argc, char *argv[], PhotoAnswer photo = nullptr);

// The value in ohms as an exact JSON number: "4700", "0.47".
QString ohmsNumber(quint64 hundredths);
// An input error: status 2 and "ringwise: MESSAGE" on standard error, escaped.
Outcome failed(const QString &message);
// Control characters of the user's text shown as escapes, so that a line stays one line.
QString escaped(const QString &text);

} // namespace CommandLine

#endif

#ifndef COMMANDLINE_COMMANDLINE_H
#define COMMANDLINE_COMMANDLINE_H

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

// `arguments` without the program's name. Without a photo reader --photo is refused.
Outcome run(const QStringList &arguments, PhotoAnswer photo = nullptr);

// True when `arguments` ask for the window: none at all, or only Qt's own options (-platform
// offscreen, -style fusion, -reverse, --platform xcb), which the window's application reads.
bool wantsWindow(const QStringList &arguments);

// Why the window cannot open here, as one line for standard error; empty when it can. On
// Linux a display is needed unless a platform without one (offscreen, vnc, ...) is chosen.
QString noDisplayReason(const QStringList &arguments, const QProcessEnvironment &environment);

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

#ifndef COMMANDLINE_COMMANDLINE_H
#define COMMANDLINE_COMMANDLINE_H

#include <QString>
#include <QStringList>

// The program without its window, for scripts and terminals: no display, no settings file.
//
//   ringwise --bands C1,C2,...   the result line and the hint line of 3 to 6 colours
//   ringwise --value V           the bands of a value, its series and nearest standard values
//   --language da                Danish texts; English otherwise
namespace CommandLine {

struct Outcome
{
    int status = 0; // 0 done, 2 a usage or input error
    QString out;    // standard output, each line ending in "\n"
    QString err;    // standard error
};

// `arguments` without the program's name.
Outcome run(const QStringList &arguments);

// Runs with a QCoreApplication and writes the outcome as UTF-8; returns the exit status.
int main(int argc, char *argv[]);

} // namespace CommandLine

#endif

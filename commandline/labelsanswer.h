#ifndef COMMANDLINE_LABELSANSWER_H
#define COMMANDLINE_LABELSANSWER_H

#include "commandline/commandline.h"

// The answer to --labels: the sheet written as PDF (it needs Qt GUI's fonts and PDF writer, so it
// is reached through the window module, as --photo is).
namespace CommandLine {

Outcome writeLabels(const LabelsJob &job);

// The whole command line with a Qt GUI application on the offscreen platform (no display
// needed), for --labels; returns the exit status.
int labelsMain(int argc, char *argv[]);

} // namespace CommandLine

#endif

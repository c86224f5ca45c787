#ifndef COMMANDLINE_PHOTOANSWER_H
#define COMMANDLINE_PHOTOANSWER_H

#include "commandline/commandline.h"
#include "vision/imagefile.h"
#include "vision/photoreader.h"

// The answer to `ringwise --photo FILE`: the best reading's result line, as the window shows it
// once applied, then one line per reading ("1. Blue, Grey, Red, Gold · 6,8 Kilo Ohm +- 5% · 87%"),
// or with --json one object. Status 0 read, 1 no resistor found, 2 no image to read.
namespace CommandLine {

Outcome photoAnswer(const QString &file, bool json, quint8 language);

// The same for an image already decoded, for the tests.
Outcome photoAnswerFor(const QString &file, const Vision::LoadedImage &image, bool json,
                       quint8 language);

// The line a reading gets in the window once applied, in the current language.
QString photoResultLine(const QList<ColourCode::Colour> &bands);

} // namespace CommandLine

#endif

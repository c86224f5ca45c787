/*
 * Returns just the line that read() builds; without a hint, the other captions stay empty.
 */
#include "colourcode/resultline.h"

#include "colourcode/reading.h"

namespace ColourCode {

QString resultLine(const Bands &bands, QStringView coefficientCaption)
{
    Captions captions;
    captions.coefficient = coefficientCaption;
    return read(bands, captions, WithoutHint).line;
}

} // namespace ColourCode

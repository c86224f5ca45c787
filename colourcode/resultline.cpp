#include "colourcode/resultline.h"

#include "colourcode/reading.h"

namespace ColourCode {

namespace {

// Appends `value` in decimal, at least `width` digits with leading zeros.
void appendNumber(QString &text, quint64 value, int width = 1)
{
    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0 || count < width);
    char16_t ordered[20];
    for (int i = 0; i < count; ++i)
        ordered[i] = digits[count - 1 - i];
    text.append(QStringView(ordered, count));
}

} // namespace

QStringView unitText(Range range)
{
    switch (range) {
    case Kilo:
        return u" Kilo Ohm";
    case Mega:
        return u" Mega Ohm";
    case Giga:
        return u" Giga Ohm";
    case LowerThanKilo:
        break;
    }
    return u" Ohm";
}

void appendInUnit(QString &text, quint64 microOhms, Range range)
{
    // The unit in millionths of an ohm, and the digits a remainder of it is written with.
    quint64 divisor = 1000000;
    int width = 6;
    for (int r = LowerThanKilo; r < range; ++r) {
        divisor *= 1000;
        width += 3;
    }
    appendNumber(text, microOhms / divisor);
    quint64 remainder = microOhms % divisor;
    if (remainder == 0)
        return;
    while (remainder % 10 == 0) {
        remainder /= 10;
        --width;
    }
    text.append(u',');
    appendNumber(text, remainder, width);
}

void appendValue(QString &text, quint64 hundredths)
{
    const Range range = ohmValueRange(hundredths / 100);
    appendInUnit(text, checkedMultiply(hundredths, 10000), range);
    text.append(unitText(range));
}

QString valueText(quint64 hundredths)
{
    QString text;
    appendValue(text, hundredths);
    return text;
}

QString resultLine(const Bands &bands, QStringView coefficientCaption)
{
    Captions captions;
    captions.coefficient = coefficientCaption;
    return read(bands, captions, WithoutHint).line;
}

} // namespace ColourCode

#include "colourcode/resultline.h"

#include "colourcode/resistance.h"

namespace ColourCode {

namespace {

struct Scale
{
    quint64 divisor;
    int fractionDigits;
    QStringView unit;
};

Scale scaleOf(Range range)
{
    switch (range) {
    case Kilo:
        return {1000, 3, u" Kilo Ohm"};
    case Mega:
        return {1000000, 6, u" Mega Ohm"};
    case Giga:
        return {1000000000, 9, u" Giga Ohm"};
    case LowerThanKilo:
        break;
    }
    return {100, 2, u" Ohm"}; // the value is kept in hundredths below a kilo-ohm
}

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

// "q" or "q,fff": the remainder written to `width` digits with its trailing zeros dropped.
void appendDecimal(QString &text, quint64 quotient, quint64 remainder, int width)
{
    appendNumber(text, quotient);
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
    const Scale scale = scaleOf(range);
    // Below a kilo-ohm the hundredths (from Gold and Silver) are the fraction; above it they
    // are always zero.
    const quint64 units = range == LowerThanKilo ? hundredths : hundredths / 100;
    appendDecimal(text, units / scale.divisor, units % scale.divisor, scale.fractionDigits);
    text.append(scale.unit);
}

} // namespace

QString valueText(quint64 hundredths)
{
    QString text;
    appendValue(text, hundredths);
    return text;
}

QString resultLine(const Bands &bands, QStringView coefficientCaption)
{
    const quint64 digits = digitValue(bands);
    if (digits == 0)
        return QString();
    QString line;
    line.reserve(64 + coefficientCaption.size()); // one allocation for the whole line
    appendValue(line, valueInHundredths(bands));
    if (bands[Band5].shown) {
        line.append(u"\tTolerance ");
        line.append(tolerance(bands[Band5].index));
    }
    if (bands[Band6].shown) {
        line.append(u'\t');
        line.append(coefficientCaption);
        line.append(u' ');
        line.append(temperatureCoefficient(bands[Band6].index));
    }
    return line;
}

} // namespace ColourCode

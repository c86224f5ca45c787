#include "colourcode/resultline.h"

#include "colourcode/resistance.h"

namespace ColourCode {

namespace {

struct Scale
{
    quint64 divisor;
    int fractionDigits;
    const char16_t *unit;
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
    return {1, 0, u" Ohm"};
}

// "q" or "q,fff" with the remainder written to `width` digits and its trailing zeros dropped.
QString decimal(quint64 quotient, quint64 remainder, int width)
{
    QString text = QString::number(quotient);
    if (remainder > 0) {
        QString fraction = QStringLiteral("%1").arg(remainder, width, 10, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        text += QLatin1Char(',') + fraction;
    }
    return text;
}

} // namespace

QString valueText(quint64 hundredths)
{
    const quint64 ohms = hundredths / 100;
    const Range range = ohmValueRange(ohms);
    if (range == LowerThanKilo)
        return decimal(ohms, hundredths % 100, 2) + QStringLiteral(" Ohm");
    const Scale scale = scaleOf(range);
    // Only Gold and Silver leave hundredths, and they never reach a kilo-ohm.
    return decimal(ohms / scale.divisor, ohms % scale.divisor, scale.fractionDigits) +
           QString::fromUtf16(scale.unit);
}

QString resultLine(const Bands &bands, QStringView coefficientCaption)
{
    if (digitValue(bands) == 0)
        return QString();
    QString line = valueText(valueInHundredths(bands));
    if (bands[Band5].shown)
        line += QStringLiteral("\tTolerance ") + tolerance(bands[Band5].index);
    if (bands[Band6].shown) {
        line += QLatin1Char('\t');
        line += coefficientCaption;
        line += QLatin1Char(' ') + temperatureCoefficient(bands[Band6].index);
    }
    return line;
}

} // namespace ColourCode

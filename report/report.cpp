/*
 * Turns the results of the value, SMD and photo readers into text for display, choosing a
 * catalogue text by the result's error or kind and filling in its figures. An error function
 * returns an empty string when there is no error, so a caller can take empty as nothing to report.
 * The larger texts are built from the smaller: smdReport() calls smdKind() and series(),
 * imageErrorSentence() cuts down imageError(), and photoReading() passes captions() to read(). No
 * text is kept between calls.
 */
#include "report/report.h"

#include "colourcode/eseries.h"
#include "language/language.h"

#include <cmath>

using namespace ColourCode;
using namespace Language;

namespace Report {

QString parseError(const ParsedValue &parsed)
{
    // No default label, so a compiler can warn when a new error has no text here; until it gets
    // one, the empty string at the end would pass for "no error".
    switch (parsed.error) {
    case ParseError::None:
        break;
    case ParseError::Empty:
        return clErrEmpty;
    case ParseError::Negative:
        return clErrNegative;
    case ParseError::TwoDecimalMarks:
        return clErrTwoMarks;
    case ParseError::NoNumber:
        return clErrNoNumber;
    case ParseError::Milli:
        return clErrMilli;
    case ParseError::Unexpected:
        return clErrUnexpected + parsed.rest;
    case ParseError::ManyDigits:
        return clErrManyDigits;
    case ParseError::PlusSign:
        return clErrPlusSign;
    case ParseError::OtherDigits:
        return clErrOtherDigits;
    case ParseError::NotANumber:
        return clErrNotANumber.arg(parsed.rest);
    }
    return QString();
}

QString noBands(const ValueBands &bands)
{
    switch (bands.reason) {
    case NoBands::None:
        break;
    case NoBands::TooSmall:
        return clTooSmall;
    case NoBands::TooFine:
        return clTooFine;
    case NoBands::TooLarge:
        // The limit named depends on how many digit bands were asked for.
        return clTooLarge + resistanceText(largestValue(bands.digitCount));
    case NoBands::TooManyDigits:
        return clTooManyDigits.arg(bands.digitCount);
    }
    return QString();
}

QStringList colourNames(const ValueBands &bands)
{
    QStringList names;
    // Only the first digitCount entries of digits are read; two digits give three names, the
    // multiplier last.
    for (int i = 0; i < bands.digitCount; ++i)
        names << colourSlot(bands.digits[i]);
    names << colourSlot(bands.multiplier);
    return names;
}

Captions captions()
{
    // Filled by position, so the order must stay that of the Captions members.
    return {clB6, clNoSeries, clReversed, clTwoDigits, clThreeDigits};
}

QString series(const Resistance &value)
{
    // Only the significand decides, so 4,7 Ohm and 4,7 Kilo Ohm give the same series.
    const std::optional<Series> found = seriesHolding(value.significand);
    return found ? seriesName(*found).toString() : clNoSeries;
}

QString nearest(const Resistance &value)
{
    QStringList parts;
    // A series with no nearest value is left out; when none has one, the join gives an empty
    // string.
    for (const Series each : {Series::E12, Series::E24, Series::E96}) {
        if (const std::optional<Resistance> found = nearestInSeries(value, each))
            parts << seriesName(each).toString() + u' ' + resistanceText(*found);
    }
    return parts.join(PartSeparator);
}

QString smdError(const SmdReading &reading)
{
    switch (reading.error) {
    case SmdError::None:
        break;
    case SmdError::Empty:
        return clSmdErrEmpty;
    case SmdError::DigitCount:
        return clSmdErrDigitCount.arg(reading.number);
    case SmdError::Eia96Index:
        // Padded with a zero to two digits, as the index stands in a marking: 0 becomes "00", 97
        // stays "97".
        return clSmdErrEia96Index.arg(reading.number, 2, 10, QLatin1Char('0'));
    case SmdError::Eia96Letter:
        return clSmdErrEia96Letter.arg(reading.letter);
    case SmdError::TwoMarks:
        return clSmdErrTwoMarks;
    case SmdError::MarkDigits:
        return clSmdErrMarkDigits;
    case SmdError::NotAMarking:
        return clSmdErrNotAMarking.arg(reading.text);
    }
    return QString();
}

QString smdKind(SmdKind kind)
{
    switch (kind) {
    case SmdKind::ZeroOhm:
        return clSmdZeroOhm;
    case SmdKind::ThreeDigit:
        return clSmdThreeDigit;
    case SmdKind::FourDigit:
        return clSmdFourDigit;
    case SmdKind::RMark:
        return clSmdRMark;
    case SmdKind::MilliMark:
        return clSmdMilliMark;
    case SmdKind::Eia96:
        return clSmdEia96;
    }
    return QString();
}

QStringList smdReport(const SmdReading &reading)
{
    QString kind = smdKind(reading.kind);
    if (reading.eia96Reading)
        kind +=
            QStringLiteral(" (") + clSmdAlsoEia96 + resistanceText(*reading.eia96Reading) + u')';
    return {resistanceText(reading.value), kind, series(reading.value)};
}

QString smdMarkings(const Resistance &value)
{
    QStringList codes;
    // The namespace is needed: the bare name would also find this function, which takes the same
    // argument.
    for (const SmdMarking &marking : ColourCode::smdMarkings(value))
        codes << marking.code;
    return codes.isEmpty() ? clSmdNone : codes.join(PartSeparator);
}

QString imageError(Vision::ImageError error, const QString &file)
{
    switch (error) {
    case Vision::ImageError::None:
        break;
    case Vision::ImageError::NotAnImage:
        return clPhotoNotImage.arg(file);
    case Vision::ImageError::Unreadable:
        return clPhotoUnreadable.arg(file);
    case Vision::ImageError::Damaged:
        return clPhotoDamaged.arg(file);
    case Vision::ImageError::TooLarge:
        return clPhotoTooLarge.arg(file);
    }
    return QString();
}

// Relies on every imageError() text starting with the file name and two characters after it, in
// each language; a translation with another order would lose letters here.
QString imageErrorSentence(Vision::ImageError error)
{
    // "%1: not an image" without its file: "Not an image."
    QString text = imageError(error, QString()).mid(2);
    // No error gives an empty text, which has no first character to raise below.
    if (text.isEmpty())
        return text;
    text[0] = text[0].toUpper();
    return text + u'.';
}

QString photoStatus(bool found, bool anyReading, double confidence, double length)
{
    if (!found)
        return clPhotoNoResistor;
    if (!anyReading)
        return clPhotoNoBandsSentence;
    // From 0.8 up the length no longer matters. The unrounded figure is compared, so 0.796 counts
    // as not sure although photoReading() shows it as 80%.
    if (confidence >= 0.8)
        return QString();
    if (length < SureBodyLength)
        return clPhotoNotSure + u' ' + clPhotoSmallPart.arg(std::lround(length));
    return clPhotoNotSure;
}

QString photoReading(const QList<Colour> &bands, double confidence, bool captioned)
{
    const std::optional<Bands> lists = listsFor(bands);
    if (!lists)
        return QString();
    // The lists go through the same read() that yields value, tolerance and coefficient together;
    // the two below are added only where their list is shown for this number of bands.
    const Reading reading = read(*lists, captions(), WithoutHint, ZeroAsValue);
    QStringList names;
    for (const Colour c : bands)
        names << colourName(c, SelectedLanguage == Uk ? Uk : Dk).toString();
    QString value = valueText(reading.hundredths);
    if ((*lists)[Tolerance].shown)
        value += u' ' + reading.tolerance.toString();
    if ((*lists)[Coefficient].shown)
        value += u' ' + reading.coefficient.toString();
    const QString separator = PartSeparator.toString();
    const QString figure = clPhotoConfidence.arg(std::lround(confidence * 100));
    return names.join(QStringLiteral(", ")) + separator + value + separator +
           (captioned ? clPhotoSure.arg(figure) : figure);
}

} // namespace Report

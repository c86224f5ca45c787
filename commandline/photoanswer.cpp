/*
 * Answers a photo request: the image is read into ranked band readings, which become either plain
 * lines or one JSON object. Status and error line are settled first and shared by both forms, so a
 * JSON answer can carry an object and an error line together. The language is set globally before
 * any message is built and stays set afterwards.
 */
#include "commandline/photoanswer.h"

#include "colourcode/format.h"
#include "colourcode/reading.h"
#include "commandline/json.h"
#include "language/language.h"
#include "report/report.h"

#include <QLoggingCategory>

#include <cmath>

using namespace ColourCode;
using namespace Language;

namespace CommandLine {

namespace {

// QString::number ignores the locale, so the decimal mark is a point as JSON needs: 12.34 gives
// 12.3.
QString number(double value)
{
    return QString::number(value, 'f', 1);
}

// The message may hold a file name, so it is escaped before the line break is added.
QString errorLine(const QString &message)
{
    return QStringLiteral("ringwise: ") + escaped(message) + u'\n';
}

} // namespace

// Empty when the bands fit no set of lists; otherwise the line comes from the same read() call
// that the JSON answer uses.
QString photoResultLine(const QList<Colour> &bands)
{
    const std::optional<Bands> lists = ColourCode::listsFor(bands);
    if (!lists)
        return QString();
    return read(*lists, Report::captions(), WithoutHint, ZeroAsValue).line;
}

Outcome photoAnswerFor(const QString &file, const Vision::LoadedImage &image, bool json,
                       quint8 language)
{
    // JSON ignores the caller's language, so that its colour names and lines stay the same for
    // programs that read them. Its error lines follow suit.
    SelectedLanguage = json ? Uk : language;
    ChangeLanguage();
    // An image that cannot be loaded gives no object even with JSON: standard output stays empty.
    if (image.error != Vision::ImageError::None)
        return {2, QString(), errorLine(Report::imageError(image.error, file))};

    const Vision::PhotoReading reading = Vision::readPhoto(image.image);
    const bool found = reading.found;
    Outcome outcome;
    if (!found) {
        outcome.status = 1;
        outcome.err = errorLine(clPhotoNoImage.arg(file));
    } else if (reading.readings.empty()) {
        outcome.status = 1;
        outcome.err = errorLine(clPhotoNoBands.arg(file));
    }
    if (json) {
        Json::Object object;
        object.add("file", Json::string(file));
        if (found) {
            Json::Object box;
            box.add("x", number(reading.resistor.x));
            box.add("y", number(reading.resistor.y));
            box.add("width", number(reading.resistor.width));
            box.add("height", number(reading.resistor.height));
            box.add("angle", number(reading.resistor.angle));
            object.add("resistor", box.text());
        } else {
            object.add("resistor", Json::null());
        }
        QStringList readings;
        for (const Vision::RankedReading &r : reading.readings) {
            // Without a resistor the array stays empty, in step with the null above.
            if (!found)
                break;
            QStringList names;
            for (const Colour c : r.bands)
                names << colourName(c, Uk).toString();
            const std::optional<Bands> lists = ColourCode::listsFor(r.bands);
            const Reading read =
                ColourCode::read(*lists, Report::captions(), WithoutHint, ZeroAsValue);
            Json::Object each;
            each.add("bands", Json::strings(names));
            each.add("ohms", Json::number(ohmsNumber(read.hundredths)));
            // A reading whose tolerance list is not shown has no tolerance band to report, hence
            // null instead of a text.
            each.add("tolerance", (*lists)[Tolerance].shown
                                      ? Json::string(read.tolerance.toString())
                                      : Json::null());
            each.add("line", Json::string(read.line));
            // Rounded to hundredths and always written with two decimals: 0.876 gives 0.88 and 0.9
            // gives 0.90.
            each.add("confidence", QString::number(std::round(r.confidence * 100) / 100, 'f', 2));
            readings << each.text();
        }
        object.add("readings", u'[' + readings.join(QStringLiteral(", ")) + u']');
        outcome.out = object.text() + u'\n';
        return outcome;
    }
    // The error line set above is then the whole answer.
    if (reading.readings.empty())
        return outcome;
    // The front reading is taken as the best; the numbered lines below keep the same order and
    // include it again as number 1.
    outcome.out = photoResultLine(reading.readings.front().bands) + u'\n';
    int rank = 0;
    for (const Vision::RankedReading &r : reading.readings) {
        outcome.out += QStringLiteral("%1. ").arg(++rank) +
                       Report::photoReading(r.bands, r.confidence) + u'\n';
    }
    return outcome;
}

Outcome photoAnswer(const QString &file, bool json, quint8 language)
{
    // The decoders' own warnings ("Corrupt JPEG data") would be a second line on standard error.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    // The filter has to be in place before this call, since decoding happens inside it.
    return photoAnswerFor(file, Vision::loadImage(file), json, language);
}

} // namespace CommandLine

/*
 * Turns a list of arguments into one Outcome: a status, the text for standard output and the text
 * for standard error. run settles the language, parses and checks the options, and then passes
 * control to a single answer, which returns either plain lines or a JSON object. Input errors made
 * here go through failure, which gives status 2 and one escaped line. The texts depend on the
 * shared SelectedLanguage, so it is set, and ChangeLanguage called, before a message is built.
 * Nothing is printed along the way; writeOutcome does that at the end. wantsWindow and
 * noDisplayReason stand apart and work on the raw arguments.
 */
#include "commandline/commandline.h"

#include "colourcode/format.h"
#include "colourcode/reading.h"
#include "colourcode/smd.h"
#include "colourcode/value.h"
#include "colourcode/valuelist.h"
#include "commandline/combineanswer.h"
#include "commandline/json.h"
#include "commandline/labelsjob.h"
#include "language/language.h"
#include "report/report.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

using namespace ColourCode;
using namespace Language;

namespace CommandLine {

namespace {

// Used in front of errors and the version, and as the first entry of the list given to
// QCommandLineParser, which skips that entry as the program's name.
const QString program = QStringLiteral("ringwise");

// Chosen by SelectedLanguage, where anything but Uk gives the Danish text. The text is returned
// without a call of arg(), so a percent sign such as the one in "5%" stands as it is. It also
// carries its own last line end, as run adds none.
QString usage()
{
    if (SelectedLanguage != Uk)
        return QStringLiteral(
            "Brug: ringwise [--language da] [--json] --bands F1,F2,... | --value V | --smd KODE |\n"
            "       --photo FIL | --combine V [--from S] [--between R] [--parts N] |\n"
            "       --labels L --pdf FIL [--sheet S] [--part 4|5] [--tolerance T]\n"
            "\n"
            "  --bands F1,F2,...  resultat- og tipslinjen for 3 til 6 farver (BK BN RD ... GD SR)\n"
            "  --value V          ringe, E-r\u00e6kke, n\u00e6rmeste v\u00e6rdier og "
            "SMD-m\u00e6rkninger for 4k7, 0R47 ...\n"
            "  --smd KODE         v\u00e6rdien af en SMD-m\u00e6rkning: 472, 4701, 4R7, 4m7, 01C\n"
            "  --photo FIL        ringene l\u00e6st fra et foto: op til tre l\u00e6sninger, bedste "
            "f\u00f8rst\n"
            "  --combine V        de fem bedste m\u00e5der at lave V af 2 eller 3 dele, i serie "
            "eller parallel:\n"
            "    --from E12|LISTE   en E-r\u00e6kke (standard E12) eller dine v\u00e6rdier: "
            "\"10,22,47\" eller @FIL\n"
            "    --between 1-10M    r\u00e6kkens omr\u00e5de (standard 1-10M)\n"
            "    --parts 2|3        h\u00f8jst antal dele (standard 2)\n"
            "  --labels L         en PDF med etiketter til et s\u00e6t dele: v\u00e6rdier "
            "\"10,22,4k7\", @FIL\n"
            "                     eller en r\u00e6kke \"E12:10-1M\"; med --pdf FIL (erstattes "
            "f\u00f8rst n\u00e5r den er f\u00e6rdig):\n"
            "    --sheet S          a4-3x7 (standard), a4-3x8, letter-3x10 eller list\n"
            "    --part 4|5         4 ringe (2 cifre, standard) eller 5 ringe (3 cifre)\n"
            "    --tolerance T      toleranceringen: 5% (standard), 1%, 2%, 10% ...\n"
            "  --json             svaret som \u00e9t JSON-objekt, det samme p\u00e5 alle sprog\n"
            "  --language en|da   engelske (standard) eller danske tekster\n"
            "  --help             denne tekst\n"
            "  --version          programmets version\n"
            "\n"
            "Farver p\u00e5 engelsk eller dansk, eller IEC 60757-koder. Uden argumenter (eller kun "
            "med Qt's\n"
            "egne, som -platform) \u00e5bner vinduet.\n"
            "\n"
            "Status: 0 f\u00e6rdig; 1 ingen sk\u00e6rm til vinduet, eller ingen modstand fundet "
            "p\u00e5 fotoet;\n"
            "2 forkert input, eller en fil der ikke kan l\u00e6ses eller skrives.\n");
    return QStringLiteral(
        "Usage: ringwise [--language da] [--json] --bands C1,C2,... | --value V | --smd CODE |\n"
        "       --photo FILE | --combine V [--from S] [--between R] [--parts N] |\n"
        "       --labels L --pdf FILE [--sheet S] [--part 4|5] [--tolerance T]\n"
        "\n"
        "  --bands C1,C2,...  the result and hint lines of 3 to 6 colours (BK BN RD ... GD SR)\n"
        "  --value V          bands, E series, nearest values and SMD markings of 4k7, 0R47 ...\n"
        "  --smd CODE         the value of an SMD marking: 472, 4701, 4R7, 4m7, 01C\n"
        "  --photo FILE       the bands read from a photo: up to three readings, best first\n"
        "  --combine V        the five best ways to make V from 2 or 3 parts, series or parallel:\n"
        "    --from E12|LIST    a series (E12 if not given) or your values: \"10,22,47\" or @FILE\n"
        "    --between 1-10M    the series' range (1-10M if not given)\n"
        "    --parts 2|3        the most parts in one way (2 if not given)\n"
        "  --labels L         a PDF of labels for a parts kit: values \"10,22,4k7\", @FILE or a\n"
        "                     series \"E12:10-1M\"; with --pdf FILE (replaced only when "
        "complete):\n"
        "    --sheet S          a4-3x7 (the default), a4-3x8, letter-3x10 or list\n"
        "    --part 4|5         4 bands (2 digits, the default) or 5 bands (3 digits)\n"
        "    --tolerance T      the tolerance band: 5% (the default), 1%, 2%, 10% ...\n"
        "  --json             the answer as one JSON object, the same in every language\n"
        "  --language en|da   English (the default) or Danish texts\n"
        "  --help             this text\n"
        "  --version          the program's version\n"
        "\n"
        "Colours in English or Danish, or IEC 60757 codes. Without arguments (or with Qt's own\n"
        "only, such as -platform) the window opens.\n"
        "\n"
        "Status: 0 done; 1 no display for the window, or no resistor found in the photo;\n"
        "2 wrong input, or a file that cannot be read or written.\n");
}

// Control characters of the user's text shown as escapes, so that an error is one line and
// nothing reaches the terminal raw: "\n", "\x1b", "\u{202e}".
QString escapedText(const QString &text)
{
    // The text is walked in UTF-16 units and the order of the tests matters: whole surrogate pairs
    // come before the test for lone surrogates, and the named escapes before the general range of
    // control characters.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // One character beyond the first 65,536: escaped whole, as one code point.
            const char32_t point = QChar::surrogateToUcs4(c, text[i + 1]);
            out += QStringLiteral("\\u{%1}").arg(uint(point), 4, 16, QLatin1Char('0'));
            // Steps over the low half, which would otherwise be met in the next round as a lone
            // surrogate and escaped a second time.
            ++i;
        } else if (u == u'\n') {
            out += QStringLiteral("\\n");
        } else if (u == u'\r') {
            out += QStringLiteral("\\r");
        } else if (u == u'\t') {
            out += QStringLiteral("\\t");
        } else if (u < 0x20 || (u >= 0x7f && u < 0xa0)) {
            // Covers the controls below the space, and 0x7f to 0x9f. Two hex digits are enough for
            // them: 0x1b gives "\x1b" and 0x9b gives "\x9b".
            out += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
        } else if (c.category() == QChar::Other_Format || c.isSurrogate() ||
                   c.category() == QChar::Separator_Line ||
                   c.category() == QChar::Separator_Paragraph) {
            // Format characters can reorder or hide the text around them, the two separators can
            // break a line, and a lone surrogate has no valid UTF-8 form.
            out += QStringLiteral("\\u{%1}").arg(uint(u), 4, 16, QLatin1Char('0'));
        } else {
            // Letters such as those of the Danish texts pass unchanged. So does a backslash, which
            // means the result is for reading and cannot be decoded back with certainty.
            out += c;
        }
    }
    return out;
}

// Callers pass the user's text raw, since the whole message is escaped here. The line end is added
// after the escaping; inside the message it would come out as the two characters "\n".
Outcome failure(const QString &message)
{
    return {2, QString(), program + QStringLiteral(": ") + escapedText(message) + u'\n'};
}

// The quotes only mark where the user's text begins and ends: a quote inside it is left alone, and
// control characters are left for failure to escape.
QString quoted(const QString &text)
{
    return u'\'' + text + u'\'';
}

// "Black", "sort", "BK", "gray": the colour, or nothing.
std::optional<Colour> colourNamed(const QString &name)
{
    // This spelling is matched by hand, apart from the name tables searched below.
    if (name.compare(QLatin1String("gray"), Qt::CaseInsensitive) == 0)
        return Grey;
    // Both languages and the codes are tried whatever SelectedLanguage is, so one list may mix
    // them, as in "black,sort,BK". Case is ignored, and the first colour that matches is taken.
    for (int c = 0; c < ColourCount; ++c) {
        if (name.compare(colourName(c, Uk), Qt::CaseInsensitive) == 0 ||
            name.compare(colourName(c, Dk), Qt::CaseInsensitive) == 0 ||
            name.compare(colourCode(Colour(c)), Qt::CaseInsensitive) == 0)
            return Colour(c);
    }
    return std::nullopt;
}

// Gives the word for a position that goes into the "colour cannot stand here" error of bands. The
// digit positions share one word, as the error gives the place in the list as well.
QString roleOf(Position position)
{
    switch (position) {
    case FirstDigit:
    case SecondDigit:
    case ThirdDigit:
        return clCliDigitRole;
    case Multiplier:
        return clCliMultiplierRole;
    case Tolerance:
        return clCliToleranceRole;
    case Coefficient:
        return clCliCoefficientRole;
    // Not a position but the number of them, so it falls through to the empty text. With no
    // default label a compiler can warn when a new position has no case here.
    case PositionCount:
        break;
    }
    return QString();
}

// For JSON, where the names are English whatever the current language.
QStringList englishNames(const QList<Colour> &colours)
{
    QStringList names;
    for (const Colour colour : colours)
        names << colourName(colour, Uk).toString();
    return names;
}

// The digits come first and the multiplier last, with no tolerance: 4700 with two digits gives
// yellow, violet, red. Call it only when the reason in the ValueBands is NoBands::None, as the
// JSON branch of value does.
QList<Colour> coloursOf(const ValueBands &bands)
{
    QList<Colour> colours;
    for (int i = 0; i < bands.digitCount; ++i)
        colours << bands.digits[i];
    colours << bands.multiplier;
    return colours;
}

// The value in ohms as an exact JSON number: "4700", "0.47".
QString ohmsNumber(const Resistance &value)
{
    return plainOhms(value);
}

// The -2 is a power of ten, so the count stays a whole number and nothing is rounded: 47
// hundredths is 0.47 ohm and 470000 is 4700 ohm.
Resistance resistanceOfHundredths(quint64 hundredths)
{
    return resistance(hundredths, -2);
}

// Where four colours are refused only because they are a real four-band part (two digits,
// multiplier, tolerance), that reading and how to give it: "; as 2 digits + tolerance: 4,7 Ohm
// +- 5%; give it as 5 bands: black,yellow,violet,gold,gold". Empty otherwise.
QString asFourBandPart(const QStringList &names)
{
    // This only adds to an error that bands has already found, so whatever does not fit gives an
    // empty text and leaves that error as it was.
    if (names.size() != 4)
        return QString();
    QList<Colour> colours;
    for (const QString &name : names) {
        const std::optional<Colour> colour = colourNamed(name.trimmed());
        if (!colour)
            return QString();
        colours << *colour;
    }
    const QList<Position> five = positionsOf(5);
    Bands state = shownFor(5);
    // A black band in front is a leading zero, which turns a two-digit part into a five-band one
    // of the same value. Yellow, violet, gold, gold becomes the digits 0, 4, 7, the multiplier 0.1
    // and the tolerance gold: 47 x 0.1 = 4.7 ohm.
    const QList<Colour> withBlack = QList<Colour>{Black} + colours;
    for (int i = 0; i < 5; ++i) {
        // The colours may fail as five bands too, for example with gold among the digits; then
        // there is no other reading to offer.
        const std::optional<int> entry = entryOf(five[i], withBlack[i]);
        if (!entry)
            return QString();
        state[five[i]].index = *entry;
    }
    const Reading reading = read(state, Report::captions(), WithoutHint, ZeroAsValue);
    // A value of zero is not offered as another reading.
    if (reading.digits == 0)
        return QString();
    QStringList codes;
    // Lower case, and joined below by commas without spaces, so that the list can be given to
    // --bands as one argument. colourNamed takes the names of either language in any case.
    for (const Colour colour : withBlack)
        codes << colourName(colour, SelectedLanguage == Uk ? Uk : Dk).toString().toLower();
    return clCliAsFourBandPart.arg(
        valueText(reading.hundredths) + u' ' + reading.tolerance.toString(), codes.join(u','));
}

// Finds the role of each place from the number of colours, turns each colour into an entry of that
// role's list, and lets read work out the value from the filled state. The first colour that does
// not fit ends it, with its place counted from 1.
Outcome bands(const QString &list, bool json)
{
    if (list.trimmed().isEmpty())
        return failure(clCliNoColours);
    // Empty parts are kept by split, so "red,,blue" counts as three and is refused below for its
    // second place, not for having two colours.
    const QStringList names = list.split(u',');
    const int count = int(names.size());
    if (count < 3 || count > 6)
        return failure(clCliBandCount.arg(count));
    // The same place has different roles for different counts: the third of four colours is the
    // multiplier, but the third of five is a digit. Positions and state must therefore be made
    // from the same count.
    const QList<Position> positions = positionsOf(count);
    Bands state = shownFor(count);
    QList<Colour> colours;
    for (int i = 0; i < count; ++i) {
        const QString name = names[i].trimmed();
        if (name.isEmpty())
            return failure(clCliNoColourAt.arg(i + 1));
        const std::optional<Colour> colour = colourNamed(name);
        if (!colour)
            return failure(clCliUnknownColour.arg(i + 1).arg(quoted(name)));
        const std::optional<int> entry = entryOf(positions[i], *colour);
        // No entry means that the colour exists but has no meaning in this position. For four
        // colours, asFourBandPart may add to the message how to give them as five.
        if (!entry)
            return failure(clCliNotRole.arg(i + 1).arg(colourSlot(*colour), roleOf(positions[i])) +
                           asFourBandPart(names));
        state[positions[i]].index = *entry;
        colours << *colour;
    }
    const Reading reading = read(state, Report::captions(), WithHint, ZeroAsValue);
    // With all digits zero the value is zero whatever the multiplier, so the zero-ohm text takes
    // the place of the hint in both forms of the answer.
    const QString hint = reading.digits == 0 ? clSmdZeroOhm : reading.hint;
    if (!json)
        return {0, reading.line + u'\n' + hint + u'\n', QString()};

    // From here on the texts are English, because run has switched the language before calling
    // with json set.
    const Resistance value = resistanceOfHundredths(reading.hundredths);
    Json::Object object;
    object.add("bands", Json::strings(englishNames(colours)));
    object.add("ohms", Json::number(ohmsNumber(value)));
    object.add("value", Json::string(valueText(reading.hundredths)));
    // The tolerance and the coefficient exist only for some counts of colours. The keys are
    // written all the same, with null where the position is not shown, so that a script finds the
    // same keys for any count.
    object.add("tolerance",
               state[Tolerance].shown ? Json::string(reading.tolerance.toString()) : Json::null());
    object.add("coefficient", state[Coefficient].shown
                                  ? Json::string(reading.coefficient.toString())
                                  : Json::null());
    const std::optional<Series> series = seriesHolding(reading.digits);
    object.add("series", series ? Json::string(seriesName(*series).toString()) : Json::null());
    object.add("line", Json::string(reading.line));
    object.add("hint", Json::string(hint));
    return {0, object.text() + u'\n', QString()};
}

// Parses the text once and then answers in one of two separate branches, plain or JSON. Both go
// through the same facts, so a change to one, such as another count of bands, usually belongs in
// the other as well.
Outcome value(const QString &text, bool json)
{
    const ParsedValue parsed = parseValue(text);
    if (parsed.error != ParseError::None)
        return failure(Report::parseError(parsed));
    const Resistance &value = parsed.value;
    // Zero is told by the significand alone, whatever the exponent. It has no nearest standard
    // value and gets its own band text, so both branches ask for it first.
    const bool zero = value.significand == 0;
    if (!json) {
        QString out = resistanceText(value) + u'\n';
        // The count leaves out the tolerance band: 3 is two digits and a multiplier, 4 is three
        // digits and a multiplier. For 4700 that is 47 x 100 and 470 x 10.
        for (int count : {3, 4}) {
            const ValueBands found = bandsForValue(value, count == 3 ? 2 : 3);
            out += clCliBandsLabel.arg(count);
            // Asked before the reason, so that zero gets its own text whatever bandsForValue finds
            // for it.
            if (zero)
                out += clCliZeroOhm;
            else if (found.reason == NoBands::None)
                out += Report::colourNames(found).join(QStringLiteral(", "));
            else
                out += Report::noBands(found);
            out += u'\n';
        }
        out += Report::series(value) + u'\n';
        if (!zero)
            out += clNearest + QStringLiteral(": ") + Report::nearest(value) + u'\n';
        out += QStringLiteral("SMD: ") + Report::smdMarkings(value) + u'\n';
        return {0, out, QString()};
    }

    Json::Object object;
    // The text as it was typed, not trimmed or normalised, so that a script can match the answer
    // to its question.
    object.add("input", Json::string(text));
    object.add("ohms", Json::number(ohmsNumber(value)));
    object.add("value", Json::string(resistanceText(value)));
    for (int count : {3, 4}) {
        const ValueBands found = bandsForValue(value, count == 3 ? 2 : 3);
        // Gives the keys "bands3" and "bands4", each with a "Reason" key beside it. Exactly one of
        // such a pair is null: the bands when they cannot be made, otherwise the reason.
        const QByteArray key = "bands" + QByteArray::number(count);
        if (zero) {
            // Zero is given as a single black band under both counts.
            object.add(key, Json::strings({colourName(Black, Uk).toString()}));
            object.add(key + "Reason", Json::null());
        } else if (found.reason == NoBands::None) {
            object.add(key, Json::strings(englishNames(coloursOf(found))));
            object.add(key + "Reason", Json::null());
        } else {
            object.add(key, Json::null());
            object.add(key + "Reason", Json::string(Report::noBands(found)));
        }
    }
    const std::optional<Series> series = seriesHolding(value.significand);
    object.add("series", series ? Json::string(seriesName(*series).toString()) : Json::null());
    // An object inside the object, keyed by series name. A series where no nearest value is found
    // has no key at all, rather than a null.
    Json::Object nearest;
    for (const Series each : {Series::E12, Series::E24, Series::E96})
        if (const std::optional<Resistance> found = nearestInSeries(value, each))
            nearest.add(seriesName(each).toLatin1(), Json::number(ohmsNumber(*found)));
    // The finished text of the inner object goes in as it is; passed through Json::string it would
    // become a quoted text.
    object.add("nearest", zero ? Json::null() : nearest.text());
    QStringList codes;
    for (const SmdMarking &marking : smdMarkings(value))
        codes << marking.code;
    object.add("smd", Json::strings(codes));
    return {0, object.text() + u'\n', QString()};
}

// Fixed words for the "kind" key, never translated, so scripts may compare against them and a
// changed word changes the output format. The empty text at the end is reached only by a value
// outside the cases.
QString kindName(SmdKind kind)
{
    switch (kind) {
    case SmdKind::ZeroOhm:
        return QStringLiteral("zero-ohm");
    case SmdKind::ThreeDigit:
        return QStringLiteral("three-digit");
    case SmdKind::FourDigit:
        return QStringLiteral("four-digit");
    case SmdKind::RMark:
        return QStringLiteral("r-mark");
    case SmdKind::MilliMark:
        return QStringLiteral("m-mark");
    case SmdKind::Eia96:
        return QStringLiteral("eia-96");
    }
    return QString();
}

// Reads the marking and builds the report lines once for both forms: plain output joins them all,
// while JSON picks the first two by index.
Outcome smd(const QString &code, bool json)
{
    const SmdReading reading = readSmdMarking(code);
    if (reading.error != SmdError::None)
        return failure(Report::smdError(reading));
    // The order of these lines matters: the JSON below takes the value from the first and the
    // marking's description from the second, so smdReport must go on giving at least those two, in
    // that order.
    const QStringList lines = Report::smdReport(reading);
    if (!json)
        return {0, lines.join(u'\n') + u'\n', QString()};
    Json::Object object;
    object.add("code", Json::string(code.trimmed()));
    object.add("ohms", Json::number(ohmsNumber(reading.value)));
    object.add("value", Json::string(lines[0]));
    object.add("kind", Json::string(kindName(reading.kind)));
    object.add("marking", Json::string(lines[1]));
    const std::optional<Series> series = seriesHolding(reading.value.significand);
    object.add("series", series ? Json::string(seriesName(*series).toString()) : Json::null());
    // Set when the same code can also be read as an EIA-96 marking; null says that there is no
    // such second reading.
    object.add("eia96Ohms", reading.eia96Reading ? Json::number(ohmsNumber(*reading.eia96Reading))
                                                 : Json::null());
    return {0, object.text() + u'\n', QString()};
}

// The language asked for, looked for before anything else so that every message is in it:
// "--language da" or "--language=da"; English otherwise.
quint8 languageOf(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The first --language with something after it decides, and anything but "da" counts as
        // English. An unknown language is not refused here but later in run, where its error is in
        // English. As the last argument it has no value, which the parser then reports.
        if (arguments[i] == QLatin1String("--language") && i + 1 < arguments.size())
            return arguments[i + 1] == QLatin1String("da") ? Dk : Uk;
        if (arguments[i] == QLatin1String("--language=da"))
            return Dk;
    }
    return Uk;
}

// Qt's own options: those that take a value, and those that do not.
const QStringList qtValueOptions{"platform",
                                 "platformpluginpath",
                                 "platformtheme",
                                 "plugin",
                                 "qwindowgeometry",
                                 "qwindowtitle",
                                 "qwindowicon",
                                 "style",
                                 "stylesheet",
                                 "session",
                                 "display",
                                 "geometry",
                                 "title",
                                 "name",
                                 "font",
                                 "fn",
                                 "background",
                                 "bg",
                                 "foreground",
                                 "fg",
                                 "button",
                                 "btn",
                                 "visual",
                                 "ncols",
                                 "cmap",
                                 "im",
                                 "qmljsdebugger"};
// The names in both lists have no dashes, as wantsWindow strips them before looking. The right
// list matters: a flag among the value options would make it skip the argument after the flag
// without looking at it.
const QStringList qtFlagOptions{"reverse", "widgetcount", "nograb",
                                "dograb",  "sync",        "testability"};

} // namespace

// Accepts the list only if each argument is one of Qt's options or the value of one, so an empty
// list is accepted too. "-platform offscreen" gives true; "-platform offscreen --json" gives false
// at the last argument.
bool wantsWindow(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        // A bare word is a value only right after an option that takes one, and those are stepped
        // over below. One met here belongs to no option.
        if (!argument.startsWith(u'-') || argument == QLatin1String("-") ||
            argument == QLatin1String("--"))
            return false;
        // Qt reads "-name value" and "--name value", not "--name=value".
        argument.remove(0, argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (qtFlagOptions.contains(argument))
            continue;
        // One of Qt's value options standing last, with nothing after it, does not ask for the
        // window either.
        if (!qtValueOptions.contains(argument) || i + 1 >= arguments.size())
            return false;
        ++i; // its value
    }
    return true;
}

// Finds which platform Qt would be asked for, then whether the environment names a display for it.
// It looks only at the variables and arguments and does not try to connect.
QString noDisplayReason(const QStringList &arguments, const QProcessEnvironment &environment)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    // An argument overrides the environment variable, and the last one given wins because the loop
    // does not stop at the first.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if ((a == QLatin1String("-platform") || a == QLatin1String("--platform")) &&
            i + 1 < arguments.size())
            platform = arguments[i + 1];
    }
    // Keeps only the first name, without its parameters: "offscreen:size=800x600" becomes
    // "offscreen", and "wayland;xcb" becomes "wayland".
    platform = platform.section(u':', 0, 0).section(u';', 0, 0);
    const bool x11 = !environment.value(QStringLiteral("DISPLAY")).isEmpty() ||
                     arguments.contains(QStringLiteral("-display"));
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    // With no platform named the choice is Qt's own, which is taken to need a display. Other
    // names, such as "offscreen" or "vnc", need none.
    const bool needsDisplay = platform.isEmpty() || platform.startsWith(QLatin1String("xcb")) ||
                              platform.startsWith(QLatin1String("wayland"));
    // Each platform is held to its own variable: xcb to DISPLAY or -display, and wayland to
    // WAYLAND_DISPLAY. With no platform named either will do.
    if (!needsDisplay || (platform.startsWith(QLatin1String("xcb"))       ? x11
                          : platform.startsWith(QLatin1String("wayland")) ? wayland
                                                                          : x11 || wayland))
        return QString();
    return program + QStringLiteral(": the window needs a display (neither DISPLAY nor "
                                    "WAYLAND_DISPLAY is set); for answers without a window see "
                                    "ringwise --help");
#else
    // On other systems the window is taken to have a display, so there is never a reason to give.
    Q_UNUSED(arguments);
    Q_UNUSED(environment);
    return QString();
#endif
}

// The checks run from general to particular: parsing, stray words, repeats, help and version, the
// language, exactly one question, and options that belong to another question. The answers below
// rely on this and do not check for options given together.
Outcome run(const QStringList &arguments, PhotoAnswer photo, LabelsWriter labels)
{
    // This must come before the parser, as even a parsing error is given in the language asked
    // for. The setting is shared and stays after the call; a later run sets it afresh.
    SelectedLanguage = languageOf(arguments);
    ChangeLanguage();

    QCommandLineParser parser;
    // Options after a stray word are still read as options, so the word alone is reported as
    // unknown.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // The descriptions are empty because --help prints usage(), not the parser's own help. The
    // value name is what makes an option take a value, and the check for a missing value further
    // down looks at it too.
    const QCommandLineOption bandsOption(QStringLiteral("bands"), QString(), QStringLiteral("C"));
    const QCommandLineOption valueOption(QStringLiteral("value"), QString(), QStringLiteral("V"));
    const QCommandLineOption smdOption(QStringLiteral("smd"), QString(), QStringLiteral("CODE"));
    const QCommandLineOption photoOption(QStringLiteral("photo"), QString(),
                                         QStringLiteral("FILE"));
    const QCommandLineOption languageOption(QStringLiteral("language"), QString(),
                                            QStringLiteral("L"));
    const QCommandLineOption labelsOption(QStringLiteral("labels"), QString(), QStringLiteral("L"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"), QString(), QStringLiteral("F"));
    const QCommandLineOption sheetOption(QStringLiteral("sheet"), QString(), QStringLiteral("S"));
    const QCommandLineOption partOption(QStringLiteral("part"), QString(), QStringLiteral("N"));
    const QCommandLineOption toleranceOption(QStringLiteral("tolerance"), QString(),
                                             QStringLiteral("T"));
    const QCommandLineOption combineOption(QStringLiteral("combine"), QString(),
                                           QStringLiteral("V"));
    const QCommandLineOption fromOption(QStringLiteral("from"), QString(), QStringLiteral("S"));
    const QCommandLineOption partsOption(QStringLiteral("parts"), QString(), QStringLiteral("N"));
    const QCommandLineOption betweenOption(QStringLiteral("between"), QString(),
                                           QStringLiteral("R"));
    const QCommandLineOption jsonOption(QStringLiteral("json"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    // An option that is left out of this list is unknown to the parser, however it is used further
    // down.
    for (const QCommandLineOption &option :
         {bandsOption, valueOption, smdOption, photoOption, languageOption, jsonOption, helpOption,
          versionOption, combineOption, fromOption, partsOption, betweenOption, labelsOption,
          pdfOption, sheetOption, partOption, toleranceOption})
        parser.addOption(option);

    if (!parser.parse(QStringList{program} + arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            // The argument as typed, not the parser's idea of its name.
            const QString name = parser.unknownOptionNames().first();
            QString typed = QStringLiteral("--") + name;
            for (const QString &argument : arguments) {
                // Cuts off "=value", so that "--colour=red" is found by the name "colour".
                const QString bare = argument.section(u'=', 0, 0);
                // The last test is for a single dash with several letters. The parser takes "-xyz"
                // as the options x, y and z and reports "x"; the user is shown "-xyz".
                if (bare == QStringLiteral("--") + name || bare == QStringLiteral("-") + name ||
                    (bare.startsWith(u'-') && !bare.startsWith(QLatin1String("--")) &&
                     bare.contains(name))) {
                    typed = argument;
                    break;
                }
            }
            return failure(clCliUnknownArgument.arg(quoted(typed)));
        }
        // The parser takes whatever follows an option as its value, so an option can lack one only
        // as the last argument.
        return failure(clCliNeedsValue.arg(arguments.isEmpty() ? QString() : arguments.last()));
    }
    if (!parser.positionalArguments().isEmpty())
        return failure(clCliUnknownArgument.arg(quoted(parser.positionalArguments().first())));
    // An option given twice is an error; so is an option where a value should be ("--value
    // --help").
    const QList<const QCommandLineOption *> options{&bandsOption, &valueOption,    &smdOption,
                                                    &photoOption, &languageOption, &jsonOption,
                                                    &helpOption,  &versionOption,  &combineOption,
                                                    &fromOption,  &partsOption,    &betweenOption};
    for (const QCommandLineOption *option : options) {
        const QString name = QStringLiteral("--") + option->names().last();
        // The parser lists a name once for each time it was given, so counting the entries finds
        // repeats. Any of an option's names counts: "-h --help" is --help twice.
        const QStringList found = parser.optionNames();
        const auto times = std::count_if(found.begin(), found.end(), [&](const QString &n) {
            return option->names().contains(n);
        });
        if (times > 1)
            return failure(clCliTwice.arg(name));
        // Only a double dash is refused. A value with a single dash, such as "-5", goes on to the
        // answer, which judges it with its own message.
        if (!option->valueName().isEmpty() && parser.isSet(*option) &&
            parser.value(*option).startsWith(QLatin1String("--")))
            return failure(clCliNeedsValue.arg(name));
    }

    // Help and version come before the checks on the question, so "--help --value 4k7" prints the
    // help.
    if (parser.isSet(helpOption))
        return {0, usage(), QString()};
    if (parser.isSet(versionOption))
        return {0, program + u' ' + QStringLiteral(RINGWISE_VERSION) + u'\n', QString()};
    // languageOf has already taken an unknown language as English, so without this check a
    // mistyped one would pass unnoticed.
    if (parser.isSet(languageOption)) {
        const QString language = parser.value(languageOption);
        if (language != QLatin1String("da") && language != QLatin1String("en"))
            return failure(QStringLiteral("unknown language %1: en or da").arg(quoted(language)));
    }
    // Each question counts as one. The answers return at the first match below, so a second
    // question would be dropped without a word if the sum were not checked.
    const int given = int(parser.isSet(bandsOption)) + int(parser.isSet(valueOption)) +
                      int(parser.isSet(smdOption)) + int(parser.isSet(photoOption)) +
                      int(parser.isSet(combineOption)) + int(parser.isSet(labelsOption));
    if (given != 1)
        return failure(given == 0 && parser.isSet(jsonOption) ? clCliJsonAlone : clCliOneOf);
    const bool json = parser.isSet(jsonOption);
    // The message is the one for --combine with the option's name swapped. This works only as long
    // as the text of clCliGoesWithCombine contains "--combine" literally.
    if (!parser.isSet(labelsOption))
        for (const QCommandLineOption *option :
             {&pdfOption, &sheetOption, &partOption, &toleranceOption})
            if (parser.isSet(*option))
                return failure(
                    clCliGoesWithCombine.arg(QStringLiteral("--") + option->names().first())
                        .replace(QStringLiteral("--combine"), QStringLiteral("--labels")));
    if (parser.isSet(labelsOption)) {
        if (json)
            return failure(clCliJsonAlone);
        // Holds either a checked job or a finished refusal. The job is made before the writer is
        // looked for, so wrong input is reported even where no writer was given.
        const std::variant<LabelsJob, Outcome> job = labelsJob(
            parser.value(labelsOption), parser.value(pdfOption), parser.value(sheetOption),
            parser.value(partOption), parser.value(toleranceOption));
        if (const Outcome *refused = std::get_if<Outcome>(&job))
            return *refused;
        if (!labels)
            return failure(QStringLiteral("writing labels is not available in this program"));
        return labels(std::get<LabelsJob>(job));
    }
    if (!parser.isSet(combineOption))
        for (const QCommandLineOption *option : {&fromOption, &partsOption, &betweenOption})
            if (parser.isSet(*option))
                return failure(
                    clCliGoesWithCombine.arg(QStringLiteral("--") + option->names().first()));

    if (parser.isSet(photoOption)) {
        if (!photo)
            return failure(QStringLiteral("reading photos is not available in this program"));
        // For JSON the reader is told to use English through its argument, since the shared
        // language is switched only after this return.
        return photo(parser.value(photoOption), json, json ? Uk : SelectedLanguage);
    }
    if (json) {
        // The same JSON whatever the language: its texts are the English ones.
        SelectedLanguage = Uk;
        // From here the errors are English as well when JSON is asked for. The argument errors
        // above keep the language of --language.
        ChangeLanguage();
    }
    // An option that was not given has an empty value here, which combine takes as its default.
    if (parser.isSet(combineOption))
        return CommandLine::combine(parser.value(combineOption), parser.value(fromOption),
                                    parser.value(partsOption), parser.value(betweenOption), json);
    if (parser.isSet(smdOption))
        return smd(parser.value(smdOption), json);
    if (parser.isSet(bandsOption))
        return bands(parser.value(bandsOption), json);
    // Exactly one question was given and the others have returned, so this must be --value.
    return value(parser.value(valueOption), json);
}

// Needs no display, as a QCoreApplication has no window system. The application must exist before
// its arguments are asked for, and the program's name is removed because run expects the list
// without it.
int main(int argc, char *argv[], PhotoAnswer photo)
{
    const QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return writeOutcome(run(arguments, photo));
}

// The lengths are counted after the conversion to UTF-8, where one character may take several
// bytes. Writing by length also keeps a zero byte from ending the text early.
int writeOutcome(const Outcome &outcome)
{
    const QByteArray out = outcome.out.toUtf8();
    const QByteArray err = outcome.err.toUtf8();
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    std::fwrite(err.constData(), 1, std::size_t(err.size()), stderr);
    std::fflush(stdout);
    return outcome.status;
}

// The overload for callers that count in hundredths, as Reading does: 47 gives "0.47". The
// argument's type picks the overload, so this ends in the one for Resistance and does not call
// itself.
QString ohmsNumber(quint64 hundredths)
{
    return ohmsNumber(resistanceOfHundredths(hundredths));
}

// Opens failure to the other sources of the namespace, so that their errors get the same prefix,
// escaping and status.
Outcome failed(const QString &message)
{
    return failure(message);
}

// For text that does not go through failed, which escapes its message itself.
QString escaped(const QString &text)
{
    return escapedText(text);
}

} // namespace CommandLine

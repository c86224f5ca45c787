#include "commandline/commandline.h"

#include "colourcode/reading.h"
#include "colourcode/smd.h"
#include "colourcode/value.h"
#include "language/language.h"
#include "report/report.h"

#include <QCoreApplication>

#include <cstdio>

using namespace ColourCode;
using namespace Language;

namespace CommandLine {

namespace {

const QString program = QStringLiteral("ringwise");

QString usage()
{
    return QStringLiteral(
        "Usage: ringwise [--language en|da] --bands C1,C2,... | --value V | --smd CODE\n"
        "\n"
        "  --bands C1,C2,...  3 to 6 colours, read as the window reads them (3 bands: two\n"
        "                     digits and a multiplier; 4: three digits and a multiplier; 5 adds\n"
        "                     the tolerance, 6 the temperature coefficient). Prints the result\n"
        "                     line and the hint line. Colours are names in English or Danish,\n"
        "                     any case, or IEC 60757 codes: BK BN RD OG YE GN BU VT GY WH GD SR.\n"
        "  --value V          a value such as 4k7, 4,7 kOhm or 0R47. Prints the value, its\n"
        "                     bands with two and with three digits, its E series and the\n"
        "                     nearest E12, E24 and E96 values, and its SMD markings.\n"
        "  --smd CODE         a surface-mount resistor's marking: 472, 4701, 4R7, R010, 4m7\n"
        "                     or EIA-96 such as 01C. Prints the value, which marking it is\n"
        "                     and the value's E series.\n"
        "  --language da      Danish colour names and hint texts (English by default).\n"
        "  --help             this text.\n"
        "  --version          the program's version.\n"
        "\n"
        "Without arguments the window opens. Exit status: 0 done, 2 wrong input.\n");
}

Outcome failure(const QString &message)
{
    return {2, QString(), program + QStringLiteral(": ") + message + u'\n'};
}

// "Black", "sort", "BK": the colour, or nothing.
std::optional<Colour> colourNamed(const QString &name)
{
    for (int c = 0; c < ColourCount; ++c) {
        if (name.compare(colourName(c, Uk), Qt::CaseInsensitive) == 0 ||
            name.compare(colourName(c, Dk), Qt::CaseInsensitive) == 0 ||
            name.compare(colourCode(Colour(c)), Qt::CaseInsensitive) == 0)
            return Colour(c);
    }
    return std::nullopt;
}

QString roleOf(Position position)
{
    switch (position) {
    case FirstDigit:
    case SecondDigit:
    case ThirdDigit:
        return QStringLiteral("a digit colour");
    case Multiplier:
        return QStringLiteral("a multiplier colour");
    case Tolerance:
        return QStringLiteral("a tolerance colour");
    case Coefficient:
        return QStringLiteral("a temperature-coefficient colour");
    case PositionCount:
        break;
    }
    return QString();
}

Outcome bands(const QString &list)
{
    const QStringList names = list.split(u',');
    const int count = int(names.size());
    if (count < 3 || count > 6)
        return failure(QStringLiteral("%1 bands given; 3 to 6 are read").arg(count));
    // The lists each band stands for, as the window shows them for this count.
    const QList<Position> positions = positionsOf(count);
    Bands state = shownFor(count);
    for (int i = 0; i < count; ++i) {
        const QString name = names[i].trimmed();
        const std::optional<Colour> colour = colourNamed(name);
        if (!colour)
            return failure(QStringLiteral("band %1: unknown colour '%2'").arg(i + 1).arg(name));
        const std::optional<int> entry = entryOf(positions[i], *colour);
        if (!entry)
            return failure(QStringLiteral("band %1: %2 is not %3")
                               .arg(i + 1)
                               .arg(colourName(*colour, Uk))
                               .arg(roleOf(positions[i])));
        state[positions[i]].index = *entry;
    }
    // As the window: no digit above Black, no line.
    const Reading reading = read(state, Report::captions());
    return {0, reading.line + u'\n' + reading.hint + u'\n', QString()};
}

Outcome value(const QString &text)
{
    const ParsedValue parsed = parseValue(text);
    if (parsed.error != ParseError::None)
        return failure(Report::parseError(parsed));
    QString out = resistanceText(parsed.value) + u'\n';
    for (int count : {3, 4}) {
        const ValueBands found = bandsForValue(parsed.value, count == 3 ? 2 : 3);
        out += QStringLiteral("%1 bands: ").arg(count);
        out += found.reason == NoBands::None ? Report::colourNames(found).join(QStringLiteral(", "))
                                             : Report::noBands(found);
        out += u'\n';
    }
    out += Report::series(parsed.value) + u'\n';
    out += QStringLiteral("Nearest: ") + Report::nearest(parsed.value) + u'\n';
    out += QStringLiteral("SMD: ") + Report::smdMarkings(parsed.value) + u'\n';
    return {0, out, QString()};
}

Outcome smd(const QString &code)
{
    const SmdReading reading = readSmdMarking(code);
    if (reading.error != SmdError::None)
        return failure(Report::smdError(reading));
    return {0, Report::smdReport(reading).join(u'\n') + u'\n', QString()};
}

} // namespace

Outcome run(const QStringList &arguments)
{
    quint8 language = Uk;
    std::optional<QString> bandList, valueText, smdCode;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        auto next = [&](QString *into) {
            if (i + 1 >= arguments.size())
                return false;
            *into = arguments[++i];
            return true;
        };
        QString given;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {0, usage(), QString()};
        if (argument == QLatin1String("--version"))
            return {0, program + u' ' + QStringLiteral(RINGWISE_VERSION) + u'\n', QString()};
        if (argument == QLatin1String("--language")) {
            if (!next(&given))
                return failure(QStringLiteral("--language needs en or da"));
            if (given == QLatin1String("da"))
                language = Dk;
            else if (given != QLatin1String("en"))
                return failure(QStringLiteral("unknown language '%1': en or da").arg(given));
        } else if (argument == QLatin1String("--bands")) {
            if (!next(&given))
                return failure(QStringLiteral("--bands needs a list of colours"));
            bandList = given;
        } else if (argument == QLatin1String("--value")) {
            if (!next(&given))
                return failure(QStringLiteral("--value needs a value"));
            valueText = given;
        } else if (argument == QLatin1String("--smd")) {
            if (!next(&given))
                return failure(QStringLiteral("--smd needs a marking"));
            smdCode = given;
        } else {
            return failure(QStringLiteral("unknown argument '%1'; see --help").arg(argument));
        }
    }
    if (int(bandList.has_value()) + int(valueText.has_value()) + int(smdCode.has_value()) != 1)
        return failure(QStringLiteral("give one of --bands, --value and --smd; see --help"));

    SelectedLanguage = language;
    ChangeLanguage();
    if (smdCode)
        return smd(*smdCode);
    return bandList ? bands(*bandList) : value(*valueText);
}

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const Outcome outcome = run(arguments);
    const QByteArray out = outcome.out.toUtf8();
    const QByteArray err = outcome.err.toUtf8();
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    std::fwrite(err.constData(), 1, std::size_t(err.size()), stderr);
    std::fflush(stdout);
    return outcome.status;
}

} // namespace CommandLine

/*
 * Starts the ringwise program as a child process and compares its exit status, standard output and
 * standard error with fixed expectations, so the exact wording in English and Danish is part of
 * what is tested. Except for the window test, the slots go through run(), which hands back one
 * Run. The JSON test runs a command both as text and as JSON and holds the two against each other,
 * reading printed values back with parseValue. The label tests work in a temporary directory and
 * also check which files are left there. An answer exits with 0 and a refused command line with 2;
 * 1 is expected where the window has no display.
 */
#include "colourcode/value.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

// The built program, run as a script would run it: no display and no platform chosen, so any use
// of a window system would fail.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void jsonSaysWhatTheTextSays_data();
    void jsonSaysWhatTheTextSays();
    void qtOptionsStartTheWindow();
    void labelsAreWrittenWholeOrNotAtAll();
    void badLabelListsWriteNothing_data();
    void badLabelListsWriteNothing();
    void helpListsEveryOptionOnOneLine_data();
    void helpListsEveryOptionOnOneLine();

private:
    // What one run left behind. The status is the program's own exit code, or a negative number
    // from run() that no row expects: -1 if it did not finish, -2 if it crashed.
    struct Run
    {
        int status;
        QString out, err;
    };
    static Run run(const QStringList &arguments);
};

namespace {
// The environment of a script on a machine with no display, and no platform chosen.
QProcessEnvironment withoutDisplay()
{
    // Starts from the full environment, so that whatever else the program needs to load and run
    // stays in place, and takes out only what could lead it to a display or a platform.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}
} // namespace

tst_CommandLine::Run tst_CommandLine::run(const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    // The arguments go over as a list with no shell between, so an empty string, a line break or a
    // blank inside an argument arrives unchanged. RINGWISE_BINARY must expand to a string literal,
    // because QStringLiteral takes nothing else.
    process.start(QStringLiteral(RINGWISE_BINARY), arguments);
    // False also when the program could not be started at all. A program still running after 20
    // seconds is killed when the QProcess goes out of scope.
    if (!process.waitForFinished(20000))
        return {-1, QString(), QStringLiteral("did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void tst_CommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    auto row = [](const char *name, QStringList arguments, int status, const char16_t *out,
                  const char16_t *err) {
        QTest::newRow(name) << arguments << status << QString::fromUtf16(out)
                            << QString::fromUtf16(err);
    };
    // Digits 2, 2, 0 times 1 give 220 Ohm, and 1 % of that is 2,2, hence 217,8 to 222,2. Read from
    // the other end, Brown, Black, Black, Red, Red is 100 times 100 with 2 %, the 10 Kilo Ohm of
    // the hint.
    row("bands: 5 bands by name", {"--bands", "red,red,black,black,brown"}, 0,
        u"220 Ohm\tTolerance +- 1%\nE6 \u00b7 217,8 \u2013 222,2 Ohm \u00b7 Reversed: 10 Kilo Ohm "
        u"+- 2%\n",
        u"");
    row("bands: IEC codes, any case", {"--bands", "ye,VT,Rd"}, 0, u"4,7 Kilo Ohm\nE6\n", u"");
    // Four bands are read as three digits and a multiplier without a tolerance: 472 times 0,1 is
    // 47,2 Ohm. The second line gives the other reading, 47 times 100 with 5 %, because the same
    // colours fit both.
    row("bands: Danish names and texts",
        {"--language", "da", "--bands", "Gul,Violet,R\u00f8d,Guld"}, 0,
        u"47,2 Ohm\nSom 2 cifre + tolerance: 4,7 Kilo Ohm +- 5% (E6) \u00b7 som 3 cifre: ingen "
        u"E-r\u00e6kke\n",
        u"");
    // From the other end the fifth band would be Black, which is no tolerance colour, so the hint
    // has no reversed reading.
    row("bands: 6 bands, reversed impossible (Black tolerance)",
        {"--bands", "brown, black, black, black, brown, red"}, 0,
        u"100 Ohm\tTolerance +- 1%\tTemperature Coefficient 50 ppm/K\nE6 \u00b7 99 \u2013 101 "
        u"Ohm\n",
        u"");
    // The Red multiplier changes nothing: zero digits make 0 Ohm, and the link text takes the
    // place of the series.
    row("bands: all digits Black are a zero-ohm link", {"--bands", "black,black,red"}, 0,
        u"0 Ohm\nzero-ohm link\n", u"");
    row("bands: zero with tolerance, Danish",
        {"--language", "da", "--bands", "sort,sort,sort,sort,brun"}, 0,
        u"0 Ohm\tTolerance +- 1%\nnul-ohm-forbindelse\n", u"");
    row("bands: gray is Grey", {"--bands", "gray,red,black"}, 0, u"82 Ohm\nE12\n", u"");
    row("bands: CR LF around, as $(cat file) gives", {"--bands", "\r\nyellow,violet,red\r\n"}, 0,
        u"4,7 Kilo Ohm\nE6\n", u"");
    row("bands: none given", {"--bands", ""}, 2, u"", u"ringwise: no colours given\n");
    // The empty place counts as a band, so the message can name its position, and the list is not
    // taken for one of two bands.
    row("bands: an empty place", {"--bands", "red,,black"}, 2, u"",
        u"ringwise: band 2: no colour given\n");
    // Control characters from the argument must come out escaped, or they would break the one-line
    // message and act on the terminal that shows it.
    row("bands: newline and escape shown escaped", {"--bands", "red\n\x1b[31m\a,red,black"}, 2, u"",
        u"ringwise: band 1: unknown colour 'red\\n\\x1b[31m\\x07'\n");
    row("bands: Danish error", {"--language", "da", "--bands", "red,pink,black"}, 2, u"",
        u"ringwise: ring 2: ukendt farve 'pink'\n");
    // The language holds for the whole command line even when it is given after the option that
    // fails, so messages can only be written once all arguments have been read.
    row("bands: Danish role", {"--bands", "gold,red,black", "--language", "da"}, 2, u"",
        u"ringwise: ring 1: Guld er ikke en cifferfarve\n");
    row("bands: Black is no tolerance", {"--bands", "red,red,black,black,black"}, 2, u"",
        u"ringwise: band 5: Black is not a tolerance colour\n");
    row("bands: Gold is no digit", {"--bands", "gold,red,black"}, 2, u"",
        u"ringwise: band 1: Gold is not a digit colour\n");
    row("bands: White is no coefficient", {"--bands", "red,red,black,black,brown,white"}, 2, u"",
        u"ringwise: band 6: White is not a temperature-coefficient colour\n");
    row("bands: unknown name", {"--bands", "red,pink,black"}, 2, u"",
        u"ringwise: band 2: unknown colour 'pink'\n");
    row("bands: too few", {"--bands", "red,red"}, 2, u"",
        u"ringwise: 2 bands given; 3 to 6 are read\n");
    // With four bands the value needs three digits, so 47 becomes 470 times 0,1, which is Gold.
    // The nearest E96 value is 47,5 because it lies 0,5 away and 46,4 lies 0,6 away. The two
    // markings are 47 times 1 and R as the decimal mark.
    row("value: trailing CR", {"--value", "47\r"}, 0,
        u"47 Ohm\n3 bands: Yellow, Violet, Black\n4 bands: Yellow, Violet, Black, Gold\nE6\n"
        u"Nearest: E12 47 Ohm \u00b7 E24 47 Ohm \u00b7 E96 47,5 Ohm\nSMD: 470 \u00b7 47R0\n",
        u"");
    row("value: =form and unit word without Ohm", {"--value=4,7 Kilo"}, 0,
        u"4,7 Kilo Ohm\n3 bands: Yellow, Violet, Red\n4 bands: Yellow, Violet, Black, Brown\nE6\n"
        u"Nearest: E12 4,7 Kilo Ohm \u00b7 E24 4,7 Kilo Ohm \u00b7 E96 4,75 Kilo Ohm\n"
        u"SMD: 472 \u00b7 4701\n",
        u"");
    row("value: zero is a zero-ohm link", {"--value", "0"}, 0,
        u"0 Ohm\n3 bands: Black (zero-ohm link)\n4 bands: Black (zero-ohm link)\nNo E series\n"
        u"SMD: 000\n",
        u"");
    row("value: Danish labels", {"--language", "da", "--value", "0"}, 0,
        u"0 Ohm\n3 ringe: Sort (nul-ohm-forbindelse)\n4 ringe: Sort (nul-ohm-forbindelse)\n"
        u"Ingen E-r\u00e6kke\nSMD: 000\n",
        u"");
    row("value: plus sign", {"--value", "+47"}, 2, u"",
        u"ringwise: No + before a value: a resistance has no sign\n");
    row("value: NaN", {"--value", "NaN"}, 2, u"", u"ringwise: Not a value: NaN\n");
    row("value: Arabic-Indic digits", {"--value", "\u0664\u0667"}, 2, u"",
        u"ringwise: Only the digits 0 to 9 are read\n");
    // A known option is not swallowed as the value. A text such as -1 is taken as one, as a later
    // row shows, and is then refused for being negative.
    row("value: an option in its place", {"--value", "--help"}, 2, u"",
        u"ringwise: --value needs a value\n");
    row("value: missing at the end", {"--value"}, 2, u"", u"ringwise: --value needs a value\n");
    row("value: given twice", {"--value", "1", "--value", "2"}, 2, u"",
        u"ringwise: --value given twice\n");
    // The three-digit reading fails at the Gold in place 3, but the two-digit one works: 47 times
    // 0,1 with 5 %. The five-band form offered puts Black in front, so 047 times 0,1 is the same
    // 4,7 Ohm.
    row("bands: a real four-band part is named in the refusal",
        {"--bands", "yellow,violet,gold,gold"}, 2, u"",
        u"ringwise: band 3: Gold is not a digit colour; as 2 digits + tolerance: 4,7 Ohm +- 5%; "
        u"give it as 5 bands: black,yellow,violet,gold,gold\n");
    // A value too small for bands is still an answer with status 0; the reason stands where the
    // colours would. In the marking, m is the decimal mark for milliohms: 1m02 is 1,02 milliohms.
    row("value: milliohms with three digits have their marking", {"--value", "0.00102"}, 0,
        u"0,00102 Ohm\n3 bands: Smaller than 0,01 Ohm\n4 bands: Smaller than 0,01 Ohm\nE96\n"
        u"Nearest: E12 0,001 Ohm \u00b7 E24 0,001 Ohm \u00b7 E96 0,00102 Ohm\nSMD: 1m02\n",
        u"");
    // The message tells the number of digits instead of repeating a long input.
    row("smd: 150 digits counted", {"--smd", QString(150, u'1')}, 2, u"",
        u"ringwise: 150 digits: no marking (3 digits: a 2\u201310 % part; 4 digits: a 1 % part)\n");
    // \U takes exactly eight hex digits, so the last 7 is a character of its own. The one before
    // it is a surrogate pair in UTF-16 and must be shown as one code point, not as two halves.
    row("smd: a character beyond 16 bits escaped whole",
        {"--smd", QString::fromUtf16(u"\U0001d7d27")}, 2, u"",
        u"ringwise: Not an SMD marking: \\u{1d7d2}7\n");
    // The size limit has to stop the reading itself. A program that first read to the end would
    // never get there, and run() would give -1 after its 20 seconds.
    row("photo: a device that never ends", {"--photo", "/dev/zero"}, 2, u"",
        u"ringwise: /dev/zero: the image is too large (more than 100 megapixels or 256 MB)\n");
    row("photo: no file name, one line", {"--photo", ""}, 2, u"", u"ringwise: : cannot be read\n");
    // Exact ways come first, the one with fewer parts ahead, and then the others by the size of
    // their error whatever its sign: 1 Ohm on 3300 is 0,030 %, and 10 Mega Ohm in parallel takes
    // off 0,033 %.
    row("combine: E12 over its default range", {"--combine", "3k3"}, 0,
        u"3,3 Kilo Ohm from E12, 1 Ohm \u2013 10 Mega Ohm, up to 2 parts\n"
        u"1. 3,3 Kilo Ohm (exact)\n"
        u"2. 1,8 Kilo Ohm + 1,5 Kilo Ohm = 3,3 Kilo Ohm (exact)\n"
        u"3. 3,3 Kilo Ohm + 1 Ohm = 3,301 Kilo Ohm (+0,030 %)\n"
        u"4. 3,3 Kilo Ohm \u2225 10 Mega Ohm = 3,299 Kilo Ohm (\u22120,033 %)\n"
        u"5. 3,3 Kilo Ohm + 1,2 Ohm = 3,3012 Kilo Ohm (+0,036 %)\n",
        u"");
    // The last two ways miss by the same amount, since they make 2/3 and 4/3 of the target. The
    // row therefore also fixes the order of a tie, with the lower value first.
    row("combine: my parts, Danish, three parts",
        {"--language", "da", "--combine", "2350", "--from", "4k7 10k", "--parts", "3"}, 0,
        u"2,35 Kilo Ohm af 2 v\u00e6rdier, op til 3 dele\n"
        u"1. 4,7 Kilo Ohm \u2225 4,7 Kilo Ohm = 2,35 Kilo Ohm (pr\u00e6cis)\n"
        u"2. 4,7 Kilo Ohm \u2225 10 Kilo Ohm \u2225 10 Kilo Ohm = 2,423 Kilo Ohm (+3,09 %)\n"
        u"3. 4,7 Kilo Ohm \u2225 4,7 Kilo Ohm \u2225 10 Kilo Ohm = 1,903 Kilo Ohm (\u221219,03 %)\n"
        u"4. 4,7 Kilo Ohm \u2225 4,7 Kilo Ohm \u2225 4,7 Kilo Ohm = 1,567 Kilo Ohm (\u221233,33 "
        u"%)\n"
        u"5. 4,7 Kilo Ohm \u2225 (4,7 Kilo Ohm + 4,7 Kilo Ohm) = 3,133 Kilo Ohm (+33,33 %)\n",
        u"");
    row("combine: four parts", {"--combine", "3k3", "--parts", "4"}, 2, u"",
        u"ringwise: --parts 4: 1, 2 or 3\n");
    row("combine: unknown series", {"--combine", "3k3", "--from", "E7"}, 2, u"",
        u"ringwise: unknown series E7: E6, E12, E24, E48, E96 or E192\n");
    row("combine: a bad value in the list", {"--combine", "3k3", "--from", "10,22,4x7"}, 2, u"",
        u"ringwise: value 3, 4x7: Unexpected text: x7\n");
    // The limits follow from the default range of 1 Ohm to 10 Mega Ohm: two of the smallest in
    // parallel make 0,5 Ohm, and two of the largest in series make 20 Mega Ohm.
    row("combine: out of reach", {"--combine", "100M"}, 2, u"",
        u"ringwise: 100 Mega Ohm is outside what 2 parts make: 0,5 Ohm to 20 Mega Ohm\n");
    row("combine: a bad range", {"--combine", "1k", "--between", "1M-10"}, 2, u"",
        u"ringwise: 1M-10: the lower end is above the upper\n");
    row("combine: --from without --combine", {"--value", "1k", "--from", "E12"}, 2, u"",
        u"ringwise: --from goes with --combine\n");
    // The @ marks a file name. A device is refused as unreadable here, with no attempt to read up
    // to a limit.
    row("combine: a list file that is no file", {"--combine", "1k", "--from", "@/dev/zero"}, 2, u"",
        u"ringwise: /dev/zero: cannot be read\n");
    row("json alone", {"--json"}, 2, u"",
        u"ringwise: --json goes with --bands, --value or --smd\n");
    row("bands: too many", {"--bands", "red,red,red,red,red,red,red"}, 2, u"",
        u"ringwise: 7 bands given; 3 to 6 are read\n");
    row("value: 4k7", {"--value", "4k7"}, 0,
        u"4,7 Kilo Ohm\n3 bands: Yellow, Violet, Red\n4 bands: Yellow, Violet, Black, Brown\nE6\n"
        u"Nearest: E12 4,7 Kilo Ohm \u00b7 E24 4,7 Kilo Ohm \u00b7 E96 4,75 Kilo Ohm\n"
        u"SMD: 472 \u00b7 4701\n",
        u"");
    // The fourth band appears as a leading Black: 047 times 0,01 keeps Silver as the multiplier,
    // where 470 would need 0,001.
    row("value: 0R47 in Danish", {"--language", "da", "--value", "0R47"}, 0,
        u"0,47 Ohm\n3 ringe: Gul, Violet, S\u00f8lv\n4 ringe: Sort, Gul, Violet, S\u00f8lv\nE6\n"
        u"N\u00e6rmeste: E12 0,47 Ohm \u00b7 E24 0,47 Ohm \u00b7 E96 0,475 Ohm\n"
        u"SMD: R47 \u00b7 R470\n",
        u"");
    // 475 has one digit too many for three bands, but fits four as 475 times 10. The markings say
    // the same: 4751 is 475 and one zero, and 66B is the EIA-96 code for it.
    row("value: too many digits for 3 bands", {"--value", "4,75 kOhm"}, 0,
        u"4,75 Kilo Ohm\n3 bands: More than 2 significant digits\n4 bands: Yellow, Violet, Green, "
        u"Brown\nE96\nNearest: E12 4,7 Kilo Ohm \u00b7 E24 4,7 Kilo Ohm \u00b7 E96 4,75 Kilo Ohm\n"
        u"SMD: 4751 \u00b7 66B\n",
        u"");
    // The limits are the largest digits times 10^9: 99 for two digits and 999 for three. Too large
    // for bands and for a marking is still an answer, not a refusal.
    row("value: too large", {"--value", "1000G"}, 0,
        u"1000 Giga Ohm\n3 bands: Larger than 99 Giga Ohm\n4 bands: Larger than 999 Giga Ohm\nE6\n"
        u"Nearest: E12 1000 Giga Ohm \u00b7 E24 1000 Giga Ohm \u00b7 E96 1000 Giga Ohm\n"
        u"SMD: none\n",
        u"");
    row("value: does not parse", {"--value", "4,7,1"}, 2, u"",
        u"ringwise: More than one decimal mark\n");
    row("value: negative, Danish", {"--value", "-1", "--language", "da"}, 2, u"",
        u"ringwise: En modstand kan ikke v\u00e6re negativ\n");
    row("smd: three digits", {"--smd", "472"}, 0,
        u"4,7 Kilo Ohm\n3 digits: a 2\u201310 % part\nE6\n", u"");
    row("smd: EIA-96, lower case, blanks", {"--smd", " 66b "}, 0,
        u"4,75 Kilo Ohm\nEIA-96: a 1 % part of the E96 series\nE96\n", u"");
    row("smd: R as the decimal mark, Danish", {"--language", "da", "--smd", "R010"}, 0,
        u"0,01 Ohm\nR som decimaltegn\nE6\n", u"");
    // The marking has two readings. R as the decimal mark wins and gives 47 Ohm; as EIA-96, code
    // 47 stands for 301 and R for times 0,01, which gives 3,01 Ohm.
    row("smd: two digits and R, with the EIA-96 reading", {"--smd", "47R"}, 0,
        u"47 Ohm\nR as the decimal mark (read as EIA-96: 3,01 Ohm)\nE6\n", u"");
    row("smd: zero-ohm link", {"--smd", "000"}, 0, u"0 Ohm\nzero-ohm link\nNo E series\n", u"");
    row("smd: EIA-96 index 97", {"--smd", "97A"}, 2, u"",
        u"ringwise: EIA-96 index 97 does not exist (01 to 96)\n");
    row("smd: five digits", {"--smd", "47011"}, 2, u"",
        u"ringwise: 5 digits: no marking (3 digits: a 2\u201310 % part; 4 digits: a 1 % part)\n");
    row("smd: not a marking, Danish", {"--language", "da", "--smd", "abc"}, 2, u"",
        u"ringwise: Ikke en SMD-m\u00e6rkning: abc\n");
    row("smd and value together", {"--smd", "472", "--value", "1"}, 2, u"",
        u"ringwise: give one of --bands, --value and --smd; see --help\n");
    row("neither bands nor value, Danish", {"--language", "da"}, 2, u"",
        u"ringwise: angiv \u00e9n af --bands, --value og --smd; se --help\n");
    row("unknown argument", {"--colour"}, 2, u"",
        u"ringwise: unknown argument '--colour'; see --help\n");
    // What a shell passes on when the value is not quoted: the second word is refused, not joined
    // to the first.
    row("a word that is no option", {"--value", "4,7", "Kilo"}, 2, u"",
        u"ringwise: unknown argument 'Kilo'; see --help\n");
    // The one row with status 1: the command line itself is fine, but the window cannot open. It
    // depends on withoutDisplay() having removed both variables.
    row("no argument and no display", {}, 1, u"",
        u"ringwise: the window needs a display (neither DISPLAY nor WAYLAND_DISPLAY is set); for "
        u"answers without a window see ringwise --help\n");
    row("unknown language", {"--language", "de", "--value", "1"}, 2, u"",
        u"ringwise: unknown language 'de': en or da\n");
    // RINGWISE_VERSION is joined to the literals on either side, so it must be a string literal
    // too.
    row("version", {"--version"}, 0, u"ringwise " RINGWISE_VERSION "\n", u"");
}

void tst_CommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run answer = run(arguments);
    // Standard error goes first, because QCOMPARE leaves the slot at the first difference and the
    // program's own message explains a failure best.
    QCOMPARE(answer.err, err);
    QCOMPARE(answer.out, out);
    QCOMPARE(answer.status, status);
}

// Each row must succeed and start with its mode option, which the test branches on. Bands must be
// full English names in lower case with no blanks, as the names from the JSON are joined in that
// form and compared with the argument.
void tst_CommandLine::jsonSaysWhatTheTextSays_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("bands, 5") << QStringList{"--bands", "red,red,black,black,brown"};
    QTest::newRow("bands, 6") << QStringList{"--bands", "brown,black,black,black,brown,red"};
    QTest::newRow("bands, 4 with Gold") << QStringList{"--bands", "yellow,violet,red,gold"};
    QTest::newRow("bands, zero") << QStringList{"--bands", "black,black,red"};
    QTest::newRow("value 4k75") << QStringList{"--value", "4k75"};
    QTest::newRow("value 0R47") << QStringList{"--value", "0R47"};
    QTest::newRow("value 1000G") << QStringList{"--value", "1000G"};
    QTest::newRow("value 0") << QStringList{"--value", "0"};
    QTest::newRow("smd 472") << QStringList{"--smd", "472"};
    QTest::newRow("smd 47R") << QStringList{"--smd", "47R"};
    QTest::newRow("combine 3k2 from E12") << QStringList{"--combine", "3k2"};
    QTest::newRow("combine 1k from a list, 3 parts")
        << QStringList{"--combine", "1k", "--from", "330 470 680", "--parts", "3"};
}

void tst_CommandLine::jsonSaysWhatTheTextSays()
{
    QFETCH(QStringList, arguments);
    const Run text = run(arguments);
    // --json is put in front for this run only, so arguments.first() is still the mode.
    const Run json = run(QStringList{"--json"} + arguments);
    QCOMPARE(text.status, 0);
    QCOMPARE(json.status, 0);
    QCOMPARE(json.out.count(u'\n'), 1); // one object, one line
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The same JSON whatever the language.
    QCOMPARE(run(QStringList{"--language", "da", "--json"} + arguments).out, json.out);

    // The output ends with a line break, so the last element is an empty string and the last real
    // line is at size() - 2.
    const QStringList lines = text.out.split(u'\n');
    auto names = [](const QJsonValue &value) {
        QStringList list;
        for (const QJsonValue &v : value.toArray())
            list << v.toString();
        return list;
    };
    const double ohms = object.value(QStringLiteral("ohms")).toDouble();
    if (arguments.first() == QLatin1String("--bands")) {
        QCOMPARE(object.value(QStringLiteral("line")).toString(), lines[0]);
        QCOMPARE(object.value(QStringLiteral("hint")).toString(), lines[1]);
        QCOMPARE(names(object.value(QStringLiteral("bands"))).join(u',').toLower(), arguments[1]);
        QVERIFY(lines[0].startsWith(object.value(QStringLiteral("value")).toString()));
    } else if (arguments.first() == QLatin1String("--value")) {
        QCOMPARE(object.value(QStringLiteral("value")).toString(), lines[0]);
        for (const int count : {3, 4}) {
            const QString key = QStringLiteral("bands%1").arg(count);
            const QString shown = lines[count - 2].section(QStringLiteral(": "), 1);
            // A count of bands that cannot carry the value is null in the JSON, with the printed
            // reason under its own key. For zero the text adds a remark after Black, so only its
            // beginning is compared.
            if (object.value(key).isNull())
                QCOMPARE(object.value(key + QStringLiteral("Reason")).toString(), shown);
            else if (ohms == 0)
                QVERIFY(shown.startsWith(names(object.value(key)).join(QStringLiteral(", "))));
            else
                QCOMPARE(names(object.value(key)).join(QStringLiteral(", ")), shown);
        }
        // mid(5) drops "SMD: ". The word none becomes an empty string, which is what joining an
        // empty array gives.
        QCOMPARE(names(object.value(QStringLiteral("smd"))).join(QStringLiteral(" \u00b7 ")),
                 lines[lines.size() - 2].mid(5).replace(QStringLiteral("none"), QString()));
    } else if (arguments.first() == QLatin1String("--combine")) {
        // Each way's parts and value as the text line writes them, one line each.
        const QJsonArray ways = object.value(QStringLiteral("combinations")).toArray();
        // Two elements are no ways: the heading at the start and the empty string after the last
        // line break.
        QCOMPARE(ways.size(), lines.size() - 2);
        for (qsizetype i = 0; i < ways.size(); ++i) {
            const QJsonObject way = ways[i].toObject();
            const QString line = lines[i + 1];
            // The fraction is the exact value, either as numerator/denominator or as a whole
            // number with no stroke, which is then divided by 1.
            QStringList fraction = way.value(QStringLiteral("fraction")).toString().split(u'/');
            const double exact =
                fraction[0].toDouble() / (fraction.size() > 1 ? fraction[1].toDouble() : 1.0);
            QVERIFY(std::abs(way.value(QStringLiteral("ohms")).toDouble() / exact - 1) < 1e-12);
            const double error = way.value(QStringLiteral("error")).toDouble();
            const double target = object.value(QStringLiteral("target")).toDouble();
            // The error is relative and signed: 3300 for a target of 3200 gives +0,03125. It is a
            // fraction here, while the text shows per cent.
            QVERIFY(std::abs(exact / target - 1 - error) < 1e-9);
            // "(exact)" and an error of exactly 0 must go together, so an exact way may not carry
            // a rounding remainder in the JSON.
            QCOMPARE(line.endsWith(QStringLiteral("(exact)")), error == 0);
            // The parts in the order written.
            QString parts = line.section(QStringLiteral(" = "), 0, 0).section(u' ', 1);
            parts.remove(u'(').remove(u')');
            QStringList numbers;
            for (const QString &part :
                 parts.split(QRegularExpression(QStringLiteral(" [+\u2225] ")))) {
                const ColourCode::ParsedValue value =
                    ColourCode::parseValue(part.section(QStringLiteral(" ("), 0, 0));
                QCOMPARE(value.error, ColourCode::ParseError::None);
                // Both sides are turned into text by QString::number, which keeps six significant
                // digits, so rounding in pow cannot make equal parts differ.
                numbers << QString::number(double(value.value.significand) *
                                           std::pow(10.0, value.value.exponent));
            }
            QStringList jsonParts;
            for (const QJsonValue &part : way.value(QStringLiteral("parts")).toArray())
                jsonParts << QString::number(part.toDouble());
            QCOMPARE(jsonParts, numbers);
        }
        // Each way has had its own ohms checked above, so the read-back of a single value below
        // does not apply.
        return;
    } else {
        QCOMPARE(object.value(QStringLiteral("value")).toString(), lines[0]);
        QCOMPARE(object.value(QStringLiteral("marking")).toString(), lines[1]);
        QCOMPARE(object.value(QStringLiteral("series")).toString(), lines[2]);
    }
    // "ohms" is the number the text says: the value line read back.
    const ColourCode::ParsedValue parsed =
        ColourCode::parseValue(object.value(QStringLiteral("value")).toString());
    QCOMPARE(parsed.error, ColourCode::ParseError::None);
    // 4,75 Kilo Ohm reads back as 475 times 10^1, which is 4750. QCOMPARE allows doubles a tiny
    // relative difference, so 47 times 10^-2 still matches 0,47.
    QCOMPARE(double(parsed.value.significand) * std::pow(10.0, parsed.value.exponent), ohms);
}

void tst_CommandLine::qtOptionsStartTheWindow()
{
    // Qt's own options are the window's: "-platform offscreen" opens it with no display.
    QProcess process;
    QProcessEnvironment environment = withoutDisplay();
    QTemporaryDir config;
    // Keeps settings found through this variable out of the user's own configuration, so a run
    // neither depends on them nor changes them.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(environment);
    // The options come with one dash and with two, with a value and, for -reverse, without one.
    for (const QStringList &arguments :
         {QStringList{"-platform", "offscreen"}, QStringList{"--platform", "offscreen", "-reverse"},
          QStringList{"-platform", "offscreen", "-style", "fusion"}}) {
        process.start(QStringLiteral(RINGWISE_BINARY), arguments);
        QVERIFY(process.waitForStarted());
        // A window stays open until it is closed, so still running after 1,5 seconds counts as
        // success. A program that ends sooner has refused something, and its message goes into the
        // failure text.
        QVERIFY2(!process.waitForFinished(1500),
                 qPrintable(arguments.join(u' ') + QStringLiteral(": ") +
                            QString::fromUtf8(process.readAllStandardError())));
        // The same QProcess serves all three rounds and cannot start again while its program runs,
        // so the end has to be waited for.
        process.kill();
        process.waitForFinished();
    }
}

void tst_CommandLine::labelsAreWrittenWholeOrNotAtAll()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kit.pdf"));
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Content that is no PDF, so the check for "%PDF-" below shows that the old file was really
    // replaced.
    old.write("an older sheet");
    old.close();
    const Run written = run({"--labels", "E12:10-1M", "--pdf", pdf, "--sheet", "a4-3x8"});
    QCOMPARE(written.err, QString());
    QCOMPARE(written.status, 0);
    // The series gives 61 values, as five decades of twelve and the upper end. A sheet of 3 by 8
    // holds 24 labels, so they fill two pages and put 13 on a third.
    QCOMPARE(written.out, pdf + QStringLiteral(": 61 labels on 3 pages\n"));
    QFile sheet(pdf);
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QVERIFY(sheet.readAll().startsWith("%PDF-"));
    // Replaced whole, and nothing left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"kit.pdf"});

    // A value no four-band part carries gets a label that says so; Danish.
    const Run danish =
        run({"--language", "da", "--labels", "10 4k75", "--pdf", pdf, "--part", "4"});
    // 4k75 needs three digits, which a four-band part does not have. That is reported on standard
    // output with status 0, and the value still counts among the labels.
    QCOMPARE(danish.status, 0);
    QCOMPARE(danish.out, pdf + QString::fromUtf16(u": 2 etiketter p\u00e5 1 side\n"
                                                  u"Uden ringe, etiketten siger hvorfor: "
                                                  u"4,75 Kilo Ohm\n"));
}

// Rows without --pdf get one from the test. The last row passes an empty name instead, to reach
// the message about the missing file.
void tst_CommandLine::badLabelListsWriteNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    QTest::newRow("unknown unit") << QStringList{"--labels", "10,22,4x7"}
                                  << "ringwise: value 3, 4x7: Unexpected text: x7\n";
    QTest::newRow("below the smallest") << QStringList{"--labels", "10 0.001"}
                                        << "ringwise: value 2, 0,001 Ohm: Smaller than 0,01 Ohm\n";
    QTest::newRow("above the largest") << QStringList{"--labels", "10 1000G"}
                                       << "ringwise: value 2, 1000 Giga Ohm: Larger than 99 Giga "
                                          "Ohm\n";
    QTest::newRow("empty list") << QStringList{"--labels", " , "} << "ringwise: no values given\n";
    // @LIST is a placeholder that the test replaces with @ and the path of the list file it has
    // written.
    QTest::newRow("a list of 100,000 values")
        << QStringList{"--labels", "@LIST"} << "ringwise: more than 10000 values\n";
    QTest::newRow("unknown sheet") << QStringList{"--labels", "10", "--sheet", "a5"}
                                   << "ringwise: unknown sheet a5: a4-3x7, a4-3x8, letter-3x10 "
                                      "or list\n";
    QTest::newRow("six bands") << QStringList{"--labels", "10", "--part", "6"}
                               << "ringwise: --part 6: 4 or 5\n";
    QTest::newRow("unknown tolerance")
        << QStringList{"--labels", "10", "--tolerance", "3%"}
        << "ringwise: unknown tolerance 3%: 1%, 2%, 0.5%, 0.25%, 0.1%, 0.05%, 5% or 10%\n";
    QTest::newRow("no --pdf") << QStringList{"--labels", "10", "--pdf", ""}
                              << "ringwise: --labels needs --pdf FILE\n";
}

void tst_CommandLine::badLabelListsWriteNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    QTemporaryDir dir;
    QFile list(dir.filePath(QStringLiteral("list.txt")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // Written for every row, even those that do not use it, so the directory check at the end can
    // expect the same single file. Closing it puts all the lines on disk before the program
    // starts.
    list.write(QByteArray("1k\n").repeated(100000));
    list.close();
    arguments.replaceInStrings(QStringLiteral("@LIST"), u'@' + list.fileName());
    const QString pdf = dir.filePath(QStringLiteral("kit.pdf"));
    if (!arguments.contains(QStringLiteral("--pdf")))
        arguments << QStringLiteral("--pdf") << pdf;
    const Run refused = run(arguments);
    QCOMPARE(refused.status, 2);
    QCOMPARE(refused.out, QString());
    QCOMPARE(refused.err, err);
    // Neither a PDF nor a half-written file beside it may remain after a refusal.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"list.txt"});
}

void tst_CommandLine::helpListsEveryOptionOnOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("English") << QStringList{"--help"};
    QTest::newRow("Danish") << QStringList{"--language", "da", "--help"};
    QTest::newRow("-h") << QStringList{"-h"};
}

void tst_CommandLine::helpListsEveryOptionOnOneLine()
{
    QFETCH(QStringList, arguments);
    const Run help = run(arguments);
    QCOMPARE(help.status, 0);
    const QStringList lines = help.out.split(u'\n');
    for (const char *option : {"--bands", "--value", "--smd", "--combine", "--json", "--language",
                               "--help", "--version"}) {
        const auto count = std::count_if(lines.begin(), lines.end(), [&](const QString &line) {
            // The blank after the name keeps a longer option with the same beginning from being
            // counted, and the two in front leave out mentions inside other lines.
            return line.startsWith(QStringLiteral("  ") + QLatin1String(option) + u' ');
        });
        QVERIFY2(count == 1, option);
    }
    for (const QString &line : lines)
        QVERIFY2(line.size() <= 100, qPrintable(line));
}

// Runs the tests under a QCoreApplication, so the test program needs no display either.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"

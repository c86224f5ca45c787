#include <QProcess>
#include <QTest>

// The built program, run as a script would run it: no display, and a platform plugin that does
// not exist, so any use of one would fail.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
};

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
    row("bands: 5 bands by name", {"--bands", "red,red,black,black,brown"}, 0,
        u"220 Ohm\tTolerance +- 1%\nE6 \u00b7 217,8 \u2013 222,2 Ohm \u00b7 Reversed: 10 Kilo Ohm "
        u"+- 2%\n",
        u"");
    row("bands: IEC codes, any case", {"--bands", "ye,VT,Rd"}, 0, u"4,7 Kilo Ohm\nE6\n", u"");
    row("bands: Danish names and texts",
        {"--language", "da", "--bands", "Gul,Violet,R\u00f8d,Guld"}, 0,
        u"47,2 Ohm\nIngen E-r\u00e6kke \u00b7 2 cifre + tolerance: 4,7 Kilo Ohm +- 5%\n", u"");
    row("bands: 6 bands, reversed impossible (Black tolerance)",
        {"--bands", "brown, black, black, black, brown, red"}, 0,
        u"100 Ohm\tTolerance +- 1%\tTemperature Coefficient 50 ppm/K\nE6 \u00b7 99 \u2013 101 "
        u"Ohm\n",
        u"");
    row("bands: all digits Black give no line", {"--bands", "black,black,red"}, 0, u"\n\n", u"");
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
    row("bands: too many", {"--bands", "red,red,red,red,red,red,red"}, 2, u"",
        u"ringwise: 7 bands given; 3 to 6 are read\n");
    row("value: 4k7", {"--value", "4k7"}, 0,
        u"4,7 Kilo Ohm\n3 bands: Yellow, Violet, Red\n4 bands: Yellow, Violet, Black, Brown\nE6\n"
        u"Nearest: E12 4,7 Kilo Ohm \u00b7 E24 4,7 Kilo Ohm \u00b7 E96 4,75 Kilo Ohm\n"
        u"SMD: 472 \u00b7 4701\n",
        u"");
    row("value: 0R47 in Danish", {"--language", "da", "--value", "0R47"}, 0,
        u"0,47 Ohm\n3 bands: Gul, Violet, S\u00f8lv\n4 bands: Sort, Gul, Violet, S\u00f8lv\nE6\n"
        u"Nearest: E12 0,47 Ohm \u00b7 E24 0,47 Ohm \u00b7 E96 0,475 Ohm\nSMD: R47 \u00b7 R470\n",
        u"");
    row("value: too many digits for 3 bands", {"--value", "4,75 kOhm"}, 0,
        u"4,75 Kilo Ohm\n3 bands: More than 2 significant digits\n4 bands: Yellow, Violet, Green, "
        u"Brown\nE96\nNearest: E12 4,7 Kilo Ohm \u00b7 E24 4,7 Kilo Ohm \u00b7 E96 4,75 Kilo Ohm\n"
        u"SMD: 4751 \u00b7 66B\n",
        u"");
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
    row("neither bands nor value", {"--language", "da"}, 2, u"",
        u"ringwise: give one of --bands, --value and --smd; see --help\n");
    row("unknown argument", {"--colour"}, 2, u"",
        u"ringwise: unknown argument '--colour'; see --help\n");
    row("unknown language", {"--language", "de", "--value", "1"}, 2, u"",
        u"ringwise: unknown language 'de': en or da\n");
    row("version", {"--version"}, 0, u"ringwise " RINGWISE_VERSION "\n", u"");
}

void tst_CommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(RINGWISE_BINARY), arguments);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), err);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), out);
    QCOMPARE(process.exitCode(), status);
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"

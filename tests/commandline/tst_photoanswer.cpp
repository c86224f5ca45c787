/*
 * Runs the ringwise program as a child process on picture files and compares its exit status,
 * standard output and standard error with fixed expectations. One drawn resistor and one plain
 * picture are made once in a temporary folder and shared by the tests; the damaged pictures are
 * derived from the drawn one's bytes. A picture that is read gives status 0, one without a
 * resistor 1, and a file that cannot be read as an image 2.
 */
#include "common/syntheticresistor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ColourCode;

namespace {

struct Run
{
    int status;
    QString out;
    QString err;
};

// Blocks until the program ends, for at most 60 seconds, then takes both streams from QProcess's
// buffers. The arguments go over as a list, so paths need no shell quoting.
Run ringwise(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(RINGWISE_BINARY), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class tst_PhotoAnswer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsAResistor();
    void answersInJson();
    void saysWhenThereIsNoResistor();
    void refusesWhatIsNoImage_data();
    void refusesWhatIsNoImage();

private:
    // Holds the pictures and deletes them with the test object, so the paths below stay valid
    // through all tests.
    QTemporaryDir m_dir;
    QString m_resistor;
    QString m_plain;
};

void tst_PhotoAnswer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Synthetic::Scene scene;
    scene.length = 0.45;
    // At 120 degrees the body's first end lies at the upper right. The order matters: read
    // backwards, the same bands would be Brown, Red, Black, Black, Brown, or 120 Ohm instead of 10
    // Kilo Ohm.
    scene.angle = 120;
    m_resistor = m_dir.filePath(QStringLiteral("resistor.png"));
    QVERIFY(Synthetic::resistor({Brown, Black, Black, Red, Brown}, scene).save(m_resistor));
    QImage plain(320, 240, QImage::Format_RGB32);
    plain.fill(QColor(90, 100, 110));
    m_plain = m_dir.filePath(QStringLiteral("plain.png"));
    QVERIFY(plain.save(m_plain));
}

void tst_PhotoAnswer::readsAResistor()
{
    const Run english = ringwise({QStringLiteral("--photo"), m_resistor});
    QCOMPARE(english.status, 0);
    QCOMPARE(english.err, QString());
    const QStringList lines = english.out.split(u'\n', Qt::SkipEmptyParts);
    // A summary line, then one to three numbered readings, the best first.
    QVERIFY(lines.size() >= 2 && lines.size() <= 4);
    QCOMPARE(lines[0], QStringLiteral("10 Kilo Ohm\tTolerance +- 1%"));
    QVERIFY2(lines[1].startsWith(QString::fromUtf16(
                 u"1. Brown, Black, Black, Red, Brown \u00b7 10 Kilo Ohm +- 1% \u00b7 ")),
             qPrintable(lines[1]));
    // The confidence as English writes a percentage, and as Danish does.
    QVERIFY2(
        QRegularExpression(QString::fromUtf16(u"\u00b7 \\d{1,3}%$")).match(lines[1]).hasMatch(),
        qPrintable(lines[1]));

    const Run danish = ringwise({QStringLiteral("--photo"), m_resistor,
                                 QStringLiteral("--language"), QStringLiteral("da")});
    QCOMPARE(danish.status, 0);
    QVERIFY2(danish.out.contains(QString::fromUtf16(u"1. Brun, Sort, Sort, R\u00f8d, Brun")),
             qPrintable(danish.out));
    // Matched against the whole output, so the line's end is a literal newline here, not the $
    // used on the split line above.
    QVERIFY2(
        QRegularExpression(QString::fromUtf16(u"\u00b7 \\d{1,3} %\n")).match(danish.out).hasMatch(),
        qPrintable(danish.out));
}

void tst_PhotoAnswer::answersInJson()
{
    // Colour names and tolerance must stay English under both languages: the JSON is for programs,
    // and the language option may not change it.
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("da")}) {
        const Run run = ringwise({QStringLiteral("--photo"), m_resistor, QStringLiteral("--json"),
                                  QStringLiteral("--language"), language});
        QCOMPARE(run.status, 0);
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(object.value(QStringLiteral("file")).toString(), m_resistor);
        const QJsonObject box = object.value(QStringLiteral("resistor")).toObject();
        // Drawn at the middle of a 640 x 480 frame, 288 px long, turned by 120 degrees.
        QVERIFY(std::abs(box.value(QStringLiteral("x")).toDouble() +
                         box.value(QStringLiteral("width")).toDouble() / 2 - 320) < 20);
        QVERIFY(std::abs(box.value(QStringLiteral("y")).toDouble() +
                         box.value(QStringLiteral("height")).toDouble() / 2 - 240) < 20);
        // The direction counts too: 300 degrees, the same axis seen from the other end, would
        // fail.
        QVERIFY(std::abs(box.value(QStringLiteral("angle")).toDouble() - 120) < 5);
        const QJsonArray readings = object.value(QStringLiteral("readings")).toArray();
        QVERIFY(!readings.isEmpty() && readings.size() <= 3);
        const QJsonObject best = readings.first().toObject();
        QCOMPARE(best.value(QStringLiteral("bands")).toArray(),
                 QJsonArray({"Brown", "Black", "Black", "Red", "Brown"}));
        QCOMPARE(best.value(QStringLiteral("ohms")).toDouble(), 10000.0);
        QCOMPARE(best.value(QStringLiteral("tolerance")).toString(), QStringLiteral("+- 1%"));
        // A fraction here, where the text output prints a percentage.
        const double confidence = best.value(QStringLiteral("confidence")).toDouble();
        QVERIFY(confidence > 0 && confidence <= 1);
    }
}

void tst_PhotoAnswer::saysWhenThereIsNoResistor()
{
    const Run run = ringwise({QStringLiteral("--photo"), m_plain});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("ringwise: %1: no resistor found\n").arg(m_plain));
    const Run json = ringwise({QStringLiteral("--photo"), m_plain, QStringLiteral("--json")});
    QCOMPARE(json.status, 1);
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // toArray() also gives an empty array for a missing key, so the type is checked first.
    QVERIFY(object.value(QStringLiteral("readings")).isArray());
    QVERIFY(object.value(QStringLiteral("readings")).toArray().isEmpty());
}

void tst_PhotoAnswer::refusesWhatIsNoImage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text") << QByteArray("hello\n") << QStringLiteral("not an image");
    QFile png(m_resistor);
    QVERIFY(png.open(QIODevice::ReadOnly));
    const QByteArray whole = png.readAll();
    // The first 900 bytes keep the PNG signature and header, so the file is still recognised as a
    // picture and fails later than plain text does.
    QTest::newRow("cut short") << whole.left(900)
                               << QStringLiteral("the image is damaged or cut short");
    // A chunk whose check sum fails: the decoder's own complaint stays off standard error.
    QByteArray corrupt = whole;
    // XOR with a non-zero value changes each of these 60 bytes, while the first 120, with
    // signature and header, stay intact.
    for (qsizetype i = 120; i < 180; ++i)
        corrupt[i] = char(corrupt[i] ^ 0x5a);
    QTest::newRow("corrupt chunk, one line")
        << corrupt << QStringLiteral("the image is damaged or cut short");
}

void tst_PhotoAnswer::refusesWhatIsNoImage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // The name has no suffix to hint at a format, and each row overwrites the same file.
    const QString file = m_dir.filePath(QStringLiteral("bad"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    // Closing flushes the bytes to disk before the child process opens the file.
    out.close();
    const Run run = ringwise({QStringLiteral("--photo"), file});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    // An exact comparison, so a further line from the image decoder would fail the test.
    QCOMPARE(run.err, QStringLiteral("ringwise: %1: %2\n").arg(file, reason));
    const Run missing =
        ringwise({QStringLiteral("--photo"), m_dir.filePath(QStringLiteral("none.png"))});
    QCOMPARE(missing.status, 2);
    QVERIFY(missing.err.endsWith(QStringLiteral(": cannot be read\n")));
}

QTEST_GUILESS_MAIN(tst_PhotoAnswer)
#include "tst_photoanswer.moc"

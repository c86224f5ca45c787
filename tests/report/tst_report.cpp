/*
 * Feeds Report::photoStatus one outcome per data row and compares the whole text it returns, in
 * English or Danish, so a change of wording there must be made in these rows too.
 */
#include "report/report.h"

#include "language/language.h"

#include <QTest>

using namespace Language;

class tst_Report : public QObject
{
    Q_OBJECT

private slots:
    void photoStatus_data();
    void photoStatus();
};

void tst_Report::photoStatus_data()
{
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("anyReading");
    QTest::addColumn<double>("confidence");
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("danish");
    QTest::addColumn<QString>("status");

    const QString notSure = QStringLiteral("Not sure: compare the bands with the photo before "
                                           "applying.");
    QTest::newRow("no body") << false << false << 0.0 << 0.0 << false
                             << QStringLiteral("No resistor was found in this photo.");
    // At 40 pixels the part is small, yet no pixel count is expected: with no reading at all, this
    // message stands alone.
    QTest::newRow("body, no bands, small")
        << true << false << 0.0 << 40.0 << false
        << QStringLiteral("A resistor was found, but its bands could not "
                          "be read. A closer, sharper photo may help.");
    // Exactly 0.8 already counts as sure and gives an empty status, even at 60 pixels; 0.79 below
    // does not.
    QTest::newRow("sure, small") << true << true << 0.8 << 60.0 << false << QString();
    QTest::newRow("sure, large") << true << true << 0.95 << 400.0 << false << QString();
    QTest::newRow("unsure, large") << true << true << 0.79 << 300.0 << false << notSure;
    QTest::newRow("unsure, 150 px") << true << true << 0.5 << 150.0 << false << notSure;
    // The limit applies to the unrounded length: 149.6 is under 150 and gets the hint, though the
    // text rounds it to 150; 150.0 above gets none.
    QTest::newRow("unsure, 149.6 px")
        << true << true << 0.5 << 149.6 << false
        << notSure + QStringLiteral(" The resistor is only 150 pixels long in this photo: a photo "
                                    "from closer, saved at the camera's best quality, reads its "
                                    "bands more surely.");
    QTest::newRow("unsure, 87.4 px, Danish")
        << true << true << 0.3 << 87.4 << true
        << QString::fromUtf16(u"Ikke sikker: sammenlign ringene med fotoet, f\u00f8r du anvender. "
                              u"Modstanden er kun 87 pixel lang p\u00e5 dette foto: et foto taget "
                              u"t\u00e6ttere p\u00e5 og gemt i kameraets bedste kvalitet "
                              u"l\u00e6ser ringene mere sikkert.");
}

void tst_Report::photoStatus()
{
    QFETCH(bool, found);
    QFETCH(bool, anyReading);
    QFETCH(double, confidence);
    QFETCH(double, length);
    QFETCH(bool, danish);
    QFETCH(QString, status);
    // Set in both branches because the language outlives a row: an English row run after a Danish
    // one would otherwise get Danish text.
    if (danish)
        Change2dk();
    else
        Change2uk();
    QCOMPARE(Report::photoStatus(found, anyReading, confidence, length), status);
}

QTEST_GUILESS_MAIN(tst_Report)
#include "tst_report.moc"

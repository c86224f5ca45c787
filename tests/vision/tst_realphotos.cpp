#include "colourcode/reading.h"
#include "language/language.h"
#include "report/report.h"
#include "vision/imagefile.h"
#include "vision/photoreader.h"

#include <QFile>
#include <QTest>

using namespace ColourCode;

// Real photographs (a USB microscope, beige four-band and blue five-band parts on wood, paper and
// cloth; MIT licence beside them) read as a user's would be: the value right first. Synthetic
// parts are painted with the reader's own colours and cannot show a wrong colour table; these can.
class tst_RealPhotos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Language::Change2uk(); }
    void readsTheValueFirst_data();
    void readsTheValueFirst();
};

namespace {

std::optional<Colour> named(const QString &name)
{
    for (int c = 0; c < ColourCount; ++c)
        if (name == Language::colourName(c, Language::Uk))
            return Colour(c);
    return std::nullopt;
}

// The value a part's bands say, in hundredths of an ohm.
quint64 valueOf(const QList<Colour> &bands)
{
    const std::optional<Bands> lists = listsFor(bands);
    return lists ? read(*lists, Report::captions(), WithoutHint, ZeroAsValue).hundredths : 0;
}

} // namespace

void tst_RealPhotos::readsTheValueFirst_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<Colour>>("bands");
    QFile labels(QStringLiteral(RINGWISE_PHOTOS "/labels.csv"));
    QVERIFY(labels.open(QIODevice::ReadOnly | QIODevice::Text));
    labels.readLine();
    while (!labels.atEnd()) {
        const QStringList fields = QString::fromUtf8(labels.readLine()).trimmed().split(u',');
        if (fields.size() != 2)
            continue;
        QList<Colour> bands;
        for (const QString &name : fields[1].split(u' '))
            bands << named(name).value_or(Black);
        QTest::newRow(qPrintable(fields[1])) << fields[0] << bands;
    }
}

void tst_RealPhotos::readsTheValueFirst()
{
    QFETCH(QString, file);
    QFETCH(QList<Colour>, bands);
    const Vision::LoadedImage image = Vision::loadImage(QStringLiteral(RINGWISE_PHOTOS "/") + file);
    QCOMPARE(image.error, Vision::ImageError::None);
    const Vision::PhotoReading reading = Vision::readPhoto(image.image);
    QVERIFY2(reading.found, "no resistor found");
    QVERIFY2(!reading.readings.empty(), "no bands read");
    QCOMPARE(valueOf(reading.readings.front().bands), valueOf(bands));
}

QTEST_GUILESS_MAIN(tst_RealPhotos)
#include "tst_realphotos.moc"

// Writes where the resistor's body lies in each labelled photo, for training the body finder's
// network (tools/trainbodies.sh): of the bodies the reader finds without a network, the one it
// keeps when that reads the printed value first, else the best supported other one that does;
// photos where none does are left out. (Without the network, so that what it is trained on does
// not depend on the network before it.) One line per photo: file, then the box in the photo's
// pixels (centre x, centre y, length along the axis, thickness, angle in degrees clockwise), the
// photo's size, and its fold by value (as tools/fitcolours.sh --folds K deals them with its default
// seed), so that a network trained without one fold can read that fold out of sample.
//
//   bodyboxes FOLDER --out FILE [--folds K]   (K: 5 if not given)
//
// Only photos whose licence allows fitting may be given (in this project: microscope/).
#include "tools/photoset.h"
#include "vision/colourmodel.h"
#include "vision/imagefile.h"
#include "vision/photoreader.h"

#include "language/language.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QtConcurrent>

#include <cstdio>

using namespace PhotoSet;

namespace {

struct Found
{
    bool found = false;
    Vision::ResistorBox box;
    QSize size;
};

Found boxOf(const QString &folder, const Labelled &photo)
{
    Found out;
    const Vision::LoadedImage image = Vision::loadImage(folder + u'/' + photo.file);
    if (image.image.isNull())
        return out;
    out.size = image.image.size();
    const QString truth = truthOf(photo);
    const Vision::PhotoReading kept =
        Vision::readPhoto(image.image, Vision::fittedColourModel(), nullptr);
    if (rankOf(kept.readings, truth) == 1) {
        out.found = true;
        out.box = kept.resistor;
        return out;
    }
    double best = -1;
    for (const Vision::PhotoReading &body :
         Vision::readEveryBody(image.image, Vision::fittedColourModel(), nullptr))
        if (rankOf(body.readings, truth) == 1 && body.readings.front().support > best) {
            best = body.readings.front().support;
            out.found = true;
            out.box = body.resistor;
        }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int folds = 5;
    const qsizetype f = args.indexOf(QStringLiteral("--folds"));
    if (f >= 0 && f + 1 < args.size()) {
        folds = args[f + 1].toInt();
        args.remove(f, 2);
    }
    const qsizetype o = args.indexOf(QStringLiteral("--out"));
    if (args.size() != 3 || o != 1 || folds < 2) {
        std::fprintf(stderr, "usage: bodyboxes FOLDER --out FILE [--folds K]\n");
        return 2;
    }
    Language::SelectedLanguage = Language::Uk;
    Language::ChangeLanguage();
    const QString folder = args[0];
    const QList<Labelled> photos = photosOf(folder);
    if (photos.isEmpty()) {
        std::fprintf(stderr, "bodyboxes: no labels.csv in %s\n", qPrintable(folder));
        return 2;
    }
    const QList<Found> boxes = QtConcurrent::blockingMapped(
        photos, [&folder](const Labelled &photo) { return boxOf(folder, photo); });
    // The folds fitcolours deals with its default seed.
    const std::vector<int> fold = foldsByValue(photos, folds, 20261216);
    QByteArray text = "file,cx,cy,length,thickness,angle,width,height,fold\n";
    int written = 0;
    for (qsizetype i = 0; i < photos.size(); ++i) {
        const Found &f = boxes[i];
        if (!f.found)
            continue;
        ++written;
        text += QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9\n")
                    .arg(photos[i].file)
                    .arg(f.box.x + f.box.width / 2, 0, 'f', 1)
                    .arg(f.box.y + f.box.height / 2, 0, 'f', 1)
                    .arg(f.box.width, 0, 'f', 1)
                    .arg(f.box.height, 0, 'f', 1)
                    .arg(f.box.angle, 0, 'f', 2)
                    .arg(f.size.width())
                    .arg(f.size.height())
                    .arg(fold[std::size_t(i)])
                    .toUtf8();
    }
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        std::fprintf(stderr, "bodyboxes: cannot write %s\n", qPrintable(args[2]));
        return 2;
    }
    std::printf("%d of %lld photos: body found reading the printed value first\n", written,
                static_cast<long long>(photos.size()));
    return 0;
}

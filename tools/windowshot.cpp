// Saves a picture of the window as a user would see it, for looking at changes:
//   windowshot <file.png> [en|da] [bands 3-6] [entries of the six lists, comma-separated]
//   windowshot <file.png> [en|da] --photo <image>   (the photo dialog once it has read the image)
// e.g. windowshot shot.png da 5 4,7,0,2,6,0. Offscreen (QT_QPA_PLATFORM=offscreen) or on a
// display; QT_SCALE_FACTOR=2 gives the window at twice the scale. Not part of the default build.
#include "app/startup.h"
#include "platform/colorcombobox.h"
#include "platform/radiogroup.h"
#include "window/mainform.h"
#include "window/photodialog.h"
#include "window/photoreaderaccess.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: windowshot <file.png> [en|da] [bands] [entries]\n");
        return 2;
    }
    QTemporaryDir settings; // never the user's own settings
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    PhotoReaderAccess::setLoader(
        [](QString *) -> PhotoReaderAccess::ReadPhoto { return Vision::readPhotoInto; });
    std::unique_ptr<TForm1> form = startRingwise();
    form->show();
    QStringList args = QApplication::arguments().mid(2);
    if (!args.isEmpty() &&
        (args.first() == QLatin1String("da") || args.first() == QLatin1String("en"))) {
        form->LanguageGrp->setItemIndex(args.takeFirst() == QLatin1String("da") ? 1 : 0);
    }
    if (args.size() == 2 && args.first() == QLatin1String("--photo")) {
        PhotoDialog *dialog = form->openPhoto(args.last());
        QEventLoop wait;
        QObject::connect(dialog, &PhotoDialog::finished, &wait, &QEventLoop::quit);
        if (dialog->isReading())
            wait.exec();
        QCoreApplication::processEvents();
        return dialog->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    }
    if (!args.isEmpty()) {
        form->NumberBands->setItemIndex(args.takeFirst().toInt() - 3);
    }
    if (!args.isEmpty()) {
        const QStringList entries = args.takeFirst().split(u',');
        const auto lists = form->lists();
        for (int i = 0; i < entries.size() && i < int(lists.size()); ++i) {
            lists[std::size_t(i)]->setCurrentIndex(entries[i].toInt());
            emit lists[std::size_t(i)]->change();
        }
    }
    QCoreApplication::processEvents();
    return form->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

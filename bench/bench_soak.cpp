// A day's use in a few seconds: the real window, driven through its own widgets, switches the
// language 5,000 times and takes 5,000 picks spread over the six lists and the band counts.
// Prints the resident memory at the start, after 1,000 actions and at the end, with the growth
// from 1,000 actions on and the peak above the start.
//   bench_soak [actions]   (default 10000: half switches, half picks)
#include "app/startup.h"
#include "platform/application.h"
#include "platform/colorcombobox.h"
#include "platform/radiogroup.h"
#include "window/mainform.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <QPixmapCache>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace {

// Resident memory in KiB, from /proc/self/statm.
long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

int main(int argc, char *argv[])
{
    Platform::Application app(argc, argv);
    const int actions = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir settings; // the language file goes here, not beside the benchmark
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    if (qEnvironmentVariableIsSet("SOAK_NOCACHE"))
        QPixmapCache::setCacheLimit(0);
    if (qEnvironmentVariableIsSet("SOAK_LIMIT"))
        QPixmapCache::setCacheLimit(qEnvironmentVariableIntValue("SOAK_LIMIT"));
    std::unique_ptr<TForm1> form = startRingwise();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return 1;
    QCoreApplication::processEvents();

    const long start = residentKiB();
    long peak = start, atThousand = 0;
    const auto lists = form->lists();
    for (int i = 0; i < actions; ++i) {
        if (i % 2 == 0 && !qEnvironmentVariableIsSet("SOAK_PICKS")) {
            // A language switch, as a click on the other language.
            const int other = 1 - form->LanguageGrp->itemIndex();
            if (qEnvironmentVariableIsSet("SOAK_CODE"))
                form->LanguageGrp->setItemIndex(other);
            else
                QTest::mouseClick(form->LanguageGrp->button(other), Qt::LeftButton);
        } else if (i % 2 == 1 && !qEnvironmentVariableIsSet("SOAK_SWITCHES")) {
            const int pick = i / 2;
            if (pick % 50 == 0) // now and then another band count
                QTest::mouseClick(form->NumberBands->button((pick / 50) % 4), Qt::LeftButton);
            Platform::ColorComboBox *list = lists[std::size_t(pick % 6)];
            if (list->isHidden())
                list = lists[std::size_t(pick % 2)];
            list->setFocus();
            QTest::keyClick(list, (pick / 6) % 3 == 2 ? Qt::Key_Up : Qt::Key_Down);
        }
        QCoreApplication::processEvents(); // every repaint the action asked for
        if ((i + 1) % 100 == 0)
            peak = std::max(peak, residentKiB());
        if (i + 1 == 1000)
            atThousand = residentKiB();
    }
    const long end = residentKiB();
    if (qEnvironmentVariableIsSet("SOAK_TRIM")) {
        malloc_trim(0);
        std::printf("after malloc_trim: %ld\n", residentKiB());
    }
    peak = std::max(peak, end);
    std::printf("resident memory (KiB): start %ld, after 1000 actions %ld, end (%d actions) %ld\n",
                start, atThousand, actions, end);
    std::printf("growth from 1000 actions to the end: %ld KiB (goal < 1024); peak above start: "
                "%ld KiB (goal <= 5120)\n",
                end - atThousand, peak - start);
    return 0;
}

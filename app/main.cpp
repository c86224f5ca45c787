#include "app/embeddedwindow.h"
#include "commandline/commandline.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_LINUX
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// The folder of the running executable, without an application object.
QString executableFolder(const char *argv0)
{
#ifdef Q_OS_LINUX
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!self.isEmpty())
        return QFileInfo(self).absolutePath();
#endif
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

int fail(const QString &message)
{
    std::fprintf(stderr, "ringwise: %s\n", message.toLocal8Bit().constData());
    return 1;
}

// The modules the program loads when they are wanted: the window (Qt Widgets) and the photo
// reader (Qt GUI and OpenCV).
enum class Module { Window, Reader };

// Entry `name` of `which`: from the module beside the executable (a build) or in the private
// plugin folder (installed), else from the copy built into the executable, loaded from an
// anonymous in-memory file. Null, with `error` set, when there is none. Each module is loaded
// once; the reader may be asked for from the window's worker thread.
void *moduleEntry(const char *argv0, Module which, const char *name, QString *error)
{
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    const bool window = which == Module::Window;
    const QString base =
        window ? QStringLiteral("ringwise-window") : QStringLiteral("ringwise-reader");
    static QLibrary modules[2];
    static void *embeddedHandles[2] = {nullptr, nullptr};
    QLibrary &module = modules[window ? 0 : 1];
    void *&embeddedHandle = embeddedHandles[window ? 0 : 1];
    const QString folder = executableFolder(argv0);
    if (!module.isLoaded() && !embeddedHandle) {
        for (const QString &place : {folder, folder + QStringLiteral("/" RINGWISE_MODULE_DIR)}) {
            module.setFileName(QDir::cleanPath(place + u'/' + base));
            if (module.load())
                break;
        }
    }
    if (module.isLoaded()) {
        if (QFunctionPointer entry = module.resolve(name))
            return reinterpret_cast<void *>(entry);
        *error = module.errorString();
        return nullptr;
    }
#ifdef Q_OS_LINUX
    const QByteArrayView embedded = window ? embeddedWindowModule() : embeddedReaderModule();
    if (!embeddedHandle && !embedded.isEmpty()) {
        const int fd = ::memfd_create(base.toLatin1().constData(), MFD_CLOEXEC);
        qsizetype written = 0;
        while (fd >= 0 && written < embedded.size()) {
            const ssize_t n =
                ::write(fd, embedded.data() + written, std::size_t(embedded.size() - written));
            if (n <= 0)
                break;
            written += n;
        }
        if (fd >= 0 && written == embedded.size()) {
            const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
            embeddedHandle = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        }
    }
    if (embeddedHandle) {
        if (void *entry = ::dlsym(embeddedHandle, name))
            return entry;
    }
#endif
    *error = module.errorString();
    return nullptr;
}

const char *programPath = nullptr;

// Reading a photo needs Qt GUI's image decoders and OpenCV, which live in the reader's module:
// the other answers keep loading QtCore only, and this one never loads the window.
CommandLine::Outcome answerPhoto(const QString &file, bool json, quint8 language)
{
    using PhotoAnswer = int (*)(const QString *, bool, quint8, QString *, QString *);
    QString error;
    const auto answer = reinterpret_cast<PhotoAnswer>(
        moduleEntry(programPath, Module::Reader, "ringwisePhotoAnswer", &error));
    if (!answer)
        return {2, QString(),
                QStringLiteral("ringwise: cannot load the photo reader: ") + error + u'\n'};
    CommandLine::Outcome outcome;
    outcome.status = answer(&file, json, language, &outcome.out, &outcome.err);
    return outcome;
}

// The window's way to the reader (see PhotoReaderAccess::Loader), called on its first photo.
using ReadPhoto = void (*)(const void *image, void *reading);
using ReaderLoader = ReadPhoto (*)(QString *error);
ReadPhoto loadReader(QString *error)
{
    return reinterpret_cast<ReadPhoto>(
        moduleEntry(programPath, Module::Reader, "ringwiseReadPhoto", error));
}

} // namespace

// With arguments of its own the program answers on the command line and opens no window; with
// none, or only Qt's own, it loads the window module and opens the window, where there is a
// display to show it on.
int main(int argc, char *argv[])
{
    programPath = argv[0];
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    // A sheet of labels is drawn with Qt GUI's fonts and PDF writer: the whole command line then
    // runs in the window module (on the offscreen platform, with no display).
    const bool labels = std::any_of(arguments.begin(), arguments.end(), [](const QString &a) {
        return a == QLatin1String("--labels") || a.startsWith(QLatin1String("--labels="));
    });
    if (labels) {
        using LabelsMain = int (*)(int, char **);
        if (const auto labelsMain = reinterpret_cast<LabelsMain>(
                moduleEntry(argv[0], Module::Window, "ringwiseLabelsMain", &error)))
            return labelsMain(argc, argv);
        std::fprintf(stderr, "ringwise: cannot load the labels writer: %s\n",
                     error.toLocal8Bit().constData());
        return 2;
    }
    if (!CommandLine::wantsWindow(arguments))
        return CommandLine::main(argc, argv, answerPhoto);
    const QString noDisplay =
        CommandLine::noDisplayReason(arguments, QProcessEnvironment::systemEnvironment());
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", noDisplay.toLocal8Bit().constData());
        return 1;
    }
    using WindowMain = int (*)(int, char **);
    using SetReaderLoader = void (*)(ReaderLoader);
    if (const auto setLoader = reinterpret_cast<SetReaderLoader>(
            moduleEntry(argv[0], Module::Window, "ringwiseSetPhotoReaderLoader", &error)))
        setLoader(loadReader);
    if (const auto windowMain = reinterpret_cast<WindowMain>(
            moduleEntry(argv[0], Module::Window, "ringwiseWindowMain", &error)))
        return windowMain(argc, argv);
    return fail(QStringLiteral("cannot load the window: ") + error);
}

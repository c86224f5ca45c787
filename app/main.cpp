#include "app/embeddedwindow.h"
#include "commandline/commandline.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QProcessEnvironment>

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

} // namespace

// With arguments of its own the program answers on the command line and opens no window; with
// none, or only Qt's own, it loads the window module and opens the window, where there is a
// display to show it on.
int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!CommandLine::wantsWindow(arguments))
        return CommandLine::main(argc, argv);
    const QString noDisplay =
        CommandLine::noDisplayReason(arguments, QProcessEnvironment::systemEnvironment());
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", noDisplay.toLocal8Bit().constData());
        return 1;
    }

    // Beside the executable in a build, in the library folder when installed.
    const QString folder = executableFolder(argv[0]);
    QLibrary module;
    for (const QString &place : {folder, folder + QStringLiteral("/" RINGWISE_MODULE_DIR)}) {
        module.setFileName(QDir::cleanPath(place + QStringLiteral("/ringwise-window")));
        if (module.load())
            break;
    }
    using WindowMain = int (*)(int, char **);
    if (module.isLoaded()) {
        const auto windowMain = reinterpret_cast<WindowMain>(module.resolve("ringwiseWindowMain"));
        if (!windowMain)
            return fail(QStringLiteral("cannot load the window: ") + module.errorString());
        return windowMain(argc, argv);
    }
#ifdef Q_OS_LINUX
    // No module file here (the executable was copied alone): the copy built into it, loaded from
    // an anonymous in-memory file.
    const QByteArrayView embedded = embeddedWindowModule();
    if (!embedded.isEmpty()) {
        const int fd = ::memfd_create("ringwise-window", MFD_CLOEXEC);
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
            if (void *handle = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL)) {
                if (const auto windowMain =
                        reinterpret_cast<WindowMain>(::dlsym(handle, "ringwiseWindowMain")))
                    return windowMain(argc, argv);
            }
        }
    }
#endif
    return fail(QStringLiteral("cannot load the window: ") + module.errorString());
}

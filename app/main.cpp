#include "commandline/commandline.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QProcessEnvironment>

#include <cstdio>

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
    if (!module.isLoaded())
        return fail(QStringLiteral("cannot load the window: ") + module.errorString());
    using WindowMain = int (*)(int, char **);
    const auto windowMain = reinterpret_cast<WindowMain>(module.resolve("ringwiseWindowMain"));
    if (!windowMain)
        return fail(QStringLiteral("cannot load the window: ") + module.errorString());
    return windowMain(argc, argv);
}

#include "app/startup.h"
#include "commandline/commandline.h"
#include "platform/application.h"
#include "window/mainform.h"

#include <QProcessEnvironment>

#include <cstdio>

// With arguments of its own the program answers on the command line and opens no window; with
// none, or only Qt's own, it opens the window where there is a display to show it on.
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
    // The desktop matches the window to its entry by this name (the window's class on X11).
    QCoreApplication::setApplicationName(QStringLiteral(RINGWISE_ID));
    Platform::Application app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(RINGWISE_ID));
    std::unique_ptr<TForm1> form;
    // An error before the event loop runs gets the same box as any other.
    Platform::Application::guarded([&form] { form = startRingwise(); });
    if (!form)
        return 1;
    form->show();
    return app.exec();
}

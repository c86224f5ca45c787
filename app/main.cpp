#include "app/startup.h"
#include "commandline/commandline.h"
#include "window/mainform.h"
#include "platform/application.h"

// With arguments the program answers on the command line and opens no window.
int main(int argc, char *argv[])
{
    if (argc > 1)
        return CommandLine::main(argc, argv);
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

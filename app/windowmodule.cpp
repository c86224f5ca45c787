// The window, built as a module of its own that the program loads only when a window is wanted:
// the command line's path then never loads Qt Widgets, Qt GUI or the window system's libraries.
#include "app/startup.h"
#include "commandline/labelsanswer.h"
#include "platform/application.h"
#include "window/mainform.h"
#include "window/photoreaderaccess.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int ringwiseWindowMain(int argc, char **argv)
{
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

// How the window reaches the photo reader's module (see PhotoReaderAccess): the program says,
// before the window starts.
extern "C" Q_DECL_EXPORT void ringwiseSetPhotoReaderLoader(PhotoReaderAccess::Loader loader)
{
    PhotoReaderAccess::setLoader(loader);
}

// `ringwise --labels`: the whole command line with a Qt GUI application, which the PDF needs.
extern "C" Q_DECL_EXPORT int ringwiseLabelsMain(int argc, char **argv)
{
    return CommandLine::labelsMain(argc, argv);
}

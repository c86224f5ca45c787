// The window, built as a module of its own that the program loads only when a window is wanted:
// the command line's path then never loads Qt Widgets, Qt GUI or the window system's libraries.
#include "app/startup.h"
#include "commandline/labelsanswer.h"
#include "commandline/photoanswer.h"
#include "platform/application.h"
#include "window/mainform.h"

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

// `ringwise --photo`: the command line's answer, from here because decoding images needs Qt GUI.
extern "C" Q_DECL_EXPORT int ringwisePhotoAnswer(const QString *file, bool json, quint8 language,
                                                 QString *out, QString *err)
{
    const CommandLine::Outcome outcome = CommandLine::photoAnswer(*file, json, language);
    *out = outcome.out;
    *err = outcome.err;
    return outcome.status;
}

// `ringwise --labels`: the whole command line with a Qt GUI application, which the PDF needs.
extern "C" Q_DECL_EXPORT int ringwiseLabelsMain(int argc, char **argv)
{
    return CommandLine::labelsMain(argc, argv);
}

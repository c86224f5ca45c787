// The window, built as a module of its own that the program loads only when a window is wanted:
// the command line's path then never loads Qt Widgets, Qt GUI or the window system's libraries.
#include "app/startup.h"
#include "commandline/labelsanswer.h"
#include "commandline/photoanswer.h"
#include "platform/application.h"
#include "window/mainform.h"

#include <QtGlobal>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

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
    // One line on standard error, the program's own: what Qt and the decoders note while the photo
    // is read ("libpng error: ...", which libpng writes to the stream itself) says nothing the
    // answer does not, so the stream points nowhere until the answer is made.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
#ifdef Q_OS_UNIX
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && nowhere >= 0)
        ::dup2(nowhere, STDERR_FILENO);
#endif
    const CommandLine::Outcome outcome = CommandLine::photoAnswer(*file, json, language);
#ifdef Q_OS_UNIX
    std::fflush(stderr);
    if (saved >= 0 && nowhere >= 0)
        ::dup2(saved, STDERR_FILENO);
    if (saved >= 0)
        ::close(saved);
    if (nowhere >= 0)
        ::close(nowhere);
#endif
    *out = outcome.out;
    *err = outcome.err;
    return outcome.status;
}

// `ringwise --labels`: the whole command line with a Qt GUI application, which the PDF needs.
extern "C" Q_DECL_EXPORT int ringwiseLabelsMain(int argc, char **argv)
{
    return CommandLine::labelsMain(argc, argv);
}

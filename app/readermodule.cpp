// The photo reader, built as a module of its own (it maps OpenCV): the window loads it on the
// first photo, and `ringwise --photo` loads it without the window.
#include "commandline/photoanswer.h"
#include "vision/photoreader.h"

#include <QtGlobal>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

// The window's photo dialog: one photo read, on the worker thread that calls it.
extern "C" Q_DECL_EXPORT void ringwiseReadPhoto(const QImage *image, Vision::PhotoReading *reading)
{
    Vision::readPhotoInto(image, reading);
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

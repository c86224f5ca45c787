#ifndef PLATFORM_APPLICATION_H
#define PLATFORM_APPLICATION_H

#include <QApplication>

#include <exception>
#include <functional>

class QMessageBox;

namespace Platform {

// The application object. An exception that leaves an event handler ends up in
// handleException(), which shows it in an error box and lets the program run on: exceptions
// never unwind through the event loop.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The default error handler: an error box titled title() with an OK button, the message
    // followed by a full stop when its last character's code is above that of the full stop.
    // An error raised while a box is open shows no second box.
    static void handleException(const std::exception &error);
    static void handleException(const QString &message);

    // Runs `handler`; whatever it throws goes to handleException(). For event handlers that
    // are called from inside Qt.
    static void guarded(const std::function<void()> &handler);

    // The executable's file name up to its first full stop, letters after the first in lower
    // case: "ringwise" for ringwise, "Ringwise" for Ringwise.exe.
    static QString title();
    static QString titleFromFileName(const QString &fileName);
    static QString messageText(const QString &message);

    // How a prepared message box is shown; exec() unless replaced. Tests replace it so that
    // nothing blocks on a modal box.
    using Presenter = std::function<void(QMessageBox &)>;
    static void setPresenter(Presenter presenter);
    static void present(QMessageBox &box);
};

} // namespace Platform

#endif

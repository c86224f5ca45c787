/*
 * Keeps exceptions out of the event loop and shows them in an error box. Events pass through
 * notify() and direct callbacks through guarded(); both hand what they catch to handleException().
 * That builds the box and gives it to present(), which runs the replaceable presenter.
 */
#include "platform/application.h"

#include <QFileInfo>
#include <QMessageBox>

namespace Platform {

namespace {
Application::Presenter &presenter()
{
    // Made on first use, so a presenter can be set before an Application exists.
    static Application::Presenter shown = [](QMessageBox &box) {
        box.exec();
    };
    return shown;
}
} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        handleException(error);
    } catch (...) {
        handleException(QStringLiteral("Unknown error"));
    }
    // After an error the event counts as handled.
    return true;
}

void Application::handleException(const std::exception &error)
{
    handleException(QString::fromUtf8(error.what()));
}

void Application::handleException(const QString &message)
{
    // While a box is open its event loop may repaint what raised the error; a second box from
    // there would stack up boxes without end. One at a time.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    QMessageBox box(QMessageBox::Critical, title(), messageText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    // The flag must be cleared on a throw too, or later errors would be dropped silently.
    try {
        present(box);
    } catch (...) {
        showing = false;
        throw;
    }
    showing = false;
}

void Application::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        handleException(error);
    } catch (...) {
        handleException(QStringLiteral("Unknown error"));
    }
}

QString Application::title()
{
    return titleFromFileName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QString Application::titleFromFileName(const QString &fileName)
{
    // "MY.Tool.exe" gives "My".
    const QString name = fileName.section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString Application::messageText(const QString &message)
{
    // "Disk full" gets a stop, "Stop!" does not; back() needs a non-empty string.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void Application::setPresenter(Presenter shown)
{
    // An empty function restores the default, as calling one would throw.
    presenter() = shown ? std::move(shown) : [](QMessageBox &box) {
        box.exec();
    };
}

void Application::present(QMessageBox &box)
{
    presenter()(box);
}

} // namespace Platform

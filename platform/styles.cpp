#include "platform/styles.h"

#include "platform/application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStyleFactory>
#include <QWidget>

namespace Platform::Styles {

namespace {
const QString folder = QStringLiteral(":/styles");
const QString suffix = QStringLiteral(".qss");
bool active = false;
} // namespace

QStringList names()
{
    // Filtered by hand: a name filter would compile a regular expression at start-up.
    QStringList found;
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (file.endsWith(suffix))
            found << file.chopped(suffix.size());
    }
    return found;
}

std::optional<QString> sheet(const QString &name)
{
    for (const QString &candidate : names()) {
        if (candidate.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(folder + QLatin1Char('/') + candidate + suffix);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return std::nullopt;
}

bool setApplicationStyle(const QString &name)
{
    const std::optional<QString> found = sheet(name);
    if (!found) {
        QMessageBox box(QMessageBox::Critical, Application::title(),
                        QStringLiteral("Style '%1' not found").arg(name), QMessageBox::Close,
                        QApplication::activeWindow());
        Application::present(box);
        return false;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->setStyleSheet(*found);
    active = true;
    return true;
}

bool applicationStyleActive()
{
    return active;
}

void clearApplicationStyle()
{
    qApp->setStyleSheet(QString());
    active = false;
}

void setWindowStyle(QWidget *window, const QString &name)
{
    if (!active)
        return;
    if (const std::optional<QString> found = sheet(name))
        window->setStyleSheet(*found);
}

} // namespace Platform::Styles

/*
 * Keeps one photo reader for the whole process, loaded on first demand. A failure is kept like a
 * success: later calls repeat its message and do not try again until setLoader() resets both.
 */
#include "window/photoreaderaccess.h"

#include <QMutex>
#include <QMutexLocker>

namespace PhotoReaderAccess {

namespace {

QMutex mutex;
Loader loaderSet = nullptr;
ReadPhoto loaded = nullptr;
QString failure;

} // namespace

void setLoader(Loader loader)
{
    const QMutexLocker lock(&mutex);
    loaderSet = loader;
    loaded = nullptr;
    failure.clear();
}

ReadPhoto reader(QString *error)
{
    // Held during loading too, so a second thread waits instead of loading again.
    const QMutexLocker lock(&mutex);
    if (!loaded && failure.isEmpty()) {
        if (loaderSet)
            loaded = loaderSet(&failure);
        else
            failure = QStringLiteral("no photo reader in this build");
        if (!loaded && failure.isEmpty())
            failure = QStringLiteral("unknown reason");
    }
    if (!loaded && error)
        *error = failure;
    return loaded;
}

} // namespace PhotoReaderAccess

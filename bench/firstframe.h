#ifndef BENCH_FIRSTFRAME_H
#define BENCH_FIRSTFRAME_H

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

// Quits the application once `window` has painted its first frame.
class QuitAtFirstFrame : public QObject
{
public:
    explicit QuitAtFirstFrame(QObject *window) : QObject(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_done = false;
};

#endif

#ifndef BENCH_FIRSTFRAME_H
#define BENCH_FIRSTFRAME_H

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

// Once `window` has painted its first frame: prints "frame <microseconds since the epoch>" (the
// wall clock at the end of that paint, for the caller to subtract the moment it started the
// process from) and "size <width> <height>", then quits.
class QuitAtFirstFrame : public QObject
{
public:
    explicit QuitAtFirstFrame(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // Runs when the paint, and the flush to the screen that follows it, are done.
            QTimer::singleShot(0, this, [this] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::printf("frame %lld\nsize %d %d\n",
                            static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000,
                            m_window->width(), m_window->height());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_done = false;
};

#endif

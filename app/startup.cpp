#include "app/startup.h"

#include "platform/styles.h"
#include "resources/resources.h"
#include "window/mainform.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <map>

namespace {

// The window's icon: the application icon's PNGs under ":/icons" (the same files the desktop
// installs), each read the first time a size near it is asked for. A window icon is shown at 16
// to 64 pixels (title bar, task bar, window switcher); launchers take the larger sizes from the
// installed icon theme. Offering 128 and 256 here would have X11 carry them in every window's
// icon property: half a megabyte read and kept at start-up for nothing.
class IconSet : public QIconEngine
{
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int wanted = qMax(size.width(), size.height());
        int best = sizes().back();
        for (int s : sizes()) {
            if (s >= wanted) {
                best = s;
                break;
            }
        }
        QPixmap &cached = m_loaded[best];
        if (cached.isNull()) {
            // Read as the PNG it is: left to guess, the reader loads every image plugin to ask.
            QImageReader reader(QStringLiteral(":/icons/%1.png").arg(best), "png");
            reader.setAutoDetectImageFormat(false);
            cached = QPixmap::fromImage(reader.read());
        }
        if (cached.size() == size)
            return cached;
        return cached.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(qMin(size.width(), size.height()), sizes().back());
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> list;
        for (int s : sizes())
            list << QSize(s, s);
        return list;
    }

    QIconEngine *clone() const override { return new IconSet(*this); }
    QString key() const override { return QStringLiteral("RingwiseIconSet"); }

private:
    static const QList<int> &sizes()
    {
        static const QList<int> all{16, 24, 32, 48, 64};
        return all;
    }
    std::map<int, QPixmap> m_loaded;
};

} // namespace

std::unique_ptr<TForm1> startRingwise()
{
    Resources::init();
    QApplication::setWindowIcon(QIcon(new IconSet));
    Platform::Styles::setApplicationStyle(QStringLiteral("Windows11 Modern Dark"));
    return std::make_unique<TForm1>();
}

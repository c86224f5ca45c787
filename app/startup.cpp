#include "app/startup.h"

#include "main/mainform.h"
#include "platform/styles.h"
#include "resources/resources.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

std::unique_ptr<TForm1> startRingwise()
{
    Resources::init();
    // Read as the PNG it is: left to guess, the reader loads every image plugin to ask it.
    QImageReader icon(QStringLiteral(":/ringwise.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    Platform::Styles::setApplicationStyle(QStringLiteral("Windows11 Modern Dark"));
    return std::make_unique<TForm1>();
}

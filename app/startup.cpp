#include "app/startup.h"

#include "main/mainform.h"
#include "platform/styles.h"
#include "resources/resources.h"

#include <QApplication>
#include <QIcon>

std::unique_ptr<TForm1> startRingwise()
{
    Resources::init();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ringwise.png")));
    Platform::Styles::setApplicationStyle(QStringLiteral("Windows11 Modern Dark"));
    return std::make_unique<TForm1>();
}

#include "main/mainform.h"
#include "platform/application.h"
#include "platform/styles.h"
#include "resources/resources.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    Platform::Application app(argc, argv);
    Resources::init();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ringwise.png")));
    Platform::Styles::setApplicationStyle(QStringLiteral("Windows11 Modern Dark"));
    TForm1 form; // runs FormCreate
    form.show();
    return app.exec();
}

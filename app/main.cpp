#include "app/startup.h"
#include "main/mainform.h"
#include "platform/application.h"

int main(int argc, char *argv[])
{
    Platform::Application app(argc, argv);
    const std::unique_ptr<TForm1> form = startRingwise();
    form->show();
    return app.exec();
}

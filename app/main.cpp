#include "app/startup.h"
#include "commandline/commandline.h"
#include "main/mainform.h"
#include "platform/application.h"

// With arguments the program answers on the command line and opens no window.
int main(int argc, char *argv[])
{
    if (argc > 1)
        return CommandLine::main(argc, argv);
    Platform::Application app(argc, argv);
    const std::unique_ptr<TForm1> form = startRingwise();
    form->show();
    return app.exec();
}

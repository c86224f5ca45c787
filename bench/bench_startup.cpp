// The real program's start-up, ended at its first frame.
#include "app/startup.h"
#include "bench/firstframe.h"
#include "platform/application.h"
#include "window/mainform.h"

int main(int argc, char *argv[])
{
    Platform::Application app(argc, argv);
    const std::unique_ptr<TForm1> form = startRingwise();
    new QuitAtFirstFrame(form.get());
    form->show();
    return app.exec();
}

#ifndef APP_STARTUP_H
#define APP_STARTUP_H

#include <memory>

class TForm1;

// Start-up after the application object exists: icon, application style, and the window created
// (which runs its FormCreate). Shared by the program and the start-up benchmark so that both
// start exactly alike.
std::unique_ptr<TForm1> startRingwise();

#endif

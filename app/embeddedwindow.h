#ifndef APP_EMBEDDEDWINDOW_H
#define APP_EMBEDDEDWINDOW_H

#include <QByteArrayView>

// The window module's bytes, built into the executable as well, so that an executable copied
// alone still opens its window; empty where the toolchain cannot embed them.
QByteArrayView embeddedWindowModule();

#endif

#ifndef APP_EMBEDDEDWINDOW_H
#define APP_EMBEDDEDWINDOW_H

#include <QByteArrayView>

// The modules' bytes, built into the executable as well, so that an executable copied alone
// still opens its window and reads photos; empty where the toolchain cannot embed them.
QByteArrayView embeddedWindowModule();
// The photo reader's module, likewise.
QByteArrayView embeddedReaderModule();

#endif

/*
 * Places two module files in the executable's read-only data and hands each out as a view between
 * two assembler labels, so nothing is copied and the bytes last as long as the program.
 */
#include "app/embeddedwindow.h"

#if defined(RINGWISE_WINDOW_MODULE_FILE) && defined(RINGWISE_READER_MODULE_FILE) &&                \
    defined(__GNUC__) && defined(__ELF__)
// The module files, copied into read-only data by the assembler (rebuilt whenever they change).
asm(".section .rodata\n"
    ".balign 64\n"
    "ringwise_window_module_start:\n"
    ".incbin \"" RINGWISE_WINDOW_MODULE_FILE "\"\n"
    "ringwise_window_module_end:\n"
    ".balign 64\n"
    "ringwise_reader_module_start:\n"
    ".incbin \"" RINGWISE_READER_MODULE_FILE "\"\n"
    "ringwise_reader_module_end:\n"
    ".previous\n");
// Declared as arrays because a label's address is the data itself; a pointer would take the
// module's first bytes for an address.
extern "C" const char ringwise_window_module_start[];
extern "C" const char ringwise_window_module_end[];
extern "C" const char ringwise_reader_module_start[];
extern "C" const char ringwise_reader_module_end[];

QByteArrayView embeddedWindowModule()
{
    return QByteArrayView(ringwise_window_module_start,
                          ringwise_window_module_end - ringwise_window_module_start);
}

QByteArrayView embeddedReaderModule()
{
    // The end label comes before any alignment padding, so the difference is the file's exact
    // size.
    return QByteArrayView(ringwise_reader_module_start,
                          ringwise_reader_module_end - ringwise_reader_module_start);
}
#else
QByteArrayView embeddedWindowModule()
{
    // An empty view makes moduleEntry skip the in-memory file and report the QLibrary error.
    return QByteArrayView();
}

QByteArrayView embeddedReaderModule()
{
    return QByteArrayView();
}
#endif

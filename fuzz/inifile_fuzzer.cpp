// Settings text reading and rewriting over any bytes. The first byte is the language code to
// write, the rest the text. Checked: nothing crashes, the written value reads back, and the units
// the rewrite changes in the old text lie within one line.
#include "fuzz/checks.h"
#include "settings/inifile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const quint8 code = size > 0 ? data[0] : 0;
    const QByteArrayView ini =
        size > 0 ? QByteArrayView(data + 1, qsizetype(size - 1)) : QByteArrayView();

    Settings::readInteger(ini, "Language", "Used", 1);

    const QByteArray out =
        Settings::withValue(ini, "Language", "Used", QByteArray::number(code), "\r\n");
    FuzzChecks::check(Settings::readInteger(out, "Language", "Used", -1) == code,
                      "value does not read back");
    FuzzChecks::checkOneLineChanged(ini, out);
    return 0;
}

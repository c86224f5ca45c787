// Settings file reading and rewriting over any bytes. The first byte is the language code to
// write, the rest the file. Checked: nothing crashes, the written value reads back, and the bytes
// the rewrite changes in the old text lie within one line.
#include "settings/inifile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "inifile fuzzer: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const quint8 code = size > 0 ? data[0] : 0;
    const QByteArrayView ini =
        size > 0 ? QByteArrayView(data + 1, qsizetype(size - 1)) : QByteArrayView();

    Settings::readInteger(ini, "Language", "Used", 1);

    const QByteArray out =
        Settings::withValue(ini, "Language", "Used", QByteArray::number(code), "\r\n");
    check(Settings::readInteger(out, "Language", "Used", -1) == code, "value does not read back");

    qsizetype prefix = 0;
    const qsizetype shorter = qMin(ini.size(), out.size());
    while (prefix < shorter && ini[prefix] == out[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           ini[ini.size() - 1 - suffix] == out[out.size() - 1 - suffix])
        ++suffix;
    const QByteArrayView changed = ini.sliced(prefix, ini.size() - prefix - suffix);
    check(!changed.contains('\n'), "bytes outside the value's line changed");
    return 0;
}

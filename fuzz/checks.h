#ifndef FUZZ_CHECKS_H
#define FUZZ_CHECKS_H

// What every rewrite of a settings text must keep, checked by the fuzz targets.
#include <QByteArray>
#include <QByteArrayView>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace FuzzChecks {

inline void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "settings fuzzer: %s\n", what);
        std::abort();
    }
}

// The text's code units: UTF-16LE after its byte-order mark, else bytes.
inline std::u16string unitsOf(QByteArrayView bytes)
{
    std::u16string units;
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE) {
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            units += char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8));
        if (bytes.size() % 2)
            units += char16_t(0xFFFF); // the odd last byte, kept as a unit of its own
    } else {
        for (char c : bytes)
            units += char16_t(uchar(c));
    }
    return units;
}

// The units the rewrite changed in the old text lie within one line: none of them ends a line.
inline void checkOneLineChanged(QByteArrayView before, QByteArrayView after)
{
    const std::u16string old = unitsOf(before);
    const std::u16string now = unitsOf(after);
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(old.size(), now.size());
    while (prefix < shorter && old[prefix] == now[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    for (std::size_t i = prefix; i < old.size() - suffix; ++i)
        check(old[i] != u'\n' && old[i] != u'\r', "units outside the value's line changed");
}

} // namespace FuzzChecks

#endif

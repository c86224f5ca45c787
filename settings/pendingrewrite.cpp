/*
 * Builds and decodes the trailer that lets an interrupted in-place rewrite be read back. A writer
 * takes the offsets from layoutFor() and the bytes to put at recordOffset from record().
 * logicalContent() is the reverse: it accepts a record only once its marker, digits, own hash and
 * ranges have passed, and otherwise returns the bytes as they are. Nothing here touches a file or
 * keeps state.
 */
#include "settings/pendingrewrite.h"

#include <algorithm>

namespace Settings::PendingRewrite {

namespace {
constexpr char Marker[8] = {'\0', 'R', 'W', 'P', 'E', 'N', 'D', '\0'};
constexpr qsizetype MarkerSize = sizeof Marker;
constexpr qsizetype NumberSize = 16; // hexadecimal digits

QByteArray hexNumber(quint64 value)
{
    // The padding gives each number a fixed place in the record: 255 becomes 00000000000000ff.
    return QByteArray::number(value, 16).rightJustified(NumberSize, '0');
}

bool readNumber(const char *digits, quint64 *value)
{
    bool ok = false;
    const QByteArray text(digits, NumberSize);
    // toULongLong() is more lenient, taking upper-case digits for one, which hexNumber() never
    // writes.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    *value = text.toULongLong(&ok, 16);
    return ok;
}
} // namespace

quint64 hash(const char *data, qsizetype size)
{
    quint64 h = 14695981039346656037ULL; // FNV-1a, 64 bits
    for (qsizetype i = 0; i < size; ++i) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, giving
        // another hash.
        h ^= quint8(data[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

Layout layoutFor(qint64 oldLength, qint64 newLength)
{
    Layout layout;
    layout.oldLength = oldLength;
    // For 100 old and 300 new bytes the copy runs from 300 to 600, the record starts at 640 and
    // the file grows to 728.
    layout.contentOffset = std::max(oldLength, newLength); // the copy never overlaps either
    const qint64 end = layout.contentOffset + newLength;
    layout.recordOffset = (end + RecordAlignment - 1) / RecordAlignment * RecordAlignment;
    layout.fileLength = layout.recordOffset + RecordSize;
    return layout;
}

QByteArray record(const Layout &layout, const QByteArray &content)
{
    QByteArray bytes(Marker, MarkerSize);
    bytes += hexNumber(quint64(layout.oldLength));
    bytes += hexNumber(quint64(layout.contentOffset));
    bytes += hexNumber(quint64(content.size()));
    bytes += hexNumber(hash(content.constData(), content.size()));
    // The hash is computed before the append, so it covers the 72 bytes so far and not itself.
    bytes += hexNumber(hash(bytes.constData(), bytes.size()));
    return bytes;
}

QByteArray logicalContent(const QByteArray &bytes)
{
    QByteArray current = bytes;
    // Each step goes back to a shorter file, so this ends.
    for (;;) {
        const qsizetype size = current.size();
        const qsizetype at = size - RecordSize;
        if (at < 0 || at % RecordAlignment != 0)
            return current;
        const char *r = current.constData() + at;
        if (!std::equal(Marker, Marker + MarkerSize, r))
            return current;
        quint64 oldLength, offset, length, contentHash, selfHash;
        const char *n = r + MarkerSize;
        if (!readNumber(n, &oldLength) || !readNumber(n + NumberSize, &offset) ||
            !readNumber(n + 2 * NumberSize, &length) ||
            !readNumber(n + 3 * NumberSize, &contentHash) ||
            !readNumber(n + 4 * NumberSize, &selfHash))
            return current;
        if (selfHash != hash(r, MarkerSize + 4 * NumberSize))
            return current;
        // The order matters: offset is known to be at most `at` when it is subtracted, so nothing
        // wraps, while offset + length could overflow.
        if (oldLength > quint64(at) || offset > quint64(at) || length > quint64(at) - offset)
            return current;
        if (hash(current.constData() + offset, qsizetype(length)) == contentHash)
            return current.mid(qsizetype(offset), qsizetype(length));
        // The old bytes may themselves end in a record, so they are examined again.
        current.truncate(qsizetype(oldLength)); // the new content never got there: the old
    }
}

} // namespace Settings::PendingRewrite

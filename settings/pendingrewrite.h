#ifndef SETTINGS_PENDINGREWRITE_H
#define SETTINGS_PENDINGREWRITE_H

#include <QByteArray>

// A file that must be rewritten in place (it has other hard links, or its folder takes no new
// file) cannot be swapped for a new one in one step. Its new content is first put behind the old
// bytes, with a record at the very end of the file that says where both are:
//
//   [old bytes][gap][new content][padding][record]
//
// Only then is the new content copied to the front and the file cut to its length. A process
// killed at any point leaves either the finished file, or a file whose record tells exactly the
// old or the new content: the new one when the copy behind the old bytes is whole (its hash
// matches), the old one otherwise. Readers see that content, never the record.
//
// The record is 88 bytes at an offset that is a multiple of 128, so that it never spans two
// memory pages and is written whole or not at all: the marker "\0RWPEND\0", then five numbers of
// 16 lower-case hexadecimal digits: the old length, the new content's offset and length, the
// FNV-1a 64-bit hash of the new content, and the same hash of the 72 bytes before it.
namespace Settings::PendingRewrite {

inline constexpr qsizetype RecordSize = 88;
inline constexpr qsizetype RecordAlignment = 128;

struct Layout
{
    qint64 oldLength = 0;
    qint64 contentOffset = 0; // where the new content goes behind the old bytes
    qint64 recordOffset = 0;
    qint64 fileLength = 0; // while the rewrite is pending
};

// Where things go when a file of `oldLength` bytes takes `newLength` bytes in place.
Layout layoutFor(qint64 oldLength, qint64 newLength);

// The record for `content` placed as `layout` says.
QByteArray record(const Layout &layout, const QByteArray &content);

// The content a reader sees in the bytes of a file: the bytes themselves, or, where they end in a
// pending rewrite's record, the old or the new content it names.
QByteArray logicalContent(const QByteArray &bytes);

quint64 hash(const char *data, qsizetype size);

} // namespace Settings::PendingRewrite

#endif

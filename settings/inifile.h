#ifndef SETTINGS_INIFILE_H
#define SETTINGS_INIFILE_H

#include "settings/safefile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <stdexcept>

// INI text as bytes, read the way the Windows private-profile functions read it: section and key
// names match without regard to ASCII case, blanks around names and values are ignored, the first
// matching section and the first matching key in it win, CR LF, LF and a lone CR all end a line, a
// UTF-8 byte-order mark is skipped, and lines that are comments (";") or not "key=value" are
// passed over. A text that starts with the UTF-16LE byte-order mark (FF FE) is read and rewritten
// as UTF-16LE code units. Text is never decoded otherwise, so any encoding or garbage survives a
// rewrite untouched.
namespace Settings {

// The text value of `key` in `section`, blanks and one pair of enclosing quotes removed;
// nothing when the section or key is missing.
std::optional<QByteArray> readValue(QByteArrayView ini, QByteArrayView section, QByteArrayView key);

// An integer as written in a settings file: decimal (leading zeros stay decimal), or hexadecimal
// after "0x" or "0X", with an optional sign. Nothing for any other text or beyond 64 bits.
std::optional<qint64> parseInteger(QByteArrayView text);

// The integer value of `key`, or `fallback` when it is missing or not an integer.
qint64 readInteger(QByteArrayView ini, QByteArrayView section, QByteArrayView key, qint64 fallback);

// `ini` with the value of the first `key` of the first `section` replaced by `value` and every
// other byte kept. A missing key is added after the last non-blank line of the section, a missing
// section at the end of the text; both with the line ending the text already uses, else
// `newline`.
QByteArray withValue(QByteArrayView ini, QByteArrayView section, QByteArrayView key,
                     QByteArrayView value, QByteArrayView newline);

// The line ending new lines get on this platform: CRLF on Windows, LF elsewhere.
QByteArrayView platformNewline();

// File level. Reading never throws: a missing or unreadable file, or anything that is not a
// regular file, gives `fallback`.
qint64 readIntegerFromFile(const QString &path, QByteArrayView section, QByteArrayView key,
                           qint64 fallback);
// Rewrites the file as replaceFileContent() does. Throws WriteError; the old file is then left
// as it was.
void writeIntegerToFile(const QString &path, QByteArrayView section, QByteArrayView key,
                        qint64 value);

} // namespace Settings

#endif

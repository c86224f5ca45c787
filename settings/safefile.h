#ifndef SETTINGS_SAFEFILE_H
#define SETTINGS_SAFEFILE_H

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

// Reading and rewriting a small file that belongs to the user, without ever blocking, losing a
// byte, or touching anything that is not a regular file.
namespace Settings {

// Raised when a settings file cannot be written; what() is "Unable to write to <full path>"
// in UTF-8, with the platform's separators.
class WriteError : public std::runtime_error
{
public:
    explicit WriteError(const QString &path);
};

// The bytes of `path` when it is a regular file (or a symbolic link to one) that can be read;
// nothing otherwise. Opening never blocks: a FIFO or a device reads as a missing file.
std::optional<QByteArray> readRegularFile(const QString &path);

// Replaces the content of `path` by `update(old content)` (old content empty for a new file).
// Only a regular file, a symbolic link to one, or a name that does not exist yet is written;
// anything else raises WriteError and is left untouched. A link stays a link; its target gets
// the new content.
//
// The new content goes into a new file renamed over the old one when that loses nothing: the
// old file has one link, and its mode, owner, group and extended attributes are carried over.
// Otherwise the file is rewritten in place, never cut short: room for the whole new content is
// made first, and only then is it overwritten and cut to length. No temporary file is left after
// a failure, and the user's file is never deleted. On failure the old content is in place and
// WriteError is raised.
void replaceFileContent(const QString &path,
                        const std::function<QByteArray(const QByteArray &)> &update);

namespace Testing {
// Makes the folder refuse new files (as a read-only folder does for everyone but root).
void refuseNewFiles(bool refuse);
} // namespace Testing

} // namespace Settings

#endif

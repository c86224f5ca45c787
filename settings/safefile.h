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
    // "Unable to write to <path>: <reason>"
    WriteError(const QString &path, const QString &reason);
};

// The content of `path` when it is a regular file (or a symbolic link to one) that can be read;
// nothing otherwise. Opening never blocks: a FIFO or a device reads as a missing file. A file
// left by a writer killed during an in-place rewrite reads as exactly the old or the new content
// (settings/pendingrewrite.h).
std::optional<QByteArray> readRegularFile(const QString &path);

// Replaces the content of `path` by `update(old content)` (old content empty for a new file).
// Only a regular file, a symbolic link to one, or a name that does not exist yet is written;
// anything else raises WriteError and is left untouched. A link stays a link; its target gets
// the new content.
//
// The new content goes into a new file renamed over the old one when that loses nothing: the
// old file has one link, and its mode, owner, group and extended attributes (ACLs among them)
// are carried over exactly, nothing added by the folder. The new file has no name until it is
// complete (where the file system allows), is synced before the rename, and the folder after it.
// Otherwise the file is rewritten in place, never cut short, in an order that leaves the old or
// the new content wherever the process dies. Writers in one folder take turns (a lock on the
// folder); each first removes the temporary files that killed writers left beside the file:
// regular files of this user named "." + the file's name + "." + six letters or digits, older
// than a few seconds. No temporary file is left after a failure, and the user's file is never
// deleted. On failure the old content is in place and WriteError is raised. An empty path raises
// WriteError.
void replaceFileContent(const QString &path,
                        const std::function<QByteArray(const QByteArray &)> &update);

namespace Testing {
// Makes the folder refuse new files (as a read-only folder does for everyone but root).
void refuseNewFiles(bool refuse);

// The points of an in-place rewrite at which a test may stop it as a kill would, by throwing
// from the hook; an empty function removes the hook.
enum class InPlaceStep {
    RecordWritten,
    HalfCopyWritten,
    CopyWritten,
    HalfContentWritten,
    ContentWritten,
    CutToLength,
};
void setInPlaceCrashHook(std::function<void(InPlaceStep)> hook);
} // namespace Testing

} // namespace Settings

#endif

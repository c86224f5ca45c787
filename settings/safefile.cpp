#include "settings/safefile.h"

#include "settings/pendingrewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif
#else
#include <QSaveFile>
#endif

namespace Settings {

namespace {
bool newFilesRefused = false;
} // namespace

void Testing::refuseNewFiles(bool refuse)
{
    newFilesRefused = refuse;
}

WriteError::WriteError(const QString &path)
    : std::runtime_error(
          QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)).toStdString())
{}

WriteError::WriteError(const QString &path, const QString &reason)
    : std::runtime_error(QStringLiteral("Unable to write to %1: %2")
                             .arg(QDir::toNativeSeparators(path), reason)
                             .toStdString())
{}

#ifdef Q_OS_UNIX

using Testing::InPlaceStep;

namespace {

// Closes a file descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and says whether everything written reached the file.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A write over the file-size limit (ulimit -f, some quotas) raises SIGXFSZ, which ends the
// process. Ignored, the write fails with EFBIG and the error is reported like any other.
void ignoreFileSizeSignal()
{
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    Q_UNUSED(ignored);
}

bool writeAt(int fd, off_t at, const char *data, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, std::size_t(size - done), at + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    return writeAt(fd, 0, bytes.constData(), bytes.size());
}

bool readAll(int fd, QByteArray *bytes)
{
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes->append(buffer, n);
    }
}

// Temporary files of our own beside `target`: "." + its name + "." + six letters or digits, the
// names mkstemp() makes from ".<name>.XXXXXX".
bool isOurTemporaryName(const QByteArray &name, const QByteArray &targetName)
{
    const QByteArray prefix = '.' + targetName + '.';
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const char c = name.at(i);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Held while a file in `folder` is rewritten: one writer at a time, so that a temporary file of
// ours found by a lock holder belongs to a writer that died.
class FolderLock
{
public:
    explicit FolderLock(const QByteArray &folder)
        : m_folder(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (!m_folder.valid())
            return;
        // A writer holds it for milliseconds; one that hangs must not freeze the window.
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (::flock(m_folder.get(), LOCK_EX | LOCK_NB) == 0) {
                m_held = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;
            ::usleep(10000);
        }
    }
    bool held() const { return m_held; }
    int folder() const { return m_folder.get(); }

private:
    Descriptor m_folder;
    bool m_held = false;
};

// Writers before this one took no lock: a temporary file younger than this may be one of theirs
// at work.
constexpr time_t UnlockedWriterSeconds = 10;

// Removes what killed writers left beside `target`: regular files of ours by name, owned by
// this user, and old enough. Nothing else is touched.
void removeLeftovers(const FolderLock &lock, const QByteArray &target)
{
    if (!lock.held())
        return;
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray name = target.mid(slash + 1);
    const int dupe = ::dup(lock.folder());
    if (dupe < 0)
        return;
    DIR *folder = ::fdopendir(dupe);
    if (!folder) {
        ::close(dupe);
        return;
    }
    const time_t now = ::time(nullptr);
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray candidate(entry->d_name);
        if (!isOurTemporaryName(candidate, name))
            continue;
        struct stat status;
        if (::fstatat(lock.folder(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
            now - status.st_mtime < UnlockedWriterSeconds)
            continue;
        ::unlinkat(lock.folder(), entry->d_name, 0);
    }
    ::closedir(folder);
}

// Makes the folder's entries durable: a rename is only safe from a power cut once its folder is
// on disk. Some file systems cannot sync a folder; that loses nothing that was there before.
void syncFolder(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    Descriptor folder(::open(slash > 0 ? target.left(slash).constData() : "/",
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        (void)::fsync(folder.get());
}

// The extended attribute names of an open file; nothing when it cannot be listed (a file system
// that keeps none gives an empty list).
std::optional<QList<QByteArray>> attributeNames(int fd)
{
    QList<QByteArray> names;
#ifdef Q_OS_LINUX
    ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP ? std::optional(names) : std::nullopt;
    QByteArray list(size, '\0');
    size = ::flistxattr(fd, list.data(), std::size_t(list.size()));
    if (size < 0)
        return std::nullopt;
    for (const QByteArray &name : list.left(size).split('\0'))
        if (!name.isEmpty())
            names.append(name);
#else
    Q_UNUSED(fd);
#endif
    return names;
}

// Gives `to` exactly the extended attributes of `from` (access control lists among them): copies
// what `from` has, and removes what `to` got from its folder (a default ACL) that `from` has
// not. True when the two now agree.
bool copyExtendedAttributes(int from, int to)
{
#ifdef Q_OS_LINUX
    const std::optional<QList<QByteArray>> wanted = attributeNames(from);
    const std::optional<QList<QByteArray>> present = attributeNames(to);
    if (!wanted || !present)
        return false;
    for (const QByteArray &name : *present)
        if (!wanted->contains(name) && ::fremovexattr(to, name.constData()) != 0)
            return false;
    for (const QByteArray &name : *wanted) {
        ssize_t length = ::fgetxattr(from, name.constData(), nullptr, 0);
        if (length < 0)
            return false;
        QByteArray value(length, '\0');
        length = ::fgetxattr(from, name.constData(), value.data(), std::size_t(value.size()));
        if (length < 0 ||
            ::fsetxattr(to, name.constData(), value.constData(), std::size_t(length), 0) != 0)
            return false;
    }
    return true;
#else
    Q_UNUSED(from);
    Q_UNUSED(to);
    return false; // not known here: rewrite in place, which keeps them
#endif
}

// Removes every extended attribute of a new file that its folder gave it (a default ACL): a
// new settings file is private to the rules of the umask alone.
bool dropInheritedAttributes(int fd)
{
    const std::optional<QList<QByteArray>> present = attributeNames(fd);
    if (!present)
        return false;
#ifdef Q_OS_LINUX
    for (const QByteArray &name : *present)
        if (name.startsWith("system.posix_acl") && ::fremovexattr(fd, name.constData()) != 0)
            return false;
#endif
    return true;
}

// A file with no name in the folder of `target`, where the file system allows it, so that a
// crash before it is complete leaves nothing behind; a named temporary file otherwise.
struct NewFile
{
    int fd = -1;
    QByteArray name; // empty while it has none
};

NewFile makeNewFile(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target.left(slash) : QByteArray("/");
#ifdef O_TMPFILE
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
        return {fd, {}};
#endif
    QByteArray temporary = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".XXXXXX";
    return {::mkostemp(temporary.data(), O_CLOEXEC), temporary};
}

// Gives the complete unnamed file a fresh name of our temporary pattern. False when it cannot.
bool nameNewFile(NewFile *file, const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray stem = target.left(slash + 1) + '.' + target.mid(slash + 1) + '.';
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file->fd);
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = stem;
        for (int i = 0; i < 6; ++i)
            name += letters[QRandomGenerator::global()->bounded(62)];
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) ==
                0 ||
            ::linkat(file->fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0) {
            file->name = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A new file beside `target`, given `content`, made the same as `old` where `old` is given, and
// renamed to `target`. False, with nothing left behind, where any of it fails.
bool writeBesideAndRename(const QByteArray &target, const struct stat *old,
                          const QByteArray &content)
{
    if (newFilesRefused)
        return false;
    NewFile made = makeNewFile(target);
    Descriptor file(made.fd);
    if (!file.valid())
        return false;
    auto discard = [&made] {
        if (!made.name.isEmpty())
            ::unlink(made.name.constData());
        return false;
    };
    struct stat now;
    if (::fstat(file.get(), &now) != 0)
        return discard();
    if (old) {
        // The folder may hand a new file its own group (set-group-ID) or another: compare with
        // what the new file really has.
        if ((now.st_uid != old->st_uid || now.st_gid != old->st_gid) &&
            ::fchown(file.get(), old->st_uid, old->st_gid) != 0)
            return discard(); // the owner could not be kept: rewrite in place instead
        Descriptor source(::open(target.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (!source.valid() || !copyExtendedAttributes(source.get(), file.get()))
            return discard();
        if (::fchmod(file.get(), old->st_mode & 07777) != 0)
            return discard();
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (!dropInheritedAttributes(file.get()) || ::fchmod(file.get(), 0666 & ~mask) != 0)
            return discard();
    }
    if (!writeAll(file.get(), content) || ::fsync(file.get()) != 0)
        return discard();
    if (made.name.isEmpty() && !nameNewFile(&made, target))
        return false; // it has no name: closing it frees it
    if (!file.close() || ::rename(made.name.constData(), target.constData()) != 0)
        return discard();
    syncFolder(target);
    return true;
}

std::function<void(InPlaceStep)> &crashHook()
{
    static std::function<void(InPlaceStep)> hook;
    return hook;
}

void reached(InPlaceStep step)
{
    if (crashHook())
        crashHook()(step);
}

// Writes `bytes` at `at` in two halves, with the step between them seen by the test hook.
bool writeInHalves(int fd, off_t at, const QByteArray &bytes, InPlaceStep half)
{
    const qsizetype first = bytes.size() / 2;
    if (!writeAt(fd, at, bytes.constData(), first))
        return false;
    reached(half);
    return writeAt(fd, at + off_t(first), bytes.constData() + first, bytes.size() - first);
}

// Overwrites `target` in place, in an order that a crash at any point leaves the old content, the
// new one, or a pending rewrite that reads as exactly one of them (settings/pendingrewrite.h).
// Room for everything is reserved first; where a write fails the old bytes are put back.
bool rewriteInPlace(const QByteArray &target, const QByteArray &content)
{
    Descriptor file(::open(target.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    struct stat now;
    if (!file.valid() || ::fstat(file.get(), &now) != 0 || !S_ISREG(now.st_mode))
        return false;
    QByteArray old;
    if (!readAll(file.get(), &old))
        return false;
    const PendingRewrite::Layout layout = PendingRewrite::layoutFor(old.size(), content.size());
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        rlim_t(layout.fileLength) > limit.rlim_cur)
        return false; // the writes would stop short of the limit
    auto putBack = [&] {
        // The old bytes were allocated before: writing them again needs no room.
        (void)writeAt(file.get(), 0, old.constData(), old.size());
        if (::ftruncate(file.get(), off_t(old.size())) != 0) {
            // Best effort: the caller reports the failed write either way.
        }
        (void)::fsync(file.get());
        return false;
    };
#ifdef Q_OS_LINUX
    // Reserved without changing the length, so that no crash shows the reserved zeros.
    if (::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(layout.fileLength)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return putBack();
#endif
    const QByteArray record = PendingRewrite::record(layout, content);
    // 1. The record at the end, in one write inside one page: from here on the file reads as
    //    the old content until the copy of the new one behind it is whole.
    if (!writeAt(file.get(), off_t(layout.recordOffset), record.constData(), record.size()))
        return putBack();
    reached(InPlaceStep::RecordWritten);
    // 2. The copy of the new content behind the old bytes; once whole, the file reads as new.
    if (!writeInHalves(file.get(), off_t(layout.contentOffset), content,
                       InPlaceStep::HalfCopyWritten) ||
        ::fsync(file.get()) != 0)
        return putBack();
    reached(InPlaceStep::CopyWritten);
    // 3. The new content at the front, then the length: the pending rewrite is done.
    if (!writeInHalves(file.get(), 0, content, InPlaceStep::HalfContentWritten))
        return putBack();
    reached(InPlaceStep::ContentWritten);
    if (::ftruncate(file.get(), off_t(content.size())) != 0)
        return putBack();
    reached(InPlaceStep::CutToLength);
    return ::fsync(file.get()) == 0 && file.close();
}

// The bytes of a regular file as stored, pending rewrite included.
std::optional<QByteArray> readStoredBytes(const QString &path)
{
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status;
    if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    QByteArray bytes;
    if (!readAll(file.get(), &bytes))
        return std::nullopt;
    return bytes;
}

} // namespace

void Testing::setInPlaceCrashHook(std::function<void(InPlaceStep)> hook)
{
    crashHook() = std::move(hook);
}

std::optional<QByteArray> readRegularFile(const QString &path)
{
    std::optional<QByteArray> bytes = readStoredBytes(path);
    if (bytes)
        *bytes = PendingRewrite::logicalContent(*bytes);
    return bytes;
}

void replaceFileContent(const QString &path,
                        const std::function<QByteArray(const QByteArray &)> &update)
{
    ignoreFileSizeSignal();
    const QString full = QFileInfo(path).absoluteFilePath();
    if (path.isEmpty())
        throw WriteError(full);
    QByteArray target = QFile::encodeName(full);
    struct stat status;
    if (::lstat(target.constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
        const QString resolved = QFileInfo(full).canonicalFilePath(); // empty when dangling
        if (resolved.isEmpty())
            throw WriteError(full);
        target = QFile::encodeName(resolved);
    }
    const qsizetype slash = target.lastIndexOf('/');
    const FolderLock lock(slash > 0 ? target.left(slash) : QByteArray("/"));
    bool exists = true;
    if (::stat(target.constData(), &status) != 0) {
        if (errno != ENOENT)
            throw WriteError(full);
        exists = false;
    } else if (!S_ISREG(status.st_mode)) {
        throw WriteError(full); // a directory, FIFO, device or socket is left alone
    }
    removeLeftovers(lock, target);
    QByteArray old;
    if (exists) {
        const std::optional<QByteArray> bytes = readRegularFile(QFile::decodeName(target));
        if (!bytes)
            throw WriteError(full);
        old = *bytes;
    }
    const QByteArray content = update(old);
    if (!exists) {
        if (!writeBesideAndRename(target, nullptr, content))
            throw WriteError(full);
        return;
    }
    if (status.st_nlink == 1 && writeBesideAndRename(target, &status, content))
        return;
    if (!rewriteInPlace(target, content))
        throw WriteError(full);
}

#else // not Unix: Qt's files, with the same rules where Qt can keep them

void Testing::setInPlaceCrashHook(std::function<void(InPlaceStep)>) {}

std::optional<QByteArray> readRegularFile(const QString &path)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void replaceFileContent(const QString &path,
                        const std::function<QByteArray(const QByteArray &)> &update)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    if (path.isEmpty())
        throw WriteError(full);
    const QFileInfo info(full);
    QByteArray old;
    if (info.exists() || info.isSymLink()) {
        const std::optional<QByteArray> bytes = readRegularFile(full);
        if (!bytes)
            throw WriteError(full);
        old = *bytes;
    }
    const QByteArray content = update(old);
    QSaveFile out(full);
    // flush() before commit(): a short write is only reported there.
    if (newFilesRefused || !out.open(QIODevice::WriteOnly) ||
        out.write(content) != content.size() || !out.flush() || !out.commit())
        throw WriteError(full);
}

#endif

} // namespace Settings

#include "settings/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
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

#ifdef Q_OS_UNIX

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

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.constData() + done, std::size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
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

// Copies every extended attribute (access control lists among them) of one open file to
// another. True when nothing is lost.
bool copyExtendedAttributes(int from, int to)
{
#ifdef Q_OS_LINUX
    ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP; // the file system keeps none
    if (size == 0)
        return true;
    QByteArray names(size, '\0');
    size = ::flistxattr(from, names.data(), std::size_t(names.size()));
    if (size < 0)
        return false;
    for (const QByteArray &name : names.left(size).split('\0')) {
        if (name.isEmpty())
            continue;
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

// A new file beside `target`, given `content`, made the same as `old` where `old` is given, and
// renamed to `target`. False, with nothing left behind, where any of it fails.
bool writeBesideAndRename(const QByteArray &target, const struct stat *old,
                          const QByteArray &content)
{
    if (newFilesRefused)
        return false;
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray temporary = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".XXXXXX";
    Descriptor file(::mkstemp(temporary.data()));
    if (!file.valid())
        return false;
    auto discard = [&temporary] {
        ::unlink(temporary.constData());
        return false;
    };
    if (old) {
        if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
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
        if (::fchmod(file.get(), 0666 & ~mask) != 0)
            return discard();
    }
    if (!writeAll(file.get(), content) || ::fsync(file.get()) != 0 || !file.close())
        return discard();
    if (::rename(temporary.constData(), target.constData()) != 0)
        return discard();
    return true;
}

// Overwrites `target` in place. Room for the whole new content is made first; where that fails
// every old byte is still there.
bool rewriteInPlace(const QByteArray &target, const QByteArray &content)
{
    Descriptor file(::open(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat now;
    if (!file.valid() || ::fstat(file.get(), &now) != 0 || !S_ISREG(now.st_mode))
        return false;
    const off_t oldSize = now.st_size;
    const off_t needed = std::max<off_t>(oldSize, off_t(content.size()));
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        rlim_t(needed) > limit.rlim_cur)
        return false; // the writes would stop short of the limit
    if (::posix_fallocate(file.get(), 0, needed) != 0) {
        // A file system may have grown the file part of the way: the old bytes are all there,
        // and the old length is put back.
        if (::fstat(file.get(), &now) == 0 && now.st_size != oldSize)
            (void)::ftruncate(file.get(), oldSize);
        return false;
    }
    if (!writeAll(file.get(), content))
        return false;
    if (off_t(content.size()) < needed && ::ftruncate(file.get(), off_t(content.size())) != 0)
        return false;
    return ::fsync(file.get()) == 0 && file.close();
}

} // namespace

std::optional<QByteArray> readRegularFile(const QString &path)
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

void replaceFileContent(const QString &path,
                        const std::function<QByteArray(const QByteArray &)> &update)
{
    ignoreFileSizeSignal();
    const QString full = QFileInfo(path).absoluteFilePath();
    QByteArray target = QFile::encodeName(full);
    struct stat status;
    if (::lstat(target.constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
        const QString resolved = QFileInfo(full).canonicalFilePath(); // empty when dangling
        if (resolved.isEmpty())
            throw WriteError(full);
        target = QFile::encodeName(resolved);
    }
    bool exists = true;
    if (::stat(target.constData(), &status) != 0) {
        if (errno != ENOENT)
            throw WriteError(full);
        exists = false;
    } else if (!S_ISREG(status.st_mode)) {
        throw WriteError(full); // a directory, FIFO, device or socket is left alone
    }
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

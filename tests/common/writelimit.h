#ifndef TESTS_COMMON_WRITELIMIT_H
#define TESTS_COMMON_WRITELIMIT_H

// Makes every file write of this process beyond `bytes` fail, as on a full disk, for as long as
// the object lives. Tests run as root, so permission bits cannot make a file unwritable; the
// file-size limit stops root too, and leaves reading alone.

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/resource.h>

class WriteLimit
{
public:
    static constexpr bool supported = true;

    explicit WriteLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN); // fail with EFBIG instead of dying
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WriteLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    WriteLimit(const WriteLimit &) = delete;
    WriteLimit &operator=(const WriteLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};
#else
class WriteLimit
{
public:
    static constexpr bool supported = false;
    explicit WriteLimit(unsigned long) {}
};
#endif

#endif

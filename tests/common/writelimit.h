#ifndef TESTS_COMMON_WRITELIMIT_H
#define TESTS_COMMON_WRITELIMIT_H

// Makes every file write of this process beyond `bytes` fail, as on a full disk, for as long as
// the object lives. Tests run as root, so permission bits cannot make a file unwritable; the
// file-size limit stops root too, and leaves reading alone. The signal such a write raises is
// left as it is: surviving it is the program's own business.

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>

class WriteLimit
{
public:
    static constexpr bool supported = true;

    explicit WriteLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WriteLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    WriteLimit(const WriteLimit &) = delete;
    WriteLimit &operator=(const WriteLimit &) = delete;

private:
    rlimit m_saved{};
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

// Fails, at random, the file-system calls that libfiu's POSIX preload does not
// cover, for the fault-injection test. Loaded into tarvel-cli with LD_PRELOAD
// beside libfiu's; TARVEL_FAULT_PROBABILITY (0 to 1) and TARVEL_FAULT_SEED set
// how often and in which pattern. Each failure returns -1 with an errno the
// system itself could give there.
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The probability is read from the environment once, on the first call, and kept in a
// function-local static. An unset variable gives 0, which turns all faults off. A value of 1 or
// more fails every wrapped call.
double probability()
{
    static const double value = [] {
        const char *text = std::getenv("TARVEL_FAULT_PROBABILITY");
        return text ? std::atof(text) : 0.0;
    }();
    return value;
}

std::atomic<std::uint64_t> &state()
{
    // The seed defaults to 1 when the variable is unset. Text strtoull cannot parse gives 0, and
    // after the multiply and add this becomes a state of 1.
    static std::atomic<std::uint64_t> value {[] {
        const char *text = std::getenv("TARVEL_FAULT_SEED");
        const std::uint64_t seed = text ? std::strtoull(text, nullptr, 10) : 1;
        return seed * 0x9E3779B97F4A7C15ull + 1;
    }()};
    return value;
}

// xorshift64*, shared by every thread; the pattern need not be the same twice.
bool shouldFail()
{
    // Returns before touching the state, so with faults off no random number is drawn.
    if (probability() <= 0)
        return false;
    std::uint64_t x = state().load(std::memory_order_relaxed);
    std::uint64_t next;
    // Computes the next state from the last value seen. If another thread advanced the state in
    // the meantime, compare_exchange_weak reloads x and the step is redone, so concurrent calls
    // never share one draw.
    do {
        next = x;
        next ^= next >> 12;
        next ^= next << 25;
        next ^= next >> 27;
    } while (!state().compare_exchange_weak(x, next, std::memory_order_relaxed));
    // The top 53 bits of the scrambled output, divided by 2^53, give a double in [0, 1). So roll <
    // p holds on about a fraction p of calls.
    const double roll = double((next * 0x2545F4914F6CDD1Dull) >> 11) / double(1ull << 53);
    return roll < probability();
}

// RTLD_NEXT finds the next definition of the name after this object in lookup order. Each wrapper
// therefore hands on to the preload behind it or to libc.
template<typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The fault is decided before the real call, so a failed call never reaches the file system. The
// macro returns -1 from the enclosing function, which is why every wrapper returns int or ssize_t.
#define FAIL_WITH(error)                                                                                               \
    if (shouldFail()) {                                                                                                \
        errno = (error);                                                                                               \
        return -1;                                                                                                     \
    }

extern "C" {

int renameat2(int olddirfd, const char *oldpath, int newdirfd, const char *newpath, unsigned int flags)
{
    // The real function is looked up once, on the first call that is not failed.
    FAIL_WITH(EIO)
    static const auto real = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    return real(olddirfd, oldpath, newdirfd, newpath, flags);
}

int renameat(int olddirfd, const char *oldpath, int newdirfd, const char *newpath)
{
    FAIL_WITH(EIO)
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    return real(olddirfd, oldpath, newdirfd, newpath);
}

int link(const char *oldpath, const char *newpath)
{
    FAIL_WITH(EIO)
    static const auto real = next<int (*)(const char *, const char *)>("link");
    return real(oldpath, newpath);
}

int unlinkat(int dirfd, const char *pathname, int flags)
{
    // EBUSY instead of EIO, since removing an entry can be refused while it is in use.
    FAIL_WITH(EBUSY)
    static const auto real = next<int (*)(int, const char *, int)>("unlinkat");
    return real(dirfd, pathname, flags);
}

ssize_t copy_file_range(int fdIn, off64_t *offIn, int fdOut, off64_t *offOut, size_t length, unsigned int flags)
{
    // A copy that fails reports a full disk.
    FAIL_WITH(ENOSPC)
    static const auto real = next<ssize_t (*)(int, off64_t *, int, off64_t *, size_t, unsigned int)>("copy_file_range");
    return real(fdIn, offIn, fdOut, offOut, length, flags);
}

int syncfs(int fd)
{
    FAIL_WITH(EIO)
    static const auto real = next<int (*)(int)>("syncfs");
    return real(fd);
}

int openat(int dirfd, const char *pathname, int flags, ...)
{
    FAIL_WITH(EIO)
    mode_t mode = 0;
    // The caller passes a mode only with O_CREAT or O_TMPFILE, so only then is the variadic
    // argument read. Otherwise 0 is forwarded, and openat ignores the mode without those flags.
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        // Read as int because variadic arguments are promoted.
        mode = mode_t(va_arg(arguments, int));
        va_end(arguments);
    }
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat");
    return real(dirfd, pathname, flags, mode);
}

int lstat(const char *pathname, struct stat *info)
{
    FAIL_WITH(EIO)
    static const auto real = next<int (*)(const char *, struct stat *)>("lstat");
    return real(pathname, info);
}

int fstat(int fd, struct stat *info)
{
    FAIL_WITH(EIO)
    static const auto real = next<int (*)(int, struct stat *)>("fstat");
    return real(fd, info);
}

int fchmod(int fd, mode_t mode)
{
    // A refused permission change reports EPERM.
    FAIL_WITH(EPERM)
    static const auto real = next<int (*)(int, mode_t)>("fchmod");
    return real(fd, mode);
}
}

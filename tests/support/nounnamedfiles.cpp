// Makes every folder refuse unnamed files (O_TMPFILE), as FAT, exFAT and
// network file systems do, so that the suites run their batches on the path
// of named private files as well. Loaded with LD_PRELOAD.
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

namespace {

// Looks up the next definition of name after this library in the search order, which is the libc
// function that this one shadows.
template<typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool asksForUnnamedFile(int flags)
{
    // O_TMPFILE includes the O_DIRECTORY bit, so the whole mask has to match; testing for any one
    // of its bits would also catch plain O_DIRECTORY opens.
    return (flags & O_TMPFILE) == O_TMPFILE;
}

mode_t modeOf(int flags, va_list arguments)
{
    // The variadic mode is passed only with O_CREAT or O_TMPFILE, and reading it otherwise would
    // read an argument that was never passed. It is read as int because default argument promotion
    // applies to it.
    return (flags & O_CREAT) || asksForUnnamedFile(flags) ? mode_t(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    if (asksForUnnamedFile(flags)) {
        // EOPNOTSUPP is what open gives on a file system without O_TMPFILE support, so callers
        // take their path for named files.
        errno = EOPNOTSUPP;
        return -1;
    }
    // The real function is resolved once, on the first call. Passing the mode every time does no
    // harm, because open ignores it unless it creates a file.
    static const auto real = next<int (*)(const char *, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    if (asksForUnnamedFile(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    static const auto real = next<int (*)(const char *, int, ...)>("open64");
    return real(path, flags, mode);
}

int openat(int folder, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    if (asksForUnnamedFile(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    // The same as open, with the folder descriptor passed through unchanged.
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat");
    return real(folder, path, flags, mode);
}

int openat64(int folder, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    if (asksForUnnamedFile(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat64");
    return real(folder, path, flags, mode);
}
}

#include "crypt/osrandom.h"

#include <QtGlobal>
#include <cerrno>
#include <system_error>

#if defined(Q_OS_WIN)
#include <bcrypt.h>
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <sys/random.h>
#elif defined(Q_OS_DARWIN) || defined(Q_OS_FREEBSD) || defined(Q_OS_OPENBSD) || defined(Q_OS_NETBSD)
#include <cstdlib>
#define TARVEL_HAVE_ARC4RANDOM_BUF
#else
#include <unistd.h>
#endif

void fillFromOsRandom(void *buffer, std::size_t size)
{
    auto *out = static_cast<unsigned char *>(buffer);
#if defined(Q_OS_WIN)
    // BCryptGenRandom takes a ULONG length: feed it in slices.
    while (size > 0) {
        const ULONG chunk = size > 0x40000000u ? 0x40000000u : static_cast<ULONG>(size);
        const NTSTATUS status = BCryptGenRandom(nullptr, out, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
        if (status < 0)
            throw std::system_error(static_cast<int>(status), std::system_category(), "BCryptGenRandom");
        out += chunk;
        size -= chunk;
    }
#elif defined(Q_OS_LINUX)
    // getrandom may return fewer bytes than asked for large requests or when a
    // signal arrives; keep asking until the buffer is full.
    while (size > 0) {
        const ssize_t got = getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        out += got;
        size -= static_cast<std::size_t>(got);
    }
#elif defined(TARVEL_HAVE_ARC4RANDOM_BUF)
    arc4random_buf(out, size); // cannot fail
#else
    // getentropy hands out at most 256 bytes per call.
    while (size > 0) {
        const std::size_t chunk = size > 256 ? 256 : size;
        if (getentropy(out, chunk) != 0)
            throw std::system_error(errno, std::generic_category(), "getentropy");
        out += chunk;
        size -= chunk;
    }
#endif
}

#include "crypt/osrandom.h"

#include <cerrno>
#include <sys/random.h>
#include <system_error>

void fillFromOsRandom(void *buffer, std::size_t size)
{
    auto *out = static_cast<unsigned char *>(buffer);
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
}

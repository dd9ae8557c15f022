// The least any one-time-pad tool must do, as a floor for tarvel-cli's figures:
//   otp_floor encrypt FILE...         pad FILE.otp and cipher FILE.crypt, then FILE goes
//   otp_floor decrypt FILE.crypt...   FILE from FILE.crypt and FILE.otp, then both go
// Reads, draws the pad with getrandom, XORs, writes, flushes each output with
// fdatasync and deletes the inputs; nothing else: no record, no identities, no
// checks, no private names. A file above 32 MiB is cut into 32 MiB ranges
// worked on every core at once, each written at its offset; smaller files go
// one at a time, as a per-file tool would.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr off_t RANGE = 32 * 1024 * 1024;
constexpr size_t BLOCK = 256 * 1024;

[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "otp_floor: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

int openOrDie(const std::string &path, int flags, mode_t mode = 0600)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd < 0)
        die(path);
    return fd;
}

void fillRandom(unsigned char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::getrandom(data, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            die("getrandom");
        data += n;
        size -= size_t(n);
    }
}

void readAt(int fd, unsigned char *data, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size, offset);
        if (n <= 0)
            die("read");
        data += n;
        size -= size_t(n);
        offset += n;
    }
}

void writeAt(int fd, const unsigned char *data, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n <= 0)
            die("write");
        data += n;
        size -= size_t(n);
        offset += n;
    }
}

void xorInto(unsigned char *data, const unsigned char *key, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        data[i] ^= key[i];
}

// Runs work(offset, length) over [0, size) in ranges: one range for a small
// file, on every core for a large one.
template<typename Work> void overRanges(off_t size, const Work &work)
{
    if (size <= RANGE) {
        work(0, size);
        return;
    }
    std::atomic<off_t> next {0};
    std::vector<std::thread> threads;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < cores; ++t) {
        threads.emplace_back([&] {
            for (off_t start; (start = next.fetch_add(RANGE)) < size;)
                work(start, std::min(RANGE, size - start));
        });
    }
    for (std::thread &thread : threads)
        thread.join();
}

void encrypt(const std::string &path)
{
    const int in = openOrDie(path, O_RDONLY);
    struct stat info;
    if (::fstat(in, &info) != 0)
        die(path);
    const int pad = openOrDie(path + ".otp", O_WRONLY | O_CREAT | O_EXCL);
    const int cipher = openOrDie(path + ".crypt", O_WRONLY | O_CREAT | O_EXCL);
    overRanges(info.st_size, [&](off_t start, off_t length) {
        // No larger than the range: a small file costs no large buffer.
        std::vector<unsigned char> data(size_t(std::min<off_t>(BLOCK, length)));
        std::vector<unsigned char> key(data.size());
        for (off_t done = 0; done < length;) {
            const size_t n = size_t(std::min<off_t>(BLOCK, length - done));
            readAt(in, data.data(), n, start + done);
            fillRandom(key.data(), n);
            xorInto(data.data(), key.data(), n);
            writeAt(pad, key.data(), n, start + done);
            writeAt(cipher, data.data(), n, start + done);
            done += off_t(n);
        }
    });
    if (::fdatasync(pad) != 0 || ::fdatasync(cipher) != 0)
        die(path);
    ::close(pad);
    ::close(cipher);
    ::close(in);
    if (::unlink(path.c_str()) != 0)
        die(path);
}

void decrypt(const std::string &cryptPath)
{
    const std::string plain = cryptPath.substr(0, cryptPath.rfind('.'));
    const int cipher = openOrDie(cryptPath, O_RDONLY);
    const int pad = openOrDie(plain + ".otp", O_RDONLY);
    struct stat info;
    if (::fstat(cipher, &info) != 0)
        die(cryptPath);
    const int out = openOrDie(plain, O_WRONLY | O_CREAT | O_EXCL);
    overRanges(info.st_size, [&](off_t start, off_t length) {
        std::vector<unsigned char> data(size_t(std::min<off_t>(BLOCK, length)));
        std::vector<unsigned char> key(data.size());
        for (off_t done = 0; done < length;) {
            const size_t n = size_t(std::min<off_t>(BLOCK, length - done));
            readAt(cipher, data.data(), n, start + done);
            readAt(pad, key.data(), n, start + done);
            xorInto(data.data(), key.data(), n);
            writeAt(out, data.data(), n, start + done);
            done += off_t(n);
        }
    });
    if (::fdatasync(out) != 0)
        die(plain);
    ::close(out);
    ::close(pad);
    ::close(cipher);
    if (::unlink(cryptPath.c_str()) != 0 || ::unlink((plain + ".otp").c_str()) != 0)
        die(cryptPath);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "encrypt") != 0 && std::strcmp(argv[1], "decrypt") != 0)) {
        std::fprintf(stderr, "usage: otp_floor encrypt FILE... | otp_floor decrypt FILE.crypt...\n");
        return 2;
    }
    const bool encrypting = std::strcmp(argv[1], "encrypt") == 0;
    for (int i = 2; i < argc; ++i) {
        if (encrypting)
            encrypt(argv[i]);
        else
            decrypt(argv[i]);
    }
    return 0;
}

// Measures the cipher against a plain copy that moves the same bytes, on the
// folder given as argument:
//   bench_crypt FOLDER [--big-mib N] [--small-count N] [--small-kib N] [--repeat N]
// Cases: one big file (1 GiB) and a batch of small files (2,000 of 64 KiB),
// each encrypted and decrypted through the batch runner. The reference for
// encryption reads S and writes 2S, for decryption reads 2S and writes S;
// every file it writes is flushed to disk, file by file. Each line gives the
// MB/s of plaintext and the reference's (medians of the rounds) and the median
// of the rounds' ratios.

#include "crypt/crypt.h"
#include "crypt/osrandom.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 BUFFER_SIZE = 1024 * 1024;

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "bench_crypt: %s\n", qPrintable(message));
    std::exit(1);
}

int openOrDie(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        die(QStringLiteral("cannot open %1").arg(path));
    return fd;
}

void writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n <= 0)
            die(QStringLiteral("write failed"));
        data += n;
        size -= n;
    }
}

void createRandomFile(const QString &path, qint64 size)
{
    std::vector<char> buffer(BUFFER_SIZE);
    const int fd = openOrDie(path, O_WRONLY | O_CREAT | O_EXCL);
    for (qint64 done = 0; done < size;) {
        const qint64 n = std::min(BUFFER_SIZE, size - done);
        fillFromOsRandom(buffer.data(), std::size_t(n)); // random data: zeros write faster
        writeAll(fd, buffer.data(), n);
        done += n;
    }
    ::fsync(fd);
    ::close(fd);
}

// The plain-copy reference: every input read whole, every block written to
// each output, every output fsynced, one file after the other.
void referenceCopy(const QStringList &inputs, const QStringList &outputs)
{
    std::vector<char> buffer(BUFFER_SIZE);
    std::vector<int> in;
    std::vector<int> out;
    for (const QString &path : inputs)
        in.push_back(openOrDie(path, O_RDONLY));
    for (const QString &path : outputs)
        out.push_back(openOrDie(path, O_WRONLY | O_CREAT | O_EXCL));
    for (;;) {
        ssize_t got = 0;
        for (const int fd : in)
            got = ::read(fd, buffer.data(), BUFFER_SIZE);
        if (got <= 0)
            break;
        for (const int fd : out)
            writeAll(fd, buffer.data(), got);
    }
    for (const int fd : out) {
        if (::fsync(fd) != 0)
            die(QStringLiteral("fsync failed"));
        ::close(fd);
    }
    for (const int fd : in)
        ::close(fd);
}

QStringList suffixed(const QStringList &paths, const QString &suffix)
{
    QStringList out;
    for (const QString &path : paths)
        out << path + suffix;
    return out;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures
{
    std::vector<double> encrypt, encryptReference, decrypt, decryptReference;
};

// Runs reference and engine alternately; plaintexts are paths, total bytes.
Figures measure(const QStringList &plain, qint64 totalBytes, int repeat)
{
    Figures figures;
    QElapsedTimer timer;
    const auto mbps = [&](qint64 ns) { return double(totalBytes) / 1e6 / (double(ns) / 1e9); };
    const QStringList pads = suffixed(plain, QStringLiteral(".otp"));
    const QStringList ciphers = suffixed(plain, QStringLiteral(".crypt"));
    const QStringList copies = suffixed(plain, QStringLiteral(".copy"));
    const auto noProgress = [](double) {};

    for (int round = 0; round < repeat; ++round) {
        ::sync();
        timer.start();
        for (int i = 0; i < plain.size(); ++i)
            referenceCopy({plain.at(i)}, {copies.at(i), copies.at(i) + QLatin1String("2")});
        figures.encryptReference.push_back(mbps(timer.nsecsElapsed()));
        for (const QString &copy : copies) {
            QFile::remove(copy);
            QFile::remove(copy + QLatin1String("2"));
        }

        ::sync();
        timer.start();
        BatchResult result = encryptPathsWithProgress(plain, noProgress);
        figures.encrypt.push_back(mbps(timer.nsecsElapsed()));
        if (!result.ok())
            die(QStringLiteral("encryption failed"));

        ::sync();
        timer.start();
        for (int i = 0; i < plain.size(); ++i)
            referenceCopy({ciphers.at(i), pads.at(i)}, {copies.at(i)});
        figures.decryptReference.push_back(mbps(timer.nsecsElapsed()));
        for (const QString &copy : copies)
            QFile::remove(copy);

        ::sync();
        timer.start();
        result = decryptPathsWithProgress(ciphers, pads, noProgress);
        figures.decrypt.push_back(mbps(timer.nsecsElapsed()));
        if (!result.ok())
            die(QStringLiteral("decryption failed"));
        std::fprintf(stderr, "  round %d: encrypt %.0f (ref %.0f), decrypt %.0f (ref %.0f) MB/s\n", round + 1,
            figures.encrypt.back(), figures.encryptReference.back(), figures.decrypt.back(),
            figures.decryptReference.back());
    }
    return figures;
}

void printLine(
    const QByteArray &name, const std::vector<double> &engine, const std::vector<double> &reference, double target)
{
    // Each round's engine and reference run back to back, so the ratio is
    // taken per round: the machine's speed drifts between rounds.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < engine.size(); ++i)
        ratios.push_back(engine[i] / reference[i]);
    std::printf("%-28s %8.0f MB/s   reference %8.0f MB/s   ratio %.2f   (target %.2f)\n", name.constData(),
        median(engine), median(reference), median(ratios), target);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    qint64 bigMib = 1024;
    int smallCount = 2000;
    qint64 smallKib = 64;
    int repeat = 5;
    QString folder;
    for (int i = 0; i < args.size(); ++i) {
        const QString arg = args.at(i);
        const auto next = [&] { return i + 1 < args.size() ? args.at(++i).toLongLong() : 0; };
        if (arg == QLatin1String("--big-mib"))
            bigMib = next();
        else if (arg == QLatin1String("--small-count"))
            smallCount = int(next());
        else if (arg == QLatin1String("--small-kib"))
            smallKib = next();
        else if (arg == QLatin1String("--repeat"))
            repeat = std::max(1, int(next()));
        else
            folder = arg;
    }
    if (folder.isEmpty())
        die(QStringLiteral("usage: bench_crypt FOLDER [--big-mib N] [--small-count N] [--small-kib N] [--repeat N]"));

    QTemporaryDir work(QDir(folder).filePath(QStringLiteral("tarvel-bench-XXXXXX")));
    if (!work.isValid())
        die(QStringLiteral("cannot create a folder in %1").arg(folder));

    if (bigMib > 0) {
        const QString big = work.filePath(QStringLiteral("big.bin"));
        std::fprintf(stderr, "one file of %lld MiB\n", static_cast<long long>(bigMib));
        createRandomFile(big, bigMib * 1024 * 1024);
        const Figures figures = measure({big}, bigMib * 1024 * 1024, repeat);
        const QByteArray name = QByteArray::number(bigMib) + " MiB file";
        printLine(name + ", encrypt", figures.encrypt, figures.encryptReference, 0.60);
        printLine(name + ", decrypt", figures.decrypt, figures.decryptReference, 0.80);
        QFile::remove(big);
    }
    if (smallCount > 0) {
        const QString batchFolder = work.filePath(QStringLiteral("batch"));
        QDir().mkpath(batchFolder);
        QStringList files;
        std::fprintf(stderr, "%d files of %lld KiB\n", smallCount, static_cast<long long>(smallKib));
        for (int i = 0; i < smallCount; ++i) {
            files << QDir(batchFolder).filePath(QStringLiteral("file%1.bin").arg(i, 4, 10, QLatin1Char('0')));
            createRandomFile(files.last(), smallKib * 1024);
        }
        const Figures figures = measure(files, qint64(smallCount) * smallKib * 1024, repeat);
        const QByteArray name = QByteArray::number(smallCount) + " x " + QByteArray::number(smallKib) + " KiB";
        printLine(name + ", encrypt", figures.encrypt, figures.encryptReference, 0.50);
        printLine(name + ", decrypt", figures.decrypt, figures.decryptReference, 0.0);
    }

    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory %.1f MiB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}

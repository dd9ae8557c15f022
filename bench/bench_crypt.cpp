// Measures the cipher against a plain copy that does the same work:
//   bench_crypt FOLDER [--case COUNTxSIZE]... [--rounds N] [--reference-flush files|syncfs]
//               [--other-writer SIZE]
// A case is COUNT files of SIZE bytes (K, M and G are binary units); without
// --case: 1x1G, 1x4G, 2000x64K, 20000x4K. Each case is encrypted and
// decrypted through the batch runner, with its progress watcher, as the
// window runs it.
//
// The reference does the engine's work as a plain copy would: encrypting, it
// reads each plaintext once, writes its bytes to two new files (where the
// engine writes pad and cipher), flushes them as the engine flushes its
// outputs and deletes the plaintexts; decrypting, it reads both files of a
// pair, writes one, flushes it and deletes both. It works on a twin set of
// files of the same sizes in a folder of its own.
//
// Every timed step runs in a process of its own, so that its peak memory is
// its own, and starts from a quiet page cache: the file system's unsaved data
// is flushed (syncfs of the benchmark's folder, not a machine-wide sync) and
// the case's files are dropped from the page cache, so engine and reference
// both read from the disk and find the cache in the same state. Rounds
// alternate reference and engine.
//
// Per case and direction it prints the MB/s of plaintext of engine and
// reference (medians of the rounds), the median of the rounds' ratios (engine
// throughput / reference throughput), the engine's median time, the bytes the
// engine sent to the disk as a multiple of the plaintext size (write_bytes -
// cancelled_write_bytes of /proc/self/io, taken around its run) and its peak
// resident memory. Batches keep their records in a state folder beside the
// case's files. On standard error, per step: how much of the machine other
// processes used meanwhile (figures taken while others work are noise).
//
// --other-writer SIZE: beside every timed step another process writes SIZE
// bytes to the same file system and leaves them unsaved, started before the
// step and under way when it starts: a flush of the whole file system would
// wait for them, a flush of the step's own files does not.

#include "crypt/crypt.h"
#include "crypt/osrandom.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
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
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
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

qint64 readFull(int fd, char *data, qint64 size)
{
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, std::size_t(size - got));
        if (n < 0)
            die(QStringLiteral("read failed"));
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

void createRandomFile(const QString &path, qint64 size, std::vector<char> &buffer)
{
    const int fd = openOrDie(path, O_WRONLY | O_CREAT | O_EXCL);
    for (qint64 done = 0; done < size;) {
        const qint64 n = std::min(qint64(buffer.size()), size - done);
        fillFromOsRandom(buffer.data(), std::size_t(n)); // random data: zeros write faster
        writeAll(fd, buffer.data(), n);
        done += n;
    }
    ::close(fd);
}

void removeOrDie(const QString &path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0)
        die(QStringLiteral("cannot delete %1").arg(path));
}

// Set in a step's process when the reference flushes once per file system.
const char *const SYNCFS_REFERENCE = "BENCH_REFERENCE_SYNCFS";

// The reference flushes its outputs as the engine flushes its own: the
// write-back of each starts as it is closed, then all are flushed, 16 at
// once, then their folders. With --reference-flush syncfs it flushes once per
// file system instead, as a plain copy may, waiting for every program's data.
class ReferenceFlush
{
public:
    // Closes fd, a complete output.
    void add(const QString &path, int fd)
    {
        if (!m_syncfs)
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        ::close(fd);
        m_outputs << path;
        m_folders.insert(path.left(path.lastIndexOf(QLatin1Char('/'))));
    }
    void run()
    {
        if (m_syncfs) {
            std::set<dev_t> synced;
            for (const QString &folder : m_folders) {
                const int fd = openOrDie(folder, O_RDONLY | O_DIRECTORY);
                struct stat info
                {
                };
                if (::fstat(fd, &info) != 0 || (synced.insert(info.st_dev).second && ::syncfs(fd) != 0))
                    die(QStringLiteral("syncfs failed"));
                ::close(fd);
            }
            return;
        }
        std::atomic<int> next {0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 16; ++t) {
            threads.emplace_back([this, &next] {
                for (int i = next++; i < m_outputs.size(); i = next++) {
                    const int fd = openOrDie(m_outputs.at(i), O_RDONLY);
                    if (::fdatasync(fd) != 0)
                        die(QStringLiteral("fdatasync failed"));
                    ::close(fd);
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        for (const QString &folder : m_folders) {
            const int fd = openOrDie(folder, O_RDONLY | O_DIRECTORY);
            if (::fsync(fd) != 0)
                die(QStringLiteral("fsync failed"));
            ::close(fd);
        }
    }

private:
    const bool m_syncfs = qEnvironmentVariableIsSet(SYNCFS_REFERENCE);
    QStringList m_outputs;
    std::set<QString> m_folders;
};

// The reference of an encryption: P to P.otp and P.crypt, P deleted.
void referenceEncryption(const QStringList &plain)
{
    std::vector<char> buffer(BUFFER_SIZE);
    ReferenceFlush flush;
    for (const QString &path : plain) {
        const int in = openOrDie(path, O_RDONLY);
        const int pad = openOrDie(path + QLatin1String(".otp"), O_WRONLY | O_CREAT | O_EXCL);
        const int cipher = openOrDie(path + QLatin1String(".crypt"), O_WRONLY | O_CREAT | O_EXCL);
        for (;;) {
            const qint64 got = readFull(in, buffer.data(), BUFFER_SIZE);
            if (got == 0)
                break;
            writeAll(pad, buffer.data(), got);
            writeAll(cipher, buffer.data(), got);
        }
        ::close(in);
        flush.add(path + QLatin1String(".otp"), pad);
        flush.add(path + QLatin1String(".crypt"), cipher);
    }
    flush.run();
    for (const QString &path : plain)
        removeOrDie(path);
}

// The reference of a decryption: P.crypt and P.otp to P, both deleted.
void referenceDecryption(const QStringList &plain)
{
    std::vector<char> buffer(BUFFER_SIZE);
    std::vector<char> padBuffer(BUFFER_SIZE);
    ReferenceFlush flush;
    for (const QString &path : plain) {
        const int cipher = openOrDie(path + QLatin1String(".crypt"), O_RDONLY);
        const int pad = openOrDie(path + QLatin1String(".otp"), O_RDONLY);
        const int out = openOrDie(path, O_WRONLY | O_CREAT | O_EXCL);
        for (;;) {
            const qint64 got = readFull(cipher, buffer.data(), BUFFER_SIZE);
            if (got == 0 || readFull(pad, padBuffer.data(), got) != got)
                break;
            writeAll(out, buffer.data(), got);
        }
        ::close(cipher);
        ::close(pad);
        flush.add(path, out);
    }
    flush.run();
    for (const QString &path : plain) {
        removeOrDie(path + QLatin1String(".crypt"));
        removeOrDie(path + QLatin1String(".otp"));
    }
}

// What one step's process reports.
struct StepFigures
{
    double seconds = 0;
    double cpuSeconds = 0;
    qint64 diskBytes = 0; // write_bytes - cancelled_write_bytes
    double peakMib = 0;
};

qint64 bytesSentToDisk()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    qint64 written = 0;
    qint64 cancelled = 0;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("write_bytes:"))
            written = line.mid(12).trimmed().toLongLong();
        else if (line.startsWith("cancelled_write_bytes:"))
            cancelled = line.mid(22).trimmed().toLongLong();
    }
    return written - cancelled;
}

double cpuSecondsOfSelf()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs one step in this process and prints its figures on one line.
int runStep(const QString &kind, const QString &listPath)
{
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly))
        die(QStringLiteral("cannot read %1").arg(listPath));
    const QStringList plain = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const auto noProgress = [](double) {};

    const qint64 diskBefore = bytesSentToDisk();
    const double cpuBefore = cpuSecondsOfSelf();
    QElapsedTimer timer;
    timer.start();
    if (kind == QLatin1String("encrypt")) {
        if (!encryptPathsWithProgress(plain, noProgress).ok())
            die(QStringLiteral("encryption failed"));
    } else if (kind == QLatin1String("decrypt")) {
        QStringList ciphers;
        QStringList pads;
        for (const QString &path : plain) {
            ciphers << path + QLatin1String(".crypt");
            pads << path + QLatin1String(".otp");
        }
        if (!decryptPathsWithProgress(ciphers, pads, noProgress).ok())
            die(QStringLiteral("decryption failed"));
    } else if (kind == QLatin1String("reference-encrypt")) {
        referenceEncryption(plain);
    } else if (kind == QLatin1String("reference-decrypt")) {
        referenceDecryption(plain);
    } else {
        die(QStringLiteral("unknown step %1").arg(kind));
    }
    StepFigures figures;
    figures.seconds = double(timer.nsecsElapsed()) / 1e9;
    figures.cpuSeconds = cpuSecondsOfSelf() - cpuBefore;
    figures.diskBytes = bytesSentToDisk() - diskBefore;
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    figures.peakMib = double(usage.ru_maxrss) / 1024.0;
    // Last, the CPU time of the whole process, start-up included, which the
    // parent takes off the machine's busy time.
    std::printf("%.6f %.6f %lld %.1f %.6f\n", figures.seconds, figures.cpuSeconds,
        static_cast<long long>(figures.diskBytes), figures.peakMib, cpuSecondsOfSelf());
    return 0;
}

// Busy time of the whole machine so far, in seconds.
double machineBusySeconds()
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readLine().simplified().split(' ');
    // cpu user nice system idle iowait irq softirq steal ...
    qint64 busy = 0;
    for (int i = 1; i < fields.size(); ++i) {
        if (i != 4 && i != 5 && i <= 8)
            busy += fields.at(i).toLongLong();
    }
    return double(busy) / double(sysconf(_SC_CLK_TCK));
}

// Flushes the file system's unsaved data and drops every file of the case
// from the page cache, outside any timed step.
void quietPageCache(const QString &caseFolder)
{
    const int fd = openOrDie(caseFolder, O_RDONLY | O_DIRECTORY);
    if (::syncfs(fd) != 0)
        die(QStringLiteral("syncfs failed"));
    ::close(fd);
    QDirIterator files(caseFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const int file = ::open(QFile::encodeName(files.next()).constData(), O_RDONLY | O_CLOEXEC);
        if (file >= 0) {
            ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
            ::close(file);
        }
    }
}

// Whether the reference flushes once per file system (--reference-flush syncfs).
bool syncfsReference = false;

// With --other-writer: how much another process writes beside each timed step.
qint64 otherWriterBytes = 0;

// As another program would: writes size bytes to path and leaves them unsaved.
// Says "writing" once the first part is written.
int writeOther(const QString &path, qint64 size)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    std::vector<char> block(static_cast<std::size_t>(BUFFER_SIZE));
    fillFromOsRandom(reinterpret_cast<unsigned char *>(block.data()), block.size());
    bool announced = false;
    for (qint64 written = 0; written < size; written += BUFFER_SIZE) {
        if (out.write(block.data(), qint64(block.size())) != qint64(block.size()))
            return 1;
        if (!announced && written >= std::min<qint64>(size / 4, 256 * 1024 * 1024)) {
            std::printf("writing\n");
            std::fflush(stdout);
            announced = true;
        }
    }
    return 0;
}

// Starts the other writer beside caseFolder and returns once it is under way.
void startOtherWriter(QProcess &writer, const QString &path)
{
    writer.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--write-other"), path, QString::number(otherWriterBytes)});
    if (!writer.waitForReadyRead(-1))
        die(QStringLiteral("the other writer did not start"));
}

StepFigures runChild(const QString &kind, const QString &listPath, const QString &caseFolder)
{
    quietPageCache(caseFolder);
    const double busyBefore = machineBusySeconds();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A state folder of the benchmark's own: records other runs left in the
    // user's would be read by every batch.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_STATE_HOME"), QDir::cleanPath(caseFolder + QStringLiteral("/../state")));
    if (syncfsReference)
        environment.insert(QString::fromLatin1(SYNCFS_REFERENCE), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    QProcess writer;
    const QString otherFile = QDir::cleanPath(caseFolder + QStringLiteral("/../other-writer.bin"));
    if (otherWriterBytes > 0)
        startOtherWriter(writer, otherFile);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--step"), kind, listPath});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        die(QStringLiteral("step %1 failed").arg(kind));
    const double busy = machineBusySeconds() - busyBefore;
    if (otherWriterBytes > 0) {
        writer.waitForFinished(-1);
        QFile::remove(otherFile);
    }
    const QStringList values = QString::fromUtf8(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (values.size() != 5)
        die(QStringLiteral("step %1 printed no figures").arg(kind));
    StepFigures figures;
    figures.seconds = values.at(0).toDouble();
    figures.cpuSeconds = values.at(1).toDouble();
    figures.diskBytes = values.at(2).toLongLong();
    figures.peakMib = values.at(3).toDouble();
    const double others = std::max(0.0, busy - values.at(4).toDouble());
    std::fprintf(stderr, "    %-18s %8.3f s  cpu %6.2f s  others' cpu %5.2f s (%3.0f%% of the machine)\n",
        qPrintable(kind), figures.seconds, figures.cpuSeconds, others,
        100.0 * others / std::max(1e-9, figures.seconds) / double(sysconf(_SC_NPROCESSORS_ONLN)));
    return figures;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct BenchCase
{
    int count = 0;
    qint64 size = 0;
    QString name;
};

std::optional<BenchCase> parseCase(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)x(\\d+)([KMG]?)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    BenchCase benchCase;
    benchCase.count = match.captured(1).toInt();
    benchCase.size = match.captured(2).toLongLong();
    const QString unit = match.captured(3);
    const int shift = unit == QLatin1String("K") ? 10
        : unit == QLatin1String("M")             ? 20
        : unit == QLatin1String("G")             ? 30
                                                 : 0;
    benchCase.size <<= shift;
    benchCase.name = QStringLiteral("%1 x %2 %3")
                         .arg(benchCase.count)
                         .arg(match.captured(2))
                         .arg(unit.isEmpty() ? QStringLiteral("B") : unit + QLatin1String("iB"));
    if (benchCase.count <= 0)
        return std::nullopt;
    return benchCase;
}

struct Direction
{
    std::vector<double> engine, reference, ratio, seconds, disk;
    double peakMib = 0;
};

void printHeader()
{
    std::printf("%-18s %-8s %11s %11s %6s %9s %8s %8s\n", "case", "", "engine", "reference", "ratio", "engine",
        "to disk", "memory");
    std::fflush(stdout);
}

void printLine(const QString &caseName, const char *direction, const Direction &figures)
{
    std::printf("%-18s %-8s %6.1f MB/s %6.1f MB/s %6.2f %7.2f s %6.2f x %4.0f MiB\n", qPrintable(caseName), direction,
        median(figures.engine), median(figures.reference), median(figures.ratio), median(figures.seconds),
        median(figures.disk), figures.peakMib);
    std::fflush(stdout);
}

void runCase(const QString &workFolder, const BenchCase &benchCase, int rounds)
{
    const QString caseFolder = QDir(workFolder).filePath(QStringLiteral("case"));
    const QString engineFolder = caseFolder + QStringLiteral("/engine");
    const QString referenceFolder = caseFolder + QStringLiteral("/reference");
    QDir().mkpath(engineFolder);
    QDir().mkpath(referenceFolder);
    QStringList engineFiles;
    QStringList referenceFiles;
    std::vector<char> buffer(std::size_t(std::min(BUFFER_SIZE, std::max<qint64>(benchCase.size, 1))));
    std::fprintf(stderr, "%s: making the files\n", qPrintable(benchCase.name));
    for (int i = 0; i < benchCase.count; ++i) {
        const QString name = QStringLiteral("/file%1.bin").arg(i, 5, 10, QLatin1Char('0'));
        engineFiles << engineFolder + name;
        referenceFiles << referenceFolder + name;
        createRandomFile(engineFiles.last(), benchCase.size, buffer);
        createRandomFile(referenceFiles.last(), benchCase.size, buffer);
    }
    const auto writeList = [&workFolder](const QString &name, const QStringList &paths) {
        const QString path = QDir(workFolder).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            die(QStringLiteral("cannot write %1").arg(path));
        file.write(paths.join(QLatin1Char('\n')).toUtf8());
        return path;
    };
    const QString engineList = writeList(QStringLiteral("engine.list"), engineFiles);
    const QString referenceList = writeList(QStringLiteral("reference.list"), referenceFiles);

    const double total = double(benchCase.count) * double(benchCase.size);
    Direction encryption;
    Direction decryption;
    const auto record = [total](Direction &direction, const StepFigures &engine, const StepFigures &reference) {
        direction.engine.push_back(total / 1e6 / engine.seconds);
        direction.reference.push_back(total / 1e6 / reference.seconds);
        direction.ratio.push_back(reference.seconds / engine.seconds);
        direction.seconds.push_back(engine.seconds);
        direction.disk.push_back(double(engine.diskBytes) / total);
        direction.peakMib = std::max(direction.peakMib, engine.peakMib);
    };
    for (int round = 1; round <= rounds; ++round) {
        std::fprintf(stderr, "  round %d\n", round);
        const StepFigures referenceEncrypt = runChild(QStringLiteral("reference-encrypt"), referenceList, caseFolder);
        const StepFigures engineEncrypt = runChild(QStringLiteral("encrypt"), engineList, caseFolder);
        record(encryption, engineEncrypt, referenceEncrypt);
        const StepFigures referenceDecrypt = runChild(QStringLiteral("reference-decrypt"), referenceList, caseFolder);
        const StepFigures engineDecrypt = runChild(QStringLiteral("decrypt"), engineList, caseFolder);
        record(decryption, engineDecrypt, referenceDecrypt);
    }
    printLine(benchCase.name, "encrypt", encryption);
    printLine(benchCase.name, "decrypt", decryption);
    QDir(caseFolder).removeRecursively();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args.at(0) == QLatin1String("--step"))
        return runStep(args.at(1), args.at(2));
    if (args.size() == 3 && args.at(0) == QLatin1String("--write-other"))
        return writeOther(args.at(1), args.at(2).toLongLong());

    QList<BenchCase> cases;
    int rounds = 3;
    QString folder;
    for (int i = 0; i < args.size(); ++i) {
        const QString arg = args.at(i);
        const QString value = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (arg == QLatin1String("--case")) {
            const auto benchCase = parseCase(value);
            if (!benchCase)
                die(QStringLiteral("a case is COUNTxSIZE, as 1x1G or 2000x64K"));
            cases << *benchCase;
            ++i;
        } else if (arg == QLatin1String("--reference-flush")) {
            if (value != QLatin1String("files") && value != QLatin1String("syncfs"))
                die(QStringLiteral("--reference-flush takes files or syncfs"));
            syncfsReference = value == QLatin1String("syncfs");
            ++i;
        } else if (arg == QLatin1String("--other-writer")) {
            const auto size = parseCase(QStringLiteral("1x") + value);
            if (!size)
                die(QStringLiteral("--other-writer takes a size, as 2G"));
            otherWriterBytes = size->size;
            ++i;
        } else if (arg == QLatin1String("--rounds")) {
            rounds = std::max(1, value.toInt());
            ++i;
        } else {
            folder = arg;
        }
    }
    if (folder.isEmpty())
        die(QStringLiteral(
            "usage: bench_crypt FOLDER [--case COUNTxSIZE]... [--rounds N] [--reference-flush files|syncfs]"
            " [--other-writer SIZE]"));
    if (cases.isEmpty()) {
        for (const char *text : {"1x1G", "1x4G", "2000x64K", "20000x4K"})
            cases << *parseCase(QString::fromLatin1(text));
    }

    QTemporaryDir work(QDir(folder).filePath(QStringLiteral("tarvel-bench-XXXXXX")));
    if (!work.isValid())
        die(QStringLiteral("cannot create a folder in %1").arg(folder));
    printHeader();
    for (const BenchCase &benchCase : cases)
        runCase(work.path(), benchCase, rounds);
    return 0;
}

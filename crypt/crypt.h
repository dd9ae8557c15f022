#pragma once

#include "crypt/cryptfailure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

// The one-time-pad cipher. Encrypting a file P writes its pad P + ".otp" (fresh
// random bytes, or a slice of an external pad) and its cipher P + ".crypt"
// (P XOR pad), then deletes P. Files above MAX_PART_SIZE are processed in
// parallel parts. A batch writes each part in place, at its offset in the
// file's outputs; encryptPart and decryptPart write part files of their own,
// which the stitch functions join.
//
// This is the cipher's public face. The transforms of one file or part live in
// parts.cpp, batches in batch.cpp, the runner and its watchers in
// progress.cpp; fileio.cpp is their only contact with the file system.
// Failures are data (CryptFailure); failuretext.h words them for the user.

// Files larger than this are processed in parts of this size.
inline constexpr qint64 MAX_PART_SIZE = 33554432; // 32 MiB
// The unit in which pads are laid out; reads and writes use multiples of it.
inline constexpr qint64 MAX_SUBPART_SIZE = 16384; // 16 KiB
// Polling period of the progress watchers; tests pass a period of their own.
inline constexpr std::chrono::milliseconds SLEEP_TIME {200};

// One listed file that failed: the input as listed (the plaintext, or the
// cipher file when decrypting), why it failed, and the outputs the batch
// created for it that would not go again (REMOVE_OUTPUT failures; the window
// names them, since they are left behind). failureText words it.
struct FileFailure
{
    QString path;
    CryptFailure reason;
    QList<CryptFailure> notRemoved;
    // The outputs are complete under their names and the run's record keeps
    // the file: the same list run again finishes it.
    bool finishLater = false;
};

// What a batch did. A batch-level error means nothing was written and nothing
// was deleted. Otherwise every listed file either succeeded (outputs complete
// and on stable storage, inputs deleted) or is in failedFiles: then its inputs
// are kept and the outputs this batch created for it are removed, unless only
// deleting an input failed (DELETE_INPUT or KEPT_FOR_FAILED_FILE: the outputs
// are complete) or an input disappeared after it had been read whole
// (VANISHED: the outputs are complete, and may be the last copy). A file
// whose outputs exist already fails before anything of it is written, the
// files in its way untouched (OUTPUT_EXISTS, OUTPUT_OF_INTERRUPTED_RUN). A batch
// that ends in an exception names every listed file as failed (UNEXPECTED).
//
// Every input is recorded when the batch starts (which file, size, times) and
// compared after its last read and just before it is deleted: an input that
// changed meanwhile fails its file with CHANGED. Links are refused (SYMLINK),
// and so is a plaintext with several names (HARD_LINKED): deleting one name
// would leave the plaintext under the others.
struct BatchResult
{
    enum class Error
    {
        NONE = 0,
        LIST_LENGTH_MISMATCH = 1, // cipher and pad lists differ in length
        PAD_SIZE_MISMATCH = 2, // a pad file differs in size from its cipher file, or the external pad is too short
        // Two listed files would make the same output (collidingOutputs). An
        // output that exists already fails its file alone (OUTPUT_EXISTS).
        OUTPUTS_COLLIDE = 3,
        // A file system cannot hold the batch's outputs (NO_SPACE) or one of them
        // (TOO_LARGE_FOR_FILE_SYSTEM); every file it would have worked on carries that reason.
        NO_SPACE = 4,
    };

    Error error = Error::NONE;
    QStringList collidingOutputs; // for OUTPUTS_COLLIDE
    QList<FileFailure> failedFiles; // per file; for PAD_SIZE_MISMATCH also the offending pair (LENGTH_MISMATCH)
    QStringList succeededPaths; // inputs that were processed and deleted, in list order
    // What went wrong beside the listed files' outcomes: files Tarvel made
    // that would not go (REMOVE_OUTPUT: it removes them on a later run) or
    // that are not its own after all (NOT_OWN: left alone), files among the
    // records that are none of this user's (RECORD_IGNORED), and a record that
    // would not go (RECORD_NOT_REMOVED).
    QList<CryptFailure> notices;

    bool ok() const { return error == Error::NONE && failedFiles.isEmpty(); }

    // Every one of paths failed for the same reason: the outcome of a batch
    // that threw, for which nothing is known to have succeeded.
    static BatchResult allFailed(const QStringList &paths, const CryptFailure &reason);
};

// Asks a running batch to stop. Each transform and join looks at it before
// every block: files whose outputs are complete still finish (their inputs
// are deleted); the others fail with STOPPED, keep their inputs and lose what
// was written for them. Safe to set from any thread.
class StopRequest
{
public:
    void request() { m_requested.store(true); }
    bool isRequested() const { return m_requested.load(); }

private:
    std::atomic<bool> m_requested {false};
};

// A batch that ended without finishing (the program was killed, the machine
// went down, or the user stopped it): listed files whose outputs may be
// partial or whose inputs are still there. Running them again finishes them.
struct InterruptedBatch
{
    bool encrypting = true;
    QStringList paths; // the plaintexts, or the cipher files
    QStringList otpPaths; // the pad of each cipher file; encrypting: where each pad was being written
    QString id {}; // the batch's, as forgetInterruptedRun takes it
};

// The interrupted batches of this user, oldest first; batches that another
// Tarvel process is running now are not among them.
QList<InterruptedBatch> findInterruptedBatches();

// Forgets an interrupted batch (InterruptedBatch::id), as the user asks when
// its files are gone or moved for good: its record goes, nothing on disk is
// touched, and no run looks for its leftovers again. False when there is no
// such batch; throws CryptError when its record cannot be read or removed.
bool forgetInterruptedRun(const QString &batchId);

// Receives progress values (0 to 100 by default) on the watcher's thread.
using ProgressReporter = std::function<void(double)>;

// How a batch run with progress reports it.
struct ProgressOptions
{
    // Reported values are fraction * progressMod + progressOffset, fraction
    // being the estimated share of the batch done (0 to 1).
    int progressMod = 100;
    int progressOffset = 0;
    // How often the watcher measures; tests pass a period of their own.
    std::chrono::milliseconds pollPeriod = SLEEP_TIME;
};

// The plaintext path of a cipher path: everything before the last "." of its
// file name; empty when the file name has no "." but at its start, so that
// "photos.2024/cipher" never becomes "photos".
QString plaintextPath(const QString &cryptPath);

// The pad file of a cipher file, where Tarvel looks for it: its plaintext
// path plus ".otp"; empty when the cipher path has no "." to cut at.
QString padPathOf(const QString &cryptPath);

// How many parts a file of size bytes is cut into: 0 when it is processed
// whole, else size / MAX_PART_SIZE + 1 (the last part may be empty).
int partCount(qint64 size);

// Writes plainPath + ".otp" and + ".crypt" (partNo absent), or the part files
// plainPath + "." + partNo + ".otp" / ".crypt". randomBytesExt, when given, is
// the pad of the whole file. Outputs are created exclusively, pads readable by
// the owner only, the cipher with the plaintext's permission bits. The input
// is read through the descriptor it was opened with, never through a link;
// if it changes while being read, CHANGED. On failure the outputs created
// here are removed and CryptError is thrown. Flushing outputs to stable
// storage is left to the batch.
void encryptPart(const QString &plainPath, std::optional<int> partNo,
    const std::optional<QByteArray> &randomBytesExt = std::nullopt);

// Writes the plaintext path of cryptPath (partNo absent), or that path + "." +
// partNo + ".part", with the cipher file's permission bits. Same creation and
// failure rules as encryptPart.
void decryptPart(const QString &cryptPath, const QString &otpPath, std::optional<int> partNo);

// Joins the part files of path into path + ".otp", then path + ".crypt",
// deleting each part file once appended. Joined files keep the permission bits
// of their parts (stitchDecryptionParts too).
void stitchEncryptionParts(const QString &path, int partCount);

// Joins targetPath + "." + i + ".part" into targetPath, deleting each part
// once appended.
void stitchDecryptionParts(const QString &targetPath, int partCount);

// Encrypts the files in list order. randomBytesExt, when given, holds the pads
// of the files to be transformed end to end (it may be longer than needed).
//
// Every output is written without a name in the folder of its final one
// (where the file system cannot, under a private name there), brought to
// stable storage and only then given its final name, which it never takes
// from another file: a file under a final name is complete. The batch keeps a
// record of its files in the user's state folder until it ends. When the
// same list (the same files, in any order) is run again after an
// interruption, the batch finishes that run: what the interrupted run left
// under temporary or part names goes, complete outputs beside their input
// are checked by reading before the input is deleted, and files already done
// count as done. stop, when given, can end the batch early (StopRequest);
// a stopped batch keeps its record like an interrupted one. batchId is the
// random id its private file names carry (newBatchId); a fresh one when empty.
// padPaths, when given, says where each file's pad goes (a folder the user
// keeps pads in, another medium); otherwise P + ".otp" beside it.
BatchResult encryptPaths(const QStringList &paths, const std::optional<QByteArray> &randomBytesExt = std::nullopt,
    const StopRequest *stop = nullptr, const QString &batchId = QString(), const QStringList &padPaths = {});

// Decrypts cipher file k with pad file k; as encryptPaths otherwise.
BatchResult decryptPaths(const QStringList &cryptPaths, const QStringList &otpPaths, const StopRequest *stop = nullptr,
    const QString &batchId = QString());

// A new batch's random id, which the private names of its temporary files
// carry: the runner gives one to a batch and its watcher.
QString newBatchId();

// Run a batch on a worker thread and a progress watcher beside it (runner
// and watchers in progress.h), and return the batch's result once both have
// ended. The watcher reports progress from the bytes the batch counts as
// done; it never opens a file. stop, when given, can end the batch early.
BatchResult encryptPathsWithProgress(const QStringList &plainPaths, const ProgressReporter &progressReporter,
    const std::optional<QByteArray> &randomBytesExt = std::nullopt, const ProgressOptions &options = {},
    const StopRequest *stop = nullptr, const QStringList &padPaths = {});
BatchResult decryptPathsWithProgress(const QStringList &cryptPaths, const QStringList &otpPaths,
    const ProgressReporter &progressReporter, const ProgressOptions &options = {}, const StopRequest *stop = nullptr);

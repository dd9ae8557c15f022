#pragma once

#include <QString>
#include <QtGlobal>
#include <exception>
#include <stdexcept>

// What went wrong in the cipher, as data: the window (through failureText)
// and any other front end word it in the user's language.
struct CryptFailure
{
    enum class Kind
    {
        OPEN = 0,
        READ = 1,
        SEEK = 2,
        CREATE = 3,
        WRITE = 4,
        SYNC = 5, // the data or a folder's new names could not be flushed to disk
        DELETE_INPUT = 6, // an input whose outputs are complete could not be deleted
        REMOVE_OUTPUT = 7, // an output that must go (partial, or a joined part) could not be removed
        CHANGED = 8, // the file changed, or another took its name, while the batch worked on it
        NOT_REGULAR_FILE = 9, // a folder, a named pipe or a device
        NO_PLAINTEXT_NAME = 10, // a cipher path without "."
        OWN_PAD = 11, // the pad path is the cipher path
        LENGTH_MISMATCH = 12, // a pad file (path) and its cipher file (otherPath) differ in length
        PAD_TOO_SHORT = 13, // the external pad is shorter than the file
        RANDOM_SOURCE = 14, // the system's random generator failed (systemText)
        KEPT_FOR_FAILED_FILE = 15, // outputs complete, but the input path was kept: a failed file needs it
        UNEXPECTED = 16, // anything else that was thrown (systemText: its what())
        SYMLINK = 17, // a listed file is a symbolic link (otherPath: where it points)
        HARD_LINKED = 18, // a plaintext with other names that would keep it (linkCount: how many names)
        VANISHED = 19, // an input disappeared after it was read whole; its complete outputs are kept
        STOPPED = 20, // the run was stopped before the file was finished; its inputs are as they were
        RENAME = 21, // a finished output could not take its name (path); EEXIST when another file took it
        JOURNAL = 22, // the record of the batch (path) could not be written, so nothing was started
        UNFINISHED_MISMATCH = 23, // outputs an interrupted run left beside path do not decrypt to it; all kept
        IN_USE = 24, // another Tarvel run is working on the file
        NOT_OWN = 25, // a file at a name Tarvel uses that it cannot prove it made: left alone
        STATE_FOLDER_UNSAFE = 26, // the folder of the records (path) is a link, not the user's, or writable by others
        STATE_FOLDER_BUSY = 27, // another process (processId, processName) held the records' folder (path) too long
        RECORD_IGNORED = 28, // a file among the records (path) that is no record of this user's: left alone
        RECORD_NOT_REMOVED = 29, // a finished batch's record (path) would not go
        NAME_TOO_LONG = 30, // an output's name (path) would be longer than a file name may be; nothing was written
        NAME_NOT_HELD = 31, // a listed name (path, shown as best it can be) that Tarvel cannot hold byte for byte
        STATE_FOLDER_NOT_FOLDER = 32, // where the records' folder belongs (path) is a file or other non-folder
        RECORD_NOT_UPDATED = 33, // the running batch's record (path) could not be brought up to date; the file stays
        NO_SPACE
        = 34, // the run's outputs need more room (size) than the folder's (path) file system has free (otherSize)
        TOO_LARGE_FOR_FILE_SYSTEM
        = 35, // an output (size) larger than the folder's (path) file system holds (otherSize)
        // A private file of a run (path) in a folder that is not where the run
        // wrote it (otherPath: that folder): moved, or on a medium not mounted.
        // It stays in its record until it is found and removed, or forgotten.
        LEFTOVER_AWAY = 36,
        // A final output of the file (path; otherPath: a second one) exists
        // already: nothing of the file was written, and both stay as they are.
        OUTPUT_EXISTS = 40,
        // As OUTPUT_EXISTS, but an interrupted run of Tarvel made those outputs:
        // its files, run again, finish it.
        OUTPUT_OF_INTERRUPTED_RUN = 41,
    };

    // Which output of a listed file a failure concerns when it happened on a
    // file the user never listed (an unfinished output, a part of one): path
    // is then the listed file.
    enum class Output
    {
        NONE = 0, // path is the very file concerned
        PAD = 1,
        CIPHER = 2,
        PLAINTEXT = 3, // the decrypted file
    };

    CryptFailure() = default;
    CryptFailure(Kind failureKind, const QString &failurePath, int systemErrorCode = 0)
        : kind(failureKind)
        , path(failurePath)
        , errorCode(systemErrorCode)
    {
    }

    Kind kind = Kind::UNEXPECTED;
    QString path; // the file or folder concerned; empty where there is none
    int errorCode = 0; // the system's errno, 0 if it gave none
    QString systemText; // the system's own words where there is no errno (exceptions)
    // LENGTH_MISMATCH: the cipher file; SYMLINK: the link's target; OUTPUT_EXISTS,
    // OUTPUT_OF_INTERRUPTED_RUN: a second output in the way, empty when there is one
    QString otherPath;
    qint64 size
        = -1; // LENGTH_MISMATCH: size of path, -1 where not measured; NO_SPACE, TOO_LARGE_FOR_FILE_SYSTEM: bytes needed
    qint64 otherSize
        = -1; // LENGTH_MISMATCH: size of otherPath; NO_SPACE: bytes free; TOO_LARGE_FOR_FILE_SYSTEM: the limit
    qint64 linkCount = -1; // HARD_LINKED: how many names the file has
    qint64 processId = -1; // STATE_FOLDER_BUSY: the holder, -1 when unknown
    QString processName; // STATE_FOLDER_BUSY: the holder's program name, empty when unknown
    Output output = Output::NONE;

    // An exception that is no CryptError: UNEXPECTED, with its what().
    static CryptFailure unexpected(const std::exception &error);

    bool operator==(const CryptFailure &other) const;
    bool operator!=(const CryptFailure &other) const { return !(*this == other); }
};

// A failed transform, file operation or batch step.
class CryptError : public std::runtime_error
{
public:
    explicit CryptError(const CryptFailure &failure);
    const CryptFailure &failure() const { return m_failure; }

private:
    CryptFailure m_failure;
};

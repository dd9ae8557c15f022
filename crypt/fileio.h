#pragma once

#include "crypt/cryptfailure.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

// The file primitives: open, read, write, create exclusively, rename without
// replacing, remove only what Tarvel provably made, file states and
// identities. They know files, not parts or batches; every failure names its
// path and the system's error, thrown as CryptError or handed back as a
// CryptFailure. How written files reach the disk is storagesync.h's; a
// folder's names read once are folderlisting.h's.

// Which file a path led to and in what state it was: inputs are recorded when
// a batch starts and compared again after they were read and before they go.
struct FileState
{
    enum class Type
    {
        REGULAR = 0,
        FOLDER = 1,
        LINK = 2, // a symbolic link, not followed
        OTHER = 3, // a named pipe, a device, a socket
    };

    Type type = Type::OTHER;
    quint64 device = 0; // with inode, which file this is
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // last data change, in the system's own unit: only compared
    qint64 changed = 0; // last status change (names, permissions, data), likewise
    quint64 links = 1; // how many names the file has
    int permissions = 0; // the POSIX permission bits (rwx for owner, group, others)
    quint32 owner = 0; // the user who owns it

    // Device and inode alone: which file or folder this is, whatever its size and times.
    QString place() const;

    bool isSameFile(const FileState &other) const { return device == other.device && inode == other.inode; }
    // Same file, same content and same names as recorded.
    bool isUnchangedSince(const FileState &recorded) const;
    // As isUnchangedSince, for a file still open after its last read: a file
    // whose last name went meanwhile (links 0) changed its status by that
    // alone, so only its data is compared; whether the path now leads
    // elsewhere is the batch's check.
    bool wasReadUnchanged(const FileState &recorded) const;
};

// The permission bits of pad files, whole and part: owner only.
inline constexpr int PAD_PERMISSIONS = 0600;

// An open file with the path it was opened under: every failure names its
// file. A plain descriptor, as Qt's file class looks a file up again whenever
// it is handed one.
struct FileHandle
{
    explicit FileHandle(const QString &filePath);
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle();
    void close();

    QString path;
    int fd = -1;
};

// What path holds now, without following a link; throws OPEN (ENOENT for a
// missing path) when it cannot be looked up.
FileState stateAt(const QString &path);

// A listed input as the batch finds it at the start: its state, when it is a
// regular file; otherwise throws why not (OPEN with ENOENT or EISDIR,
// NOT_REGULAR_FILE, SYMLINK naming where the link points).
FileState examineInput(const QString &path);

// Opens input for unbuffered reading, regular files only and never through a
// symbolic link (failures as examineInput): opening a named pipe would wait
// for a writer for ever, and a device never ends. Returns the state of what
// was opened, so that what is checked is what is read. The path is looked at
// before it is opened, so that no device is opened in the usual case, unless
// lookFirst is false: a batch looked at its inputs when it started.
FileState openInput(FileHandle &input, bool lookFirst = true);

// The state of an open file now.
FileState stateOf(const FileHandle &open);

// Reads up to size bytes, fewer only at the end of the file.
qint64 readBlock(FileHandle &handle, unsigned char *buffer, qint64 size);
void writeBlock(FileHandle &handle, const unsigned char *data, qint64 size);
// Writes the whole block at offset, without moving the file's position:
// several threads may write one file at once, each its own range.
void writeBlockAt(FileHandle &handle, const unsigned char *data, qint64 size, qint64 offset);
void seekTo(FileHandle &handle, qint64 offset);

// Appends the whole of path to out at offset and advances offset.
void appendWholeFile(FileHandle &out, qint64 &offset, const QString &path);

// What path leads to, through links; nothing when nothing is there or it
// cannot be looked up. One look-up.
std::optional<FileState> stateThroughLinks(const QString &path);
// The size of what path leads to, likewise.
std::optional<qint64> sizeAt(const QString &path);
// The current size of path; 0 for a missing file or any other failure.
qint64 fileSize(const QString &path);
bool fileExists(const QString &path);
// True when a file, folder or link (a dangling one too) holds the name. For
// many names in few folders, FolderListing looks up fewer.
bool pathIsTaken(const QString &path);

// Gives the file at from the name to, in the same folder, unless a file,
// folder or link holds that name already: then RENAME with EEXIST is thrown,
// and so for any other failure. Where the system cannot refuse to replace
// within the rename itself (renameat2 with RENAME_NOREPLACE, refused by some
// file systems), a hard link does it and the old name goes after it: when
// that fails, the file has its new name all the same, and why the old one
// stays is returned (REMOVE_OUTPUT). Where neither works, the name is
// checked just before a plain rename.
std::optional<CryptFailure> renameWithoutReplacing(const QString &from, const QString &to);

// Deletes path; the failure, of the given kind, when it stays.
std::optional<CryptFailure> deleteFile(const QString &path, CryptFailure::Kind kind);

// Which file a record says Tarvel made: device, inode, size and time of the
// last write, as taken from the descriptor that wrote it. A number freed by a
// deleted file is soon given to a new one, hence size and time.
QString identityOf(const FileState &state);
// What a descriptor opened on path finds there (never through a link);
// throws OPEN, with ENOENT when nothing is there.
FileState stateThroughDescriptor(const QString &path);

// Tarvel removes only what it can prove it made; anything else at a name it
// uses is left alone (NOT_OWN). Both return nothing when the file went or
// was not there, else why it stays (NOT_OWN, or REMOVE_OUTPUT).
// What proves a file under a private name to be a batch's, beside its name
// (which the caller has checked to carry its batch's id): it is a regular
// file of the user running Tarvel, with one name, in the very folder the
// batch made it in, and, once known, the very file the batch made.
struct PrivateFileProof
{
    QString folder; // FileState::place of its folder when the record was written; empty when not known
    QString file; // FileState::place of the file, from the descriptor that made it; empty when not known
    // A published output of which the private name may be a second name
    // (a rename done as a link whose unlink failed): such a name goes too.
    QStringList outputs;
};
// A file under a private name of a batch's, with proof. Nothing when it went
// or was not there; NOT_OWN for anything else at the name; REMOVE_OUTPUT
// when it stays; LEFTOVER_AWAY when its folder is not where it was (moved,
// or a medium not mounted), so that its absence proves nothing.
std::optional<CryptFailure> removePrivateFile(const QString &path, const PrivateFileProof &proof = {});
// The place (FileState::place) of path's folder; empty when it cannot be looked up.
QString folderPlaceOf(const QString &path);
// A file under an output's name: only the very file of that identity, unchanged.
std::optional<CryptFailure> removeOwnOutput(const QString &path, const QString &identity);

// The files one job creates. Each is created exclusively, so an existing file
// is never truncated, and with its permission bits from the start: the umask
// would take bits away, so they are set exactly while the file is still
// empty. (Where the file system stores no permissions, as FAT, the file gets
// what the mount gives.) Unless commit() is called, the files are removed
// again when this goes out of scope.
class CreatedFiles
{
public:
    CreatedFiles() = default;
    CreatedFiles(const CreatedFiles &) = delete;
    CreatedFiles &operator=(const CreatedFiles &) = delete;
    ~CreatedFiles();

    // Throws CREATE when path exists or cannot be made.
    FileHandle &create(const QString &path, int permissions);
    void commit();

private:
    std::deque<FileHandle> m_files;
    bool m_committed = false;
};

#pragma once

#include "crypt/cryptfailure.h"
#include "crypt/fileio.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// A batch's record of itself in the user's state folder ($XDG_STATE_HOME/tarvel,
// by default ~/.local/state/tarvel): which files it works on and every name it
// may create for them. It is written before anything else and removed when the
// batch ends, so a record that outlives its batch proves which files on disk
// are that batch's unfinished work. Each record has a lock beside it, held
// while its batch runs: a record whose lock is free belongs to an interrupted
// batch.

// One listed file of a batch.
struct JournalFile
{
    QStringList inputs; // the plaintext; or the cipher file and its pad file
    QStringList outputs; // the final names
    QStringList leftovers; // temporary and part names the batch may create
    // Which file each complete output is (device, inode, size and time of the
    // last write, as FileState has them), recorded before the outputs take
    // their final names; empty before.
    // A file under an output's name that is not that file is not the batch's.
    QStringList identities;

    bool isOwnOutput(int index, const FileState &state) const;
};

// The identity of a file as records keep it.
QString identityOf(const FileState &state);

struct JournalRecord
{
    bool encrypting = true;
    QStringList paths; // as listed
    QStringList otpPaths; // when decrypting
    QList<JournalFile> files; // in list order, only files that took part

    QByteArray toJson() const;
    // Nothing when data is no record of this kind.
    static std::optional<JournalRecord> fromJson(const QByteArray &data);
    // The same files in the same roles, in any order.
    bool hasSameList(bool encrypting, const QStringList &paths, const QStringList &otpPaths) const;
    // Every path the record names, made comparable.
    QStringList allPaths() const;
};

// Where records are kept.
QString journalFolder();

// A path in the form in which two names of one file compare equal.
QString comparablePath(const QString &path);

// A record found on disk; locked is set while this object holds its lock.
struct StoredJournal
{
    QString jsonPath;
    QString lockPath;
    JournalRecord record;
    bool running = false; // another batch holds its lock
    std::unique_ptr<FileLock> lock; // held for an interrupted record
};

// One batch's dealings with the records. Starting holds the folder's lock, so
// that no two batches look at the records and write theirs at the same time;
// begin() writes this batch's record and lets the folder's lock go.
class BatchJournal
{
public:
    BatchJournal() = default;
    BatchJournal(const BatchJournal &) = delete;
    BatchJournal &operator=(const BatchJournal &) = delete;
    // Keeps the record on disk unless finish() was called: a batch that ends
    // any other way is an interrupted one.
    ~BatchJournal();

    // Takes the folder's lock and reads the records; throws JOURNAL.
    void open();
    const std::vector<StoredJournal> &records() const { return m_records; }
    // Takes over the interrupted record at index: this batch finishes it.
    void adopt(std::size_t index);
    bool hasAdopted() const { return m_adopted.has_value(); }
    const JournalRecord &adopted() const { return m_adopted->record; }

    // Writes record (replacing an adopted one) and lets the folder's lock go;
    // throws JOURNAL.
    void begin(const JournalRecord &record);
    // Replaces the record with a newer one of the same batch; throws JOURNAL.
    void update(const JournalRecord &record);
    // The batch has ended: its record goes.
    void finish();

private:
    std::unique_ptr<FileLock> m_folderLock;
    std::vector<StoredJournal> m_records;
    std::optional<StoredJournal> m_adopted;
    QString m_jsonPath;
    std::unique_ptr<FileLock> m_lock;
};

// The records of interrupted batches, oldest first (reads them under the
// folder's lock and holds none).
std::vector<JournalRecord> interruptedJournals();

#pragma once

#include "crypt/cryptfailure.h"
#include "crypt/fileio.h"
#include "crypt/statefolder.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// A batch's record of itself in the user's state folder (statefolder.h):
// its random id, which files it works on, and every name it creates for them.
// It is written before any of those files exists and stays until nothing it
// names is left to do, so a record that outlives its batch proves which files
// on disk are that batch's: those under its private names (which carry its
// id), and outputs whose identity it recorded from the descriptor that wrote
// them. Each record has a lock beside it, held while its batch runs: a record
// whose lock is free belongs to an interrupted or stopped batch. A batch that
// ends in its own time marks what it keeps as stopped: only a record left by
// a batch cut short (killed, crashed, the machine went down) is interrupted.

// One listed file of a batch.
struct JournalFile
{
    QStringList inputs; // the plaintext; or the cipher file and its pad file
    QStringList outputs; // the final names
    QStringList leftovers; // private names (privatePath) the batch creates or could not remove
    // Which file each complete output is (identityOf), recorded before the
    // outputs take their final names; empty before. A file under an output's
    // name that is not that file is not the batch's.
    QStringList identities;
    // For each leftover, where it is proved to be the batch's
    // (PrivateFileProof): the place of its folder when the record was
    // written, and the place of the file once it was made (empty while not
    // known). Shorter, or empty, in records of older versions.
    QStringList leftoverFolders;
    QStringList leftoverFiles;

    bool isOwnOutput(int index, const FileState &state) const;
    // Whether path lies where the batch made private files for this file:
    // beside its first input, or in the folder of one of its outputs (a pad
    // kept in a folder of the user's).
    bool isInItsFolders(const QString &path) const;
    // The proof for the leftover at index.
    PrivateFileProof proofOf(int index) const;
};

struct JournalRecord
{
    QString id; // the batch's, carried by its private names
    bool encrypting = true;
    // Kept by its batch at its end (the user stopped it, or files would not
    // go): it serves the same list run again, and is never offered to finish.
    // Records written before this mark existed read as interrupted.
    bool stopped = false;
    QList<JournalFile> files; // in list order, only files that took part

    QByteArray toJson() const;
    // The same text a piece at a time (a few hundred files each), for records
    // too large to hold twice; false as soon as sink fails.
    bool writeJson(const StateFolder::ChunkSink &sink) const;
    // Nothing when data is no record of this kind.
    static std::optional<JournalRecord> fromJson(const QByteArray &data);
    // Every input and output the record names, made comparable.
    QStringList allPaths() const;
};

// Where records are kept.
QString journalFolder();

// A path in the form in which two names of one file compare equal: its folder
// resolved by the system (links and ".." as the system follows them), then its
// name. Two different files never share it.
QString comparablePath(const QString &path);

// A record found on disk.
struct StoredJournal
{
    QString name; // in the state folder
    JournalRecord record;
    bool running = false; // another batch holds its lock
    std::unique_ptr<StateLock> lock; // held for an interrupted record
    QSet<int> taken; // files a new batch took over
    bool changed = false; // its leftovers changed: written again at begin()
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
    // A record not finished stays on disk: its batch counts as interrupted.
    ~BatchJournal();

    // Opens the state folder, takes its lock (waiting a few seconds at
    // most) and reads the records; throws JOURNAL, STATE_FOLDER_UNSAFE or
    // STATE_FOLDER_BUSY. Files that are no records of this user's are left
    // alone and named in notices().
    void open();
    std::vector<StoredJournal> &records() { return m_records; }
    const QList<CryptFailure> &notices() const { return m_notices; }

    // Writes record (its files taken from interrupted records are taken out
    // of those, which go when nothing is left in them) and lets the folder's
    // lock go; throws JOURNAL.
    void begin(const JournalRecord &record);
    // Replaces the record with a newer one of the same batch; throws JOURNAL.
    void update(const JournalRecord &record);
    // The batch has ended. With files left to finish or remove (rest), the
    // record is kept with those alone, marked stopped; else it goes. Why it
    // would not go.
    std::optional<CryptFailure> finish(const std::optional<JournalRecord> &rest);
    // Rewrites a record of records() whose batch is not running with rest,
    // or removes it and its lock when rest is nothing; why it could not.
    std::optional<CryptFailure> replaceStored(StoredJournal &stored, const std::optional<JournalRecord> &rest);
    // Removes the record of the interrupted batch batchId (forgetJournal).
    bool forget(const QString &batchId);

private:
    std::unique_ptr<StateFolder> m_folder;
    std::unique_ptr<StateLock> m_folderLock;
    std::vector<StoredJournal> m_records;
    QList<CryptFailure> m_notices;
    QString m_name;
    std::unique_ptr<StateLock> m_lock;
};

// The records of interrupted batches, oldest first, without those of
// stopped ones (reads them under the folder's lock and holds none).
std::vector<JournalRecord> interruptedJournals();

// Drops the record of the interrupted or stopped batch batchId, as the user
// asks when its files are gone or moved for good: nothing on disk is
// touched, and its leftovers are no longer looked for. False when no such
// record is there (or it belongs to a batch running now); throws JOURNAL,
// STATE_FOLDER_UNSAFE or STATE_FOLDER_BUSY, or RECORD_NOT_REMOVED when the
// record would not go.
bool forgetJournal(const QString &batchId);

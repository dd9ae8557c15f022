#pragma once

#include "crypt/crypt.h"
#include "crypt/fileio.h"
#include "crypt/outputfile.h"
#include "crypt/storagesync.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The inside of a batch (encryptPaths, decryptPaths in crypt.h): the files it
// works on and its phases, declared in the order runBatch takes them.

// A file's outputs while they are written, in the order of BatchKind::roles.
using FileOutputs = std::vector<std::unique_ptr<OutputFile>>;

// One listed file that takes part in a batch.
struct FileEntry
{
    // What the batch does for the file. A fresh file is transformed; the
    // others were left by an interrupted run of the same list.
    enum class Stage
    {
        TRANSFORM = 0,
        CHECK_OUTPUTS = 1, // outputs complete beside the inputs: read to check them, then delete the inputs
        DELETE_INPUTS = 2, // outputs complete, one input deleted already: delete the others
        DONE = 3, // outputs complete, inputs gone
    };

    int listIndex = 0;
    Stage stage = Stage::TRANSFORM;
    QStringList inputs; // the plaintext; or the cipher file and its pad file (those still to delete)
    QStringList listedInputs; // all of them as listed, as the record names the file
    QString listedPrefix; // the working folder, put before a relative listed path
    QList<FileState> recorded; // each input's state when the batch started
    QString outputBase; // the plaintext path P, or Q when decrypting
    QString padOutput; // encrypting: where the pad goes (P + ".otp", or in the folder the user keeps pads in)
    qint64 size = 0; // of the plaintext, or of the cipher file
    int parts = 0; // 0 when processed whole
    int group = 0; // the batch's files go through its phases a group at a time
    std::shared_ptr<FileOutputs> outputs; // open from their creation until they have their names
    std::optional<QByteArray> padSlice;
    QStringList identities; // of the complete outputs, as they were written
    QString batchId; // carried by the private names of its temporary and part files
    bool inRecord = false; // the batch's record names it
    std::optional<CryptFailure> failure; // empty while all is well
    QList<CryptFailure> notRemoved; // files made for it that would not go (REMOVE_OUTPUT), or not its own (NOT_OWN)
    // For each of its private names (temporaryOutputs), in the order of
    // BatchKind::roles: the place of its folder when the record was first
    // written, and the place of the file made under it (empty while none is
    // known, "-" when the output was made unnamed and the name never held a file).
    QStringList privateFolders;
    QStringList privateFiles;
    // Its outputs have their names, but a step after that failed: the record
    // keeps the file, and the same list run again finishes it.
    bool finishLater = false;
};

// What differs between encryption and decryption in a batch.
struct BatchKind
{
    bool encrypting = true;
    // The role of each final output, as its private names carry it.
    QStringList roles;
    // Writes a whole file (part absent) or one part, at its offset, into the
    // outputs given, adding the bytes done to written.
    std::function<void(const FileEntry &, std::optional<int> part, FileOutputs &outputs, const StopRequest *,
        std::atomic<qint64> *written)>
        transform;
    std::function<QStringList(const FileEntry &)> finalOutputs;
    // The permission bits of each output, as it is created.
    std::function<QList<int>(const FileEntry &)> permissions;
    // Whether the complete outputs hold the inputs (CHECK_OUTPUTS).
    std::function<bool(const FileEntry &)> outputsHoldInputs;
};

// The private names under which a file's final outputs are written where
// their folder takes no unnamed file.
QStringList temporaryOutputs(const FileEntry &file, const BatchKind &kind);

// Removes files the batch made for file, each only with proof that it is
// its own: a private name of its batch (PrivateFileProof), or a final output
// of the identity it recorded. What stays is added to file.notRemoved.
// Outputs an interrupted run left (and this batch checked) stay.
void removeOwnFiles(FileEntry &file, const BatchKind &kind, const QStringList &paths);

// A new pool of threads for a batch's jobs, as many as the machine runs at once.
std::unique_ptr<QThreadPool> getExecutor();

// Runs a batch whose inputs have been checked and whose record is written,
// phase by phase, a group of files at a time: the outputs of a group stay
// open from their creation until they have their names, and a group holds
// as many as the open-file limit allows. Each file succeeds or fails as a
// whole; a failed file keeps its inputs. recordOutputs is called once a
// group's outputs are flushed, before they take their final names, with
// their identities filled in; it fails the group's files whose outputs it
// could not record. No input goes before every group has its names on disk.
// recordOutputs is also called once a group's outputs are made, before any
// byte is written, when some of them have private names: the record then
// holds which files those names hold.
void runBatch(std::vector<FileEntry> &files, const BatchKind &kind, const StopRequest *stop,
    const std::function<void(std::vector<FileEntry> &, int group)> &recordOutputs);

// Makes the outputs of the group's fresh files (unnamed, or under private
// names) and notes which files the private names hold (privateFiles). True
// when some output has a private name. A file whose outputs cannot be made fails.
bool createGroupOutputs(std::vector<FileEntry> &files, const BatchKind &kind, int group);

// Puts the files into groups (FileEntry::group) whose outputs may all be
// open at once, in list order; returns how many groups there are.
int formGroups(std::vector<FileEntry> &files, const BatchKind &kind);

// Nothing may be overwritten (private names are the batch's alone). A file
// whose final outputs exist already fails alone, naming them: with
// OUTPUT_OF_INTERRUPTED_RUN when interrupted runs recorded them (unfinished:
// comparable path -> identity, as the very files they made), else with
// OUTPUT_EXISTS. Two files that want the same output stop the batch with
// OUTPUTS_COLLIDE, naming it, and this returns false.
bool checkOutputsFree(std::vector<FileEntry> &files, const BatchKind &kind, const QHash<QString, QString> &unfinished,
    BatchResult &result);

// The group's whole files and parts, all at once, each part written in
// place into its file's outputs; and the reading checks of outputs left by
// an interrupted run. A failed file loses its outputs. Every block written
// adds its length to written, when given.
void runJobs(std::vector<FileEntry> &files, const BatchKind &kind, const StopRequest *stop, int group,
    std::atomic<qint64> *written);

// Brings the outputs of complete files to stable storage and then gives them
// their final names, before any input is deleted.
class OutputFlush
{
public:
    // Before the files' outputs are written: takes note of the file systems
    // they go to, so that a flush of those reports every write that failed.
    void watch(const std::vector<FileEntry> &files);
    // Flushes the group's complete outputs through the descriptors that
    // wrote them; fails every file whose outputs could not be flushed, and
    // removes those outputs.
    void run(std::vector<FileEntry> &files, const BatchKind &kind, int group);
    // Gives the group's flushed outputs their final names (a link of an
    // unnamed output, a rename of a named one), never over another file, and
    // flushes the folders' new names. A file whose outputs cannot all take
    // their names fails and loses them.
    void publish(std::vector<FileEntry> &files, const BatchKind &kind, int group);

private:
    // How many outputs are flushed at once, file by file: measured here, 16
    // flushes at once took a 2,000-file batch's flush from a second to a few
    // tenths.
    static constexpr int PARALLEL_FLUSHES = 16;
    StorageSync m_sync;
};

// Only now, and only for complete files, go the inputs: in list order, and
// for decryption all cipher files before all pad files. Each is compared with
// its record just before it goes; every input was found unchanged at the end
// of its read, so a change found now came after it. Its file fails (CHANGED)
// and keeps its inputs. A plaintext changed since holds data the pad and
// cipher lack: they go, lest they pass for its encryption. A restored
// plaintext stays: it is what the cipher and pad held when they were read,
// and the changed input may no longer hold it. An input that disappeared was
// read whole: its outputs may be the last copy, so they stay (VANISHED). Once
// one input of a file has gone, a change of the other keeps that one and the
// outputs. An input that a failed file needs stays. Before a file's first
// input goes, its outputs are checked, through descriptors, to be the very
// files recorded, unchanged: otherwise the file fails (CHANGED, naming the
// output) and its inputs stay.
void deleteInputs(std::vector<FileEntry> &files, const BatchKind &kind);

// Fills result's succeeded paths and failed files, in the order of paths;
// what succeeded files left behind goes to its notices.
void collectOutcome(const std::vector<FileEntry> &files, const QStringList &paths, BatchResult &result);

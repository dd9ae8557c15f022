#pragma once

#include "crypt/crypt.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

// What the user is told about a batch, decided once for both front ends: the
// window renders it as log paragraphs (gui/runreport), tarvel-cli as terminal
// lines (cli/clireport). No words here, only which file goes under which
// heading and what counts as done. Beside it, the decisions both front ends
// make before a batch: the pad of each cipher file, the size of a list, and
// whether the quantum service can give its pad.

struct RunOutcome
{
    // The groups a report names files under, in the order it names them.
    enum class Heading
    {
        STOPPED_DONE = 0, // finished before the stop
        STOPPED_LEFT = 1, // left as they were by the stop
        COLLIDING_OUTPUTS = 2, // outputs that two listed files would make: nothing was written
        // Files whose outputs this run completed but could not finish (a
        // decryption's last steps): the same list again finishes them.
        UNFINISHED_OUTPUTS = 3,
        SIZE_MISMATCH = 4, // a decryption's pairs whose pad differs in size: nothing was written
        FAILED = 5, // failed and left as they were (also where outputs exist already)
        NOT_DELETED = 6, // outputs complete but inputs still there: done, and the user deletes them
    };

    // One line under a heading: a listed file, or an output two of them would make.
    struct Item
    {
        QString path;
        // Why, when the path alone does not say it: absent for colliding
        // outputs, for files finished before a stop, for stopped files that left
        // nothing behind, and for files the batch gave no reason of its own
        // (a batch error then says why).
        std::optional<FileFailure> failure;
        // The listed file itself is not there (under FAILED).
        bool notFound = false;

        // Whether the failure's sentence is about this file (or its pair), so
        // that its path need not stand before it. Decided by what the failure
        // is about, not by its words.
        bool failureNamesFile() const;
    };

    struct Group
    {
        Heading heading;
        QList<Item> items;
    };

    bool encrypting = true;
    BatchResult::Error error = BatchResult::Error::NONE;
    // Every listed file done, nothing refused: the run succeeded.
    bool succeeded = false;
    // Some file failed with STOPPED: the user stopped the run.
    bool stopped = false;
    // The stop is all that went wrong: no file failed for another reason.
    bool stopAlone = false;
    // The non-empty groups, in the order of Heading.
    QList<Group> groups;
    // What went wrong beside the files' outcomes.
    QList<CryptFailure> notices;
    // The listed files whose outputs are complete (also those whose inputs
    // stayed), and the others, each in list order.
    QStringList donePaths;
    QStringList leftPaths;
    int total = 0; // the listed files

    int doneCount() const { return int(donePaths.size()); }
    // The group under heading; null when it is empty.
    const Group *group(Heading heading) const;
};

// The outcome of a batch over paths (the listed files, in list order).
RunOutcome runOutcome(const BatchResult &result, const QStringList &paths, bool encrypting);

// The pad of each cipher file, where Tarvel looks for it: beside the cipher
// file (padPathOf), then, when a pad folder is given, in that folder under the
// same name. What is missing stops a decryption before it starts.
struct PadLookup
{
    // One for each cipher path, in list order: where its pad was found, else
    // beside it (empty where no name can be given).
    QStringList otpPaths;
    // In list order: the pads, named as beside their cipher files, found in
    // neither place. A cipher file that is gone needs no pad here: an
    // interrupted run may have finished it, and the batch reports it on its
    // own either way. Nor does a cipher path that gives no name to decrypt to
    // (".crypt"): no pad is looked for, and the batch fails it alone, saying
    // so (NO_PLAINTEXT_NAME).
    QStringList missing;
};
PadLookup lookUpPads(const QStringList &cryptPaths, const QString &padFolder = QString());

// Where the pad of a plaintext goes in a folder the user keeps pads in, and
// where a decryption looks for it there: <padFolder>/<file name>.otp.
QString padInFolder(const QString &padFolder, const QString &plainPath);
// The pad of each plaintext path in padFolder, in list order.
QStringList padsInFolder(const QString &padFolder, const QStringList &plainPaths);
// The listed files whose pads would take one name (padPaths, one for each of
// paths; an empty one names none): one list per name that two or more files
// would take, each in list order, the lists in the order of their first file.
// For an encryption into a pad folder, files of one name in different
// folders; for a decryption, cipher files that would both take one pad found
// there, of which one at most is theirs.
QList<QStringList> samePadNames(const QStringList &paths, const QStringList &padPaths);

// A decryption: batch runs over those of cryptPaths that give a name to
// decrypt to, each with its pad (the one of otpPaths at its place when given,
// else padPathOf); every other one (".crypt") fails alone with
// NO_PLAINTEXT_NAME and never reaches a batch, which would look for a pad
// without a name. Without any named one, batch is not run.
using DecryptionBatch = std::function<BatchResult(const QStringList &cryptPaths, const QStringList &otpPaths)>;
BatchResult decryptNamedPaths(
    const QStringList &cryptPaths, const DecryptionBatch &batch, const QStringList &otpPaths = QStringList());

// The sum of the sizes of the files at paths (0 for one that is not there).
qint64 totalSize(const QStringList &paths);

// Whether the quantum service can give the pad of a batch of totalSize bytes
// (at most MAX_LEN).
bool fitsQuantumLimit(qint64 totalSize);

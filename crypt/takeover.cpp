#include "crypt/takeover.h"

#include "crypt/fileio.h"
#include "crypt/parts.h"

#include <QHash>
#include <algorithm>
#include <cerrno>

namespace {

using Kind = CryptFailure::Kind;
using Stage = FileEntry::Stage;

QString folderOf(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Whether a private name lies where its file's batch made private files:
// beside the first input, or in the folder of one of its outputs (a pad
// kept in a folder of the user's).
bool isInFolderOfItsFile(const QString &leftover, const JournalFile &file)
{
    const QString folder = folderOf(leftover);
    if (folder == folderOf(file.inputs.first()))
        return true;
    return std::any_of(file.outputs.cbegin(), file.outputs.cend(),
        [&folder](const QString &output) { return folderOf(output) == folder; });
}

// Whether something is at path; throws when that cannot be told, for a
// file taken for missing would count as done.
bool isThere(const QString &path)
{
    try {
        stateAt(path);
        return true;
    } catch (const CryptError &error) {
        if (error.failure().errorCode == ENOENT)
            return false;
        throw;
    }
}

// Whether the output at index is the very file the record names.
bool isOwnOutput(const JournalFile &recorded, int index, const QString &output)
{
    try {
        return recorded.isOwnOutput(index, stateThroughDescriptor(output));
    } catch (const CryptError &) {
        return false;
    }
}

// Takes over file from one interrupted record's entry; false when the entry
// must stay as it is (an output of its own would not go).
bool takeOverFrom(FileEntry &file, const JournalFile &recorded, const BatchKind &kind)
{
    const QStringList outputs = kind.finalOutputs(file);
    QList<int> present;
    bool allOwn = true;
    for (int i = 0; i < outputs.size(); ++i) {
        if (!isThere(outputs.at(i)))
            continue;
        present << i;
        allOwn = allOwn && isOwnOutput(recorded, i, outputs.at(i));
    }
    const bool firstInputThere = isThere(file.inputs.first());
    if (present.size() == outputs.size()) {
        if (!allOwn)
            return true; // not the run's: in the way, or the missing input is reported as for any run
        file.identities = recorded.identities;
        if (firstInputThere) {
            file.stage = Stage::CHECK_OUTPUTS; // checked by reading before anything goes
            return true;
        }
        // Inputs go first to last, and only once the outputs are complete.
        QStringList rest = file.inputs.mid(1);
        while (!rest.isEmpty() && !isThere(rest.first()))
            rest.removeFirst();
        if (rest.isEmpty()) {
            file.stage = Stage::DONE;
        } else {
            file.inputs = rest;
            file.stage = Stage::DELETE_INPUTS;
        }
        return true;
    }
    // Some outputs took their names before the run was cut short: complete,
    // but without their partners. They are made again with the others; a
    // file that is not the run's own stays and is in the way.
    if (!firstInputThere)
        return true;
    for (const int i : qAsConst(present)) {
        if (i >= recorded.identities.size())
            continue;
        if (const auto failure = removeOwnOutput(outputs.at(i), recorded.identities.at(i))) {
            if (failure->kind == Kind::NOT_OWN)
                continue;
            file.failure = failure;
            return false;
        }
    }
    return true;
}

} // namespace

QSet<QString> namesInUse(BatchJournal &journal)
{
    QSet<QString> inUse;
    for (const StoredJournal &stored : journal.records()) {
        if (stored.running) {
            for (const QString &path : stored.record.allPaths())
                inUse.insert(path);
        }
    }
    return inUse;
}

void leaveFilesInUse(std::vector<FileEntry> &files, const BatchKind &kind, const QSet<QString> &inUse)
{
    if (inUse.isEmpty())
        return;
    for (FileEntry &file : files) {
        if (file.failure)
            continue;
        for (const QString &name : file.inputs + kind.finalOutputs(file)) {
            if (inUse.contains(comparablePath(name))) {
                file.failure = CryptFailure(Kind::IN_USE, file.inputs.first());
                break;
            }
        }
    }
}

void clearLeftovers(BatchJournal &journal, QList<CryptFailure> &notices)
{
    for (StoredJournal &stored : journal.records()) {
        if (stored.running)
            continue;
        for (JournalFile &file : stored.record.files) {
            QStringList staying;
            for (const QString &leftover : qAsConst(file.leftovers)) {
                const bool provable
                    = isPrivatePathOf(leftover, stored.record.id) && isInFolderOfItsFile(leftover, file);
                const std::optional<CryptFailure> failure
                    = provable ? removePrivateFile(leftover) : CryptFailure(Kind::NOT_OWN, leftover);
                if (!failure)
                    continue;
                notices << *failure;
                if (failure->kind != Kind::NOT_OWN)
                    staying << leftover;
            }
            if (staying != file.leftovers) {
                file.leftovers = staying;
                stored.changed = true;
            }
        }
    }
}

void takeOverListed(std::vector<FileEntry> &files, const BatchKind &kind, BatchJournal &journal)
{
    struct Place
    {
        StoredJournal *stored;
        int file;
    };
    QMultiHash<QString, Place> byInput;
    for (StoredJournal &stored : journal.records()) {
        if (stored.running || stored.record.encrypting != kind.encrypting)
            continue;
        for (int i = 0; i < stored.record.files.size(); ++i)
            byInput.insert(comparablePath(stored.record.files.at(i).inputs.first()), Place {&stored, i});
    }
    if (byInput.isEmpty())
        return;
    for (FileEntry &file : files) {
        if (file.failure)
            continue;
        const auto places = byInput.values(comparablePath(file.inputs.first()));
        for (const Place &place : places) {
            const JournalFile &recorded = place.stored->record.files.at(place.file);
            // A record names its files by their first input; a cipher file keeps its pad.
            if (recorded.inputs.size() != file.inputs.size()
                || (file.inputs.size() > 1
                    && comparablePath(recorded.inputs.at(1)) != comparablePath(file.inputs.at(1))))
                continue;
            try {
                if (takeOverFrom(file, recorded, kind))
                    place.stored->taken.insert(place.file);
            } catch (const CryptError &error) {
                file.failure = error.failure();
            }
            if (file.failure || file.stage != Stage::TRANSFORM)
                break;
        }
    }
}

#include "crypt/takeover.h"

#include "crypt/fileio.h"
#include "crypt/parts.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <cerrno>

namespace {

using Kind = CryptFailure::Kind;
using Stage = FileEntry::Stage;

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

namespace {

// Finds folders by their place (FileState::place): among the folders given,
// and among the folders beside where a lost one was.
class FolderFinder
{
public:
    explicit FolderFinder(const QStringList &folders)
    {
        for (const QString &folder : folders)
            note(folder);
    }

    // Where the folder of that place is now; empty when it is not found.
    QString find(const QString &place, const QString &formerPath)
    {
        if (m_byPlace.contains(place))
            return m_byPlace.value(place);
        // Renamed or moved within its parent, or its parent renamed: the
        // nearest folder of its former path that is still there is searched.
        QString parent = formerPath;
        while (parent.lastIndexOf(QLatin1Char('/')) > 0) {
            parent = parent.left(parent.lastIndexOf(QLatin1Char('/')));
            if (!folderPlaceOf(parent + QStringLiteral("/.")).isEmpty())
                break;
        }
        if (!m_searched.contains(parent)) {
            m_searched.insert(parent);
            const QDir dir(parent);
            const auto entries = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
            for (const QString &name : entries)
                note(dir.filePath(name));
        }
        return m_byPlace.value(place);
    }

private:
    void note(const QString &folder)
    {
        const QString place = folderPlaceOf(folder + QStringLiteral("/."));
        if (!place.isEmpty() && !m_byPlace.contains(place))
            m_byPlace.insert(place, folder);
    }

    QHash<QString, QString> m_byPlace;
    QSet<QString> m_searched;
};

// Whether nothing is at path. A listed file or output not there is no
// longer the record's to finish, wherever its folder went; only leftovers
// are followed (clearLeftovers), so a record with leftovers stays.
bool isSurelyGone(const QString &path)
{
    try {
        stateAt(path);
        return false;
    } catch (const CryptError &error) {
        return error.failure().errorCode == ENOENT;
    }
}

// A record whose every file is gone, and left nothing behind, proves nothing
// more: it goes.
void markSpentRecord(StoredJournal &stored)
{
    for (int i = 0; i < stored.record.files.size(); ++i) {
        const JournalFile &file = stored.record.files.at(i);
        if (!file.leftovers.isEmpty())
            return;
        for (const QString &path : file.inputs + file.outputs) {
            if (!isSurelyGone(path))
                return;
        }
    }
    for (int i = 0; i < stored.record.files.size(); ++i)
        stored.taken.insert(i);
}

} // namespace

void clearLeftovers(BatchJournal &journal, QList<CryptFailure> &notices, const QStringList &nearFolders)
{
    FolderFinder finder(nearFolders);
    for (StoredJournal &stored : journal.records()) {
        if (stored.running)
            continue;
        for (JournalFile &file : stored.record.files) {
            JournalFile staying;
            for (int i = 0; i < file.leftovers.size(); ++i) {
                const QString &leftover = file.leftovers.at(i);
                const bool provable = isPrivatePathOf(leftover, stored.record.id) && file.isInItsFolders(leftover);
                const PrivateFileProof proof = file.proofOf(i);
                QString where = leftover;
                const int slash = leftover.lastIndexOf(QLatin1Char('/'));
                if (provable && !proof.folder.isEmpty() && folderPlaceOf(leftover) != proof.folder) {
                    const QString folder = finder.find(proof.folder, leftover.left(slash));
                    if (!folder.isEmpty())
                        where = folder + leftover.mid(slash);
                }
                std::optional<CryptFailure> failure
                    = provable ? removePrivateFile(where, proof) : CryptFailure(Kind::NOT_OWN, leftover);
                if (!failure)
                    continue;
                if (failure->kind == Kind::LEFTOVER_AWAY) {
                    // Told about the file it was made for, and where it was.
                    failure = aboutListedFile(*failure, file.inputs.first(), stored.record.id);
                    failure->otherPath = leftover.left(slash);
                }
                notices << *failure;
                if (failure->kind != Kind::NOT_OWN) {
                    staying.leftovers << leftover;
                    staying.leftoverFolders << proof.folder;
                    staying.leftoverFiles << proof.file;
                }
            }
            if (staying.leftovers != file.leftovers) {
                file.leftovers = staying.leftovers;
                file.leftoverFolders = staying.leftoverFolders;
                file.leftoverFiles = staying.leftoverFiles;
                stored.changed = true;
            }
        }
        markSpentRecord(stored);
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

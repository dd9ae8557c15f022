#include "crypt/journal.h"

#include "crypt/crypt.h"
#include "crypt/fileio.h"
#include "crypt/osrandom.h"
#include "crypt/systempath.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

using Kind = CryptFailure::Kind;

const QString JSON_SUFFIX = QStringLiteral(".json");
const QString LOCK_SUFFIX = QStringLiteral(".lock");
// Held while a batch looks at the records and writes its own.
const QString FOLDER_LOCK = QStringLiteral("records.lock");
// Records are a few kilobytes per hundred files; anything far larger is no record.
constexpr qint64 MAX_RECORD_SIZE = 256 * 1024 * 1024;
// Version 1 named temporary files by the outputs' names alone; such a record
// proves nothing and is left alone.
constexpr int RECORD_VERSION = 2;

QJsonArray toArray(const QStringList &strings)
{
    return QJsonArray::fromStringList(strings);
}

std::optional<QStringList> toStrings(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList strings;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        strings << item.toString();
    }
    return strings;
}

// A name for a new record that sorts after the older ones.
QString newRecordName()
{
    unsigned char random[6];
    fillFromOsRandom(random, sizeof random);
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz-"))
        + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex()) + JSON_SUFFIX;
}

QString lockNameOf(const QString &jsonName)
{
    return jsonName.left(jsonName.size() - JSON_SUFFIX.size()) + LOCK_SUFFIX;
}

// What stays of an interrupted record once a new batch took files from it: a
// taken file only with the private files that would not go yet.
JournalRecord remainderOf(const StoredJournal &stored)
{
    JournalRecord rest = stored.record;
    rest.files.clear();
    for (int i = 0; i < stored.record.files.size(); ++i) {
        JournalFile file = stored.record.files.at(i);
        if (stored.taken.contains(i)) {
            if (file.leftovers.isEmpty())
                continue;
            file.outputs.clear();
            file.identities.clear();
        }
        file.leftoverFolders = file.leftoverFolders.mid(0, file.leftovers.size());
        file.leftoverFiles = file.leftoverFiles.mid(0, file.leftovers.size());
        rest.files << file;
    }
    return rest;
}

// Hands record to the state folder a piece at a time.
std::function<bool(const StateFolder::ChunkSink &)> writerOf(const JournalRecord &record)
{
    return [&record](const StateFolder::ChunkSink &sink) { return record.writeJson(sink); };
}

} // namespace

bool JournalFile::isOwnOutput(int index, const FileState &state) const
{
    return index < identities.size() && state.type == FileState::Type::REGULAR
        && identities.at(index) == identityOf(state);
}

bool JournalFile::isInItsFolders(const QString &path) const
{
    const auto folderOf
        = [](const QString &inFolder) { return inFolder.left(inFolder.lastIndexOf(QLatin1Char('/')) + 1); };
    const QString folder = folderOf(path);
    if (folder == folderOf(inputs.first()))
        return true;
    return std::any_of(outputs.cbegin(), outputs.cend(),
        [&folder, &folderOf](const QString &output) { return folderOf(output) == folder; });
}

PrivateFileProof JournalFile::proofOf(int index) const
{
    PrivateFileProof proof;
    proof.folder = leftoverFolders.value(index);
    proof.file = leftoverFiles.value(index);
    // An identity is "device:inode:size:time"; the place is its first two fields.
    for (const QString &identity : identities)
        proof.outputs << identity.section(QLatin1Char(':'), 0, 1);
    return proof;
}

QString comparablePath(const QString &path)
{
    // The folder as the system resolves it: "l/../a" is no "a" when l is a
    // link. Qt's own file information would cut the ".." first.
    const QString absolute = QDir::isAbsolutePath(path) ? path : workingFolderPath() + QLatin1Char('/') + path;
    const int slash = absolute.lastIndexOf(QLatin1Char('/'));
    const QString name = absolute.mid(slash + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QDir::cleanPath(absolute); // a folder itself, never a file of a batch
    // A batch asks for the same few folders thousands of times a second; a
    // link changed meanwhile is seen again after a moment.
    static QMutex mutex;
    static QHash<QString, QString> canonicalFolders; // folder as given -> as resolved
    static QElapsedTimer age;
    const QString folder = slash > 0 ? absolute.left(slash) : QStringLiteral("/");
    QString canonical;
    {
        const QMutexLocker locker(&mutex);
        if (!age.isValid() || age.elapsed() > 1000 || canonicalFolders.size() > 4096) {
            canonicalFolders.clear();
            age.start();
        }
        canonical = canonicalFolders.value(folder);
    }
    if (canonical.isEmpty()) {
        char resolved[PATH_MAX];
        if (!::realpath(QFile::encodeName(folder).constData(), resolved))
            return QDir::cleanPath(absolute); // no such folder: nothing of it to compare
        canonical = QFile::decodeName(resolved);
        const QMutexLocker locker(&mutex);
        canonicalFolders.insert(folder, canonical);
    }
    return canonical == QLatin1String("/") ? QString(canonical + name) : QString(canonical + QLatin1Char('/') + name);
}

QByteArray JournalRecord::toJson() const
{
    QByteArray json;
    writeJson([&json](const QByteArray &piece) {
        json += piece;
        return true;
    });
    return json;
}

bool JournalRecord::writeJson(const StateFolder::ChunkSink &sink) const
{
    // The document's frame is written by hand around files written one by one
    // by Qt, in the order Qt gives an object's keys: a record of 100,000 files
    // is never a document in memory, and reads back as one.
    constexpr int PIECE_SIZE = 64 * 1024;
    const QByteArray direction = encrypting ? "encrypt" : "decrypt";
    QByteArray piece = "{\"direction\":\"" + direction + "\",\"files\":[";
    for (int i = 0; i < files.size(); ++i) {
        const JournalFile &file = files.at(i);
        const QJsonObject object {{QStringLiteral("inputs"), toArray(file.inputs)},
            {QStringLiteral("outputs"), toArray(file.outputs)}, {QStringLiteral("leftovers"), toArray(file.leftovers)},
            {QStringLiteral("identities"), toArray(file.identities)},
            {QStringLiteral("leftoverFolders"), toArray(file.leftoverFolders)},
            {QStringLiteral("leftoverFiles"), toArray(file.leftoverFiles)}};
        if (i > 0)
            piece += ',';
        piece += QJsonDocument(object).toJson(QJsonDocument::Compact);
        if (piece.size() >= PIECE_SIZE) {
            if (!sink(piece))
                return false;
            piece.clear();
        }
    }
    // The id is the batch's hex digits, written as Qt would write any string.
    const QByteArray quotedId = QJsonDocument(QJsonArray {id}).toJson(QJsonDocument::Compact);
    piece += "],\"id\":" + quotedId.mid(1, quotedId.size() - 2);
    if (stopped)
        piece += ",\"stopped\":true";
    piece += ",\"version\":" + QByteArray::number(RECORD_VERSION) + '}';
    return sink(piece);
}

std::optional<JournalRecord> JournalRecord::fromJson(const QByteArray &data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    const QJsonObject root = document.object();
    const QString direction = root.value(QStringLiteral("direction")).toString();
    const QString id = root.value(QStringLiteral("id")).toString();
    if (root.value(QStringLiteral("version")).toInt() != RECORD_VERSION || id.size() < 16
        || (direction != QLatin1String("encrypt") && direction != QLatin1String("decrypt"))
        || !root.value(QStringLiteral("files")).isArray())
        return std::nullopt;
    JournalRecord record;
    record.id = id;
    record.encrypting = direction == QLatin1String("encrypt");
    record.stopped = root.value(QStringLiteral("stopped")).toBool(false);
    for (const QJsonValue &value : root.value(QStringLiteral("files")).toArray()) {
        const QJsonObject object = value.toObject();
        const auto inputs = toStrings(object.value(QStringLiteral("inputs")));
        const auto outputs = toStrings(object.value(QStringLiteral("outputs")));
        const auto leftovers = toStrings(object.value(QStringLiteral("leftovers")));
        const auto identities = toStrings(object.value(QStringLiteral("identities")));
        if (!inputs || !outputs || !leftovers || !identities || inputs->isEmpty())
            return std::nullopt;
        JournalFile file {*inputs, *outputs, *leftovers, *identities, {}, {}};
        // Older records have no proof of their leftovers beyond the names.
        if (object.contains(QStringLiteral("leftoverFolders"))) {
            const auto folders = toStrings(object.value(QStringLiteral("leftoverFolders")));
            const auto files = toStrings(object.value(QStringLiteral("leftoverFiles")));
            if (!folders || !files)
                return std::nullopt;
            file.leftoverFolders = *folders;
            file.leftoverFiles = *files;
        }
        record.files << file;
    }
    return record;
}

QStringList JournalRecord::allPaths() const
{
    QSet<QString> set;
    for (const JournalFile &file : files) {
        for (const QString &path : file.inputs + file.outputs)
            set.insert(comparablePath(path));
    }
    return QStringList(set.cbegin(), set.cend());
}

QString journalFolder()
{
    return stateFolderPath();
}

BatchJournal::~BatchJournal() = default;

void BatchJournal::open()
{
    m_folder = std::make_unique<StateFolder>();
    m_folder->open();
    m_folderLock = std::make_unique<StateLock>();
    m_folderLock->lockWaiting(*m_folder, FOLDER_LOCK, STATE_FOLDER_WAIT);

    for (const QString &name : m_folder->namesEndingIn(JSON_SUFFIX)) {
        QByteArray data;
        const StateFolder::ReadOutcome read = m_folder->readOwnFile(name, MAX_RECORD_SIZE, data);
        if (read == StateFolder::ReadOutcome::MISSING)
            continue;
        const std::optional<JournalRecord> record
            = read == StateFolder::ReadOutcome::READ ? JournalRecord::fromJson(data) : std::nullopt;
        if (!record) {
            // Another user's file, a link, or no record of this version: it proves nothing.
            m_notices << CryptFailure(Kind::RECORD_IGNORED, m_folder->pathOf(name));
            continue;
        }
        StoredJournal stored;
        stored.name = name;
        stored.record = *record;
        stored.lock = std::make_unique<StateLock>();
        try {
            stored.running = !stored.lock->tryLock(*m_folder, lockNameOf(name));
        } catch (const CryptError &) {
            stored.running = true; // cannot tell: keep away from its files
        }
        if (stored.running) {
            stored.lock.reset();
        } else if (!m_folder->contains(name)) {
            stored.lock->removeAndUnlock(*m_folder); // its batch ended just now
            continue;
        }
        m_records.push_back(std::move(stored));
    }
    // A lock whose record is gone is left from a batch that ended between the two.
    for (const QString &name : m_folder->namesEndingIn(LOCK_SUFFIX)) {
        if (name == FOLDER_LOCK || m_folder->contains(name.left(name.size() - LOCK_SUFFIX.size()) + JSON_SUFFIX))
            continue;
        StateLock orphan;
        try {
            if (orphan.tryLock(*m_folder, name))
                orphan.removeAndUnlock(*m_folder);
        } catch (const CryptError &) {
        }
    }
}

void BatchJournal::begin(const JournalRecord &record)
{
    m_name = newRecordName();
    m_lock = std::make_unique<StateLock>();
    if (!m_lock->tryLock(*m_folder, lockNameOf(m_name)))
        throw CryptError(CryptFailure(Kind::JOURNAL, m_folder->pathOf(m_name), EEXIST));
    try {
        m_folder->writeDurably(m_name, writerOf(record), Kind::JOURNAL);
    } catch (const CryptError &) {
        m_lock->removeAndUnlock(*m_folder);
        m_name.clear();
        throw;
    }
    // Only now may the records that this one takes files from lose them.
    for (StoredJournal &stored : m_records) {
        if (stored.running || (stored.taken.isEmpty() && !stored.changed))
            continue;
        const JournalRecord rest = remainderOf(stored);
        if (rest.files.isEmpty()) {
            if (const auto failure = m_folder->remove(stored.name, Kind::RECORD_NOT_REMOVED))
                m_notices << *failure;
            else
                stored.lock->removeAndUnlock(*m_folder);
            continue;
        }
        try {
            m_folder->writeDurably(stored.name, writerOf(rest), Kind::JOURNAL);
        } catch (const CryptError &error) {
            m_notices << error.failure();
        }
    }
    // Other records' locks go with them; then other batches may start.
    m_records.clear();
    m_folderLock.reset();
}

void BatchJournal::update(const JournalRecord &record)
{
    m_folder->writeDurably(m_name, writerOf(record), Kind::JOURNAL);
}

std::optional<CryptFailure> BatchJournal::finish(const std::optional<JournalRecord> &rest)
{
    if (m_name.isEmpty())
        return std::nullopt;
    const QString name = m_name;
    m_name.clear();
    if (rest) {
        JournalRecord kept = *rest;
        kept.stopped = true; // its batch ended in its own time: nothing to offer
        try {
            m_folder->writeDurably(name, writerOf(kept), Kind::RECORD_NOT_REMOVED);
        } catch (const CryptError &error) {
            return error.failure(); // the fuller record stays, which names all the same
        }
        m_lock.reset(); // the record stays for a later run
        return std::nullopt;
    }
    // Under the folder's lock, so that no batch finds the record without its lock.
    StateLock folderLock;
    try {
        folderLock.lockWaiting(*m_folder, FOLDER_LOCK, STATE_FOLDER_WAIT);
    } catch (const CryptError &) {
    }
    const std::optional<CryptFailure> failure = m_folder->remove(name, Kind::RECORD_NOT_REMOVED);
    if (failure)
        m_lock.reset();
    else
        m_lock->removeAndUnlock(*m_folder);
    return failure;
}

std::optional<CryptFailure> BatchJournal::replaceStored(StoredJournal &stored, const std::optional<JournalRecord> &rest)
{
    if (stored.running || !stored.lock)
        return CryptFailure(Kind::RECORD_NOT_REMOVED, m_folder->pathOf(stored.name));
    if (rest) {
        try {
            m_folder->writeDurably(stored.name, writerOf(*rest), Kind::JOURNAL);
        } catch (const CryptError &error) {
            return error.failure();
        }
        stored.record = *rest;
        return std::nullopt;
    }
    if (const auto failure = m_folder->remove(stored.name, Kind::RECORD_NOT_REMOVED))
        return failure;
    stored.lock->removeAndUnlock(*m_folder);
    return std::nullopt;
}

bool forgetJournal(const QString &batchId)
{
    BatchJournal journal;
    journal.open();
    return journal.forget(batchId);
}

bool BatchJournal::forget(const QString &batchId)
{
    for (StoredJournal &stored : m_records) {
        if (stored.running || stored.record.id != batchId)
            continue;
        if (const auto failure = m_folder->remove(stored.name, Kind::RECORD_NOT_REMOVED))
            throw CryptError(*failure);
        stored.lock->removeAndUnlock(*m_folder);
        stored.running = true; // gone: nothing more to do with it
        return true;
    }
    return false;
}

std::vector<JournalRecord> interruptedJournals()
{
    BatchJournal journal;
    try {
        journal.open();
    } catch (const CryptError &) {
        return {};
    }
    std::vector<JournalRecord> records;
    for (const StoredJournal &stored : journal.records()) {
        if (!stored.running && !stored.record.stopped)
            records.push_back(stored.record);
    }
    return records;
}

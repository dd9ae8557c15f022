#include "crypt/journal.h"

#include "crypt/crypt.h"
#include "crypt/osrandom.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>

namespace {

using Kind = CryptFailure::Kind;

const QString JSON_SUFFIX = QStringLiteral(".json");
const QString LOCK_SUFFIX = QStringLiteral(".lock");
// Held while a batch looks at the records and writes its own.
const QString FOLDER_LOCK = QStringLiteral("records.lock");
// Records are a few kilobytes per hundred files; anything far larger is no record.
constexpr qint64 MAX_RECORD_SIZE = 256 * 1024 * 1024;
constexpr int RECORD_VERSION = 1;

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

QSet<QString> comparableSet(const QStringList &paths)
{
    QSet<QString> set;
    for (const QString &path : paths)
        set.insert(comparablePath(path));
    return set;
}

// A name for a new record that sorts after the older ones.
QString newRecordName()
{
    unsigned char random[6];
    fillFromOsRandom(random, sizeof random);
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz-"))
        + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex());
}

QString lockPathOf(const QString &jsonPath)
{
    return jsonPath.left(jsonPath.size() - JSON_SUFFIX.size()) + LOCK_SUFFIX;
}

} // namespace

bool JournalFile::isOwnOutput(int index, const FileState &state) const
{
    return index < identities.size() && state.type == FileState::Type::REGULAR
        && identities.at(index) == identityOf(state);
}

QString identityOf(const FileState &state)
{
    // With size and time of the last write: a number freed by a deleted file is
    // soon given to a new one.
    return QString::number(state.device) + QLatin1Char(':') + QString::number(state.inode) + QLatin1Char(':')
        + QString::number(state.size) + QLatin1Char(':') + QString::number(state.modified);
}

QString comparablePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QByteArray JournalRecord::toJson() const
{
    QJsonArray fileArray;
    for (const JournalFile &file : files) {
        fileArray.append(QJsonObject {{QStringLiteral("inputs"), toArray(file.inputs)},
            {QStringLiteral("outputs"), toArray(file.outputs)}, {QStringLiteral("leftovers"), toArray(file.leftovers)},
            {QStringLiteral("identities"), toArray(file.identities)}});
    }
    const QJsonObject root {{QStringLiteral("version"), RECORD_VERSION},
        {QStringLiteral("direction"), encrypting ? QStringLiteral("encrypt") : QStringLiteral("decrypt")},
        {QStringLiteral("paths"), toArray(paths)}, {QStringLiteral("otpPaths"), toArray(otpPaths)},
        {QStringLiteral("files"), fileArray}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<JournalRecord> JournalRecord::fromJson(const QByteArray &data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    const QJsonObject root = document.object();
    const QString direction = root.value(QStringLiteral("direction")).toString();
    const auto paths = toStrings(root.value(QStringLiteral("paths")));
    const auto otpPaths = toStrings(root.value(QStringLiteral("otpPaths")));
    if (root.value(QStringLiteral("version")).toInt() != RECORD_VERSION || !paths || !otpPaths
        || (direction != QLatin1String("encrypt") && direction != QLatin1String("decrypt"))
        || !root.value(QStringLiteral("files")).isArray())
        return std::nullopt;
    JournalRecord record;
    record.encrypting = direction == QLatin1String("encrypt");
    record.paths = *paths;
    record.otpPaths = *otpPaths;
    for (const QJsonValue &value : root.value(QStringLiteral("files")).toArray()) {
        const QJsonObject object = value.toObject();
        const auto inputs = toStrings(object.value(QStringLiteral("inputs")));
        const auto outputs = toStrings(object.value(QStringLiteral("outputs")));
        const auto leftovers = toStrings(object.value(QStringLiteral("leftovers")));
        const auto identities = toStrings(object.value(QStringLiteral("identities")));
        if (!inputs || !outputs || !leftovers || !identities || inputs->isEmpty())
            return std::nullopt;
        record.files << JournalFile {*inputs, *outputs, *leftovers, *identities};
    }
    return record;
}

bool JournalRecord::hasSameList(bool encryptingNow, const QStringList &pathsNow, const QStringList &otpPathsNow) const
{
    if (encryptingNow != encrypting || pathsNow.size() != paths.size() || otpPathsNow.size() != otpPaths.size())
        return false;
    // Each cipher file keeps its pad: compare the pairs.
    const auto pairs = [](const QStringList &first, const QStringList &second) {
        QStringList joined;
        for (int i = 0; i < first.size(); ++i)
            joined << comparablePath(first.at(i)) + QLatin1Char('\n')
                    + (i < second.size() ? comparablePath(second.at(i)) : QString());
        return QSet<QString>(joined.cbegin(), joined.cend());
    };
    return pairs(paths, otpPaths) == pairs(pathsNow, otpPathsNow);
}

QStringList JournalRecord::allPaths() const
{
    QStringList all;
    for (const JournalFile &file : files)
        all << file.inputs << file.outputs << file.leftovers;
    const QSet<QString> set = comparableSet(all);
    return QStringList(set.cbegin(), set.cend());
}

QString journalFolder()
{
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    // As the base directory rules say: a relative path is to be ignored.
    if (stateHome.isEmpty() || QDir::isRelativePath(stateHome))
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(stateHome + QStringLiteral("/tarvel"));
}

BatchJournal::~BatchJournal() = default;

void BatchJournal::open()
{
    const QString folder = journalFolder();
    makePrivateFolder(folder, Kind::JOURNAL);
    m_folderLock = std::make_unique<FileLock>();
    m_folderLock->lock(folder + QLatin1Char('/') + FOLDER_LOCK, true, Kind::JOURNAL);

    for (const QString &name : filesEndingIn(folder, JSON_SUFFIX)) {
        StoredJournal stored;
        stored.jsonPath = folder + QLatin1Char('/') + name;
        stored.lockPath = lockPathOf(stored.jsonPath);
        const std::optional<QByteArray> data = readSmallFile(stored.jsonPath, MAX_RECORD_SIZE);
        const std::optional<JournalRecord> record = data ? JournalRecord::fromJson(*data) : std::nullopt;
        if (!record)
            continue; // not one of ours, or from another version: left alone
        stored.record = *record;
        stored.lock = std::make_unique<FileLock>();
        try {
            stored.running = !stored.lock->lock(stored.lockPath, false, Kind::JOURNAL);
        } catch (const CryptError &) {
            stored.running = true; // cannot tell: keep away from its files
        }
        if (stored.running) {
            stored.lock.reset();
        } else if (!fileExists(stored.jsonPath)) {
            stored.lock->removeAndUnlock(); // its batch ended just now
            continue;
        }
        m_records.push_back(std::move(stored));
    }
    // A lock whose record is gone is left from a batch that ended between the two.
    for (const QString &name : filesEndingIn(folder, LOCK_SUFFIX)) {
        const QString lockPath = folder + QLatin1Char('/') + name;
        if (name == FOLDER_LOCK || fileExists(lockPath.left(lockPath.size() - LOCK_SUFFIX.size()) + JSON_SUFFIX))
            continue;
        FileLock orphan;
        try {
            if (orphan.lock(lockPath, false, Kind::JOURNAL))
                orphan.removeAndUnlock();
        } catch (const CryptError &) {
        }
    }
}

void BatchJournal::adopt(std::size_t index)
{
    Q_ASSERT(index < m_records.size() && !m_records[index].running);
    m_adopted = std::move(m_records[index]);
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
}

void BatchJournal::begin(const JournalRecord &record)
{
    if (m_adopted) {
        m_jsonPath = m_adopted->jsonPath;
        m_lock = std::move(m_adopted->lock);
    } else {
        m_jsonPath = journalFolder() + QLatin1Char('/') + newRecordName() + JSON_SUFFIX;
        m_lock = std::make_unique<FileLock>();
        m_lock->lock(lockPathOf(m_jsonPath), false, Kind::JOURNAL);
    }
    writeFileDurably(m_jsonPath, record.toJson(), 0600, Kind::JOURNAL);
    // Other records' locks go with them; then other batches may start.
    m_records.clear();
    m_folderLock.reset();
}

void BatchJournal::update(const JournalRecord &record)
{
    writeFileDurably(m_jsonPath, record.toJson(), 0600, Kind::JOURNAL);
}

void BatchJournal::finish()
{
    if (m_jsonPath.isEmpty())
        return;
    // Under the folder's lock, so that no batch finds the record without its lock.
    FileLock folderLock;
    try {
        folderLock.lock(journalFolder() + QLatin1Char('/') + FOLDER_LOCK, true, Kind::JOURNAL);
    } catch (const CryptError &) {
    }
    (void)deleteFile(m_jsonPath, Kind::JOURNAL);
    m_lock->removeAndUnlock();
    m_jsonPath.clear();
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
        if (!stored.running)
            records.push_back(stored.record);
    }
    return records;
}

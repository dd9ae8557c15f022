/*
 * Keeps a process-wide, mutex-guarded map from batch id to a weak handle on its byte count.
 * registerProgress inserts a shared count whose deleter erases the entry; followProgress locks the
 * weak handle, yielding null once the last owner is gone.
 */
#include "crypt/batchprogress.h"

#include <QHash>
#include <mutex>

namespace {

struct Registry
{
    std::mutex mutex;
    QHash<QString, std::weak_ptr<BatchProgress>> batches;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

std::shared_ptr<BatchProgress> registerProgress(const QString &batchId)
{
    Registry &known = registry();
    // The entry goes with the last handle, so that the registry never grows with the batches run.
    const std::shared_ptr<BatchProgress> progress(new BatchProgress, [batchId](BatchProgress *ended) {
        Registry &all = registry();
        {
            const std::lock_guard<std::mutex> lock(all.mutex);
            const auto entry = all.batches.constFind(batchId);
            // Only an expired entry goes: a later registration under the same id may have replaced
            // it with a live one.
            if (entry != all.batches.cend() && entry->expired())
                all.batches.erase(entry);
        }
        delete ended;
    });
    const std::lock_guard<std::mutex> lock(known.mutex);
    known.batches.insert(batchId, progress);
    return progress;
}

std::shared_ptr<BatchProgress> followProgress(const QString &batchId)
{
    Registry &known = registry();
    const std::lock_guard<std::mutex> lock(known.mutex);
    return known.batches.value(batchId).lock();
}

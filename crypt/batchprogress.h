#pragma once

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <memory>

// How far a batch has got, as the batch itself counts it: the bytes of its
// listed files it has transformed (and those an interrupted run had
// finished). Outputs without a name while they are written have no size to
// look up, so the progress watcher reads these counts instead.
struct BatchProgress
{
    std::atomic<qint64> doneBytes {0};
};

// Makes the count of batch batchId known to followProgress until the
// returned handle goes; the runner makes it before the batch and its watcher start.
std::shared_ptr<BatchProgress> registerProgress(const QString &batchId);
// The count of batch batchId while it is registered, else nothing: a batch
// that nobody follows counts nothing.
std::shared_ptr<BatchProgress> followProgress(const QString &batchId);

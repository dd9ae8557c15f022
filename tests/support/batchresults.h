#pragma once

#include "crypt/batch.h"

#include <QList>
#include <QString>
#include <QStringList>

// Batch results made by hand, for the tests of what the front ends make of them.

// A file that failed for a reason about itself.
inline FileFailure failed(const QString &path, CryptFailure::Kind kind, int errorCode = 0)
{
    return FileFailure {path, CryptFailure(kind, path, errorCode), {}, false};
}

inline BatchResult result(BatchResult::Error error, const QList<FileFailure> &failures, const QStringList &succeeded,
    const QStringList &existing = QStringList(), const QStringList &unfinished = QStringList())
{
    BatchResult made;
    made.error = error;
    made.failedFiles = failures;
    made.succeededPaths = succeeded;
    made.existingOutputs = existing;
    made.unfinishedOutputs = unfinished;
    return made;
}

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

// A file that failed for outputs in its way (OUTPUT_EXISTS, OUTPUT_OF_INTERRUPTED_RUN).
inline FileFailure blocked(
    const QString &path, CryptFailure::Kind kind, const QString &output, const QString &otherOutput = QString())
{
    CryptFailure reason(kind, output);
    reason.otherPath = otherOutput;
    return FileFailure {path, reason, {}};
}

inline BatchResult result(BatchResult::Error error, const QList<FileFailure> &failures, const QStringList &succeeded,
    const QStringList &colliding = QStringList())
{
    BatchResult made;
    made.error = error;
    made.failedFiles = failures;
    made.succeededPaths = succeeded;
    made.collidingOutputs = colliding;
    return made;
}
